// The check that the pipe's server is the running service, before anything is sent to it.
#include "ServiceVerification.h"

#include "Handles.h"

namespace linepick {

std::optional<DWORD> RunningServiceProcessId(const wchar_t* serviceName) {
    const UniqueServiceHandle manager(::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager) return std::nullopt;
    const UniqueServiceHandle service(::OpenServiceW(manager.Get(), serviceName, SERVICE_QUERY_STATUS));
    if (!service) return std::nullopt;
    SERVICE_STATUS_PROCESS status{};
    DWORD needed = 0;
    if (!::QueryServiceStatusEx(service.Get(), SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status), sizeof status,
                                &needed)) {
        return std::nullopt;
    }
    if (status.dwCurrentState != SERVICE_RUNNING || status.dwProcessId == 0) return std::nullopt;
    return status.dwProcessId;
}

bool PipeServerIsServiceProcess(HANDLE pipe, const wchar_t* serviceName, RunningProcessOfService runningProcessOf) {
    ULONG serverId = 0;
    if (!runningProcessOf || !::GetNamedPipeServerProcessId(pipe, &serverId) || serverId == 0) return false;
    const std::optional<DWORD> serviceId = runningProcessOf(serviceName);
    return serviceId && *serviceId == serverId;
}

bool PipeServerIsService(HANDLE pipe, const wchar_t* serviceName) {
    return PipeServerIsServiceProcess(pipe, serviceName, RunningServiceProcessId);
}

}  // namespace linepick
