// IPv4 addresses as Windows writes them, and whether an address lies on a prefix.
#include "Ipv4Address.h"

namespace linepick {

std::optional<std::uint32_t> ParseIpv4(std::string_view text) {
    std::uint32_t address = 0;
    std::size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != '.') return std::nullopt;
            ++at;
        }
        const std::size_t start = at;
        unsigned value = 0;
        while (at < text.size() && at - start < 3 && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + static_cast<unsigned>(text[at] - '0');
            ++at;
        }
        const std::size_t digits = at - start;
        if (digits == 0 || value > 255 || (digits > 1 && text[start] == '0')) return std::nullopt;
        address = (address << 8) | value;
    }
    if (at != text.size()) return std::nullopt;
    return address;
}

std::string FormatIpv4(std::uint32_t address) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (!text.empty()) text += '.';
        text += std::to_string((address >> shift) & 0xFFu);
    }
    return text;
}

bool OnPrefix(std::uint32_t address, std::uint32_t onPrefix, unsigned prefixLength) {
    if (prefixLength == 0 || prefixLength > 32) return false;
    const std::uint32_t mask = prefixLength == 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> prefixLength);
    return (address & mask) == (onPrefix & mask);
}

std::optional<unsigned> PrefixLengthOfMask(std::uint32_t mask) {
    unsigned length = 0;
    while (length < 32 && (mask & (0x80000000u >> length)) != 0) ++length;
    // Shifting a 32-bit value by 32 is undefined: the full mask is written out.
    const std::uint32_t contiguous = length == 0 ? 0u : length == 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> length);
    if (mask != contiguous) return std::nullopt;
    return length;
}

}  // namespace linepick
