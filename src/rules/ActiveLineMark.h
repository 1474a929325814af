// Which line buttons carry the mark of the line the PC's traffic takes now.
#pragma once
#include <span>
#include <vector>

#include "ConnectionChoice.h"
#include "ExpandEnvRefs.h"
#include "LineConfig.h"
#include "NetworkAdapter.h"

namespace linepick {

// One flag per line, in line order. With both tables read, only the first line whose gateway (expanded over
// lookup) is the next hop of the route to the internet, on the connection that line's switch would name, is
// marked: one line for one route. Without the route table each line is marked whose own connection reports
// its gateway; without the adapter table, whose gateway the older table's first adapter reports. A line
// without a gateway, or a connection without one, is never marked.
std::vector<bool> MarkedLines(std::span<const ConfiguredLine> lines, const ConnectionSetting& connection,
                              const NetworkSnapshot& network, const EnvLookup& lookup,
                              const ConnectionNameMatch& sameName);

}  // namespace linepick
