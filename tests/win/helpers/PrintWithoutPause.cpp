// Test helper: a command whose output never stops. Prints 4 KB lines as fast as it can for argv[1] milliseconds,
// then ends with exit code 0. With argv[2], a write that fails (nobody can read the output any more) writes that
// file before the helper ends with exit code 3.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const ULONGLONG runFor = std::strtoull(argv[1], nullptr, 10);
    const std::string line = std::string(4095, 'x') + "\n";
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    const ULONGLONG start = ::GetTickCount64();
    while (::GetTickCount64() - start < runFor) {
        DWORD written = 0;
        if (!::WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr)) {
            if (argc > 2) {
                if (FILE* broken = std::fopen(argv[2], "wb")) {
                    std::fprintf(broken, "%lu\n", ::GetLastError());
                    std::fclose(broken);
                }
            }
            return 3;
        }
    }
    return 0;
}
