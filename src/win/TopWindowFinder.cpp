// Finding a running program by the class name of one of its top-level windows.
#include <vector>

#include "ClassNameMatch.h"
#include "TopWindowFinder.h"

namespace linepick {

namespace {

// The enumeration's callback: appends every window to the list that param points to, to the end.
BOOL CALLBACK CollectWindowProc(HWND wnd, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(wnd);
    return TRUE;
}

}  // namespace

HWND FindTopWindowByClass(const char* className) {
    // The whole snapshot first: class names are read only after the enumeration has ended.
    std::vector<HWND> windows;
    ::EnumWindows(CollectWindowProc, reinterpret_cast<LPARAM>(&windows));
    for (HWND wnd : windows) {
        char name[80];
        if (::GetClassNameA(wnd, name, static_cast<int>(sizeof name)) <= 0) continue;
        if (linepick::SameClassName(name, className)) return wnd;
    }
    return nullptr;
}

}  // namespace linepick
