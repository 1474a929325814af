// Environment references expanded by the system's own expansion.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace linepick {

// The value of "%NAME%" (UTF-8 in and out) through ExpandEnvironmentStringsW, however long; the
// reference unchanged when the name is undefined or the call fails.
std::string SystemEnvLookup(std::string_view reference);

// The value of the variable name (no percent signs), UTF-8, through the same expansion; nothing when it is undefined.
std::optional<std::string> SystemEnvironmentVariable(std::string_view name);

}  // namespace linepick
