// Loading the shell and COM functions of the status bar's web link when it is clicked.
#include "WebLinkLibraries.h"

// Here only: its ShellExecute macro would rename the desktop shell's method of that name where the header is read.
#include <shellapi.h>

#include "SystemLibrary.h"

namespace linepick {

std::optional<WebLinkLibraries> LoadWebLinkLibraries(const LibraryLoader& load) {
    WebLinkLibraries libraries;
    libraries.ole32 = load("ole32.dll");
    libraries.oleaut32 = load("oleaut32.dll");
    libraries.shell32 = load("shell32.dll");
    if (!libraries.ole32 || !libraries.oleaut32 || !libraries.shell32) return std::nullopt;

    // Each member is assigned the system's own declaration of its function: a member of another type does not build.
    WebLinkFunctions& f = libraries.functions;
    f.coInitializeEx = LINEPICK_FIND_SYSTEM_FUNCTION(libraries.ole32.Get(), CoInitializeEx);
    f.coUninitialize = LINEPICK_FIND_SYSTEM_FUNCTION(libraries.ole32.Get(), CoUninitialize);
    f.coCreateInstance = LINEPICK_FIND_SYSTEM_FUNCTION(libraries.ole32.Get(), CoCreateInstance);
    f.variantInit = LINEPICK_FIND_SYSTEM_FUNCTION(libraries.oleaut32.Get(), VariantInit);
    f.variantClear = LINEPICK_FIND_SYSTEM_FUNCTION(libraries.oleaut32.Get(), VariantClear);
    f.sysAllocString = LINEPICK_FIND_SYSTEM_FUNCTION(libraries.oleaut32.Get(), SysAllocString);
    f.sysFreeString = LINEPICK_FIND_SYSTEM_FUNCTION(libraries.oleaut32.Get(), SysFreeString);
    f.shellExecuteA = LINEPICK_FIND_SYSTEM_FUNCTION(libraries.shell32.Get(), ShellExecuteA);
    const bool found = f.coInitializeEx && f.coUninitialize && f.coCreateInstance && f.variantInit && f.variantClear &&
                       f.sysAllocString && f.sysFreeString && f.shellExecuteA;
    if (!found) return std::nullopt;
    return libraries;
}

const WebLinkFunctions* WebLinkFunctionsFromSystemFolder() {
    static const std::optional<WebLinkLibraries> libraries = LoadWebLinkLibraries(linepick::LoadSystemLibrary);
    return libraries ? &libraries->functions : nullptr;
}

}  // namespace linepick
