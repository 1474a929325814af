// What a run started with "/LINE:n" tells the script that started it.
#pragma once
#include "SwitchSequence.h"

namespace linepick {

// The process exit code of a run given "/LINE:n". A run without it always ends with 0.
enum class ExitCode : int {
    Finished = 0,
    GatewayFailed = 1,
    DnsFailed = 2,
    NoConnectionToChange = 3,
    // n names no line of Linepick.ini (or the file gives none): no command ran.
    NoLine = 4,
    // The window was closed while it waited for another copy's switch: this one never ran.
    NotRun = 5,
    // A network shell command did not end within CommandTimeLimitMs and was given up.
    ShellDidNotFinish = 6,
    // A value of the line would change the command's words or cannot work: no command ran.
    ValueRefused = 7,
    // The line's gateway is set, but another connection's default route still carries the traffic.
    TrafficElsewhere = 8,
    // The window was closed during the switch: the command that ran then ended, no further one started.
    StoppedByClose = 9,
    // No service answered and this process may not switch itself: the rights prompt was declined or failed.
    NeedsRights = 10,
    // The service went away during the switch: what it changed is unknown.
    ServiceStoppedAnswering = 11,
    // The service was stopped during the switch: the command running then ended, no further one started.
    ServiceStoppedMidSwitch = 12,
    // The service runs, but every place it serves stayed taken: no command ran.
    ServiceBusy = 13,
    // A program not run by an administrator made the switch lock's (or the command mark's) name first: no command ran.
    SwitchNamesTaken = 14,
    // The line is set, but the internet did not answer through it within InternetCheckLimitMs (a DNS question to its
    // first DNS server, else the system's resolver).
    NoInternetThroughLine = 15,
};

ExitCode ExitCodeOf(SwitchOutcome outcome);

}  // namespace linepick
