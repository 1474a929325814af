// Fuzzing the gateway's address text and the choice of a line's connection among adapters built from the input.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "ConnectionChoice.h"
#include "FuzzInput.h"
#include "Ipv4Address.h"

using namespace linepick;
using namespace linepick::fuzz;

namespace {

constexpr std::size_t BytesPerAdapter = 9;

// Each nine bytes make one adapter "A<n>": address (4), prefix length, state bits, route metric,
// interface metric, a second address's last byte.
// Each adapter with a default gateway gets a default route of its route metric.
NetworkSnapshot NetworkOf(std::string_view bytes) {
    NetworkSnapshot network{NetworkAdapters{}, Ipv4Routes{}, std::nullopt};
    NetworkAdapters& adapters = *network.adapters;
    for (std::size_t at = 0; at + BytesPerAdapter <= bytes.size() && adapters.size() < 16; at += BytesPerAdapter) {
        const auto byte = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
        };
        NetworkAdapter adapter;
        adapter.name = "A" + std::to_string(adapters.size());
        const std::uint32_t address = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
        const std::uint32_t state = byte(5);
        if ((state & 0x10u) == 0) adapter.addresses.push_back({address, byte(4) % 40});
        if (state & 0x20u) adapter.addresses.push_back({(address & 0xFFFFFF00u) | byte(8), byte(4) % 40});
        adapter.connected = (state & 0x1u) != 0;
        adapter.loopback = (state & 0x2u) != 0;
        adapter.carriesDefaultRoute = (state & 0x4u) != 0;
        adapter.gateway = adapter.carriesDefaultRoute ? FormatIpv4(address ^ 1u) : "0.0.0.0";
        adapter.interfaceIndex = static_cast<std::uint32_t>(adapters.size() + 1);
        adapter.interfaceMetric = byte(7);
        if (adapter.carriesDefaultRoute)
            network.routes->push_back({0, 0, address ^ 1u, adapter.interfaceIndex, byte(6)});
        adapters.push_back(adapter);
    }
    return network;
}

bool Usable(const NetworkAdapter& adapter) {
    return adapter.connected && !adapter.loopback && !adapter.addresses.empty();
}

// The longest on-link prefix that holds gateway; 0 when none does.
unsigned Reach(const NetworkAdapter& adapter, std::uint32_t gateway) {
    unsigned longest = 0;
    for (const auto& own : adapter.addresses)
        if (OnPrefix(gateway, own.address, own.prefixLength) && own.prefixLength > longest) longest = own.prefixLength;
    return longest;
}

// Longest prefix first, then a default route, then route and interface metric together.
auto Rank(const NetworkAdapter& adapter, std::uint32_t gateway, const Ipv4Routes& routes) {
    std::uint64_t metric = UINT64_MAX;
    for (const auto& route : routes)
        if (route.interfaceIndex == adapter.interfaceIndex)
            metric = std::uint64_t{route.metric} + adapter.interfaceMetric;
    return std::tuple(-static_cast<int>(Reach(adapter, gateway)), metric == UINT64_MAX, metric);
}

bool SameName(std::string_view configured, std::string_view adapter) { return configured == adapter; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pieces = SplitInput(data, size, '\n', 2);
    const std::string& gatewayText = pieces[0];

    // Only the form Windows writes is an address, and it is written back exactly as read.
    const std::optional<std::uint32_t> gateway = ParseIpv4(gatewayText);
    if (gateway) Require(FormatIpv4(*gateway) == gatewayText, "an address reads back as written", gatewayText);
    if (gatewayText.size() >= 4) {
        const std::uint32_t any = static_cast<std::uint32_t>(static_cast<unsigned char>(gatewayText[0])) << 24 |
                                  static_cast<unsigned char>(gatewayText[1]) << 16 |
                                  static_cast<unsigned char>(gatewayText[2]) << 8 |
                                  static_cast<unsigned char>(gatewayText[3]);
        Require(ParseIpv4(FormatIpv4(any)) == any, "every address written is read back", gatewayText);
    }

    const NetworkSnapshot network = NetworkOf(pieces[1]);
    const NetworkAdapters& adapters = *network.adapters;
    const ConnectionLookup found = ChooseConnection({"", false, gatewayText}, network, SameName);
    const NetworkAdapter* chosen = found.state == ConnectionState::Found ? FindAdapter(adapters, found.name, SameName)
                                                                         : nullptr;
    if (gatewayText.empty()) {
        bool anyWithDefault = false;
        for (const auto& adapter : adapters)
            anyWithDefault = anyWithDefault || (Usable(adapter) && adapter.carriesDefaultRoute);
        Require((found.state == ConnectionState::Found) == anyWithDefault,
                "a line without a gateway finds a connected adapter with a default route");
        if (chosen) Require(Usable(*chosen) && chosen->carriesDefaultRoute, "the chosen adapter has a default route");
        return 0;
    }
    // The reference: every usable adapter on the gateway's network, the best ranked first in table order.
    const NetworkAdapter* best = nullptr;
    for (const auto& adapter : adapters) {
        if (!gateway || !Usable(adapter) || Reach(adapter, *gateway) == 0) continue;
        if (best == nullptr || Rank(adapter, *gateway, *network.routes) < Rank(*best, *gateway, *network.routes))
            best = &adapter;
    }
    if (best == nullptr) {
        Require(found.state == ConnectionState::NoneReachesGateway && found.name == gatewayText,
                "no adapter on the gateway's network: none is chosen and the gateway is named", gatewayText);
    } else {
        Require(chosen == best, "the best ranked adapter on the gateway's network, first in table order", gatewayText);
    }
    return 0;
}
