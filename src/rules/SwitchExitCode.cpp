// What a run started with "/LINE:n" tells the script that started it, and when the window closes.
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
    case SwitchOutcome::ConnectionNotFound:
        return ExitCode::ConnectionNotFound;
    }
    // Not reached: every outcome is listed above.
    return ExitCode::GatewayFailed;
}

bool ClosesAfterSwitch(SwitchOutcome outcome, bool lineRequested, bool keepsWindowOpen) {
    if (keepsWindowOpen) return false;
    return lineRequested || outcome == SwitchOutcome::Finished;
}

}  // namespace linepick
