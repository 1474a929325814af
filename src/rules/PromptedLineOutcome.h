// What a window shows, and what its run returns, once the copy it started through the rights prompt has ended.
#pragma once
#include <optional>
#include <string>

#include "RoutedSwitchOutcome.h"

namespace linepick {

// The status text the copy's exit code tells (nothing when it tells none: no switch ran, or a code no run of the
// program returns), and the copy's own code to return.
// The copy ran "/LINE:requestedLine" over the same Linepick.ini as this window; its window showed the whole story,
// this one shows as much of it as the exit code carries. Texts whose argument the code does not carry (a refused
// value, the connection that carries the traffic) show an empty argument. connectionName names the connection of
// "No connection" (the one of this window's Linepick.ini, which is the copy's too).
RoutedSwitchOutcome OutcomeOfPromptedLine(unsigned long copyExitCode, const std::string& requestedLine,
                                          const std::string& connectionName);

// The prompt was declined, or the copy could not be started.
RoutedSwitchOutcome PromptRefused();

}  // namespace linepick
