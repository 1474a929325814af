// IPv4 addresses as Windows writes them, and whether an address lies on a prefix.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linepick {

// "a.b.c.d" with four decimal parts of 0 to 255 and no leading zeros (the way Windows writes an
// address); anything else, blanks and a trailing dot included, is no address.
std::optional<std::uint32_t> ParseIpv4(std::string_view text);

// The dotted decimal text of an address, as ParseIpv4 reads it back.
std::string FormatIpv4(std::uint32_t address);

// Whether address lies on the prefix of prefixLength bits that holds onPrefix. A length of 0 (no
// on-link prefix) or above 32 holds no address.
bool OnPrefix(std::uint32_t address, std::uint32_t onPrefix, unsigned prefixLength);

// The prefix length of a network mask (host order): 0 for 0.0.0.0 up to 32 for 255.255.255.255; nothing for a
// mask whose one bits do not all come first, which no route of the system has.
std::optional<unsigned> PrefixLengthOfMask(std::uint32_t mask);

}  // namespace linepick
