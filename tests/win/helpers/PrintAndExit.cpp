// Test helper: a talkative command. Prints argv[2] bytes of filler lines, then argv[3..] as lines, alternately on
// standard output and standard error ("\xNN" in a line stands for that byte), then ends with exit code argv[1].
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

void Write(DWORD stream, const std::string& text) {
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(stream), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::string Unescaped(const char* line) {
    std::string bytes;
    for (const char* at = line; *at != '\0'; ++at) {
        if (at[0] == '\\' && at[1] == 'x' && at[2] != '\0' && at[3] != '\0') {
            const char hex[3] = {at[2], at[3], '\0'};
            bytes += static_cast<char>(std::strtoul(hex, nullptr, 16));
            at += 3;
        } else {
            bytes += *at;
        }
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const unsigned long filler = std::strtoul(argv[2], nullptr, 10);
    const std::string fillerLine = std::string(63, '.') + "\n";
    for (unsigned long sent = 0; sent < filler; sent += fillerLine.size()) Write(STD_OUTPUT_HANDLE, fillerLine);
    for (int index = 3; index < argc; ++index) {
        Write(index % 2 == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE, Unescaped(argv[index]) + "\r\n");
    }
    return std::atoi(argv[1]);
}
