// The switch of one line: gateway until the system reports it, then the two DNS servers.
#include "SwitchSequence.h"

#include "LineValues.h"
#include "StepCommand.h"

namespace linepick {

namespace {

// Shows a step's text and lets the window paint it: the only points where messages are handled.
void AnnounceStep(SwitchHost& host, MessageIndex message) {
    host.ShowStatus(message, {});
    host.ProcessMessages();
}

SwitchOutcome StopSwitch(SwitchHost& host, MessageIndex message, std::string argument, SwitchOutcome outcome) {
    host.ShowStatus(message, std::move(argument));
    host.SetLineButtonsEnabled(true);
    return outcome;
}

// The progress text of the step whose failure text is failed.
MessageIndex ProgressTextOf(MessageIndex failed, bool alternateDns) {
    if (failed == MsgGatewayFailed) return MsgSettingGateway;
    return alternateDns ? MsgSettingDns2 : MsgSettingDns1;
}

// A command that failed, was given up or was never started because a stop was asked for: the step's text, and why.
// A command given up may still change the connection, so its step is not called failed.
SwitchOutcome StopAtFailedCommand(SwitchHost& host, MessageIndex step, CommandResult result, SwitchOutcome outcome,
                                  bool alternateDns = false) {
    if (result.stopped) {
        outcome = SwitchOutcome::StoppedByClose;
    } else if (result.timedOut) {
        host.ShowFailure(ProgressTextOf(step, alternateDns), MsgShellDidNotFinish, std::move(result.output));
        outcome = SwitchOutcome::ShellDidNotFinish;
    } else {
        host.ShowFailure(step, std::nullopt, std::move(result.output));
    }
    host.SetLineButtonsEnabled(true);
    return outcome;
}

// Runs command unless a stop was asked for: then it is not started, and says so.
CommandResult RunUnlessStopped(SwitchHost& host, const std::string& command) {
    if (host.StopRequested()) {
        CommandResult stopped;
        stopped.stopped = true;
        return stopped;
    }
    return host.Run(command);
}

// A connection that cannot take the switch: each state has its message, and all end as ConnectionNotFound.
SwitchOutcome StopForConnection(SwitchHost& host, const ConnectionLookup& connection) {
    MessageIndex message = MsgNoConnection;
    switch (connection.state) {
    case ConnectionState::NotConnected:
        message = MsgNotConnected;
        break;
    case ConnectionState::NoneReachesGateway:
        message = MsgNoneReachesGateway;
        break;
    case ConnectionState::NoneConnected:
        message = MsgNoneConnected;
        break;
    case ConnectionState::NoSuchConnection:
    case ConnectionState::Found:
        break;
    }
    return StopSwitch(host, message, connection.name, SwitchOutcome::ConnectionNotFound);
}

// The host's environment as the expansion asks for it: one "%NAME%" reference at a time.
EnvLookup EnvironmentOf(SwitchHost& host) {
    return [&host](std::string_view reference) {
        const std::string_view name = reference.substr(1, reference.size() - 2);
        std::optional<std::string> value = host.LookUpEnvironmentVariable(name);
        return value ? std::move(*value) : std::string(reference);
    };
}

// The command lines of one switch: the connection's name in each template, then the environment expanded.
class StepCommands {
public:
    StepCommands(std::string connection, EnvLookup lookup)
        : connection_(std::move(connection)), lookup_(std::move(lookup)) {}
    std::string For(std::string_view commandTemplate, std::string_view placeholder, std::string_view value) const {
        return BuildStepCommand(commandTemplate, placeholder, value, connection_, AsciiUpper, lookup_);
    }
    const std::string& Connection() const { return connection_; }

private:
    std::string connection_;
    EnvLookup lookup_;
};

// Reads the gateway again until it is the wanted one or GatewaySettleMs have passed since the command
// ended; the window stays responsive in between.
bool GatewayReported(SwitchHost& host, const std::string& connection, const std::string& wanted, std::string& current) {
    const std::uint64_t start = host.MillisecondsNow();
    for (;;) {
        // A connection that disappeared meanwhile leaves current as it was: not reported yet.
        host.ReadGateway(connection, current);
        if (current == wanted) return true;
        if (host.MillisecondsNow() - start >= GatewaySettleMs) return false;
        host.Pause(GatewayReadIntervalMs);
    }
}

// Runs the gateway command until the connection reports the line's gateway, at most MaxGatewayAttempts
// times. Nothing when it does; otherwise the last command's result (not started, given up, or only never
// confirmed).
std::optional<CommandResult> ApplyGateway(const ConfiguredLine& line, const std::string& wanted,
                                          const StepCommands& commands, SwitchHost& host) {
    if (line.gateway.empty()) return std::nullopt;
    std::string current;
    host.ReadGateway(commands.Connection(), current);
    if (current == wanted) return std::nullopt;
    CommandResult result;
    for (int attempts = 0; attempts < MaxGatewayAttempts; ++attempts) {
        result = RunUnlessStopped(host, commands.For(GatewayTemplate, GatewayPlaceholder, line.gateway));
        // Its exit code says nothing here: only the gateway read back counts.
        if (!result.started || result.timedOut) return result;
        if (GatewayReported(host, commands.Connection(), wanted, current)) return std::nullopt;
    }
    return result;
}

// A DNS command counts as done only when it started and ended with exit code 0. Nothing when it did.
std::optional<CommandResult> RunDnsStep(SwitchHost& host, const std::string& command) {
    CommandResult result = RunUnlessStopped(host, command);
    if (result.started && !result.timedOut && result.exitCode == 0) return std::nullopt;
    return result;
}

}  // namespace

SwitchOutcome RunSwitch(const ConfiguredLine& line, SwitchHost& host) {
    host.SetLineButtonsEnabled(false);
    const EnvLookup lookup = EnvironmentOf(host);
    if (const auto refused = FirstRefusedValue(line, lookup)) {
        return StopSwitch(host, MsgValueRefused, refused->Shown(), SwitchOutcome::ValueRefused);
    }

    AnnounceStep(host, MsgSettingGateway);
    const ConnectionLookup connection = host.FindConnection(line);
    if (connection.state != ConnectionState::Found) return StopForConnection(host, connection);
    if (const auto refused = RefusedConnectionName(connection.name)) {
        return StopSwitch(host, MsgValueRefused, refused->Shown(), SwitchOutcome::ValueRefused);
    }
    const StepCommands commands(connection.name, lookup);

    // A gateway written as an environment reference reaches the command expanded, and that expanded
    // address is what the system then reports.
    if (auto failed = ApplyGateway(line, ExpandedGateway(line, lookup), commands, host)) {
        return StopAtFailedCommand(host, MsgGatewayFailed, std::move(*failed), SwitchOutcome::GatewayFailed);
    }

    AnnounceStep(host, MsgSettingDns1);
    if (!line.dns1.empty()) {
        if (auto failed = RunDnsStep(host, commands.For(Dns1Template, Dns1Placeholder, line.dns1))) {
            return StopAtFailedCommand(host, MsgDnsFailed, std::move(*failed), SwitchOutcome::DnsFailed);
        }
        // The alternate server is added after the preferred one, so it never goes without it.
        AnnounceStep(host, MsgSettingDns2);
        if (!line.dns2.empty()) {
            if (auto failed = RunDnsStep(host, commands.For(Dns2Template, Dns2Placeholder, line.dns2))) {
                return StopAtFailedCommand(host, MsgDnsFailed, std::move(*failed), SwitchOutcome::DnsFailed, true);
            }
        }
    }

    host.ShowStatus(MsgFinished, {});
    host.SetLineButtonsEnabled(true);
    return SwitchOutcome::Finished;
}

}  // namespace linepick
