// Which connection a line's commands name.
#include "ConnectionChoice.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Ipv4Address.h"

namespace linepick {

namespace {

constexpr std::string_view AnyConnection = "*";

bool Usable(const NetworkAdapter& adapter) { return adapter.connected && !adapter.addresses.empty(); }

bool Reaches(const NetworkAdapter& adapter, std::uint32_t gateway) {
    return std::any_of(adapter.addresses.begin(), adapter.addresses.end(),
                       [gateway](const Ipv4OnLink& own) { return OnPrefix(gateway, own.address, own.prefixLength); });
}

// The adapter that carries the default route now comes first, then the lower interface metric; among
// equals the system's order stands (min_element keeps the first).
const NetworkAdapter* Preferred(const std::vector<const NetworkAdapter*>& candidates) {
    if (candidates.empty()) return nullptr;
    const auto rank = [](const NetworkAdapter* adapter) {
        return std::tuple(!adapter->carriesDefaultRoute,
                          adapter->carriesDefaultRoute ? adapter->defaultRouteMetric : 0u, adapter->interfaceMetric);
    };
    return *std::min_element(candidates.begin(), candidates.end(),
                             [&rank](const auto* left, const auto* right) { return rank(left) < rank(right); });
}

template <typename Qualifies>
std::vector<const NetworkAdapter*> Candidates(const NetworkAdapters& adapters, Qualifies qualifies) {
    std::vector<const NetworkAdapter*> found;
    for (const NetworkAdapter& adapter : adapters) {
        if (!adapter.loopback && Usable(adapter) && qualifies(adapter)) found.push_back(&adapter);
    }
    return found;
}

ConnectionLookup Named(const ConnectionRequest& request, const NetworkAdapters& adapters,
                       const ConnectionNameMatch& sameName) {
    const std::string name(request.configuredName);
    const NetworkAdapter* adapter = FindAdapter(adapters, name, sameName);
    if (adapter == nullptr) return {ConnectionState::NoSuchConnection, name};
    if (!Usable(*adapter)) return {ConnectionState::NotConnected, name};
    return {ConnectionState::Found, name};
}

ConnectionLookup ByGateway(std::string_view gatewayText, const NetworkAdapters& adapters) {
    const std::optional<std::uint32_t> gateway = ParseIpv4(gatewayText);
    const NetworkAdapter* chosen = gateway
                                       ? Preferred(Candidates(
                                             adapters, [&](const NetworkAdapter& a) { return Reaches(a, *gateway); }))
                                       : nullptr;
    if (chosen == nullptr) return {ConnectionState::NoneReachesGateway, std::string(gatewayText)};
    return {ConnectionState::Found, chosen->name};
}

ConnectionLookup ByDefaultRoute(const NetworkAdapters& adapters) {
    const NetworkAdapter* chosen = Preferred(
        Candidates(adapters, [](const NetworkAdapter& a) { return a.carriesDefaultRoute; }));
    if (chosen == nullptr) chosen = Preferred(Candidates(adapters, [](const NetworkAdapter&) { return true; }));
    if (chosen == nullptr) return {ConnectionState::NoneConnected, std::string()};
    return {ConnectionState::Found, chosen->name};
}

}  // namespace

const NetworkAdapter* FindAdapter(const NetworkAdapters& adapters, std::string_view name,
                                  const ConnectionNameMatch& sameName) {
    const auto found = std::find_if(adapters.begin(), adapters.end(),
                                    [&](const NetworkAdapter& adapter) { return sameName(name, adapter.name); });
    return found == adapters.end() ? nullptr : &*found;
}

bool LeavesConnectionToLine(std::string_view configuredName, std::string_view defaultName) {
    return configuredName.empty() || configuredName == AnyConnection || configuredName == defaultName;
}

ConnectionLookup ChooseConnection(const ConnectionRequest& request, const NetworkAdapters& adapters,
                                  const ConnectionNameMatch& sameName) {
    if (!LeavesConnectionToLine(request.configuredName, request.defaultName)) return Named(request, adapters, sameName);
    // The default name keeps the adapter that carries it, where it can be used.
    const NetworkAdapter* byDefaultName = request.defaultName.empty()
                                              ? nullptr
                                              : FindAdapter(adapters, request.defaultName, sameName);
    if (byDefaultName != nullptr && Usable(*byDefaultName)) return {ConnectionState::Found, byDefaultName->name};
    return request.gateway.empty() ? ByDefaultRoute(adapters) : ByGateway(request.gateway, adapters);
}

std::vector<std::optional<std::string>> LineConnectionGateways(std::string_view configuredName,
                                                               std::string_view defaultName,
                                                               const std::vector<std::string>& lineGateways,
                                                               const NetworkAdapters& adapters,
                                                               const ConnectionNameMatch& sameName) {
    std::vector<std::optional<std::string>> gateways;
    gateways.reserve(lineGateways.size());
    for (const std::string& gateway : lineGateways) {
        const ConnectionLookup lookup = ChooseConnection({configuredName, defaultName, gateway}, adapters, sameName);
        const NetworkAdapter* adapter = lookup.state == ConnectionState::Found
                                            ? FindAdapter(adapters, lookup.name, sameName)
                                            : nullptr;
        gateways.push_back(adapter ? std::optional<std::string>(adapter->gateway) : std::nullopt);
    }
    return gateways;
}

}  // namespace linepick
