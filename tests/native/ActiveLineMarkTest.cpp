// The mark of the active line: the line whose gateway carries the PC's traffic now, read as its switch reads it.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ActiveLineMark.h"
#include "AsciiCase.h"
#include "FakeEnvironment.h"
#include "Ipv4Address.h"

using namespace linepick;

namespace {

bool SameName(std::string_view configured, std::string_view adapter) {
    return AsciiUpper(configured) == AsciiUpper(adapter);
}

NetworkAdapter Adapter(std::string name, const char* address, std::uint32_t index, std::string gateway) {
    NetworkAdapter adapter;
    adapter.name = std::move(name);
    adapter.connected = true;
    adapter.addresses = {{*ParseIpv4(address), 24}};
    adapter.gateway = std::move(gateway);
    adapter.carriesDefaultRoute = adapter.gateway != NoGatewayReported;
    adapter.interfaceIndex = index;
    return adapter;
}

Ipv4Route Default(const char* nextHop, std::uint32_t index, std::uint32_t metric) {
    return {0, 0, *ParseIpv4(nextHop), index, metric};
}

// ETH (192.0.2.0/24, index 2) and WIFI (198.51.100.0/24, index 3), each with a default route; ETH's wins.
NetworkSnapshot TwoConnections() {
    return {NetworkAdapters{Adapter("ETH", "192.0.2.20", 2, "192.0.2.1"),
                            Adapter("WIFI", "198.51.100.10", 3, "198.51.100.1")},
            Ipv4Routes{Default("192.0.2.1", 2, 25), Default("198.51.100.1", 3, 50)}, std::nullopt};
}

ConfiguredLine Line(std::string gateway) { return {"L", std::move(gateway), "", ""}; }

}  // namespace

