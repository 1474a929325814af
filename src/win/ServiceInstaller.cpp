// Linepick.exe /INSTALL and /UNINSTALL over the service manager and the program folder.
#include "ServiceInstaller.h"

#include <windows.h>

#include <string>

#include "EventLogSource.h"
#include "ExecutableFolder.h"
#include "Handles.h"
#include "InstallFolder.h"
#include "LinepickService.h"
#include "PackageOwnership.h"

namespace linepick {

namespace {

constexpr wchar_t ExeName[] = L"Linepick.exe";
constexpr wchar_t IniName[] = L"Linepick.ini";
// A stop may wait for a running command's end (its limit is 60 s) and the rest of its switch.
constexpr ULONGLONG StopWaitMs = 90000;
constexpr ULONGLONG StartWaitMs = 30000;
// A stopped service's process may hold its exe a moment longer.
constexpr ULONGLONG FileBusyWaitMs = 10000;
constexpr DWORD PollMs = 200;

bool SamePath(const std::wstring& left, const std::wstring& right) {
    return ::CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
                                  static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Repeats step until it succeeds or FileBusyWaitMs have passed.
template <typename Step>
bool RetryWhileBusy(Step step) {
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        if (step()) return true;
        if (::GetTickCount64() - start >= FileBusyWaitMs) return false;
        ::Sleep(PollMs);
    }
}

DWORD ServiceState(SC_HANDLE service) {
    SERVICE_STATUS status{};
    return ::QueryServiceStatus(service, &status) ? status.dwCurrentState : 0;
}

bool WaitForState(SC_HANDLE service, DWORD wanted, ULONGLONG limitMs) {
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        const DWORD state = ServiceState(service);
        if (state == wanted) return true;
        if (state == 0 || ::GetTickCount64() - start >= limitMs) return false;
        ::Sleep(PollMs);
    }
}

bool StopAndWait(SC_HANDLE service) {
    if (ServiceState(service) == SERVICE_STOPPED) return true;
    SERVICE_STATUS status{};
    ::ControlService(service, SERVICE_CONTROL_STOP, &status);
    return WaitForState(service, SERVICE_STOPPED, StopWaitMs);
}

// Starts it; the service manager may refuse for a moment while it starts other services (the database locked).
bool StartService(SC_HANDLE service) {
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        if (::StartServiceW(service, 0, nullptr)) return true;
        const DWORD error = ::GetLastError();
        if (error == ERROR_SERVICE_ALREADY_RUNNING) return true;
        if (error != ERROR_SERVICE_DATABASE_LOCKED || ::GetTickCount64() - start >= StartWaitMs) return false;
        ::Sleep(PollMs);
    }
}

bool CopyInto(const std::wstring& from, const std::wstring& to) {
    if (SamePath(from, to)) return true;
    return RetryWhileBusy([&] { return ::CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE; });
}

bool RemoveFile(const std::wstring& path) {
    if (!FileExists(path)) return true;
    return RetryWhileBusy([&] { return ::DeleteFileW(path.c_str()) != FALSE || !FileExists(path); });
}

UniqueServiceHandle OpenManager() {
    return UniqueServiceHandle(::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT | SC_MANAGER_CREATE_SERVICE));
}

constexpr DWORD ServiceRights = SERVICE_QUERY_STATUS | SERVICE_STOP | SERVICE_START | SERVICE_CHANGE_CONFIG | DELETE;

}  // namespace

