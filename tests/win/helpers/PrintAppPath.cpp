// Test helper: writes its program folder, in the ANSI code page, to the file named by its first argument.
#include <windows.h>

#include <cstdio>
#include <string>

#include "ExecutableFolder.h"

using namespace linepick;

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::wstring wide = FindExecutableFolder();
    std::string folder(wide.size() * 2, '\0');
    folder.resize(static_cast<std::size_t>(::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                                                 folder.data(), static_cast<int>(folder.size()),
                                                                 nullptr, nullptr)));
    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) return 3;
    std::fwrite(folder.data(), 1, folder.size(), out);
    std::fclose(out);
    std::printf("code page %u\n", ::GetACP());
    return 0;
}
