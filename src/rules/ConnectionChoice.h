// Which connection a line's commands name: the one Linepick.ini names, or else the adapter that
// reaches the line's gateway directly; and the gateway that connection reports.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ConnectionLookup.h"
#include "NetworkAdapter.h"

namespace linepick {

// Whether a configured connection name and an adapter's name are one connection, as the system
// compares connection names (letter case does not count).
using ConnectionNameMatch = std::function<bool(std::string_view configured, std::string_view adapter)>;

// The adapter carrying name, first in the system's order; nullptr when none does.
const NetworkAdapter* FindAdapter(const NetworkAdapters& adapters, std::string_view name,
                                  const ConnectionNameMatch& sameName);

struct ConnectionRequest {
    // With its environment references expanded. When Linepick.ini names no connection, the program's
    // default name: its adapter is taken first where it can be used.
    std::string_view name;
    bool named = false;        // Linepick.ini names it
    std::string_view gateway;  // the line's gateway, expanded; empty for a line without one
};

// A named connection is used as named, when an adapter carries it and is connected with an IPv4
// address. Left to the line: the adapter of the default name when it is there and connected; else,
// among the connected adapters (loopback aside), one with an IPv4 address on whose on-link prefix the
// gateway lies, the longest prefix first (as routing reaches the gateway); a line without a gateway takes
// those that carry a default route. Of several, the one with a default route wins, then the lowest
// default-route metric (route and interface), then the first in the system's order.
// Without an adapter table the name requested stands (TableUnreadable).
ConnectionLookup ChooseConnection(const ConnectionRequest& request, const NetworkSnapshot& network,
                                  const ConnectionNameMatch& sameName);

// The gateway connection reports in network: its first IPv4 gateway (NoGatewayReported when it has none);
// without an adapter table the older table's first adapter's gateway. Nothing when the adapter table
// lists no such connection, or nothing can be read.
std::optional<std::string> ReportedGateway(std::string_view connection, const NetworkSnapshot& network,
                                           const ConnectionNameMatch& sameName);

}  // namespace linepick
