// Which gateways the router echo asks, and which lie on no connected network.
#include <gtest/gtest.h>

#include "EchoTargets.h"
#include "Ipv4Address.h"

using namespace linepick;

TEST(EchoTargetsTest, GatewayOnAConnectedNetworkIsAsked) {
    NetworkAdapter lan{.name = "LAN", .connected = true, .addresses = {{*ParseIpv4("10.0.1.2"), 24}}};
    NetworkAdapter unplugged{.name = "Wi-Fi", .connected = false, .addresses = {{*ParseIpv4("10.0.9.2"), 24}}};
    NetworkAdapter loop{.name = "lo", .connected = true, .loopback = true, .addresses = {{*ParseIpv4("127.0.0.1"), 8}}};
    const NetworkAdapters adapters{lan, unplugged, loop};
    const std::vector<ConfiguredLine> lines{
        {.text = "on the LAN", .gateway = "10.0.1.1"},
        {.text = "behind an unplugged connection", .gateway = "10.0.9.1"},
        {.text = "elsewhere", .gateway = "192.0.2.1"},
        {.text = "loopback", .gateway = "127.0.0.2"},
        {.text = "DNS only", .gateway = ""},
        {.text = "no address", .gateway = "10.0.1.1 x"},
    };
    const std::vector<EchoTarget> expected{
        {*ParseIpv4("10.0.1.1"), true}, {*ParseIpv4("10.0.9.1"), false}, {*ParseIpv4("192.0.2.1"), false},
        {*ParseIpv4("127.0.0.2"), false}, {std::nullopt, false},        {std::nullopt, false},
    };
    EXPECT_EQ(EchoTargetsOf(lines, adapters), expected);
}

TEST(EchoTargetsTest, UnreadableAdaptersLeaveItToTheEcho) {
    const std::vector<ConfiguredLine> lines{{.text = "a", .gateway = "192.0.2.1"}};
    EXPECT_EQ(EchoTargetsOf(lines, std::nullopt), (std::vector<EchoTarget>{{*ParseIpv4("192.0.2.1"), true}}));
}
