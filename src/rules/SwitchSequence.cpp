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

// Reads the gateway again until it is the wanted one or GatewaySettleMs have passed since the command
// ended; the window stays responsive in between.
bool GatewayReported(SwitchHost& host, const std::string& wanted, std::string& current) {
    const std::uint64_t start = host.MillisecondsNow();
    for (;;) {
        // A connection that disappeared meanwhile leaves current as it was: not reported yet.
        host.GetCurrentGateway(current);
        if (current == wanted) return true;
        if (host.MillisecondsNow() - start >= GatewaySettleMs) return false;
        host.Pause(GatewayReadIntervalMs);
    }
}

enum class GatewayResult { Applied, Failed, NoConnection };

// Runs the gateway command until the connection reports the line's gateway, at most
// MaxGatewayAttempts times. Failed when it never does, or when the network shell cannot start.
GatewayResult ApplyGateway(const ConfiguredLine& line, SwitchHost& host) {
    // A gateway written as an environment reference reaches the command expanded, and that
    // expanded address is what the system then reports.
    const std::string wanted = line.gateway.empty() ? std::string() : host.ExpandValue(line.gateway);
    std::string current;
    if (host.GetCurrentGateway(current) == GatewayRead::NoSuchConnection) return GatewayResult::NoConnection;
    if (line.gateway.empty() || current == wanted) return GatewayResult::Applied;
    for (int attempts = 0; attempts < MaxGatewayAttempts; ++attempts) {
        const std::string command = host.BuildStepCommand(GatewayTemplate, GatewayPlaceholder, line.gateway);
        // Its exit code says nothing here: only the gateway read back counts.
        if (!host.RunHidden(command)) return GatewayResult::Failed;
        if (GatewayReported(host, wanted, current)) return GatewayResult::Applied;
    }
    return GatewayResult::Failed;
}

// A DNS command counts as done only when it started and ended with exit code 0.
bool RunDnsStep(SwitchHost& host, std::string_view commandTemplate, std::string_view placeholder,
                const std::string& value) {
    const auto exitCode = host.RunHidden(host.BuildStepCommand(commandTemplate, placeholder, value));
    return exitCode && *exitCode == 0;
}

}  // namespace

SwitchOutcome RunSwitch(const ConfiguredLine& line, SwitchHost& host) {
    host.SetLineButtonsEnabled(false);

    AnnounceStep(host, MsgSettingGateway);
    switch (ApplyGateway(line, host)) {
    case GatewayResult::Applied:
        break;
    case GatewayResult::Failed:
        return StopSwitch(host, MsgGatewayFailed, SwitchOutcome::GatewayFailed);
    case GatewayResult::NoConnection:
        return StopSwitch(host, MsgNoConnection, SwitchOutcome::ConnectionNotFound);
    }

    AnnounceStep(host, MsgSettingDns1);
    if (!line.dns1.empty()) {
        if (!RunDnsStep(host, Dns1Template, Dns1Placeholder, line.dns1)) {
            return StopSwitch(host, MsgDnsFailed, SwitchOutcome::DnsFailed);
        }
        // The alternate server is added after the preferred one, so it never goes without it.
        AnnounceStep(host, MsgSettingDns2);
        if (!line.dns2.empty() && !RunDnsStep(host, Dns2Template, Dns2Placeholder, line.dns2)) {
            return StopSwitch(host, MsgDnsFailed, SwitchOutcome::DnsFailed);
        }
    }

    host.ShowStatus(MsgFinished);
    host.SetLineButtonsEnabled(true);
    return SwitchOutcome::Finished;
}

}  // namespace linepick
