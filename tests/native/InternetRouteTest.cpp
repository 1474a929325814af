// The route the system takes for a destination, chosen from the route table.
#include <gtest/gtest.h>

#include <optional>

#include "InternetRoute.h"
#include "Ipv4Address.h"

using namespace linepick;

namespace {

Ipv4Route Route(const char* destination, unsigned prefix, const char* nextHop, std::uint32_t index,
                std::uint32_t metric) {
    return {*ParseIpv4(destination), prefix, *ParseIpv4(nextHop), index, metric};
}

NetworkAdapter Adapter(std::uint32_t index, std::uint32_t interfaceMetric, bool up = true) {
    NetworkAdapter adapter;
    adapter.interfaceIndex = index;
    adapter.interfaceMetric = interfaceMetric;
    adapter.connected = up;
    return adapter;
}

}  // namespace

TEST(RouteTo, LongestPrefixThenRouteAndInterfaceMetricThenTableOrder) {
    const Ipv4Route eth = Route("0.0.0.0", 0, "192.0.2.1", 2, 25);
    const Ipv4Route wifi = Route("0.0.0.0", 0, "198.51.100.1", 3, 50);
    const Ipv4Route halfVpn = Route("0.0.0.0", 1, "10.8.0.1", 9, 900);
    const Ipv4Route otherHalfVpn = Route("128.0.0.0", 1, "10.8.0.1", 9, 900);
    struct Case {
        const char* what;
        Ipv4Routes routes;
        NetworkAdapters adapters;
        std::optional<Ipv4Route> route;
    } cases[] = {
        {"the lower route metric", {eth, wifi}, {}, eth},
        {"the interface metric adds to the route's", {eth, wifi}, {Adapter(2, 40), Adapter(3, 5)}, wifi},
        {"equal totals: the first in the table", {wifi, eth}, {Adapter(2, 25), Adapter(3, 0)}, wifi},
        // 0.0.0.0/1 is no default route, but it holds 8.8.8.8 with a longer prefix than any default route.
        {"a route to 0.0.0.0 with a longer prefix wins over every default route", {eth, halfVpn, wifi}, {}, halfVpn},
        {"the other half does not hold the address", {eth, otherHalfVpn}, {}, eth},
        {"a route of an adapter that is down does not count", {eth, wifi}, {Adapter(2, 0, false)}, wifi},
        {"a host route holds its one address",
         {eth, Route("8.8.8.8", 32, "10.8.0.1", 9, 900)},
         {},
         Route("8.8.8.8", 32, "10.8.0.1", 9, 900)},
        {"a host route of another address does not", {eth, Route("8.8.8.9", 32, "10.8.0.1", 9, 0)}, {}, eth},
        {"no route holds it", {Route("192.0.2.0", 24, "0.0.0.0", 2, 0)}, {}, std::nullopt},
        {"no routes", {}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RouteTo(InternetProbeAddress, c.routes, c.adapters), c.route) << c.what;
    }
}

TEST(IsDefaultRoute, OnlyTheZeroPrefixToZero) {
    EXPECT_TRUE(IsDefaultRoute(Route("0.0.0.0", 0, "192.0.2.1", 2, 0)));
    EXPECT_FALSE(IsDefaultRoute(Route("0.0.0.0", 1, "192.0.2.1", 2, 0)));
    EXPECT_FALSE(IsDefaultRoute(Route("0.0.0.0", 8, "192.0.2.1", 2, 0)));
    EXPECT_FALSE(IsDefaultRoute(Route("192.0.2.0", 0, "192.0.2.1", 2, 0)));
}

TEST(InternetRouteOf, TheWayThePcsTrafficGoesInGeneralNotOneAddress) {
    const Ipv4Route eth = Route("0.0.0.0", 0, "192.0.2.1", 2, 25);
    const Ipv4Route wifi = Route("0.0.0.0", 0, "198.51.100.1", 3, 50);
    const Ipv4Route lowHalf = Route("0.0.0.0", 1, "10.8.0.1", 9, 900);
    const Ipv4Route highHalf = Route("128.0.0.0", 1, "10.8.0.1", 9, 900);
    struct Case {
        const char* what;
        Ipv4Routes routes;
        std::optional<Ipv4Route> route;
    } cases[] = {
        {"the default route of the lowest metric", {wifi, eth}, eth},
        {"a split tunnel's route for 8.8.8.0/24 does not count", {eth, Route("8.8.8.0", 24, "10.8.0.1", 9, 1)}, eth},
        {"nor does a host route", {eth, Route("8.8.8.8", 32, "10.8.0.1", 9, 1)}, eth},
        {"a full tunnel's halves win over every default route", {eth, lowHalf, highHalf}, lowHalf},
        {"only longer prefixes: nothing", {Route("8.8.8.0", 24, "10.8.0.1", 9, 1)}, std::nullopt},
        {"no routes", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InternetRouteOf(c.routes, {}), c.route) << c.what;
    }
}
