// The system's network as the rules see it: the adapters and the IPv4 route table, each read at one moment.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linepick {

// A unicast IPv4 address with the length of its on-link prefix (24 for a /24 network).
struct Ipv4OnLink {
    std::uint32_t address = 0;
    unsigned prefixLength = 0;
    bool operator==(const Ipv4OnLink&) const = default;
};

struct NetworkAdapter {
    std::string name;        // the connection name the network shell knows it by (UTF-8)
    bool connected = false;  // operationally up
    bool loopback = false;   // the system's own loopback, never a line's connection
    std::vector<Ipv4OnLink> addresses;
    std::string gateway;               // its first IPv4 default gateway, dotted; NoGatewayReported when it has none
    bool carriesDefaultRoute = false;  // it has a default gateway now
    std::vector<std::uint32_t> dnsServers;  // its IPv4 DNS servers in effect, in the order they are asked
    std::uint32_t interfaceIndex = 0;       // what the route table's rows name it by
    std::uint32_t interfaceMetric = 0;
    bool operator==(const NetworkAdapter&) const = default;
};

// The adapters in the order the system lists them.
using NetworkAdapters = std::vector<NetworkAdapter>;

// One row of the IPv4 route table. The metric is the route's own; the interface's metric adds to it.
struct Ipv4Route {
    std::uint32_t destination = 0;
    unsigned prefixLength = 0;
    std::uint32_t nextHop = 0;  // 0, or one of the interface's own addresses, for a network on the link itself
    std::uint32_t interfaceIndex = 0;
    std::uint32_t metric = 0;
    bool operator==(const Ipv4Route&) const = default;
};

using Ipv4Routes = std::vector<Ipv4Route>;

// What one reading of the system gives. Each table may fail on its own; nothing stands for "could not be read".
struct NetworkSnapshot {
    std::optional<NetworkAdapters> adapters;
    std::optional<Ipv4Routes> routes;
    // The older adapter table's first adapter's first gateway: read only when the adapters cannot be.
    std::optional<std::string> firstAdapterGateway;
};

// The connection reports no gateway this way.
inline constexpr std::string_view NoGatewayReported = "0.0.0.0";

}  // namespace linepick
