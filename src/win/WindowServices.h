// What the main window asks of the system beyond its own controls, given to it once at creation.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace linepick {

struct WindowServices {
    // Hands a web address to the user's browser, never started with the program's own (elevated) rights; false
    // when the address could not be handed over.
    std::function<bool(HWND window, const std::string& address)> openWebAddress;
    // The work area the window must fit; an empty rectangle leaves the lines in one column.
    std::function<RECT(HWND window)> workAreaOf;
};

// The system's own: the desktop shell for addresses, the primary monitor's work area.
WindowServices SystemWindowServices();

}  // namespace linepick
