// The exe in a service's registered command line.
#include "ServiceExecutable.h"

namespace linepick {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

std::optional<std::wstring> ServiceExecutablePath(std::wstring_view binaryPathName) {
    std::size_t start = 0;
    while (start < binaryPathName.size() && IsBlank(binaryPathName[start])) ++start;
    const std::wstring_view command = binaryPathName.substr(start);
    if (command.empty()) return std::nullopt;
    if (command.front() == L'"') {
        const std::size_t close = command.find(L'"', 1);
        if (close == std::wstring_view::npos || close == 1) return std::nullopt;
        if (close + 1 < command.size() && !IsBlank(command[close + 1])) return std::nullopt;
        return std::wstring(command.substr(1, close - 1));
    }
    std::size_t end = 0;
    while (end < command.size() && !IsBlank(command[end])) ++end;
    const std::wstring_view path = command.substr(0, end);
    // A quote inside an unquoted path is not a path the service manager would start.
    if (path.find(L'"') != std::wstring_view::npos) return std::nullopt;
    return std::wstring(path);
}

}  // namespace linepick
