// Starts a program as a standard user's process would run: with this process's token, its Administrators group
// made deny-only (CheckTokenMembership then says no), and with an exact command line. Waits for it and passes its
// exit code on.
//
//   run_restricted HEX     HEX: the command line's bytes in the ANSI code page, as hex digits
//   exit codes of its own, none that the program gives (tests/e2e/failure_cause.py): 120 usage, 121 not started,
//   122 its exit code unknown, 123 no restricted token
#include <windows.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 120;
    const std::string hex = argv[1];
    std::string commandLine;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        commandLine += static_cast<char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16));

    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &token)) return 123;
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof sid;
    if (!CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &sidSize)) return 123;
    SID_AND_ATTRIBUTES denyOnly{};
    denyOnly.Sid = sid;
    HANDLE restricted = nullptr;
    const BOOL made = CreateRestrictedToken(token, 0, 1, &denyOnly, 0, nullptr, 0, nullptr, &restricted);
    CloseHandle(token);
    if (!made) return 123;

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessAsUserA(restricted, nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                              nullptr, nullptr, &startup, &process);
    CloseHandle(restricted);
    if (!started) return 121;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 122;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
