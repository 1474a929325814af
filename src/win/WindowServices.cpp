// What the main window asks of the system: the desktop shell for addresses, the primary monitor's work area.
#include "WindowServices.h"

#include "ServiceLineSource.h"
#include "StatusBarWebLink.h"

namespace linepick {

namespace {

// The work area of the primary monitor, on whose desktop the window is centred.
RECT PrimaryWorkArea(HWND) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    const HMONITOR monitor = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (!monitor || !::GetMonitorInfoW(monitor, &info)) return RECT{};
    return info.rcWork;
}

StartFindings LookAtStartThroughSystem(const ConfiguredLines& configured) { return LookAtStart(configured); }

}  // namespace

WindowServices SystemWindowServices() {
    return WindowServices{OpenWebAddress, PrimaryWorkArea, LookAtStartThroughSystem};
}

}  // namespace linepick
