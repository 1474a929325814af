// Test helper: writes how it was started (its own path, start-up record, folder, environment) to the file argv[1].
#include <windows.h>

#include <cstdio>

#include "WideText.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoA(&startup);
    char modulePath[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, modulePath, MAX_PATH);
    char currentDir[MAX_PATH] = "";
    ::GetCurrentDirectoryA(MAX_PATH, currentDir);
    char variable[256] = "";
    const DWORD variableLength = ::GetEnvironmentVariableA("LINEPICK_TEST_VARIABLE", variable, sizeof variable);

    FILE* report = std::fopen(argv[1], "wb");
    if (report == nullptr) return 3;
    std::fprintf(report, "module=%s\n", modulePath);
    std::fprintf(report, "flags=0x%lx\n", static_cast<unsigned long>(startup.dwFlags));
    std::fprintf(report, "show=%u\n", static_cast<unsigned>(startup.wShowWindow));
    // What the process got as its standard handles (Wine's start-up record shows them as -1, not null).
    const bool nullStdHandles = ::GetStdHandle(STD_INPUT_HANDLE) == nullptr &&
                                ::GetStdHandle(STD_OUTPUT_HANDLE) == nullptr &&
                                ::GetStdHandle(STD_ERROR_HANDLE) == nullptr;
    std::fprintf(report, "stdhandles=%s\n", nullStdHandles ? "null" : "set");
    std::fprintf(report, "cwd=%s\n", currentDir);
    std::fprintf(report, "variable=%s\n", variableLength > 0 ? variable : "(none)");
    std::fprintf(report, "commandline=%s\n", ::GetCommandLineA());
    // The command line as it arrived, every character, whatever the ANSI code page can write.
    std::fprintf(report, "commandline_utf8=%s\n", linepick::WideToUtf8(::GetCommandLineW()).c_str());
    std::fclose(report);
    return 0;
}
