// Shared routines: the program folder, the registry reader, environment expansion, the window finder.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

// Folder of the running executable with its closing backslash, in the ANSI code page.
// Settled before any other code of the program runs (see InitProgramFolder).
extern std::string AppPath;
// The same folder as wide text, whole even where the ANSI code page cannot write its name.
extern std::wstring AppPathWide;

// Computes AppPath and AppPathWide from the executable's full path, of any length.
void InitProgramFolder();

// Reads one registry value as a 32-bit signed integer; 0 on any failure. Reads the 32-bit view.
std::int32_t ReadRegInteger(std::string path, const std::string& valueName);

enum class RegistryView { Bits32, Bits64 };
// The same reading in the given view, but nothing when a key on the path or the value does not exist
// there. A value that is there and does not convert, or a key the system refuses to open, still gives 0.
std::optional<std::int32_t> ReadRegIntegerIfPresent(std::string path, const std::string& valueName, RegistryView view);

// Expands every %NAME% reference of text in place, through the system's own expansion.
void ExpandEnvRefs(std::string& text);

// First top-level window, in enumeration order, whose class name equals className ignoring ASCII
// case; excludeWnd is never returned. nullptr when there is none.
HWND FindTopWindowByClass(const char* className, HWND excludeWnd);

// EnumWindows callback: appends every window to the list that param points to.
BOOL CALLBACK CollectWindowProc(HWND wnd, LPARAM param);
