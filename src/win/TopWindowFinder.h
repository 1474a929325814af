// Finding a running program by the class name of one of its top-level windows.
#pragma once
#include <windows.h>

namespace linepick {

// First top-level window, in enumeration order, whose class name equals className ignoring ASCII
// case; nullptr when there is none.
HWND FindTopWindowByClass(const char* className);

}  // namespace linepick
