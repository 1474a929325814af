// Starts a program with an exact command line, which a Unix argument list cannot carry through Wine
// (quotes and backslashes are rewritten), waits for it and passes its exit code on.
//
//   run_command_line HEX     HEX: the command line's bytes in the ANSI code page, as hex digits
//   exit codes of its own, none that the program gives (tests/e2e/failure_cause.py): 120 usage, 121 not started,
//   122 its exit code unknown
#include <windows.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 120;
    const std::string hex = argv[1];
    std::string commandLine;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        commandLine += static_cast<char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 121;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 122;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
