// Which gateways the router echo asks, and which lie on no connected network.
#include <gtest/gtest.h>

#include "EchoTargets.h"
#include "Ipv4Address.h"

using namespace linepick;

TEST(EchoTargetsTest, GatewayOnAConnectedNetworkIsAsked) {
    const auto adapter = [](const char* name, bool connected, bool loopback, const char* address, unsigned prefix) {
        NetworkAdapter made;
        made.name = name;
        made.connected = connected;
        made.loopback = loopback;
        made.addresses = {{*ParseIpv4(address), prefix}};
        return made;
    };
    const NetworkAdapter lan = adapter("LAN", true, false, "10.0.1.2", 24);
    const NetworkAdapter unplugged = adapter("Wi-Fi", false, false, "10.0.9.2", 24);
    const NetworkAdapter loop = adapter("lo", true, true, "127.0.0.1", 8);
    const NetworkAdapters adapters{lan, unplugged, loop};
    const std::vector<ConfiguredLine> lines{
        {"on the LAN", "10.0.1.1", "", ""}, {"behind an unplugged connection", "10.0.9.1", "", ""},
        {"elsewhere", "192.0.2.1", "", ""}, {"loopback", "127.0.0.2", "", ""},
        {"DNS only", "", "10.0.1.53", ""},  {"no address", "10.0.1.1 x", "", ""},
    };
    const std::vector<EchoTarget> expected{
        {*ParseIpv4("10.0.1.1"), true},   {*ParseIpv4("10.0.9.1"), false}, {*ParseIpv4("192.0.2.1"), false},
        {*ParseIpv4("127.0.0.2"), false}, {std::nullopt, false},           {std::nullopt, false},
    };
    EXPECT_EQ(EchoTargetsOf(lines, adapters), expected);
}

TEST(EchoTargetsTest, UnreadableAdaptersLeaveItToTheEcho) {
    const std::vector<ConfiguredLine> lines{{"a", "192.0.2.1", "", ""}};
    EXPECT_EQ(EchoTargetsOf(lines, std::nullopt), (std::vector<EchoTarget>{{*ParseIpv4("192.0.2.1"), true}}));
}
