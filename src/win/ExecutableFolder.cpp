// The program folder: the executable's full path up to its last separator.
#include <vector>

#include "ExecutableFolder.h"
#include "ProgramFolder.h"

namespace linepick {

namespace {

// The buffer grows until the whole path fits: long paths go past MAX_PATH.
template <typename Char, typename GetName>
std::basic_string<Char> GrowingModulePath(HMODULE module, GetName getName) {
    for (DWORD size = MAX_PATH + 1; size <= 0x40000; size *= 2) {
        std::vector<Char> buffer(size);
        const DWORD length = getName(module, buffer.data(), size);
        if (length == 0) return {};
        if (length < size) return std::basic_string<Char>(buffer.data(), length);
    }
    return {};
}

}  // namespace

std::string ModuleFullPath(HMODULE module) { return GrowingModulePath<char>(module, ::GetModuleFileNameA); }

std::wstring ModuleFullPathWide(HMODULE module) { return GrowingModulePath<wchar_t>(module, ::GetModuleFileNameW); }

std::wstring FolderOfWidePath(std::wstring_view fullPath) {
    const std::size_t separator = fullPath.find_last_of(L"\\:");
    return separator == std::wstring_view::npos ? std::wstring() : std::wstring(fullPath.substr(0, separator + 1));
}

std::string FolderOfPathInCodePage(std::string_view fullPath, UINT codePage) {
    return linepick::FolderOfPath(fullPath,
                                  [codePage](unsigned char b) { return ::IsDBCSLeadByteEx(codePage, b) != FALSE; });
}

ExecutableFolder FindExecutableFolder() {
    return {FolderOfPathInCodePage(ModuleFullPath(), CP_ACP), FolderOfWidePath(ModuleFullPathWide())};
}

}  // namespace linepick
