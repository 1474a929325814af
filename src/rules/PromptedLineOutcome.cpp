// The outcome of a switch run by a copy started through the rights prompt, from that copy's exit code.
#include "PromptedLineOutcome.h"

#include "SwitchExitCode.h"

namespace linepick {

namespace {

std::optional<StatusMessage> StatusOfExitCode(unsigned long code, const std::string& requestedLine,
                                              const std::string& connectionName) {
    switch (code) {
    case static_cast<unsigned long>(ExitCode::Finished):
        return StatusMessage{MsgFinished, {}};
    case static_cast<unsigned long>(ExitCode::GatewayFailed):
        return StatusMessage{MsgGatewayFailed, {}};
    case static_cast<unsigned long>(ExitCode::DnsFailed):
        return StatusMessage{MsgDnsFailed, {}};
    case static_cast<unsigned long>(ExitCode::NoConnectionToChange):
        return StatusMessage{MsgNoConnection, connectionName};
    case static_cast<unsigned long>(ExitCode::NoLine):
        return StatusMessage{MsgNoLine, requestedLine};
    case static_cast<unsigned long>(ExitCode::ShellDidNotFinish):
        return StatusMessage{MsgShellDidNotFinish, {}};
    case static_cast<unsigned long>(ExitCode::ValueRefused):
        return StatusMessage{MsgValueRefused, {}};
    case static_cast<unsigned long>(ExitCode::TrafficElsewhere):
        return StatusMessage{MsgTrafficElsewhere, {}};
    case static_cast<unsigned long>(ExitCode::NeedsRights):
        return StatusMessage{MsgNeedsRights, {}};
    case static_cast<unsigned long>(ExitCode::ServiceStoppedAnswering):
        return StatusMessage{MsgServiceStoppedAnswering, {}};
    case static_cast<unsigned long>(ExitCode::ServiceStoppedMidSwitch):
        return StatusMessage{MsgServiceStoppedMidSwitch, {}};
    case static_cast<unsigned long>(ExitCode::ServiceBusy):
        return StatusMessage{MsgServiceBusy, {}};
    case static_cast<unsigned long>(ExitCode::SwitchNamesTaken):
        return StatusMessage{MsgSwitchNamesTaken, {}};
    default:
        // NotRun and StoppedByClose: the copy's window was closed, no switch to tell of. Anything else is no code
        // of this program (a copy that crashed): nothing is known of what it did.
        return std::nullopt;
    }
}

}  // namespace

RoutedSwitchOutcome OutcomeOfPromptedLine(unsigned long copyExitCode, const std::string& requestedLine,
                                          const std::string& connectionName) {
    return RoutedSwitchOutcome{StatusOfExitCode(copyExitCode, requestedLine, connectionName),
                               static_cast<int>(copyExitCode)};
}

RoutedSwitchOutcome PromptRefused() {
    return RoutedSwitchOutcome{StatusMessage{MsgNeedsRights, {}}, static_cast<int>(ExitCode::NeedsRights)};
}

}  // namespace linepick
