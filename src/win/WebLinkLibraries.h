// The shell and COM functions that opening the status bar's web address needs, loaded when it is clicked.
#pragma once
#include <windows.h>

#include <objbase.h>
#include <oleauto.h>

#include <functional>
#include <optional>

#include "Handles.h"

namespace linepick {

// Only a click on the web link uses shell32, ole32 and oleaut32. Linepick.exe does not import them, so a
// start does not pay for loading them (and everything they load in turn).
struct WebLinkFunctions {
    decltype(&::CoInitializeEx) coInitializeEx = nullptr;
    decltype(&::CoUninitialize) coUninitialize = nullptr;
    decltype(&::CoCreateInstance) coCreateInstance = nullptr;
    decltype(&::VariantInit) variantInit = nullptr;
    decltype(&::VariantClear) variantClear = nullptr;
    decltype(&::SysAllocString) sysAllocString = nullptr;
    decltype(&::SysFreeString) sysFreeString = nullptr;
    // Spelt out rather than taken from <shellapi.h>, whose ShellExecute macro would rename the
    // desktop shell's method of that name wherever this header is included; the loader assigns it the
    // system's declaration, so it cannot differ.
    HINSTANCE(WINAPI* shellExecuteA)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT) = nullptr;
};

// The libraries, held while their functions may be called.
struct WebLinkLibraries {
    linepick::UniqueModule ole32;
    linepick::UniqueModule oleaut32;
    linepick::UniqueModule shell32;
    WebLinkFunctions functions;
};

using LibraryLoader = std::function<linepick::UniqueModule(const char* fileName)>;

// Loads "ole32.dll", "oleaut32.dll" and "shell32.dll" with load and finds every function of
// WebLinkFunctions in them; nothing when a library or a function is missing.
std::optional<WebLinkLibraries> LoadWebLinkLibraries(const LibraryLoader& load);

// The functions from the system folder, loaded at the first call and kept until the program ends (the
// shell may go on handing an address over after its call returns); nullptr when they are missing.
const WebLinkFunctions* WebLinkFunctionsFromSystemFolder();

}  // namespace linepick
