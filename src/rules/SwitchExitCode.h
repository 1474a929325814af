// What a run started with "/LINE:n" tells the script that started it, and when the window closes.
#pragma once
#include "SwitchSequence.h"

namespace linepick {

// The process exit code of a run given "/LINE:n". A run without it always ends with 0.
enum class ExitCode : int {
    Finished = 0,
    GatewayFailed = 1,
    DnsFailed = 2,
    ConnectionNotFound = 3,
    // n names no line of Linepick.ini (or the file gives none): no command ran.
    NoLine = 4,
    // The window was closed while it waited for another copy's switch: this one never ran.
    NotRun = 5,
};

ExitCode ExitCodeOf(SwitchOutcome outcome);

// After a switch the window closes unless the first argument is /NOAUTOEXIT; a switch that did not
// finish leaves it open with its message, unless a script asked for the line and waits for the end.
bool ClosesAfterSwitch(SwitchOutcome outcome, bool lineRequested, bool keepsWindowOpen);

}  // namespace linepick
