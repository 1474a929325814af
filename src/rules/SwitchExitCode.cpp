// What a run started with "/LINE:n" tells the script that started it.
#include "SwitchExitCode.h"

namespace linepick {

ExitCode ExitCodeOf(SwitchOutcome outcome) {
    switch (outcome) {
    case SwitchOutcome::Finished:
        return ExitCode::Finished;
    case SwitchOutcome::GatewayFailed:
        return ExitCode::GatewayFailed;
    case SwitchOutcome::DnsFailed:
        return ExitCode::DnsFailed;
    case SwitchOutcome::NoConnectionToChange:
        return ExitCode::NoConnectionToChange;
    case SwitchOutcome::ShellDidNotFinish:
        return ExitCode::ShellDidNotFinish;
    case SwitchOutcome::ValueRefused:
        return ExitCode::ValueRefused;
    case SwitchOutcome::StoppedByClose:
        return ExitCode::StoppedByClose;
    case SwitchOutcome::TrafficElsewhere:
        return ExitCode::TrafficElsewhere;
    }
    // Not reached: every outcome is listed above.
    return ExitCode::GatewayFailed;
}

}  // namespace linepick
