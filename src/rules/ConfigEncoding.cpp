// Byte-order marks, strict UTF-8 validation and UTF-16 decoding for Linepick.ini.
#include "ConfigEncoding.h"

#include <optional>

namespace linepick {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The code point that starts at text[at] and its length in bytes; nullopt for a faulty sequence.
struct Utf8Char {
    char32_t codePoint;
    std::size_t length;
};
std::optional<Utf8Char> NextUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return Utf8Char{lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - at < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || IsSurrogate(codePoint)) return std::nullopt;
    return Utf8Char{codePoint, length};
}

// Valid characters copied, each faulty byte replaced by U+FFFD.
std::string RepairedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (const auto c = NextUtf8(text, at)) {
            out.append(text.substr(at, c->length));
            at += c->length;
        } else {
            AppendUtf8(out, Replacement);
            ++at;
        }
    }
    return out;
}

// UTF-16 units in the given byte order; a lone surrogate becomes U+FFFD, an odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    const auto unit = [&](std::size_t i) {
        const auto b0 = static_cast<unsigned char>(bytes[2 * i]);
        const auto b1 = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<char32_t>(bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0));
    };
    const std::size_t units = bytes.size() / 2;
    std::string out;
    out.reserve(units * 3 / 2);
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (IsSurrogate(c) || c > 0x10FFFF) c = Replacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto c = NextUtf8(text, at);
        if (!c) return false;
        at += c->length;
    }
    return true;
}

DecodedConfig DecodeConfigBytes(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return {ConfigEncoding::Utf8WithMark, RepairedUtf8(bytes.substr(3))};
    if (bytes.starts_with("\xFF\xFE")) return {ConfigEncoding::Utf16Le, Utf16ToUtf8(bytes.substr(2), false)};
    if (bytes.starts_with("\xFE\xFF")) return {ConfigEncoding::Utf16Be, Utf16ToUtf8(bytes.substr(2), true)};
    if (!IsAscii(bytes) && IsValidUtf8(bytes)) return {ConfigEncoding::Utf8, std::string(bytes)};
    return {ConfigEncoding::Ansi, {}};
}

}  // namespace linepick
