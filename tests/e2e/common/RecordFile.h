// What the e2e tools share: bytes written as hex, and one JSON line appended to the file that an
// environment variable names (the tests read these records after the fact).
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace linepick_e2e {

inline std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Appends line and CRLF to the file named by the variable; no variable, no record.
inline bool AppendRecord(const char* pathVariable, const std::string& line) {
    char path[1024];
    const DWORD length = GetEnvironmentVariableA(pathVariable, path, sizeof path);
    if (length == 0 || length >= sizeof path) return false;
    HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const std::string record = line + "\r\n";
    DWORD written = 0;
    const BOOL ok = WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == record.size();
}

}  // namespace linepick_e2e