InstallExitCode InstallService() {
    const UniqueServiceHandle manager = OpenManager();
    if (!manager) return ExitCodeOf(InstallFailure::ManagerRefused);
    const std::wstring folder = InstallFolder();
    if (folder.empty()) return ExitCodeOf(InstallFailure::NoProgramFolder);
    // One owner per PC: the package's service is the package's to update.
    if (InstalledByPackage()) return ExitCodeOf(InstallFailure::OwnedByPackage);

    UniqueServiceHandle service(::OpenServiceW(manager.Get(), ServiceName, ServiceRights));
    if (!service && ::GetLastError() == ERROR_ACCESS_DENIED) return ExitCodeOf(InstallFailure::ManagerRefused);
    if (service && !StopAndWait(service.Get())) return ExitCodeOf(InstallFailure::StopTimedOut);

    if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        return ::GetLastError() == ERROR_ACCESS_DENIED ? ExitCodeOf(InstallFailure::ManagerRefused)
                                                       : ExitCodeOf(InstallFailure::CopyFailed);
    const std::wstring ownExe = ModuleFullPathWide();
    const std::wstring ownIni = FolderOfWidePath(ownExe) + IniName;
    const std::wstring exe = folder + ExeName;
    if (ownExe.empty() || !CopyInto(ownExe, exe)) return ExitCodeOf(InstallFailure::CopyFailed);
    // The admin's file, when one stands beside this exe, replaces the installed one; else the installed one stays.
    if (FileExists(ownIni) && !CopyInto(ownIni, folder + IniName)) return ExitCodeOf(InstallFailure::CopyFailed);

    // Quoted: the program folder's name has a space.
    const std::wstring command = L"\"" + exe + L"\" /SERVICE";
    if (service) {
        if (!::ChangeServiceConfigW(service.Get(), SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START, SERVICE_ERROR_NORMAL,
                                    command.c_str(), nullptr, nullptr, nullptr, L"LocalSystem", nullptr,
                                    ServiceDisplayName))
            return ExitCodeOf(InstallFailure::RegistrationFailed);
    } else {
        service.Reset(::CreateServiceW(manager.Get(), ServiceName, ServiceDisplayName, ServiceRights,
                                       SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START, SERVICE_ERROR_NORMAL,
                                       command.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
        if (!service)
            return ::GetLastError() == ERROR_ACCESS_DENIED ? ExitCodeOf(InstallFailure::ManagerRefused)
                                                           : ExitCodeOf(InstallFailure::RegistrationFailed);
    }
    // Event Viewer reads the service's texts from the installed exe.
    if (!RegisterEventLogSource(exe)) return ExitCodeOf(InstallFailure::RegistrationFailed);
    if (!StartService(service.Get())) return ExitCodeOf(InstallFailure::StartFailed);
    return WaitForState(service.Get(), SERVICE_RUNNING, StartWaitMs) ? InstallExitCode::Done
                                                                     : ExitCodeOf(InstallFailure::StartFailed);
}

InstallExitCode UninstallService() {
    const UniqueServiceHandle manager = OpenManager();
    if (!manager) return ExitCodeOf(InstallFailure::ManagerRefused);
    const std::wstring folder = InstallFolder();
    if (folder.empty()) return ExitCodeOf(InstallFailure::NoProgramFolder);
    if (InstalledByPackage()) return ExitCodeOf(InstallFailure::OwnedByPackage);

    const UniqueServiceHandle service(::OpenServiceW(manager.Get(), ServiceName, ServiceRights));
    if (!service && ::GetLastError() == ERROR_ACCESS_DENIED) return ExitCodeOf(InstallFailure::ManagerRefused);
    if (service) {
        if (!StopAndWait(service.Get())) return ExitCodeOf(InstallFailure::StopTimedOut);
        if (!::DeleteService(service.Get()) && ::GetLastError() != ERROR_SERVICE_MARKED_FOR_DELETE)
            return ::GetLastError() == ERROR_ACCESS_DENIED ? ExitCodeOf(InstallFailure::ManagerRefused)
                                                           : ExitCodeOf(InstallFailure::RegistrationFailed);
    }
    if (!RemoveEventLogSource()) return ExitCodeOf(InstallFailure::RegistrationFailed);

    const std::wstring exe = folder + ExeName;
    // The running exe is the installed one: it can only go at the next restart, and the folder with it.
    if (SamePath(ModuleFullPathWide(), exe)) {
        if (!RemoveFile(folder + IniName)) return ExitCodeOf(InstallFailure::FilesLeft);
        ::MoveFileExW(exe.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
        ::MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
        return ExitCodeOf(InstallFailure::RunningFromInstallFolder);
    }
    if (!RemoveFile(exe) || !RemoveFile(folder + IniName)) return ExitCodeOf(InstallFailure::FilesLeft);
    // Whatever else an admin put there stays, and the folder with it.
    ::RemoveDirectoryW(folder.c_str());
    return InstallExitCode::Done;
}

}  // namespace linepick
