// The connection a line's commands name: as Linepick.ini names it, or the adapter that reaches the
// line's gateway directly.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "AsciiCase.h"
#include "ConnectionChoice.h"
#include "Ipv4Address.h"

using namespace linepick;

namespace {

constexpr std::string_view DefaultName = "\xe6\x9c\xac\xe5\x9c\xb0\xe8\xbf\x9e\xe6\x8e\xa5";  // 本地连接

// The system compares connection names without regard to letter case; ASCII is enough here.
bool SameName(std::string_view configured, std::string_view adapter) {
    return AsciiUpper(configured) == AsciiUpper(adapter);
}

Ipv4OnLink On(const char* address, unsigned prefixLength) { return {*ParseIpv4(address), prefixLength}; }

// An adapter as listed, with the metric of the default route it carries when it has a gateway.
struct Listed {
    NetworkAdapter adapter;
    std::uint32_t routeMetric = 0;
};

// A connected adapter with addresses, and a default route of the given metric when gateway is set.
Listed Adapter(std::string name, std::vector<Ipv4OnLink> addresses, std::string gateway = "",
               std::uint32_t routeMetric = 0, std::uint32_t interfaceMetric = 0) {
    NetworkAdapter adapter;
    adapter.name = std::move(name);
    adapter.connected = true;
    adapter.addresses = std::move(addresses);
    adapter.carriesDefaultRoute = !gateway.empty();
    adapter.gateway = gateway.empty() ? "0.0.0.0" : gateway;
    adapter.interfaceMetric = interfaceMetric;
    return {adapter, routeMetric};
}

Listed Down(Listed listed) {
    listed.adapter.connected = false;
    listed.adapter.carriesDefaultRoute = false;
    listed.adapter.gateway = "0.0.0.0";
    return listed;
}

Listed Loopback() {
    Listed listed = Adapter("Loopback Pseudo-Interface 1", {On("127.0.0.1", 8)});
    listed.adapter.loopback = true;
    return listed;
}

// The snapshot of the listed adapters: each indexed by its place, each default gateway a default route.
NetworkSnapshot Network(const std::vector<Listed>& listed) {
    NetworkSnapshot network{NetworkAdapters{}, Ipv4Routes{}, std::nullopt};
    for (const Listed& one : listed) {
        NetworkAdapter adapter = one.adapter;
        adapter.interfaceIndex = static_cast<std::uint32_t>(network.adapters->size() + 1);
        if (adapter.carriesDefaultRoute)
            network.routes->push_back({0, 0, *ParseIpv4(adapter.gateway), adapter.interfaceIndex, one.routeMetric});
        network.adapters->push_back(adapter);
    }
    return network;
}

// The two adapters of the tests' namespace: WLAN on 198.51.100.0/24, Ethernet on 203.0.113.0/24, each
// with a default route; Ethernet's has the lower metric.
const Listed Wlan = Adapter("WLAN", {On("198.51.100.2", 24)}, "198.51.100.1", 10);
const Listed Ethernet = Adapter("Ethernet", {On("203.0.113.2", 24)}, "203.0.113.1", 0);

struct Case {
    const char* what;
    std::string configuredName;
    std::string gateway;
    std::vector<Listed> adapters;
    ConnectionState state;
    std::string name;
};

void Check(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // As Linepick.ini gives it: no name, or "*", names none, and the default name stands.
        const bool named = !c.configuredName.empty() && c.configuredName != "*";
        const ConnectionLookup found = ChooseConnection(
            {named ? std::string_view(c.configuredName) : DefaultName, named, c.gateway}, Network(c.adapters),
            SameName);
        EXPECT_EQ(found.state, c.state);
        EXPECT_EQ(found.name, c.name);
    }
}

}  // namespace

TEST(ChooseConnection, ANamedConnectionIsUsedAsNamedWhereverTheGatewayLies) {
    Check({
        {"the named adapter, the gateway on the other's network",
         "Ethernet",
         "198.51.100.7",
         {Wlan, Ethernet},
         ConnectionState::Found,
         "Ethernet"},
        {"named as configured, whatever the letter case",
         "eTHERNET",
         "203.0.113.7",
         {Wlan, Ethernet},
         ConnectionState::Found,
         "eTHERNET"},
        {"a gateway on no network at all", "WLAN", "192.0.2.1", {Wlan, Ethernet}, ConnectionState::Found, "WLAN"},
        {"a line without a gateway", "WLAN", "", {Wlan, Ethernet}, ConnectionState::Found, "WLAN"},
        {"no adapter of that name", "LAN", "203.0.113.7", {Wlan, Ethernet}, ConnectionState::NoSuchConnection, "LAN"},
        {"no adapter at all", "Ethernet", "203.0.113.7", {}, ConnectionState::NoSuchConnection, "Ethernet"},
        {"the named adapter's link is down",
         "Ethernet",
         "203.0.113.7",
         {Wlan, Down(Ethernet)},
         ConnectionState::NotConnected,
         "Ethernet"},
        {"the named adapter has no IPv4 address",
         "Ethernet",
         "203.0.113.7",
         {Wlan, Adapter("Ethernet", {})},
         ConnectionState::NotConnected,
         "Ethernet"},
        {"not connected, also for a line without a gateway",
         "Ethernet",
         "",
         {Wlan, Down(Ethernet)},
         ConnectionState::NotConnected,
         "Ethernet"},
        {"a name other than the default is named, even with the default's adapter there",
         "WLAN",
         "203.0.113.7",
         {Adapter(std::string(DefaultName), {On("203.0.113.9", 24)}, "203.0.113.1"), Wlan},
         ConnectionState::Found,
         "WLAN"},
    });
}

