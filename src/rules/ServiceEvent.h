// Which Event Log entry the service writes for its start, its stop and each switch it runs.
#pragma once
#include <cstdint>

#include "SwitchSequence.h"

namespace linepick {

// The numbers of res/EventMessages.mc, whose texts Event Viewer shows. A switch's entry is 100 plus the exit code a
// /LINE run would give for the same outcome, so the README's exit code table explains it too.
enum class ServiceEventId : std::uint32_t {
    ServiceStarted = 1,
    ServiceStopped = 2,
    SwitchFinished = 100,
    SwitchGatewayFailed = 101,
    SwitchDnsFailed = 102,
    SwitchNoConnection = 103,
    SwitchShellDidNotFinish = 106,
    SwitchValueRefused = 107,
    SwitchTrafficElsewhere = 108,
    SwitchStopped = 109,
};

// The entry's level in Event Viewer: a switch that did not finish is a warning.
enum class ServiceEventLevel { Information, Warning };

struct ServiceEvent {
    ServiceEventId id;
    ServiceEventLevel level;
    bool operator==(const ServiceEvent&) const = default;
};

ServiceEvent SwitchEvent(SwitchOutcome outcome);

}  // namespace linepick
