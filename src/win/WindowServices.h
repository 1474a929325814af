// What the main window asks of the system beyond its own controls, given to it once at creation.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "StartLook.h"

namespace linepick {

struct WindowServices {
    // Hands a web address to the user's browser, never started with the program's own (elevated) rights; false
    // when the address could not be handed over.
    std::function<bool(HWND window, const std::string& address)> openWebAddress;
    // The work area the window must fit; an empty rectangle leaves the lines in one column.
    std::function<RECT(HWND window)> workAreaOf;
    // The look at start, run off the window's thread once the window is painted: the service's lines and marks, or
    // the marks of the file's lines from the network.
    StartLook::Look lookAtStart;
};

// The system's own: the desktop shell for addresses, the primary monitor's work area, the Linepick service's pipe
// and the adapter table.
WindowServices SystemWindowServices();

}  // namespace linepick
