// Environment expansion over the system's own lookup of one reference.
#include "SystemEnvironment.h"

#include <windows.h>

#include <vector>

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

std::optional<std::string> SystemEnvironmentVariable(std::string_view name) {
    std::string reference(1, '%');
    reference.append(name);
    reference.push_back('%');
    std::string value = SystemEnvLookup(reference);
    if (value == reference) return std::nullopt;
    return value;
}

}  // namespace linepick
