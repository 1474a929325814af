// Fuzzing the reading of a DNS reply, which comes from the network: any bytes give one of the defined outcomes
// without reading outside them, and a reply the reader accepts keeps to its bounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "DnsMessage.h"
#include "FuzzInput.h"

using namespace linepick;
using namespace linepick::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> reply(data, size);
    const std::string_view asText(reinterpret_cast<const char*>(data), size);
    // The id is the reply's own where it has one, so that the reader goes past the header.
    const std::uint16_t id = size >= 2 ? static_cast<std::uint16_t>((data[0] << 8) | data[1]) : 0;
    for (const std::string_view name : {std::string_view("dns.msftncsi.com"), std::string_view("a")}) {
        const DnsReply outcome = ReadDnsReply(reply, id, name);
        Require(outcome == DnsReply::Answered || outcome == DnsReply::Failed || outcome == DnsReply::NotOurs ||
                    outcome == DnsReply::Malformed,
                "one of the defined outcomes", asText);
        if (outcome == DnsReply::Answered || outcome == DnsReply::Failed) {
            Require(size >= 12 + name.size() + 2 + 4, "an accepted reply holds at least its header and question",
                    asText);
        }
    }
    return 0;
}
