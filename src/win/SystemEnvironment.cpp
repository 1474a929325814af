// Environment expansion over the system's own lookup of one reference.
#include "SystemEnvironment.h"

#include <windows.h>

#include <vector>

#include "ExpandEnvRefs.h"
#include "WideText.h"

namespace linepick {

std::string SystemEnvLookup(std::string_view reference) {
    const std::wstring source = Utf8ToWide(reference);
    // 260 characters hold nearly every value; a longer one is fetched again, whole.
    DWORD size = MAX_PATH;
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::vector<wchar_t> buffer(size);
        const DWORD needed = ::ExpandEnvironmentStringsW(source.c_str(), buffer.data(), size);
        if (needed == 0) break;
        if (needed <= size) return WideToUtf8(buffer.data());  // up to the first NUL
        size = needed + 1;
    }
    return std::string(reference);
}

void ExpandSystemEnvironment(std::string& text) { ExpandEnvRefs(text, SystemEnvLookup); }

}  // namespace linepick
