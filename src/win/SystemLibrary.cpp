// Loading a library of Windows from the system folder by its full path.
#include "SystemLibrary.h"

#include <string>

#include "CommandStartFolder.h"
#include "WideText.h"

namespace linepick {

UniqueModule LoadSystemLibrary(const char* fileName) {
    // The same reading of the system folder as the commands start in.
    const std::string systemDir = CommandStartFolder();
    if (systemDir.empty()) return {};
    const std::wstring path = Utf8ToWide(systemDir + "\\" + fileName);
    UniqueModule module(::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    // Systems without the search flags refuse it; the full path alone then keeps the search out.
    if (!module) module.Reset(::LoadLibraryExW(path.c_str(), nullptr, 0));
    return module;
}

}  // namespace linepick
