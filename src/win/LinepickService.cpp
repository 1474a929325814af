// Linepick.exe /SERVICE: the service's start, its stop control and what it tells the service manager.
#include "LinepickService.h"

#include <windows.h>

#include "ExecutableFolder.h"
#include "Handles.h"
#include "ServiceEventLog.h"
#include "ServicePipe.h"
#include "ServicePipeServer.h"

namespace linepick {

namespace {

// How long the service manager should give a stop: a running command may take its whole time limit.
constexpr DWORD StopWaitHintMs = 10000;

// The one service of this process; the service manager's callbacks carry no context of their own to ServiceMain.
struct RunningService {
    SERVICE_STATUS_HANDLE status = nullptr;
    UniqueHandle stop;
    DWORD checkPoint = 0;
};
RunningService* running = nullptr;

void Report(RunningService& service, DWORD state, DWORD exitCode = NO_ERROR) {
    SERVICE_STATUS status{};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted = state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN : 0;
    status.dwWin32ExitCode = exitCode;
    const bool pending = state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING;
    status.dwCheckPoint = pending ? ++service.checkPoint : 0;
    status.dwWaitHint = pending ? StopWaitHintMs : 0;
    ::SetServiceStatus(service.status, &status);
}

DWORD WINAPI OnControl(DWORD control, DWORD, void*, void* context) {
    auto& service = *static_cast<RunningService*>(context);
    switch (control) {
    case SERVICE_CONTROL_STOP:
    case SERVICE_CONTROL_SHUTDOWN:
        Report(service, SERVICE_STOP_PENDING);
        ::SetEvent(service.stop.Get());
        return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE:
        return NO_ERROR;
    default:
        return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

void WINAPI ServiceMain(DWORD, LPWSTR*) {
    RunningService& service = *running;
    service.status = ::RegisterServiceCtrlHandlerExW(ServiceName, OnControl, &service);
    if (!service.status) return;
    Report(service, SERVICE_START_PENDING);
    service.stop.Reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!service.stop) {
        Report(service, SERVICE_STOPPED, ::GetLastError());
        return;
    }
    // Linepick.ini is read beside the service's own exe, never from anywhere a client names.
    PipeServerSettings settings{ServicePipeName, FindExecutableFolder(), service.stop.Get(),
                                [&service] {
                                    Report(service, SERVICE_RUNNING);
                                    RecordServiceStarted();
                                },
                                [&service] { Report(service, SERVICE_STOP_PENDING); }};
    const DWORD result = RunServicePipeServer(settings);
    RecordServiceStopped();
    Report(service, SERVICE_STOPPED, result);
}

}  // namespace

int RunLinepickService() {
    RunningService service;
    running = &service;
    wchar_t name[] = L"Linepick";
    const SERVICE_TABLE_ENTRYW table[] = {{name, ServiceMain}, {nullptr, nullptr}};
    const bool served = ::StartServiceCtrlDispatcherW(table) != FALSE;
    running = nullptr;
    return served ? 0 : 1;
}

}  // namespace linepick
