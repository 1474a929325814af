// The mark of the active line: the line whose gateway carries the PC's traffic now, read as its switch reads it.
#include <gtest/gtest.h>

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
