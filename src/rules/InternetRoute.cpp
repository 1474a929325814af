// The route the system takes for a destination.
#include "InternetRoute.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "Ipv4Address.h"

namespace linepick {

namespace {

bool Holds(const Ipv4Route& route, std::uint32_t destination) {
    return route.prefixLength == 0 || OnPrefix(destination, route.destination, route.prefixLength);
}

bool OnDisconnectedAdapter(const Ipv4Route& route, const NetworkAdapters& adapters) {
    const NetworkAdapter* adapter = AdapterOfIndex(adapters, route.interfaceIndex);
    return adapter != nullptr && !adapter->connected;
}

}  // namespace

bool IsDefaultRoute(const Ipv4Route& route) { return route.destination == 0 && route.prefixLength == 0; }

const NetworkAdapter* AdapterOfIndex(const NetworkAdapters& adapters, std::uint32_t interfaceIndex) {
    const auto found = std::find_if(adapters.begin(), adapters.end(), [interfaceIndex](const NetworkAdapter& adapter) {
        return adapter.interfaceIndex == interfaceIndex;
    });
    return found == adapters.end() ? nullptr : &*found;
}

std::uint64_t TotalMetric(const Ipv4Route& route, const NetworkAdapters& adapters) {
    const NetworkAdapter* adapter = AdapterOfIndex(adapters, route.interfaceIndex);
    return std::uint64_t{route.metric} + (adapter ? adapter->interfaceMetric : 0u);
}

std::optional<Ipv4Route> RouteTo(std::uint32_t destination, const Ipv4Routes& routes, const NetworkAdapters& adapters) {
    const Ipv4Route* best = nullptr;
    // Longer prefix first, then the lower metric; a later row wins only when strictly better.
    const auto rank = [&adapters](const Ipv4Route& route) {
        return std::tuple(-static_cast<int>(route.prefixLength), TotalMetric(route, adapters));
    };
    for (const Ipv4Route& route : routes) {
        if (route.prefixLength > 32 || !Holds(route, destination) || OnDisconnectedAdapter(route, adapters)) continue;
        if (best == nullptr || rank(route) < rank(*best)) best = &route;
    }
    return best ? std::optional<Ipv4Route>(*best) : std::nullopt;
}

std::optional<Ipv4Route> InternetRouteOf(const Ipv4Routes& routes, const NetworkAdapters& adapters) {
    Ipv4Routes general;
    std::copy_if(routes.begin(), routes.end(), std::back_inserter(general),
                 [](const Ipv4Route& route) { return route.prefixLength <= LongestGeneralPrefix; });
    return RouteTo(InternetProbeAddress, general, adapters);
}

std::optional<std::uint64_t> DefaultRouteMetric(const NetworkAdapter& adapter, const Ipv4Routes& routes,
                                                const NetworkAdapters& adapters) {
    std::optional<std::uint64_t> lowest;
    for (const Ipv4Route& route : routes) {
        if (!IsDefaultRoute(route) || route.interfaceIndex != adapter.interfaceIndex) continue;
        const std::uint64_t metric = TotalMetric(route, adapters);
        if (!lowest || metric < *lowest) lowest = metric;
    }
    return lowest;
}

}  // namespace linepick
