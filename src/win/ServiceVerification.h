// Whether the server of a pipe is the Linepick service: its process runs the exe the service manager starts for it.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace linepick {

// The exe the service manager has registered for serviceName (its command's path, not expanded); nothing when the
// service is not registered or its command names no single exe.
std::optional<std::wstring> RegisteredServiceExecutable(const wchar_t* serviceName);

// The full path of the exe that the server process of pipe runs; nothing when it cannot be told.
std::optional<std::wstring> PipeServerExecutable(HANDLE pipe);

// The same file name, letter case aside (as the file system compares them).
bool SameExecutablePath(const std::wstring& a, const std::wstring& b);

// The process the service manager started for serviceName, while it runs; nothing otherwise.
std::optional<DWORD> RunningServiceProcessId(const wchar_t* serviceName);

// True when the server of pipe runs the exe registered for serviceName.
bool PipeServerRunsServiceExecutable(HANDLE pipe, const wchar_t* serviceName);

// True only when the server of pipe is the process the service manager runs for serviceName, and that process runs
// the exe registered for it. The exe alone would not do: a user can start that exe and put code of their own in it.
bool PipeServerIsService(HANDLE pipe, const wchar_t* serviceName);

}  // namespace linepick
