// Which connection a line's commands name: the one Linepick.ini names, or else the adapter that
// reaches the line's gateway directly.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ConnectionLookup.h"
#include "NetworkAdapter.h"

namespace linepick {

// Whether a configured connection name and an adapter's name are one connection, as the system
// compares connection names (letter case does not count).
using ConnectionNameMatch = std::function<bool(std::string_view configured, std::string_view adapter)>;

// The adapter carrying name, first in the system's order; nullptr when none does.
const NetworkAdapter* FindAdapter(const NetworkAdapters& adapters, std::string_view name,
                                  const ConnectionNameMatch& sameName);

// Linepick.ini leaves the connection to each line: it names none (the program's default name,
// defaultName, stands then), an empty one, or "*".
bool LeavesConnectionToLine(std::string_view configuredName, std::string_view defaultName);

struct ConnectionRequest {
    std::string_view configuredName;  // with its environment references expanded
    std::string_view defaultName;     // the name that stands when Linepick.ini names none
    std::string_view gateway;         // the line's gateway, expanded; empty for a line without one
};

// A named connection is used as named, when an adapter carries it and is connected with an IPv4
// address. Left to the line: the adapter of the default name when it is there and connected; else,
// among the connected adapters (loopback aside), one with an IPv4 address on whose on-link prefix the
// gateway lies; a line without a gateway takes those that carry a default route (any connected one when
// none does). Of several, the one with the lowest default-route metric wins, then the lowest interface
// metric, then the first in the system's order.
ConnectionLookup ChooseConnection(const ConnectionRequest& request, const NetworkAdapters& adapters,
                                  const ConnectionNameMatch& sameName);

// The gateway each line's own connection reports now, in line order (lineGateways: each line's
// gateway, expanded); nothing for a line whose connection ChooseConnection does not find.
std::vector<std::optional<std::string>> LineConnectionGateways(std::string_view configuredName,
                                                               std::string_view defaultName,
                                                               const std::vector<std::string>& lineGateways,
                                                               const NetworkAdapters& adapters,
                                                               const ConnectionNameMatch& sameName);

}  // namespace linepick
