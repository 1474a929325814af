// A value made readable in a status text: characters that print nothing are written out.
#include "VisibleText.h"

#include <cstdint>
#include <cstdio>

namespace linepick {

namespace {

bool PrintsNothingVisible(std::uint32_t c) {
    return (c >= 0x80 && c <= 0xA0) || c == 0xAD || c == 0x34F || c == 0x61C || c == 0x115F || c == 0x1160 ||
           c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
           (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0x3164 || c == 0xFEFF || c == 0xFFA0 ||
           (c >= 0xFFF9 && c <= 0xFFFB);
}

// The length of the well-formed UTF-8 sequence at the start of text and its character; 0 when there is none.
std::size_t DecodeOne(std::string_view text, std::uint32_t& c) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    std::size_t length = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        c = first & 0x1Fu;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        c = first & 0x0Fu;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        c = first & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) return 0;
        c = (c << 6) | (byte(i) & 0x3Fu);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are no characters.
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0;
    return length;
}

}  // namespace

std::string VisibleText(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const unsigned char first = static_cast<unsigned char>(utf8[at]);
        if (first < 0x80) {
            shown += first < 0x20 || first == 0x7F ? '?' : static_cast<char>(first);
            ++at;
            continue;
        }
        std::uint32_t c = 0;
        const std::size_t length = DecodeOne(utf8.substr(at), c);
        if (length == 0) {
            shown += utf8[at++];
            continue;
        }
        if (PrintsNothingVisible(c)) {
            char written[16];
            std::snprintf(written, sizeof written, "<U+%04X>", static_cast<unsigned>(c));
            shown += written;
        } else {
            shown.append(utf8.substr(at, length));
        }
        at += length;
    }
    return shown;
}

}  // namespace linepick
