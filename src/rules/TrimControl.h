// Trimming of configuration values: the space and every control byte go from both ends.
#pragma once
#include <string>
#include <string_view>

namespace linepick {

// Removes every byte 0x00..0x20 from both ends; bytes of double-byte characters are never touched.
std::string TrimControlBytes(std::string_view text);

}  // namespace linepick
