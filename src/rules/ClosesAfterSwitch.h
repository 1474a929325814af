// Whether the window closes once a switch has ended.
#pragma once
#include "SwitchSequence.h"

namespace linepick {

// How long a window opened with "/LINE:n" stays after a switch that did not finish before it closes by itself: a
// person who started it from a shortcut can read why, and a script still gets its exit code. A click on a line
// button, Enter, Space, Esc or a close ends it at once.
inline constexpr unsigned FailureShownForMs = 15000;

enum class AfterSwitch {
    StaysOpen,
    Closes,
    // Closes after FailureShownForMs, or at once on a click, a key or a close.
    ClosesAfterShowingFailure,
};

// After a switch the window closes unless the first argument is /NOAUTOEXIT; a switch that did not finish leaves it
// open with its message, unless a script asked for the line and waits for the end: the message then stays for a
// while. A switch stopped by a close closes at once.
AfterSwitch WindowAfterSwitch(SwitchOutcome outcome, bool lineRequested, bool keepsWindowOpen);

}  // namespace linepick
