// The pixel density of a window, and the design sizes (made for 96 pixels per inch) scaled to it.
#pragma once
#include <windows.h>

namespace linepick {

// The density the window's sizes were designed for.
inline constexpr UINT DesignDpi = 96;

// The window's own density (per monitor where the system knows it); older systems, without
// GetDpiForWindow, give their one system density.
UINT DpiOfWindow(HWND window);

// A design size at dpi, rounded as MulDiv rounds; unchanged at 96.
int ScaleToDpi(int designPixels, UINT dpi);

// A system metric (scroll bar height, say) at dpi, where the system can give it per density.
int SystemMetricAtDpi(int index, UINT dpi);

}  // namespace linepick
