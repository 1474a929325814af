// Stands in for the web browser in the whole-program tests: the shell's "open" of an http or https
// address starts it with the address as its argument; it appends its command line (hex) and that
// argument as one JSON line to the file named by LINEPICK_URL_LOG, with the file name of the process
// that started it (the desktop's shell, or the program itself when it opened the address directly).
#include <windows.h>

#include <tlhelp32.h>

#include <string>

#include "RecordFile.h"

using linepick_e2e::Hex;

namespace {

// The executable file name of the process that started this one; empty when it is gone.
std::string ParentImageName() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return {};
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    DWORD parent = 0;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == GetCurrentProcessId()) parent = entry.th32ParentProcessID;
    }
    std::string name;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more && parent != 0; more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == parent) name = entry.szExeFile;
    }
    CloseHandle(snapshot);
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string argument = argc > 1 ? argv[1] : "";
    const std::string line = "{\"url_hex\": \"" + Hex(argument) + "\", \"argc\": " + std::to_string(argc) +
                             ", \"cmdline_hex\": \"" + Hex(GetCommandLineA()) + "\", \"parent_hex\": \"" +
                             Hex(ParentImageName()) + "\"}";
    if (!linepick_e2e::AppendRecord("LINEPICK_URL_LOG", line)) return 1;
    return 0;
}
