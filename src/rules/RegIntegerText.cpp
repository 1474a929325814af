// Conversion of a registry text value to a 32-bit signed integer.
#include "RegIntegerText.h"

namespace linepick {

namespace {

int DecimalDigit(char c) { return (c >= '0' && c <= '9') ? c - '0' : -1; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One or more hexadecimal digits; at most eight count once leading zeros are set aside.
std::optional<std::int32_t> ParseHexDigits(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        if (significant > 0 || digit != 0) ++significant;
        if (significant > 8) return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

// An optional sign and one or more decimal digits, within the 32-bit signed range.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Magnitude limit: 2147483648 is allowed only with a minus sign.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (char c : text) {
        const int digit = DecimalDigit(c);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * 10 + digit;
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

std::optional<std::int32_t> ParseRegIntegerText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.starts_with("0x") || text.starts_with("0X")) return ParseHexDigits(text.substr(2));
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) return ParseHexDigits(text.substr(1));
    return ParseDecimal(text);
}

}  // namespace linepick
