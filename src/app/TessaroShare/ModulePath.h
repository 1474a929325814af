// The running module's full path and its folder, for AppPath and its tests.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

// Full path of a module (the executable for nullptr) in the ANSI code page, however long; empty on failure.
std::string ModuleFullPath(HMODULE module = nullptr);

// The folder of fullPath with its closing separator, double-byte characters of codePage kept whole.
std::string FolderOfPathInCodePage(std::string_view fullPath, UINT codePage);
