// Stands in for the web browser in the whole-program tests: the shell's "open" of an http or https
// address starts it with the address as its argument; it appends its command line (hex) and that
// argument as one JSON line to the file named by LINEPICK_URL_LOG.
#include <windows.h>

#include <string>
#include <string_view>

namespace {

std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    char path[1024];
    const DWORD length = GetEnvironmentVariableA("LINEPICK_URL_LOG", path, sizeof path);
    if (length == 0 || length >= sizeof path) return 1;
    const std::string argument = argc > 1 ? argv[1] : "";
    const std::string line = "{\"url_hex\": \"" + Hex(argument) + "\", \"argc\": " + std::to_string(argc) +
                             ", \"cmdline_hex\": \"" + Hex(GetCommandLineA()) + "\"}\r\n";
    HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
