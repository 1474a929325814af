// The connection a line's commands name and the gateway it reports, from the system's adapter table.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AdapterTable.h"
#include "ConnectionLookup.h"
#include "GatewayRead.h"

namespace linepick {

// A configured connection name (UTF-8) and an adapter's, compared as Windows compares connection
// names: ordinal, ignoring letter case.
bool SameConnectionName(std::string_view configured, std::string_view adapter);

// The connection of a line (configuredName and gateway with their environment references expanded):
// the rules' ChooseConnection over the table now. When the table cannot be read, the connection is the
// configured name, or the default name when Linepick.ini names none: the gateway read then falls back
// to the first adapter.
ConnectionLookup FindLineConnection(const AdapterTable& table, std::string_view configuredName,
                                    std::string_view gateway);

// The gateway of the adapter that carries connection (UTF-8): its first IPv4 gateway as dotted decimal,
// "0.0.0.0" when it has none. When the table cannot be read at all, the first adapter's gateway stands
// in for it. current is written only when the result is Read.
GatewayRead ReadConnectionGateway(const AdapterTable& table, std::string_view connection, std::string& current);

// The gateway each line's own connection reports now, in line order (nothing where a line has no
// connection); lineGateways are the lines' gateways, expanded.
std::vector<std::optional<std::string>> ReadLineConnectionGateways(const AdapterTable& table,
                                                                   std::string_view configuredName,
                                                                   const std::vector<std::string>& lineGateways);

}  // namespace linepick
