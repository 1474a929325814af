// Which address each line's router echo goes to, and whether this PC can reach it at all.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "LineConfig.h"
#include "NetworkAdapter.h"

namespace linepick {

struct EchoTarget {
    // The line's gateway (host order); nothing for a line without one, or with a value that is no address.
    std::optional<std::uint32_t> gateway;
    // The gateway lies on the on-link network of a connected connection (also when the adapters cannot be read:
    // the echo then tells).
    bool onConnectedNetwork = false;
    bool operator==(const EchoTarget&) const = default;
};

std::vector<EchoTarget> EchoTargetsOf(std::span<const ConfiguredLine> lines,
                                      const std::optional<NetworkAdapters>& adapters);

}  // namespace linepick
