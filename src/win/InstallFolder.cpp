// Where /INSTALL puts the program: the system's program folder, asked of the shell's known-folder API.
#include "InstallFolder.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include "SystemLibrary.h"

namespace linepick {

namespace {

// FOLDERID_ProgramFiles: the folder of the build's own architecture.
constexpr GUID ProgramFilesFolder = {0x905e63b6, 0xc1bf, 0x494e, {0xb2, 0x9c, 0x65, 0xb7, 0x32, 0xd3, 0xd2, 0x1a}};

}  // namespace

std::wstring InstallFolder() {
    // Loaded for this one call from the system folder: the program imports neither library.
    const UniqueModule shell = LoadSystemLibrary("shell32.dll");
    const UniqueModule ole = LoadSystemLibrary("ole32.dll");
    const auto knownFolderPath = LINEPICK_FIND_SYSTEM_FUNCTION(shell.Get(), SHGetKnownFolderPath);
    const auto taskMemFree = LINEPICK_FIND_SYSTEM_FUNCTION(ole.Get(), CoTaskMemFree);
    if (!knownFolderPath || !taskMemFree) return {};
    PWSTR path = nullptr;
    // KF_FLAG_DONT_VERIFY is not asked for: the folder must exist.
    const HRESULT found = knownFolderPath(ProgramFilesFolder, 0, nullptr, &path);
    std::wstring folder = SUCCEEDED(found) && path && *path ? std::wstring(path) : std::wstring();
    if (path) taskMemFree(path);
    if (folder.empty()) return {};
    if (folder.back() != L'\\') folder += L'\\';
    return folder + L"Linepick\\";
}

}  // namespace linepick
