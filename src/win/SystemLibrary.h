// Loading a library of Windows from the system folder by its full path, never through the search order, and the
// functions found in it at run time, typed by the system's own declaration.
#pragma once
#include <windows.h>

#include "Handles.h"

namespace linepick {

// The library fileName (as "iphlpapi.dll") from the system folder; empty when it cannot be loaded.
// Linepick.exe runs elevated: a copy of a library planted beside it must never be the one loaded.
UniqueModule LoadSystemLibrary(const char* fileName);

// The function name of module as a pointer of type Function; nullptr when the module lacks it or is null. Call it
// through LINEPICK_FIND_SYSTEM_FUNCTION, which takes Function from the system's declaration.
template <typename Function>
Function FindLibraryFunction(HMODULE module, const char* name) {
    if (!module) return nullptr;
    const FARPROC proc = ::GetProcAddress(module, name);
    return proc ? reinterpret_cast<Function>(reinterpret_cast<void*>(proc)) : nullptr;
}

}  // namespace linepick

// The pointer type of the system function Name as the system's header declares it. Where a function is found at run
// time, its pointer has this type, so a parameter list written by hand cannot differ from the real one.
#define LINEPICK_SYSTEM_FUNCTION(Name) decltype(&::Name)

// The system function Name of module (an HMODULE), typed by its declaration; nullptr when the module lacks it or is
// null. The declaration is only read by the compiler: the program does not import the function.
#define LINEPICK_FIND_SYSTEM_FUNCTION(module, Name) \
    ::linepick::FindLibraryFunction<LINEPICK_SYSTEM_FUNCTION(Name)>((module), #Name)
