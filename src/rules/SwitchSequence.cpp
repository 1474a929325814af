// The switch of one line: gateway until the system reports it, then the two DNS servers.
#include "SwitchSequence.h"

#include "StepCommand.h"

namespace linepick {

namespace {

// Shows a step's text and lets the window paint it: the only points where messages are handled.
void AnnounceStep(SwitchHost& host, MessageIndex message) {
    host.ShowStatus(message);
    host.ProcessMessages();
}

SwitchOutcome StopSwitch(SwitchHost& host, MessageIndex message, SwitchOutcome outcome) {
    host.ShowStatus(message);
    host.SetLineButtonsEnabled(true);
    return outcome;
}

// Runs the gateway command until the first adapter reports the line's gateway, at most
// MaxGatewayAttempts times. False when it never does, or when the network shell cannot start.
bool ApplyGateway(const LineFields& line, SwitchHost& host) {
    // A gateway written as an environment reference reaches the command expanded, and that
    // expanded address is what the system then reports.
    const std::string wanted = line.Gateway.empty() ? std::string() : host.ExpandValue(line.Gateway);
    std::string current;
    host.GetCurrentGateway(current);
    for (int attempts = 0; !line.Gateway.empty() && current != wanted; ++attempts) {
        if (attempts == MaxGatewayAttempts) return false;
        const std::string command = host.BuildStepCommand(GatewayTemplate, GatewayPlaceholder, line.Gateway);
        // Its exit code says nothing here: only the gateway read back counts.
        if (!host.RunHidden(command)) return false;
        host.GetCurrentGateway(current);
    }
    return true;
}

// A DNS command counts as done only when it started and ended with exit code 0.
bool RunDnsStep(SwitchHost& host, std::string_view commandTemplate, std::string_view placeholder,
                const std::string& value) {
    const auto exitCode = host.RunHidden(host.BuildStepCommand(commandTemplate, placeholder, value));
    return exitCode && *exitCode == 0;
}

}  // namespace

SwitchOutcome RunSwitch(const LineFields& line, SwitchHost& host) {
    host.SetLineButtonsEnabled(false);

    AnnounceStep(host, MsgSettingGateway);
    if (!ApplyGateway(line, host)) return StopSwitch(host, MsgGatewayFailed, SwitchOutcome::GatewayFailed);

    AnnounceStep(host, MsgSettingDns1);
    if (!line.Dns1.empty()) {
        if (!RunDnsStep(host, Dns1Template, Dns1Placeholder, line.Dns1)) {
            return StopSwitch(host, MsgDnsFailed, SwitchOutcome::DnsFailed);
        }
        // The alternate server is added after the preferred one, so it never goes without it.
        AnnounceStep(host, MsgSettingDns2);
        if (!line.Dns2.empty() && !RunDnsStep(host, Dns2Template, Dns2Placeholder, line.Dns2)) {
            return StopSwitch(host, MsgDnsFailed, SwitchOutcome::DnsFailed);
        }
    }

    host.ShowStatus(MsgFinished);
    host.SetLineButtonsEnabled(true);
    return SwitchOutcome::Finished;
}

}  // namespace linepick
