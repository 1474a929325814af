// Test helper: runs for argv[1] milliseconds, then writes the performance counter at its end to the file argv[2].
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    ::Sleep(static_cast<DWORD>(std::strtoul(argv[1], nullptr, 10)));
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) return 3;
    std::fprintf(out, "%lld\n", static_cast<long long>(now.QuadPart));
    std::fclose(out);
    return 0;
}
