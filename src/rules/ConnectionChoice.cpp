// Which connection a line's commands name, and the gateway it reports.
#include "ConnectionChoice.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

#include "InternetRoute.h"
#include "Ipv4Address.h"

namespace linepick {

namespace {

bool Usable(const NetworkAdapter& adapter) { return adapter.connected && !adapter.addresses.empty(); }

// The longest on-link prefix of the adapter that holds address; 0 when none does.
unsigned ReachingPrefix(const NetworkAdapter& adapter, std::uint32_t address) {
    unsigned longest = 0;
    for (const Ipv4OnLink& own : adapter.addresses) {
        if (OnPrefix(address, own.address, own.prefixLength)) longest = std::max(longest, own.prefixLength);
    }
    return longest;
}

// Among the candidates, by rank (lower first); among equals the system's order stands.
template <typename Rank>
const NetworkAdapter* Preferred(const std::vector<const NetworkAdapter*>& candidates, Rank rank) {
    if (candidates.empty()) return nullptr;
    return *std::min_element(candidates.begin(), candidates.end(),
                             [&rank](const auto* left, const auto* right) { return rank(*left) < rank(*right); });
}

template <typename Qualifies>
std::vector<const NetworkAdapter*> Candidates(const NetworkAdapters& adapters, Qualifies qualifies) {
    std::vector<const NetworkAdapter*> found;
    for (const NetworkAdapter& adapter : adapters) {
        if (!adapter.loopback && Usable(adapter) && qualifies(adapter)) found.push_back(&adapter);
    }
    return found;
}

// The adapter's default route counts first, then its metric; without a route table the adapter's own
// word that it has a default gateway stands, with no metric.
std::tuple<bool, std::uint64_t> DefaultRouteRank(const NetworkAdapter& adapter, const NetworkSnapshot& network) {
    constexpr std::uint64_t None = std::numeric_limits<std::uint64_t>::max();
    if (!network.routes) return {!adapter.carriesDefaultRoute, 0};
    const std::optional<std::uint64_t> metric = DefaultRouteMetric(adapter, *network.routes, *network.adapters);
    return {!metric.has_value(), metric.value_or(None)};
}

ConnectionLookup Named(const ConnectionRequest& request, const NetworkAdapters& adapters,
                       const ConnectionNameMatch& sameName) {
    const std::string name(request.name);
    const NetworkAdapter* adapter = FindAdapter(adapters, name, sameName);
    if (adapter == nullptr) return {ConnectionState::NoSuchConnection, name};
    if (!Usable(*adapter)) return {ConnectionState::NotConnected, name};
    return {ConnectionState::Found, name};
}

ConnectionLookup ByGateway(std::string_view gatewayText, const NetworkSnapshot& network) {
    const std::optional<std::uint32_t> gateway = ParseIpv4(gatewayText);
    const NetworkAdapter* chosen = nullptr;
    if (gateway) {
        const auto candidates = Candidates(*network.adapters,
                                           [&](const NetworkAdapter& a) { return ReachingPrefix(a, *gateway) > 0; });
        chosen = Preferred(candidates, [&](const NetworkAdapter& a) {
            const auto [noDefault, metric] = DefaultRouteRank(a, network);
            return std::tuple(-static_cast<int>(ReachingPrefix(a, *gateway)), noDefault, metric);
        });
    }
    if (chosen == nullptr) return {ConnectionState::NoneReachesGateway, std::string(gatewayText)};
    return {ConnectionState::Found, chosen->name};
}

ConnectionLookup ByDefaultRoute(const NetworkSnapshot& network) {
    const auto connected = Candidates(*network.adapters, [](const NetworkAdapter&) { return true; });
    if (connected.empty()) return {ConnectionState::NoneConnected, std::string()};
    std::vector<const NetworkAdapter*> withDefault;
    for (const NetworkAdapter* adapter : connected) {
        if (!std::get<0>(DefaultRouteRank(*adapter, network))) withDefault.push_back(adapter);
    }
    const NetworkAdapter* chosen = Preferred(withDefault,
                                             [&](const NetworkAdapter& a) { return DefaultRouteRank(a, network); });
    if (chosen == nullptr) return {ConnectionState::NoDefaultRoute, std::string()};
    return {ConnectionState::Found, chosen->name};
}

}  // namespace

const NetworkAdapter* FindAdapter(const NetworkAdapters& adapters, std::string_view name,
                                  const ConnectionNameMatch& sameName) {
    const auto found = std::find_if(adapters.begin(), adapters.end(),
                                    [&](const NetworkAdapter& adapter) { return sameName(name, adapter.name); });
    return found == adapters.end() ? nullptr : &*found;
}

ConnectionLookup ChooseConnection(const ConnectionRequest& request, const NetworkSnapshot& network,
                                  const ConnectionNameMatch& sameName) {
    if (!network.adapters) return {ConnectionState::TableUnreadable, std::string(request.name)};
    const NetworkAdapters& adapters = *network.adapters;
    if (request.named) return Named(request, adapters, sameName);
    // The default name keeps the adapter that carries it, where it can be used.
    const NetworkAdapter* byDefaultName = request.name.empty() ? nullptr
                                                               : FindAdapter(adapters, request.name, sameName);
    if (byDefaultName != nullptr && Usable(*byDefaultName)) return {ConnectionState::Found, byDefaultName->name};
    return request.gateway.empty() ? ByDefaultRoute(network) : ByGateway(request.gateway, network);
}

std::optional<std::string> ReportedGateway(std::string_view connection, const NetworkSnapshot& network,
                                           const ConnectionNameMatch& sameName) {
    if (!network.adapters) return network.firstAdapterGateway;
    const NetworkAdapter* adapter = FindAdapter(*network.adapters, connection, sameName);
    if (adapter == nullptr) return std::nullopt;
    return adapter->gateway;
}

}  // namespace linepick
