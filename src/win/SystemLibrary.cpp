// Loading a library of Windows from the system folder by its full path.
#include "SystemLibrary.h"

#include <string>

namespace linepick {

UniqueModule LoadSystemLibrary(const char* fileName) {
    char systemDir[MAX_PATH];
    const UINT length = ::GetSystemDirectoryA(systemDir, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    const std::string path = std::string(systemDir, length) + "\\" + fileName;
    UniqueModule module(::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    // Systems without the search flags refuse it; the full path alone then keeps the search out.
    if (!module) module.Reset(::LoadLibraryExA(path.c_str(), nullptr, 0));
    return module;
}

}  // namespace linepick
