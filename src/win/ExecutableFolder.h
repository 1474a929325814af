// The running program's folder, from the executable's full path.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace linepick {

// The folder of the running executable with its closing backslash, whole even where the ANSI code page
// cannot write its name; empty when the path has no separator.
std::wstring FindExecutableFolder();

// Full path of a module (the executable for nullptr) as wide text, however long; empty on failure.
std::wstring ModuleFullPathWide(HMODULE module = nullptr);
// The folder of a wide full path with its closing backslash or colon; empty when it has neither.
std::wstring FolderOfWidePath(std::wstring_view fullPath);

}  // namespace linepick
