// The end of a switch the service ran, as the window tells it.
#include "RoutedSwitchOutcome.h"

namespace linepick {

RoutedSwitchOutcome OutcomeOfServiceSwitch(std::optional<SwitchEnd> end, const std::string& lineNumber) {
    if (!end) {
        return RoutedSwitchOutcome{StatusMessage{MsgServiceStoppedAnswering, {}},
                                   static_cast<int>(ExitCode::ServiceStoppedAnswering)};
    }
    const int exitCode = static_cast<int>(ExitCodeOf(*end));
    switch (*end) {
    case SwitchEnd::NoSuchLine:
        return RoutedSwitchOutcome{StatusMessage{MsgNoLine, lineNumber}, exitCode};
    case SwitchEnd::NotRun:
        // The service stopped before it began: nothing changed, and it no longer answers.
        return RoutedSwitchOutcome{StatusMessage{MsgServiceStoppedAnswering, {}}, exitCode};
    case SwitchEnd::NamesTaken:
        return RoutedSwitchOutcome{StatusMessage{MsgSwitchNamesTaken, {}}, exitCode};
    case SwitchEnd::ServiceStopped:
        // The statuses shown so far tell how far it got; what follows them never ran.
        return RoutedSwitchOutcome{StatusMessage{MsgServiceStoppedMidSwitch, {}}, exitCode};
    default:
        // The service's own statuses told the rest.
        return RoutedSwitchOutcome{std::nullopt, exitCode};
    }
}

}  // namespace linepick
