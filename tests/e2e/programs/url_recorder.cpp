// Stands in for the web browser in the whole-program tests: the shell's "open" of an http or https
// address starts it with the address as its argument; it appends its command line (hex) and that
// argument as one JSON line to the file named by LINEPICK_URL_LOG.
#include <windows.h>

#include <string>

#include "RecordFile.h"

using linepick_e2e::Hex;

int main(int argc, char** argv) {
    const std::string argument = argc > 1 ? argv[1] : "";
    const std::string line = "{\"url_hex\": \"" + Hex(argument) + "\", \"argc\": " + std::to_string(argc) +
                             ", \"cmdline_hex\": \"" + Hex(GetCommandLineA()) + "\"}";
    if (!linepick_e2e::AppendRecord("LINEPICK_URL_LOG", line)) return 1;
    return 0;
}
