// The program folder, AppPath: the executable's full path up to its last separator.
#include <vector>

#include "ModulePath.h"
#include "ProgramFolder.h"
#include "TessaroShare.h"

std::string AppPath;

std::string ModuleFullPath(HMODULE module) {
    // The buffer grows until the whole path fits: long paths go past MAX_PATH.
    for (DWORD size = MAX_PATH + 1; size <= 0x40000; size *= 2) {
        std::vector<char> buffer(size);
        const DWORD length = ::GetModuleFileNameA(module, buffer.data(), size);
        if (length == 0) return {};
        if (length < size) return std::string(buffer.data(), length);
    }
    return {};
}

std::string FolderOfPathInCodePage(std::string_view fullPath, UINT codePage) {
    return linepick::FolderOfPath(
        fullPath, [codePage](unsigned char b) { return ::IsDBCSLeadByteEx(codePage, b) != FALSE; });
}

void InitProgramFolder() { AppPath = FolderOfPathInCodePage(ModuleFullPath(), CP_ACP); }
