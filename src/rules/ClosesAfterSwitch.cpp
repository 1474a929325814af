// Whether the window closes once a switch has ended.
#include "ClosesAfterSwitch.h"

namespace linepick {

AfterSwitch WindowAfterSwitch(SwitchOutcome outcome, bool lineRequested, bool keepsWindowOpen) {
    if (keepsWindowOpen) return AfterSwitch::StaysOpen;
    if (outcome == SwitchOutcome::Finished || outcome == SwitchOutcome::StoppedByClose) return AfterSwitch::Closes;
    return lineRequested ? AfterSwitch::ClosesAfterShowingFailure : AfterSwitch::StaysOpen;
}

}  // namespace linepick
