// Starting a copy of the program through the rights prompt, and waiting for its end while the window answers.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace linepick {

// Starts exe with arguments through the rights prompt ("runas"), owned by window, and waits for its end while the
// window handles its messages. The copy's exit code; nothing when the prompt was declined or the copy could not be
// started.
std::optional<DWORD> RunThroughRightsPrompt(HWND window, const std::wstring& exe, const std::wstring& arguments);

}  // namespace linepick
