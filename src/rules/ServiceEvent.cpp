// The Event Log entry of each switch outcome.
#include "ServiceEvent.h"

namespace linepick {

ServiceEvent SwitchEvent(SwitchOutcome outcome) {
    constexpr auto warning = ServiceEventLevel::Warning;
    switch (outcome) {
    case SwitchOutcome::Finished:
        return {ServiceEventId::SwitchFinished, ServiceEventLevel::Information};
    case SwitchOutcome::GatewayFailed:
        return {ServiceEventId::SwitchGatewayFailed, warning};
    case SwitchOutcome::DnsFailed:
        return {ServiceEventId::SwitchDnsFailed, warning};
    case SwitchOutcome::NoConnectionToChange:
        return {ServiceEventId::SwitchNoConnection, warning};
    case SwitchOutcome::ShellDidNotFinish:
        return {ServiceEventId::SwitchShellDidNotFinish, warning};
    case SwitchOutcome::ValueRefused:
        return {ServiceEventId::SwitchValueRefused, warning};
    case SwitchOutcome::TrafficElsewhere:
        return {ServiceEventId::SwitchTrafficElsewhere, warning};
    case SwitchOutcome::StoppedByClose:
        return {ServiceEventId::SwitchStopped, warning};
    }
    return {ServiceEventId::SwitchGatewayFailed, warning};
}

}  // namespace linepick