TEST(ChooseConnection, UnnamedTheAdapterOnWhoseNetworkTheGatewayLiesIsUsed) {
    for (const std::string& unnamed : {std::string(), std::string("*")}) {
        SCOPED_TRACE("configured name: '" + unnamed + "'");
        Check({
            {"the second adapter's network",
             unnamed,
             "203.0.113.254",
             {Wlan, Ethernet},
             ConnectionState::Found,
             "Ethernet"},
            {"the first adapter's network",
             unnamed,
             "198.51.100.254",
             {Wlan, Ethernet},
             ConnectionState::Found,
             "WLAN"},
            {"the adapter's own gateway", unnamed, "198.51.100.1", {Wlan, Ethernet}, ConnectionState::Found, "WLAN"},
            {"an adapter without a default route reaches its network",
             unnamed,
             "192.0.2.1",
             {Wlan, Adapter("Lab", {On("192.0.2.7", 24)})},
             ConnectionState::Found,
             "Lab"},
            {"any of several addresses",
             unnamed,
             "192.0.2.1",
             {Wlan, Adapter("Ethernet", {On("203.0.113.2", 24), On("192.0.2.9", 28)}, "203.0.113.1")},
             ConnectionState::Found,
             "Ethernet"},
            {"a prefix longer than /24",
             unnamed,
             "192.0.2.20",
             {Adapter("Small", {On("192.0.2.9", 28)}), Wlan},
             ConnectionState::NoneReachesGateway,
             "192.0.2.20"},
            {"a prefix shorter than /24",
             unnamed,
             "10.9.8.7",
             {Wlan, Adapter("Wide", {On("10.0.0.5", 8)})},
             ConnectionState::Found,
             "Wide"},
            {"on no adapter's network",
             unnamed,
             "192.0.2.1",
             {Wlan, Ethernet},
             ConnectionState::NoneReachesGateway,
             "192.0.2.1"},
            {"no adapter at all", unnamed, "192.0.2.1", {}, ConnectionState::NoneReachesGateway, "192.0.2.1"},
            {"the adapter of that network is down",
             unnamed,
             "203.0.113.254",
             {Wlan, Down(Ethernet)},
             ConnectionState::NoneReachesGateway,
             "203.0.113.254"},
            {"a gateway that is no address",
             unnamed,
             "gateway.example",
             {Wlan, Ethernet},
             ConnectionState::NoneReachesGateway,
             "gateway.example"},
            {"leading zeros: not as Windows writes it",
             unnamed,
             "203.000.113.254",
             {Wlan, Ethernet},
             ConnectionState::NoneReachesGateway,
             "203.000.113.254"},
            {"never the loopback",
             unnamed,
             "127.0.0.9",
             {Loopback(), Wlan},
             ConnectionState::NoneReachesGateway,
             "127.0.0.9"},
        });
    }
}

