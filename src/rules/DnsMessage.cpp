// DNS query building and strict, bounded reading of a reply (RFC 1035's message format).
#include "DnsMessage.h"

#include <algorithm>

#include "AsciiCase.h"

namespace linepick {

namespace {

constexpr std::size_t HeaderBytes = 12;
constexpr std::size_t MaxNameChars = 253;
constexpr std::size_t MaxLabelChars = 63;
constexpr std::uint16_t TypeA = 1;
constexpr std::uint16_t ClassIn = 1;
constexpr unsigned RcodeNoError = 0;
constexpr unsigned RcodeNameError = 3;
// A name of at most 127 labels needs no more jumps than that; a longer chain loops.
constexpr int MaxPointerJumps = 127;

bool IsLabelChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string_view WithoutTrailingDot(std::string_view name) {
    if (!name.empty() && name.back() == '.') name.remove_suffix(1);
    return name;
}

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

// Reads the name at offset, following compression pointers, into text (upper case, dot-separated). On success,
// offset moves past the name as written in place. False when it leaves the bytes, loops or grows too long.
bool ReadName(std::span<const std::uint8_t> bytes, std::size_t& offset, std::string& text) {
    std::size_t at = offset;
    std::optional<std::size_t> endInPlace;
    int jumps = 0;
    text.clear();
    for (;;) {
        if (at >= bytes.size()) return false;
        const std::uint8_t length = bytes[at];
        if ((length & 0xC0) == 0xC0) {
            if (at + 1 >= bytes.size() || ++jumps > MaxPointerJumps) return false;
            if (!endInPlace) endInPlace = at + 2;
            at = static_cast<std::size_t>(((length & 0x3F) << 8) | bytes[at + 1]);
            continue;
        }
        if ((length & 0xC0) != 0) return false;  // the extended label types are not used in replies
        if (length == 0) {
            offset = endInPlace ? *endInPlace : at + 1;
            return true;
        }
        if (at + 1 + length > bytes.size()) return false;
        if (!text.empty()) text += '.';
        for (std::size_t i = 0; i < length; ++i) {
            const auto c = static_cast<char>(bytes[at + 1 + i]);
            if (c == '.') return false;  // would read as two labels
            text += AsciiUpperByte(c);
        }
        if (text.size() > MaxNameChars) return false;
        at += 1 + length;
    }
}

std::string UpperName(std::string_view name) {
    std::string upper;
    for (const char c : WithoutTrailingDot(name)) upper += AsciiUpperByte(c);
    return upper;
}

}  // namespace

bool IsAskableDnsName(std::string_view name) {
    name = WithoutTrailingDot(name);
    if (name.empty() || name.size() > MaxNameChars) return false;
    std::size_t labelLength = 0;
    for (const char c : name) {
        if (c == '.') {
            if (labelLength == 0) return false;
            labelLength = 0;
            continue;
        }
        if (!IsLabelChar(c) || ++labelLength > MaxLabelChars) return false;
    }
    return labelLength != 0;
}

std::optional<std::vector<std::uint8_t>> BuildDnsQuery(std::uint16_t id, std::string_view name) {
    if (!IsAskableDnsName(name)) return std::nullopt;
    name = WithoutTrailingDot(name);
    std::vector<std::uint8_t> query{static_cast<std::uint8_t>(id >> 8),
                                    static_cast<std::uint8_t>(id & 0xFF),
                                    0x01,
                                    0x00,  // a standard query, recursion desired
                                    0x00,
                                    0x01,  // one question
                                    0x00,
                                    0x00,
                                    0x00,
                                    0x00,
                                    0x00,
                                    0x00};
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t dot = std::min(name.find('.', start), name.size());
        query.push_back(static_cast<std::uint8_t>(dot - start));
        query.insert(query.end(), name.begin() + static_cast<std::ptrdiff_t>(start),
                     name.begin() + static_cast<std::ptrdiff_t>(dot));
        start = dot + 1;
    }
    query.insert(query.end(), {0x00, 0x00, TypeA, 0x00, ClassIn});
    return query;
}

DnsReply ReadDnsReply(std::span<const std::uint8_t> reply, std::uint16_t id, std::string_view name) {
    if (reply.size() < HeaderBytes) return DnsReply::Malformed;
    const bool isReply = (reply[2] & 0x80) != 0;
    const unsigned opcode = (reply[2] >> 3) & 0x0F;
    const unsigned rcode = reply[3] & 0x0F;
    const std::uint16_t questions = Read16(reply, 4);
    const std::uint16_t answers = Read16(reply, 6);
    if (Read16(reply, 0) != id || !isReply || opcode != 0) return DnsReply::NotOurs;
    // Each question or record takes at least 5 or 11 bytes: counts beyond the bytes are a lie.
    if (questions * 5u + answers * 11u > reply.size() - HeaderBytes) return DnsReply::Malformed;
    if (questions != 1) return DnsReply::NotOurs;

    std::size_t offset = HeaderBytes;
    std::string asked;
    if (!ReadName(reply, offset, asked) || offset + 4 > reply.size()) return DnsReply::Malformed;
    if (asked != UpperName(name) || Read16(reply, offset) != TypeA || Read16(reply, offset + 2) != ClassIn) {
        return DnsReply::NotOurs;
    }
    offset += 4;
    // The answers must be whole; their contents are not needed (any answer of the server proves it resolves).
    std::string owner;
    for (unsigned record = 0; record < answers; ++record) {
        if (!ReadName(reply, offset, owner) || offset + 10 > reply.size()) return DnsReply::Malformed;
        const std::size_t dataLength = Read16(reply, offset + 8);
        offset += 10;
        if (dataLength > reply.size() - offset) return DnsReply::Malformed;
        offset += dataLength;
    }
    return rcode == RcodeNoError || rcode == RcodeNameError ? DnsReply::Answered : DnsReply::Failed;
}

}  // namespace linepick
