// The mark of the active line: the same choice of connection and the same comparison the switch makes.
#include "ActiveLineMark.h"

#include "InternetRoute.h"
#include "Ipv4Address.h"
#include "LineValues.h"

namespace linepick {

namespace {

// The gateway the switch of line would wait for, and the connection its commands would name.
struct LineTarget {
    std::string gateway;
    ConnectionLookup connection;
};

LineTarget TargetOf(const ConfiguredLine& line, const std::string& connectionName, bool named,
                    const NetworkSnapshot& network, const EnvLookup& lookup, const ConnectionNameMatch& sameName) {
    LineTarget target{ExpandedGateway(line, lookup), {}};
    target.connection = ChooseConnection({connectionName, named, target.gateway}, network, sameName);
    return target;
}

bool IsGateway(const std::string& text) { return !text.empty() && text != NoGatewayReported; }

}  // namespace

std::vector<bool> MarkedLines(std::span<const ConfiguredLine> lines, const ConnectionSetting& connection,
                              const NetworkSnapshot& network, const EnvLookup& lookup,
                              const ConnectionNameMatch& sameName) {
    std::vector<bool> marked(lines.size(), false);
    const std::string connectionName = ExpandedValue(connection.name, lookup);
    std::optional<Ipv4Route> internet;
    if (network.adapters && network.routes)
        internet = RouteTo(InternetProbeAddress, *network.routes, *network.adapters);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].gateway.empty()) continue;
        const LineTarget target = TargetOf(lines[index], connectionName, connection.named, network, lookup, sameName);
        if (!IsGateway(target.gateway) || !Switchable(target.connection.state)) continue;
        if (network.adapters && network.routes) {
            if (!internet || FormatIpv4(internet->nextHop) != target.gateway) continue;
            const NetworkAdapter* adapter = FindAdapter(*network.adapters, target.connection.name, sameName);
            if (adapter == nullptr || adapter->interfaceIndex != internet->interfaceIndex) continue;
            marked[index] = true;
            break;
        }
        const std::optional<std::string> reported = ReportedGateway(target.connection.name, network, sameName);
        marked[index] = reported && *reported == target.gateway;
    }
    return marked;
}

}  // namespace linepick
