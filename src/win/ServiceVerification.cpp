// The check that the pipe's server is the registered service, before anything is sent to it.
#include "ServiceVerification.h"

#include <memory>
#include <vector>

#include "Handles.h"
#include "ServiceExecutable.h"

namespace linepick {

namespace {

// A path of up to this many characters; the system's long paths fit.
constexpr DWORD MaxImagePathChars = 32768;

}  // namespace

std::optional<std::wstring> RegisteredServiceExecutable(const wchar_t* serviceName) {
    const UniqueServiceHandle manager(::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager) return std::nullopt;
    const UniqueServiceHandle service(::OpenServiceW(manager.Get(), serviceName, SERVICE_QUERY_CONFIG));
    if (!service) return std::nullopt;
    DWORD needed = 0;
    ::QueryServiceConfigW(service.Get(), nullptr, 0, &needed);
    if (needed == 0 || needed > 64 * 1024) return std::nullopt;
    // The configuration's strings follow the structure in the same buffer, so it is aligned for it.
    std::vector<QUERY_SERVICE_CONFIGW> buffer(needed / sizeof(QUERY_SERVICE_CONFIGW) + 1);
    const DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(QUERY_SERVICE_CONFIGW));
    if (!::QueryServiceConfigW(service.Get(), buffer.data(), bytes, &needed)) return std::nullopt;
    const wchar_t* command = buffer.front().lpBinaryPathName;
    if (!command) return std::nullopt;
    return ServiceExecutablePath(command);
}

std::optional<std::wstring> PipeServerExecutable(HANDLE pipe) {
    ULONG processId = 0;
    if (!::GetNamedPipeServerProcessId(pipe, &processId) || processId == 0) return std::nullopt;
    const UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return std::nullopt;
    std::wstring path(MaxImagePathChars, L'\0');
    DWORD size = MaxImagePathChars;
    if (!::QueryFullProcessImageNameW(process.Get(), 0, path.data(), &size) || size == 0) return std::nullopt;
    path.resize(size);
    return path;
}

bool SameExecutablePath(const std::wstring& a, const std::wstring& b) {
    if (a.empty() || b.empty() || a.size() > INT_MAX || b.size() > INT_MAX) return false;
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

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

bool PipeServerRunsServiceExecutable(HANDLE pipe, const wchar_t* serviceName) {
    const std::optional<std::wstring> server = PipeServerExecutable(pipe);
    if (!server) return false;
    const std::optional<std::wstring> registered = RegisteredServiceExecutable(serviceName);
    return registered && SameExecutablePath(*server, *registered);
}

bool PipeServerIsService(HANDLE pipe, const wchar_t* serviceName) {
    ULONG serverId = 0;
    if (!::GetNamedPipeServerProcessId(pipe, &serverId)) return false;
    const std::optional<DWORD> serviceId = RunningServiceProcessId(serviceName);
    return serviceId && *serviceId == serverId && PipeServerRunsServiceExecutable(pipe, serviceName);
}

}  // namespace linepick
