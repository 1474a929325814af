// Recognising how Linepick.ini was saved (ANSI, UTF-8 with or without a mark, UTF-16 with a mark)
// and turning Unicode files into UTF-8 text.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace linepick {

enum class ConfigEncoding {
    Ansi,          // bytes of the system's ANSI code page: left to the system's profile functions
    Utf8,          // no mark, valid UTF-8 with at least one non-ASCII character
    Utf8WithMark,  // EF BB BF
    Utf16Le,       // FF FE
    Utf16Be,       // FE FF
};

// A file read whole is refused beyond this size: a real Linepick.ini holds a few kilobytes, and
// even a damaged one of several megabytes is still read.
inline constexpr std::size_t MaxConfigFileBytes = std::size_t{32} * 1024 * 1024;

struct DecodedConfig {
    ConfigEncoding encoding = ConfigEncoding::Ansi;
    std::string utf8;  // the text without its mark; empty for Ansi
};

// True when text is well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// A file without a mark counts as UTF-8 only when it is valid UTF-8 and not pure ASCII: pure
// ASCII reads the same either way and counts as ANSI, which the ANSI code page leaves as it is. A
// file with a mark is what its mark says; faulty sequences in it become U+FFFD.
DecodedConfig DecodeConfigBytes(std::string_view bytes);

// Appends the UTF-8 form of one code point (U+FFFD for a surrogate or a value beyond U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace linepick
