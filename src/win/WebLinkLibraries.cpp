// Loading the shell and COM functions of the status bar's web link when it is clicked.
#include "WebLinkLibraries.h"

#include "SystemLibrary.h"

namespace linepick {

namespace {

// Fills function with FindLibraryFunction; false when module lacks it.
template <typename Function>
bool Find(const linepick::UniqueModule& module, const char* name, Function& function) {
    function = linepick::FindLibraryFunction<Function>(module.Get(), name);
    return function != nullptr;
}

}  // namespace

std::optional<WebLinkLibraries> LoadWebLinkLibraries(const LibraryLoader& load) {
    WebLinkLibraries libraries;
    libraries.ole32 = load("ole32.dll");
    libraries.oleaut32 = load("oleaut32.dll");
    libraries.shell32 = load("shell32.dll");
    if (!libraries.ole32 || !libraries.oleaut32 || !libraries.shell32) return std::nullopt;

    WebLinkFunctions& f = libraries.functions;
    const bool found = Find(libraries.ole32, "CoInitializeEx", f.coInitializeEx) &&
                       Find(libraries.ole32, "CoUninitialize", f.coUninitialize) &&
                       Find(libraries.ole32, "CoCreateInstance", f.coCreateInstance) &&
                       Find(libraries.oleaut32, "VariantInit", f.variantInit) &&
                       Find(libraries.oleaut32, "VariantClear", f.variantClear) &&
                       Find(libraries.oleaut32, "SysAllocString", f.sysAllocString) &&
                       Find(libraries.oleaut32, "SysFreeString", f.sysFreeString) &&
                       Find(libraries.shell32, "ShellExecuteA", f.shellExecuteA);
    if (!found) return std::nullopt;
    return libraries;
}

const WebLinkFunctions* WebLinkFunctionsFromSystemFolder() {
    static const std::optional<WebLinkLibraries> libraries = LoadWebLinkLibraries(linepick::LoadSystemLibrary);
    return libraries ? &libraries->functions : nullptr;
}

}  // namespace linepick
