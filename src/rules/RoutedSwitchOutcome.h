// What a window shows, and what its run returns, after a switch another process ran for it.
#pragma once
#include <optional>
#include <string>

#include "LockWaitStatus.h"
#include "ServiceProtocol.h"

namespace linepick {

struct RoutedSwitchOutcome {
    // The last status text; nothing when there is none to add.
    std::optional<StatusMessage> status;
    // What this run returns when "/LINE:n" started it.
    int exitCode = 0;
};

// The end of a switch the service ran for line number lineNumber (its statuses were shown as they came), or
// nothing when the service went away, fell silent or said something that is no answer before the end: then what it
// changed is unknown. A number the service's file has no line for says so, like the window's own "/LINE:n".
RoutedSwitchOutcome OutcomeOfServiceSwitch(std::optional<SwitchEnd> end, const std::string& lineNumber);

}  // namespace linepick
