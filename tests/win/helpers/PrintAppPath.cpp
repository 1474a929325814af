// Test helper: writes its AppPath, as raw bytes, to the file named by its first argument.
#include <windows.h>

#include <cstdio>

#include "ExecutableFolder.h"

using namespace linepick;

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string folder = FindExecutableFolder().ansi;
    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) return 3;
    std::fwrite(folder.data(), 1, folder.size(), out);
    std::fclose(out);
    std::printf("code page %u\n", ::GetACP());
    return 0;
}
