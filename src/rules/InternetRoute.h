// The route the system takes for a destination, chosen from the route table as IPv4 routing chooses it.
#pragma once
#include <cstdint>
#include <optional>

#include "NetworkAdapter.h"

namespace linepick {

// A public address that stands for the internet among the routes that carry traffic in general. Nothing is ever
// sent to it.
inline constexpr std::uint32_t InternetProbeAddress = (8u << 24) | (8u << 16) | (8u << 8) | 8u;  // 8.8.8.8

// The longest prefix of a route that carries the PC's traffic in general: the default route (/0), or one of the
// halves (0.0.0.0/1, 128.0.0.0/1) that a full-tunnel VPN adds in its place. Longer prefixes (a split tunnel's
// 8.8.8.0/24, a host route) carry only their own destinations.
inline constexpr unsigned LongestGeneralPrefix = 1;

// 0.0.0.0/0 only: a route to 0.0.0.0 with a longer prefix (0.0.0.0/1 of a full-tunnel VPN) is not one.
bool IsDefaultRoute(const Ipv4Route& route);

// The route's metric and its interface's, as the system adds them; the route's own metric alone when the
// adapters do not list its interface.
std::uint64_t TotalMetric(const Ipv4Route& route, const NetworkAdapters& adapters);

// The adapter the route table names by index; nullptr when none does.
const NetworkAdapter* AdapterOfIndex(const NetworkAdapters& adapters, std::uint32_t interfaceIndex);

// The route to destination: the longest prefix that holds it, then the lowest total metric, then the
// first in the table. Routes of an adapter that is listed but not connected do not count. Nothing when no
// route holds it.
std::optional<Ipv4Route> RouteTo(std::uint32_t destination, const Ipv4Routes& routes, const NetworkAdapters& adapters);

// The route the PC's traffic in general takes: of the default routes and the halves of a full tunnel (prefix up to
// LongestGeneralPrefix), the one RouteTo picks for InternetProbeAddress. Nothing when there is none.
std::optional<Ipv4Route> InternetRouteOf(const Ipv4Routes& routes, const NetworkAdapters& adapters);

// The lowest total metric of the adapter's default routes; nothing when it has none.
std::optional<std::uint64_t> DefaultRouteMetric(const NetworkAdapter& adapter, const Ipv4Routes& routes,
                                                const NetworkAdapters& adapters);

}  // namespace linepick
