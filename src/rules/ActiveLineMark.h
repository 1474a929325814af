// Which line buttons carry the mark of the line the PC's traffic takes now.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "ConnectionChoice.h"
#include "ExpandEnvRefs.h"
#include "LineConfig.h"
#include "NetworkAdapter.h"

namespace linepick {

// One flag per line, in line order. With both tables read, a line is marked whose gateway (expanded over lookup) is
// the next hop of the route the PC's traffic in general takes (InternetRouteOf), on the connection that line's
// switch would name. Without the route table a line is marked whose own connection reports its gateway; without
// the adapter table, whose gateway the older table's first adapter reports. A line without a gateway, or a
// connection without one, is never marked.
// Of the lines that share gateway and connection one only is marked, the one the PC is on: of those whose DNS
// servers are in effect on the connection (a line that sets none leaves any in effect), the one switched to last
// (switchedLast, a line index, when the caller knows it), else the first; where none has its DNS servers in
// effect, the one switched to last, else the first.
std::vector<bool> MarkedLines(std::span<const ConfiguredLine> lines, const ConnectionSetting& connection,
                              const NetworkSnapshot& network, const EnvLookup& lookup,
                              const ConnectionNameMatch& sameName,
                              std::optional<std::size_t> switchedLast = std::nullopt);

}  // namespace linepick
