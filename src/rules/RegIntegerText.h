// Conversion of a registry text value to a 32-bit signed integer.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace linepick {

// Leading spaces skipped; then [+|-]decimal, or $/x/X/0x/0X followed by at most eight significant
// hexadecimal digits. Anything else, or a decimal number out of range, gives no value.
std::optional<std::int32_t> ParseRegIntegerText(std::string_view text);

}  // namespace linepick
