// The program folder: the executable's full path up to its last separator.
#include <vector>

#include "ExecutableFolder.h"

namespace linepick {

std::wstring ModuleFullPathWide(HMODULE module) {
    // The buffer grows until the whole path fits: long paths go past MAX_PATH.
    for (DWORD size = MAX_PATH + 1; size <= 0x40000; size *= 2) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = ::GetModuleFileNameW(module, buffer.data(), size);
        if (length == 0) return {};
        if (length < size) return std::wstring(buffer.data(), length);
    }
    return {};
}

std::wstring FolderOfWidePath(std::wstring_view fullPath) {
    const std::size_t separator = fullPath.find_last_of(L"\\:");
    return separator == std::wstring_view::npos ? std::wstring() : std::wstring(fullPath.substr(0, separator + 1));
}

std::wstring FindExecutableFolder() { return FolderOfWidePath(ModuleFullPathWide()); }

}  // namespace linepick
