// The echo targets of the lines over one reading of the adapters.
#include "EchoTargets.h"

#include "Ipv4Address.h"

namespace linepick {

namespace {

bool OnConnectedNetwork(std::uint32_t gateway, const NetworkAdapters& adapters) {
    for (const NetworkAdapter& adapter : adapters) {
        if (!adapter.connected || adapter.loopback) continue;
        for (const Ipv4OnLink& own : adapter.addresses) {
            if (OnPrefix(gateway, own.address, own.prefixLength)) return true;
        }
    }
    return false;
}

}  // namespace

std::vector<EchoTarget> EchoTargetsOf(std::span<const ConfiguredLine> lines,
                                      const std::optional<NetworkAdapters>& adapters) {
    std::vector<EchoTarget> targets;
    targets.reserve(lines.size());
    for (const ConfiguredLine& line : lines) {
        EchoTarget target;
        target.gateway = ParseIpv4(line.gateway);
        target.onConnectedNetwork = target.gateway && (!adapters || OnConnectedNetwork(*target.gateway, *adapters));
        targets.push_back(target);
    }
    return targets;
}

}  // namespace linepick