TEST(ChooseConnection, OfSeveralAdaptersOnTheNetworkTheDefaultRouteThenTheMetricThenTheOrderDecide) {
    const auto both = [](const char* name, std::string gateway, std::uint32_t route, std::uint32_t interface) {
        return Adapter(name, {On("198.51.100.2", 24)}, std::move(gateway), route, interface);
    };
    Check({
        {"the one that carries a default route",
         "",
         "198.51.100.254",
         {both("A", "", 0, 0), both("B", "198.51.100.1", 50, 50)},
         ConnectionState::Found,
         "B"},
        {"the lower total of route and interface metric",
         "",
         "198.51.100.254",
         {both("A", "198.51.100.1", 20, 0), both("B", "198.51.100.1", 10, 90)},
         ConnectionState::Found,
         "A"},
        {"equal route metrics: the lower interface metric",
         "",
         "198.51.100.254",
         {both("A", "198.51.100.1", 10, 35), both("B", "198.51.100.1", 10, 25)},
         ConnectionState::Found,
         "B"},
        {"no default route: the system's order",
         "",
         "198.51.100.254",
         {both("A", "", 0, 35), both("B", "", 0, 25)},
         ConnectionState::Found,
         "A"},
        {"all equal: the system's order",
         "",
         "198.51.100.254",
         {both("A", "198.51.100.1", 10, 25), both("B", "198.51.100.1", 10, 25)},
         ConnectionState::Found,
         "A"},
        {"a route metric of an adapter without a default route does not count",
         "",
         "198.51.100.254",
         {both("A", "", 0, 25), both("B", "", 0, 25)},
         ConnectionState::Found,
         "A"},
        {"an adapter off the network never wins by its route",
         "",
         "198.51.100.254",
         {Adapter("C", {On("203.0.113.2", 24)}, "203.0.113.1", 0, 0), both("A", "", 0, 99)},
         ConnectionState::Found,
         "A"},
    });
}

TEST(ChooseConnection, UnnamedALineWithoutGatewayUsesTheAdapterWithTheDefaultRoute) {
    const Listed wlanFirst = Adapter("WLAN", {On("198.51.100.2", 24)}, "198.51.100.1", 0);
    const Listed ethernetLater = Adapter("Ethernet", {On("203.0.113.2", 24)}, "203.0.113.1", 10);
    Check({
        {"the lowest default-route metric", "", "", {Wlan, Ethernet}, ConnectionState::Found, "Ethernet"},
        {"the lowest default-route metric, listed first",
         "*",
         "",
         {wlanFirst, ethernetLater},
         ConnectionState::Found,
         "WLAN"},
        {"the only adapter with a default route",
         "",
         "",
         {Adapter("Lab", {On("192.0.2.7", 24)}), Wlan},
         ConnectionState::Found,
         "WLAN"},
        {"the adapter with the lowest metric is down: the other one",
         "",
         "",
         {Wlan, Down(Ethernet)},
         ConnectionState::Found,
         "WLAN"},
        {"no default route anywhere: none, link-local or not",
         "",
         "",
         {Down(Wlan), Adapter("Lab", {On("192.0.2.7", 24)}), Adapter("Auto", {On("169.254.20.9", 16)})},
         ConnectionState::NoDefaultRoute,
         ""},
        {"no adapter connected", "", "", {Down(Wlan), Down(Ethernet), Loopback()}, ConnectionState::NoneConnected, ""},
    });
}

TEST(ChooseConnection, UnnamedTheAdapterOfTheDefaultNameIsUsedWhereItIsConnected) {
    const std::string name(DefaultName);
    const Listed local = Adapter(name, {On("192.0.2.7", 24)}, "192.0.2.1");
    Check({
        {"wherever the gateway lies", "", "203.0.113.254", {Wlan, local, Ethernet}, ConnectionState::Found, name},
        {"also for \"*\"", "*", "203.0.113.254", {Wlan, local, Ethernet}, ConnectionState::Found, name},
        {"and for a line without a gateway", "", "", {Wlan, local, Ethernet}, ConnectionState::Found, name},
        {"down: the line's gateway decides",
         "",
         "203.0.113.254",
         {Wlan, Down(local), Ethernet},
         ConnectionState::Found,
         "Ethernet"},
        {"down, and nothing reaches the gateway",
         "",
         "192.0.2.1",
         {Wlan, Down(local)},
         ConnectionState::NoneReachesGateway,
         "192.0.2.1"},
        // Written out in Linepick.ini, the default name is a named connection like any other.
        {"written out and down: not connected",
         name,
         "203.0.113.254",
         {Wlan, Down(local), Ethernet},
         ConnectionState::NotConnected,
         name},
    });
}

TEST(ChooseConnection, TheLongestOnLinkPrefixReachesTheGatewayWhateverTheDefaultRoute) {
    Check({
        {"a /25 inside a /24 that carries the default route",
         "",
         "198.51.100.129",
         {Adapter("WIDE", {On("198.51.100.20", 24)}, "198.51.100.1"), Adapter("NARROW", {On("198.51.100.130", 25)})},
         ConnectionState::Found,
         "NARROW"},
        {"listed first or last alike",
         "",
         "198.51.100.129",
         {Adapter("NARROW", {On("198.51.100.130", 25)}), Adapter("WIDE", {On("198.51.100.20", 24)}, "198.51.100.1")},
         ConnectionState::Found,
         "NARROW"},
        {"a /31 inside a /24",
         "",
         "192.0.2.9",
         {Adapter("LAN", {On("192.0.2.20", 24)}, "192.0.2.1"), Adapter("P2P", {On("192.0.2.8", 31)})},
         ConnectionState::Found,
         "P2P"},
        {"off the narrow network the wide one reaches it",
         "",
         "198.51.100.7",
         {Adapter("NARROW", {On("198.51.100.130", 25)}), Adapter("WIDE", {On("198.51.100.20", 24)})},
         ConnectionState::Found,
         "WIDE"},
    });
}

