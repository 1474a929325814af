// A DNS question for one name's IPv4 address, and the reading of the reply: the bytes come from the network and are
// read strictly within their bounds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace linepick {

// The largest reply read: the classic UDP limit; anything longer is cut by the socket and read as given.
inline constexpr std::size_t MaxDnsReplyBytes = 512;

// Whether name can be asked for: dot-separated labels of 1 to 63 letters, digits, "-" or "_", 253 characters at
// most, one trailing dot allowed.
bool IsAskableDnsName(std::string_view name);

// The query (recursion desired, type A, class IN) for name with the given id; nothing when the name is not askable.
std::optional<std::vector<std::uint8_t>> BuildDnsQuery(std::uint16_t id, std::string_view name);

enum class DnsReply {
    Answered,   // the server answered the question: the name exists (NOERROR) or not (NXDOMAIN)
    Failed,     // the server answered, but could not resolve (SERVFAIL, REFUSED, ...)
    NotOurs,    // a well-formed message that is not the reply to this question (other id, other question, a query)
    Malformed,  // cut short, a name that loops or runs out of bounds, counts beyond the bytes
};

// Reads reply as the answer to the query for name with id.
DnsReply ReadDnsReply(std::span<const std::uint8_t> reply, std::uint16_t id, std::string_view name);

}  // namespace linepick
