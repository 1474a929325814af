// Loading a library of Windows from the system folder by its full path, never through the search order.
#pragma once
#include <windows.h>

#include "Handles.h"

namespace linepick {

// The library fileName (as "iphlpapi.dll") from the system folder; empty when it cannot be loaded.
// Linepick.exe runs elevated: a copy of a library planted beside it must never be the one loaded.
UniqueModule LoadSystemLibrary(const char* fileName);

// The function name of module as a pointer of type Function; nullptr when the module lacks it or is null.
template <typename Function>
Function FindLibraryFunction(HMODULE module, const char* name) {
    if (!module) return nullptr;
    const FARPROC proc = ::GetProcAddress(module, name);
    return proc ? reinterpret_cast<Function>(reinterpret_cast<void*>(proc)) : nullptr;
}

}  // namespace linepick