TEST(MarkedLines, OnlyTheFirstLineOfTheRouteThatCarriesTheTraffic) {
    NetworkSnapshot noRouteTable = TwoConnections();
    noRouteTable.routes.reset();
    NetworkSnapshot noAdapterTable{std::nullopt, std::nullopt, std::string("198.51.100.1")};
    NetworkSnapshot wifiWins = TwoConnections();
    wifiWins.routes->at(1).metric = 1;
    NetworkSnapshot vpnWins = TwoConnections();
    vpnWins.routes->push_back({0, 1, *ParseIpv4("192.0.2.1"), 2, 900});
    NetworkSnapshot splitTunnel = TwoConnections();
    splitTunnel.routes->push_back({*ParseIpv4("8.8.8.0"), 24, *ParseIpv4("198.51.100.1"), 3, 0});
    splitTunnel.routes->push_back({*ParseIpv4("8.8.8.8"), 32, *ParseIpv4("198.51.100.1"), 3, 0});
    const ConnectionSetting unnamed{"LAN", false};
    const std::vector<ConfiguredLine> ethThenWifi{Line("192.0.2.1"), Line("198.51.100.1")};
    struct Case {
        const char* what;
        std::vector<ConfiguredLine> lines;
        ConnectionSetting setting;
        NetworkSnapshot network;
        std::vector<bool> marked;
    } cases[] = {
        {"each connection reports its line's gateway: only the one that carries the traffic",
         ethThenWifi,
         unnamed,
         TwoConnections(),
         {true, false}},
        {"the lower metric decides", ethThenWifi, unnamed, wifiWins, {false, true}},
        {"a longer prefix wins over a lower metric", ethThenWifi, unnamed, vpnWins, {true, false}},
        {"a split tunnel's or a host route's way to one address does not count",
         ethThenWifi,
         unnamed,
         splitTunnel,
         {true, false}},
        {"two lines of one gateway: the first only",
         {Line("192.0.2.1"), Line("%ETH_GW%"), Line("192.0.2.1")},
         unnamed,
         TwoConnections(),
         {true, false, false}},
        {"the gateway on a connection the line would not name",
         ethThenWifi,
         {"WIFI", true},
         TwoConnections(),
         {false, false}},
        {"compared byte for byte after expansion",
         {Line(" 192.0.2.1"), Line("192.0.2.01"), Line("%ETH_GW%")},
         unnamed,
         TwoConnections(),
         {false, false, true}},
        {"a line without a gateway is never marked",
         {Line(""), Line("%EMPTY%")},
         unnamed,
         TwoConnections(),
         {false, false}},
        {"without the route table: each line whose connection reports its gateway",
         ethThenWifi,
         unnamed,
         noRouteTable,
         {true, true}},
        {"without the adapter table: the first adapter's gateway", ethThenWifi, unnamed, noAdapterTable, {false, true}},
        {"nothing readable marks nothing", ethThenWifi, unnamed, NetworkSnapshot{}, {false, false}},
    };
    FakeEnvironment env{{"ETH_GW", "192.0.2.1"}, {"EMPTY", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(MarkedLines(c.lines, c.setting, c.network, env.Lookup(), SameName), c.marked) << c.what;
    }
}

TEST(MarkedLines, OfLinesSharingGatewayAndConnectionTheOneThePcIsOn) {
    // Lines 2 and 3 (indexes 1 and 2) share ETH's gateway, with DNS servers of their own; line 4 sets none.
    const std::vector<ConfiguredLine> lines{{"WIFI", "198.51.100.1", "", ""},
                                            {"Two", "192.0.2.1", "192.0.2.53", "192.0.2.54"},
                                            {"Three", "192.0.2.1", "203.0.113.53", ""},
                                            {"Four", "192.0.2.1", "", ""}};
    const auto withDns = [](std::vector<const char*> servers) {
        NetworkSnapshot network = TwoConnections();
        for (const char* server : servers) network.adapters->at(0).dnsServers.push_back(*ParseIpv4(server));
        return network;
    };
    struct Case {
        const char* what;
        NetworkSnapshot network;
        std::optional<std::size_t> switchedLast;
        std::vector<bool> marked;
    } cases[] = {
        {"line 3's DNS server in effect",
         withDns({"203.0.113.53", "192.0.2.54"}),
         std::nullopt,
         {false, false, true, false}},
        {"line 2's two servers in effect, switched to line 3 last",
         withDns({"192.0.2.53", "192.0.2.54"}),
         2,
         {false, true, false, false}},
        {"line 2's alternate is not second",
         withDns({"192.0.2.53", "203.0.113.53"}),
         std::nullopt,
         {false, false, false, true}},
        {"line 4 sets none: it stands beside line 2, switched to last",
         withDns({"192.0.2.53", "192.0.2.54"}),
         3,
         {false, false, false, true}},
        {"line 4 sets none: it stands beside line 3, the first of them",
         withDns({"203.0.113.53"}),
         std::nullopt,
         {false, false, true, false}},
        // Without line 4: none of the lines that share the gateway has its DNS servers in effect.
        {"none in effect: switched to last", withDns({"198.51.100.53"}), 2, {false, false, true}},
        {"none in effect, nothing switched: the first", withDns({}), std::nullopt, {false, true, false}},
        {"switched to last to a line that does not carry the traffic", withDns({}), 0, {false, true, false}},
    };
    FakeEnvironment env{};
    for (const auto& c : cases) {
        const std::span<const ConfiguredLine> shown = std::span(lines).first(c.marked.size());
        EXPECT_EQ(MarkedLines(shown, {"LAN", false}, c.network, env.Lookup(), SameName, c.switchedLast), c.marked)
            << c.what;
    }
}

TEST(MarkedLines, WithoutTheRouteTableOneLineForEachGatewayAndConnection) {
    NetworkSnapshot network = TwoConnections();
    network.routes.reset();
    network.adapters->at(0).dnsServers = {*ParseIpv4("203.0.113.53")};
    const std::vector<ConfiguredLine> lines{
        {"A", "192.0.2.1", "192.0.2.53", ""}, {"B", "192.0.2.1", "203.0.113.53", ""}, {"C", "198.51.100.1", "", ""}};
    FakeEnvironment env{};
    EXPECT_EQ(MarkedLines(lines, {"LAN", false}, network, env.Lookup(), SameName),
              (std::vector<bool>{false, true, true}));
}
