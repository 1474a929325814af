// The exe that the service manager starts for a service, read from the command line it keeps for it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace linepick {

// A quoted path followed by arguments, or an unquoted path that ends at the first blank. Nothing for an empty
// command, an unclosed or empty quote, or a quote not followed by a blank or the end: such a command names no
// single exe, so no server can be shown to run it.
std::optional<std::wstring> ServiceExecutablePath(std::wstring_view binaryPathName);

}  // namespace linepick
