// The system's ANSI upper-casing of a text, for case-blind searches.
#pragma once
#include <string>
#include <string_view>

namespace linepick {

// An upper-cased copy of the same length, by CharUpperBuffA in the system's ANSI code page.
std::string SystemAnsiUpper(std::string_view text);

}  // namespace linepick
