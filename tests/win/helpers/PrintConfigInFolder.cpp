// Test helper: loads Linepick.ini from the folder given as its first argument (as the program loads it
// from its own folder) and writes the outcome and the connection name, as UTF-8 lines, to the file named
// by its second argument.
#include <cstdio>
#include <string>

#include "LineConfigFile.h"
#include "WideText.h"

using namespace linepick;

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const ConfiguredLines configured = LoadLineConfig(AnsiToWide(argv[1]));
    std::string report = configured.load == LineConfigLoad::Loaded ? "loaded" : "not loaded";
    report.append("\n").append(configured.connection.name).append("\n");
    FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) return 3;
    std::fwrite(report.data(), 1, report.size(), out);
    std::fclose(out);
    return 0;
}
