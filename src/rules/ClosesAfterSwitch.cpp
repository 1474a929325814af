// Whether the window closes once a switch has ended.
#include "ClosesAfterSwitch.h"

namespace linepick {

bool ClosesAfterSwitch(SwitchOutcome outcome, bool lineRequested, bool keepsWindowOpen) {
    if (keepsWindowOpen) return false;
    return lineRequested || outcome == SwitchOutcome::Finished;
}

}  // namespace linepick
