// The running module's full path and its folder, for AppPath and its tests.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

// Full path of a module (the executable for nullptr) in the ANSI code page, however long; empty on failure.
std::string ModuleFullPath(HMODULE module = nullptr);

// Full path of a module as wide text, however long; empty on failure.
std::wstring ModuleFullPathWide(HMODULE module = nullptr);
// The folder of a wide full path with its closing backslash or colon; empty when it has neither.
std::wstring FolderOfWidePath(std::wstring_view fullPath);

// The folder of fullPath with its closing separator, double-byte characters of codePage kept whole.
std::string FolderOfPathInCodePage(std::string_view fullPath, UINT codePage);
