// Whether the window closes once a switch has ended.
#pragma once
#include "SwitchSequence.h"

namespace linepick {

// After a switch the window closes unless the first argument is /NOAUTOEXIT; a switch that did not
// finish leaves it open with its message, unless a script asked for the line and waits for the end.
bool ClosesAfterSwitch(SwitchOutcome outcome, bool lineRequested, bool keepsWindowOpen);

}  // namespace linepick
