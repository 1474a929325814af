// A switch that another process runs for the window: the Linepick service, or a copy started through the rights
// prompt. The window shows what it tells; the lock and the commands are the other process's.
#pragma once
#include <cstddef>

#include "ProgramSettings.h"
#include "SwitchRoute.h"
#include "SwitchSequence.h"

namespace linepick {

class MainWindow;

// The route of a switch asked of this window now: the service found at start, the token's group, and whether this
// copy was itself started through the prompt.
SwitchRoute RouteOfSwitch(const ProgramSettings& settings);

// Runs the switch of the line at lineIndex by route (not Itself) and shows its statuses through host, whose
// buttons are already disabled; the exit code "/LINE:n" gives for it.
int RunRoutedSwitch(MainWindow& window, std::size_t lineIndex, SwitchRoute route, SwitchHost& host);

}  // namespace linepick
