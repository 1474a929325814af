// One network adapter as the system lists it now: what the choice of a line's connection looks at.
#pragma once
#include <cstdint>
#include <string>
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
    std::string gateway;                   // its first IPv4 default gateway, dotted; "0.0.0.0" when it has none
    bool carriesDefaultRoute = false;      // it has a default gateway now
    std::uint32_t defaultRouteMetric = 0;  // the lowest metric of its default routes; 0 when the system does not say
    std::uint32_t interfaceMetric = 0;
    bool operator==(const NetworkAdapter&) const = default;
};

// The adapters in the order the system lists them.
using NetworkAdapters = std::vector<NetworkAdapter>;

}  // namespace linepick
