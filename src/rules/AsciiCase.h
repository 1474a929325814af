// Upper-casing of the ASCII letters a..z only: every other byte, double-byte text included, stays.
#pragma once
#include <string>
#include <string_view>

namespace linepick {

constexpr char AsciiUpperByte(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// An upper-cased copy of the same length.
inline std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = AsciiUpperByte(c);
    return upper;
}

}  // namespace linepick
