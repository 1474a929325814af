// Window density: asked of the window where the system can answer, else of the screen.
#include "WindowDpi.h"

#include "SystemLibrary.h"

namespace linepick {

namespace {

// user32 from the system folder, held for the program's life: the functions found in it stay valid. The two below
// came with Windows 10 (1607): found at run time, so the program still starts on Windows 7.
HMODULE User32() {
    static const UniqueModule user32 = LoadSystemLibrary("user32.dll");
    return user32.Get();
}

}  // namespace

UINT DpiOfWindow(HWND window) {
    static const auto getDpiForWindow = LINEPICK_FIND_SYSTEM_FUNCTION(User32(), GetDpiForWindow);
    if (getDpiForWindow && window) {
        if (const UINT dpi = getDpiForWindow(window)) return dpi;
    }
    const HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : DesignDpi;
}

int ScaleToDpi(int designPixels, UINT dpi) {
    return ::MulDiv(designPixels, static_cast<int>(dpi), static_cast<int>(DesignDpi));
}

int SystemMetricAtDpi(int index, UINT dpi) {
    static const auto getSystemMetricsForDpi = LINEPICK_FIND_SYSTEM_FUNCTION(User32(), GetSystemMetricsForDpi);
    if (getSystemMetricsForDpi) return getSystemMetricsForDpi(index, dpi);
    return ::GetSystemMetrics(index);
}

}  // namespace linepick
