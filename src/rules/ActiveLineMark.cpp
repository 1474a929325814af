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

// A line that carries the traffic now, and what it shares with the lines it may be confused with.
struct CarryingLine {
    std::size_t index = 0;
    std::string gateway;
    std::string connection;  // as the switch would name it
    bool dnsInEffect = true;
};

// Whether the line's DNS servers, expanded, are the first ones of the adapter (its preferred, then its alternate
// when it has one); a line that sets none leaves whatever is in effect. Without the adapter, nothing tells.
bool DnsInEffect(const ConfiguredLine& line, const NetworkAdapter* adapter, const EnvLookup& lookup) {
    if (line.dns1.empty() || adapter == nullptr) return true;
    std::vector<std::string> wanted{ExpandedValue(line.dns1, lookup)};
    if (!line.dns2.empty()) wanted.push_back(ExpandedValue(line.dns2, lookup));
    if (adapter->dnsServers.size() < wanted.size()) return false;
    for (std::size_t at = 0; at < wanted.size(); ++at) {
        if (FormatIpv4(adapter->dnsServers[at]) != wanted[at]) return false;
    }
    return true;
}

// Of lines that share gateway and connection, the one the PC is on (see MarkedLines).
std::size_t LineThePcIsOn(const std::vector<const CarryingLine*>& sharing, std::optional<std::size_t> switchedLast) {
    std::vector<const CarryingLine*> inEffect;
    for (const CarryingLine* line : sharing)
        if (line->dnsInEffect) inEffect.push_back(line);
    const std::vector<const CarryingLine*>& narrowed = inEffect.empty() ? sharing : inEffect;
    for (const CarryingLine* line : narrowed)
        if (switchedLast && line->index == *switchedLast) return line->index;
    return narrowed.front()->index;
}

}  // namespace

std::vector<bool> MarkedLines(std::span<const ConfiguredLine> lines, const ConnectionSetting& connection,
                              const NetworkSnapshot& network, const EnvLookup& lookup,
                              const ConnectionNameMatch& sameName, std::optional<std::size_t> switchedLast) {
    std::vector<bool> marked(lines.size(), false);
    const std::string connectionName = ExpandedValue(connection.name, lookup);
    std::optional<Ipv4Route> internet;
    if (network.adapters && network.routes) internet = InternetRouteOf(*network.routes, *network.adapters);
    std::vector<CarryingLine> carrying;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].gateway.empty()) continue;
        const LineTarget target = TargetOf(lines[index], connectionName, connection.named, network, lookup, sameName);
        if (!IsGateway(target.gateway) || !Switchable(target.connection.state)) continue;
        const NetworkAdapter* adapter = network.adapters
                                            ? FindAdapter(*network.adapters, target.connection.name, sameName)
                                            : nullptr;
        if (network.adapters && network.routes) {
            if (!internet || FormatIpv4(internet->nextHop) != target.gateway) continue;
            if (adapter == nullptr || adapter->interfaceIndex != internet->interfaceIndex) continue;
        } else {
            const std::optional<std::string> reported = ReportedGateway(target.connection.name, network, sameName);
            if (!reported || *reported != target.gateway) continue;
        }
        carrying.push_back({index, target.gateway, target.connection.name, DnsInEffect(lines[index], adapter, lookup)});
    }
    // One mark for each gateway and connection the lines share.
    for (const CarryingLine& line : carrying) {
        std::vector<const CarryingLine*> sharing;
        for (const CarryingLine& other : carrying) {
            if (other.gateway == line.gateway && sameName(other.connection, line.connection)) sharing.push_back(&other);
        }
        if (LineThePcIsOn(sharing, switchedLast) == line.index) marked[line.index] = true;
    }
    return marked;
}

}  // namespace linepick
