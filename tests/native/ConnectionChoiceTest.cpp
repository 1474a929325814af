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

// A connected adapter with addresses, and a default route of the given metric when gateway is set.
NetworkAdapter Adapter(std::string name, std::vector<Ipv4OnLink> addresses, std::string gateway = "",
                       std::uint32_t routeMetric = 0, std::uint32_t interfaceMetric = 0) {
    NetworkAdapter adapter;
    adapter.name = std::move(name);
    adapter.connected = true;
    adapter.addresses = std::move(addresses);
    adapter.carriesDefaultRoute = !gateway.empty();
    adapter.gateway = gateway.empty() ? "0.0.0.0" : gateway;
    adapter.defaultRouteMetric = routeMetric;
    adapter.interfaceMetric = interfaceMetric;
    return adapter;
}

NetworkAdapter Down(NetworkAdapter adapter) {
    adapter.connected = false;
    adapter.carriesDefaultRoute = false;
    adapter.gateway = "0.0.0.0";
    return adapter;
}

NetworkAdapter Loopback() {
    NetworkAdapter adapter = Adapter("Loopback Pseudo-Interface 1", {On("127.0.0.1", 8)});
    adapter.loopback = true;
    return adapter;
}

// The two adapters of the tests' namespace: WLAN on 198.51.100.0/24, Ethernet on 203.0.113.0/24, each
// with a default route; Ethernet's has the lower metric.
const NetworkAdapter Wlan = Adapter("WLAN", {On("198.51.100.2", 24)}, "198.51.100.1", 10);
const NetworkAdapter Ethernet = Adapter("Ethernet", {On("203.0.113.2", 24)}, "203.0.113.1", 0);

struct Case {
    const char* what;
    std::string configuredName;
    std::string gateway;
    NetworkAdapters adapters;
    ConnectionState state;
    std::string name;
};

void Check(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ConnectionLookup found = ChooseConnection({c.configuredName, DefaultName, c.gateway}, c.adapters,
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
    for (const std::string& unnamed : {std::string(), std::string("*"), std::string(DefaultName)}) {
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
        {"the lower default-route metric",
         "",
         "198.51.100.254",
         {both("A", "198.51.100.1", 20, 0), both("B", "198.51.100.1", 10, 90)},
         ConnectionState::Found,
         "B"},
        {"equal route metrics: the lower interface metric",
         "",
         "198.51.100.254",
         {both("A", "198.51.100.1", 10, 35), both("B", "198.51.100.1", 10, 25)},
         ConnectionState::Found,
         "B"},
        {"no default route: the lower interface metric",
         "",
         "198.51.100.254",
         {both("A", "", 0, 35), both("B", "", 0, 25)},
         ConnectionState::Found,
         "B"},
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
    const NetworkAdapter wlanFirst = Adapter("WLAN", {On("198.51.100.2", 24)}, "198.51.100.1", 0);
    const NetworkAdapter ethernetLater = Adapter("Ethernet", {On("203.0.113.2", 24)}, "203.0.113.1", 10);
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
        {"no default route anywhere: a connected adapter",
         "",
         "",
         {Down(Wlan), Adapter("Lab", {On("192.0.2.7", 24)})},
         ConnectionState::Found,
         "Lab"},
        {"no adapter connected", "", "", {Down(Wlan), Down(Ethernet), Loopback()}, ConnectionState::NoneConnected, ""},
    });
}

TEST(ChooseConnection, UnnamedTheAdapterOfTheDefaultNameIsUsedWhereItIsConnected) {
    const std::string name(DefaultName);
    const NetworkAdapter local = Adapter(name, {On("192.0.2.7", 24)}, "192.0.2.1");
    Check({
        {"wherever the gateway lies", name, "203.0.113.254", {Wlan, local, Ethernet}, ConnectionState::Found, name},
        {"also for \"*\"", "*", "203.0.113.254", {Wlan, local, Ethernet}, ConnectionState::Found, name},
        {"and for a line without a gateway", "", "", {Wlan, local, Ethernet}, ConnectionState::Found, name},
        {"down: the line's gateway decides",
         name,
         "203.0.113.254",
         {Wlan, Down(local), Ethernet},
         ConnectionState::Found,
         "Ethernet"},
        {"down, and nothing reaches the gateway",
         name,
         "192.0.2.1",
         {Wlan, Down(local)},
         ConnectionState::NoneReachesGateway,
         "192.0.2.1"},
    });
}

TEST(LeavesConnectionToLine, NoNameAnEmptyOneOrAStar) {
    EXPECT_TRUE(LeavesConnectionToLine("", DefaultName));
    EXPECT_TRUE(LeavesConnectionToLine("*", DefaultName));
    EXPECT_TRUE(LeavesConnectionToLine(DefaultName, DefaultName));
    EXPECT_FALSE(LeavesConnectionToLine("**", DefaultName));
    EXPECT_FALSE(LeavesConnectionToLine("Ethernet", DefaultName));
    EXPECT_FALSE(LeavesConnectionToLine("*Ethernet", DefaultName));
}

TEST(LineConnectionGateways, EachLineReadsItsOwnConnection) {
    using Gateways = std::vector<std::optional<std::string>>;
    const std::vector<std::string> lines = {"198.51.100.254", "203.0.113.254", "", "192.0.2.1"};
    EXPECT_EQ(LineConnectionGateways("", DefaultName, lines, {Wlan, Ethernet}, SameName),
              (Gateways{"198.51.100.1", "203.0.113.1", "203.0.113.1", std::nullopt}));
    EXPECT_EQ(LineConnectionGateways("wlan", DefaultName, lines, {Wlan, Ethernet}, SameName),
              (Gateways{"198.51.100.1", "198.51.100.1", "198.51.100.1", "198.51.100.1"}));
    EXPECT_EQ(LineConnectionGateways("LAN", DefaultName, lines, {Wlan, Ethernet}, SameName),
              (Gateways{std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(LineConnectionGateways("*", DefaultName, {}, {Wlan, Ethernet}, SameName), Gateways{});
}
