// Window density: asked of the window where the system can answer, else of the screen.
#include "WindowDpi.h"

namespace linepick {

namespace {

// Both calls came with Windows 10 (1607): found at run time, so the program still starts on Windows 7.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

FARPROC User32Function(const char* name) {
    const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    return user32 ? ::GetProcAddress(user32, name) : nullptr;
}

}  // namespace

UINT DpiOfWindow(HWND window) {
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(User32Function("GetDpiForWindow")));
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
    static const auto getSystemMetricsForDpi = reinterpret_cast<GetSystemMetricsForDpiFunction>(
        reinterpret_cast<void*>(User32Function("GetSystemMetricsForDpi")));
    if (getSystemMetricsForDpi) return getSystemMetricsForDpi(index, dpi);
    return ::GetSystemMetrics(index);
}

}  // namespace linepick
