// The system folder: where the network shell is started from and in, and the system libraries are loaded from.
#include "CommandStartFolder.h"

#include <windows.h>

#include "WideText.h"

namespace linepick {

std::string CommandStartFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return WideToUtf8(std::wstring_view(folder, length));
}

}  // namespace linepick
