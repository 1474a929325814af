// Whether the server of a pipe is the Linepick service: the process the service manager runs for it now.
#pragma once
#include <windows.h>

#include <optional>

namespace linepick {

// The process the service manager started for serviceName, while it runs; nothing otherwise. Asks only what every
// interactive user may ask (SC_MANAGER_CONNECT, SERVICE_QUERY_STATUS).
std::optional<DWORD> RunningServiceProcessId(const wchar_t* serviceName);

// The service manager as the check asks it: the process it runs for a service now.
using RunningProcessOfService = std::optional<DWORD> (*)(const wchar_t* serviceName);

// True only when the server of pipe is the process runningProcessOf reports for serviceName. Nothing else of that
// process is asked (a standard user may not open a LocalSystem service's process): only an administrator can
// register, change or start what the service manager runs under that name, so its process is the service.
bool PipeServerIsServiceProcess(HANDLE pipe, const wchar_t* serviceName, RunningProcessOfService runningProcessOf);

// The check through the system's service manager.
bool PipeServerIsService(HANDLE pipe, const wchar_t* serviceName);

}  // namespace linepick