TEST(ChooseConnection, WithoutTheAdapterTableTheNameRequestedStands) {
    for (const bool named : {true, false}) {
        const ConnectionLookup found = ChooseConnection({"WLAN", named, "198.51.100.1"}, NetworkSnapshot{}, SameName);
        EXPECT_EQ(found.state, ConnectionState::TableUnreadable);
        EXPECT_EQ(found.name, "WLAN");
    }
}

TEST(ReportedGateway, TheConnectionsOwnOrWithoutTheTableTheFirstAdapters) {
    NetworkSnapshot network = Network({Wlan, Ethernet});
    EXPECT_EQ(ReportedGateway("ethernet", network, SameName), "203.0.113.1");
    EXPECT_EQ(ReportedGateway("LAN", network, SameName), std::nullopt);
    EXPECT_EQ(ReportedGateway("LAN", NetworkSnapshot{std::nullopt, std::nullopt, "192.0.2.1"}, SameName), "192.0.2.1");
    EXPECT_EQ(ReportedGateway("LAN", NetworkSnapshot{}, SameName), std::nullopt);
}

TEST(ChooseConnection, AHalfOfTheAddressSpaceIsNoDefaultRouteForALineWithoutGateway) {
    // A full-tunnel VPN adds 0.0.0.0/1 (and 128.0.0.0/1) with a low metric; the default route is LAN's.
    NetworkSnapshot network = Network({Adapter("VPN", {On("10.8.0.2", 24)}), Adapter("LAN", {On("192.0.2.7", 24)})});
    network.routes = Ipv4Routes{{0, 1, *ParseIpv4("10.8.0.1"), 1, 1}, {0, 0, *ParseIpv4("192.0.2.1"), 2, 50}};
    const ConnectionLookup found = ChooseConnection({DefaultName, false, ""}, network, SameName);
    EXPECT_EQ(found.state, ConnectionState::Found);
    EXPECT_EQ(found.name, "LAN");
}

TEST(ChooseConnection, AConnectionWithTwoDefaultRoutesRanksByItsBestOne) {
    // ETH's second default route (metric 5) beats WLAN's 10, though its first (metric 100) would not.
    NetworkSnapshot network = Network({Wlan, Adapter("ETH", {On("203.0.113.2", 24)}, "203.0.113.1", 100)});
    network.routes->push_back({0, 0, *ParseIpv4("203.0.113.254"), 2, 5});
    const ConnectionLookup found = ChooseConnection({DefaultName, false, ""}, network, SameName);
    EXPECT_EQ(found.state, ConnectionState::Found);
    EXPECT_EQ(found.name, "ETH");
    // Two adapters on the gateway's network: the one whose best default route is lowest.
    NetworkSnapshot twoOnOneNetwork = Network({Adapter("A", {On("203.0.113.2", 24)}, "203.0.113.1", 100),
                                               Adapter("B", {On("203.0.113.3", 24)}, "203.0.113.1", 50)});
    twoOnOneNetwork.routes->push_back({0, 0, *ParseIpv4("203.0.113.1"), 1, 1});
    EXPECT_EQ(ChooseConnection({DefaultName, false, "203.0.113.1"}, twoOnOneNetwork, SameName).name, "A");
}

TEST(ChooseConnection, WithoutARouteTableALineWithoutGatewayTakesOnlyAnAdapterThatReportsOne) {
    // The route table cannot be read: the adapters' own word on their gateway decides; the first listed has none.
    for (const auto& adapters : {std::vector<Listed>{Adapter("Lab", {On("192.0.2.7", 24)}), Wlan},
                                 std::vector<Listed>{Wlan, Adapter("Lab", {On("192.0.2.7", 24)})}}) {
        NetworkSnapshot network = Network(adapters);
        network.routes.reset();
        const ConnectionLookup found = ChooseConnection({DefaultName, false, ""}, network, SameName);
        EXPECT_EQ(found.state, ConnectionState::Found);
        EXPECT_EQ(found.name, "WLAN");
    }
    NetworkSnapshot noGatewayAnywhere = Network({Adapter("Lab", {On("192.0.2.7", 24)})});
    noGatewayAnywhere.routes.reset();
    EXPECT_EQ(ChooseConnection({DefaultName, false, ""}, noGatewayAnywhere, SameName).state,
              ConnectionState::NoDefaultRoute);
}
