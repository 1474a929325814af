// Which line buttons carry the mark of the line the connection is on now.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linepick {

// One line's gateway: as configured, and with its environment references expanded (what the
// switch compares with the gateway it reads back).
struct LineGatewayTexts {
    std::string configured;
    std::string expanded;
};

// The connection reports no gateway this way.
inline constexpr std::string_view NoGatewayReported = "0.0.0.0";

// One flag per line, in line order: true where the expanded gateway equals current byte for byte.
// A line without a configured (or with an empty expanded) gateway is never marked; no current
// gateway (unreadable, no such connection) or the connection without a gateway marks nothing.
std::vector<bool> MarkedLines(const std::vector<LineGatewayTexts>& lines, const std::optional<std::string>& current);

// The same, each line against the gateway its own connection reports: currents holds one per line.
std::vector<bool> MarkedLines(const std::vector<LineGatewayTexts>& lines,
                              const std::vector<std::optional<std::string>>& currents);

}  // namespace linepick
