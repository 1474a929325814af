// The switch of one line: gateway until the system reports it, then the two DNS servers.
#include "SwitchSequence.h"

#include <algorithm>
#include <vector>

#include "ConnectionChoice.h"
#include "InternetRoute.h"
#include "Ipv4Address.h"
#include "LineValues.h"
#include "StepCommand.h"

namespace linepick {

namespace {

// Shows a step's text and lets the caller paint it: the only points where waiting messages are handled.
void AnnounceStep(SwitchHost& host, MessageIndex status) {
    host.ShowStatus(status, {});
    host.ProcessMessages();
}

SwitchOutcome StopSwitch(SwitchHost& host, MessageIndex status, std::string argument, SwitchOutcome outcome) {
    host.ShowStatus(status, std::move(argument));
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

// A connection that cannot take the switch: each state has its status text, and all end as NoConnectionToChange.
SwitchOutcome StopForConnection(SwitchHost& host, const ConnectionLookup& connection) {
    MessageIndex status = MsgNoConnection;
    switch (connection.state) {
    case ConnectionState::NotConnected:
        status = MsgNotConnected;
        break;
    case ConnectionState::NoneReachesGateway:
        status = MsgNoneReachesGateway;
        break;
    case ConnectionState::NoneConnected:
        status = MsgNoneConnected;
        break;
    case ConnectionState::NoDefaultRoute:
        status = MsgNoDefaultRoute;
        break;
    case ConnectionState::NoSuchConnection:
    case ConnectionState::Found:
    case ConnectionState::TableUnreadable:
        break;
    }
    return StopSwitch(host, status, connection.name, SwitchOutcome::NoConnectionToChange);
}

// The command lines of one switch: the connection's name in each template, then the environment expanded.
class StepCommands {
public:
    StepCommands(std::string connection, EnvLookup lookup)
        : connection_(std::move(connection)), lookup_(std::move(lookup)) {}
    std::string For(std::string_view commandTemplate, std::string_view placeholder, std::string_view value) const {
        return BuildStepCommand(commandTemplate, placeholder, value, connection_, AsciiUpper, lookup_);
    }
    // The same command naming another connection.
    std::string ForConnection(std::string_view connection, std::string_view commandTemplate,
                              std::string_view placeholder, std::string_view value) const {
        return BuildStepCommand(commandTemplate, placeholder, value, connection, AsciiUpper, lookup_);
    }
    const EnvLookup& Lookup() const { return lookup_; }

private:
    std::string connection_;
    EnvLookup lookup_;
};

// The system as one switch reads it: the network afresh each time, connection names compared the system's way.
class SwitchReader {
public:
    explicit SwitchReader(SwitchHost& host)
        : host_(host), sameName_([&host](std::string_view configured, std::string_view adapter) {
              return host.SameConnectionName(configured, adapter);
          }) {}
    NetworkSnapshot Read() const { return host_.ReadNetwork(); }
    const ConnectionNameMatch& SameName() const { return sameName_; }

private:
    SwitchHost& host_;
    ConnectionNameMatch sameName_;
};

// Whether the gateway is one of the connection's own addresses.
bool IsOwnAddress(const std::string& gateway, const std::string& connection, const NetworkSnapshot& network,
                  const ConnectionNameMatch& sameName) {
    const std::optional<std::uint32_t> address = ParseIpv4(gateway);
    if (!address || !network.adapters) return false;
    const NetworkAdapter* adapter = FindAdapter(*network.adapters, connection, sameName);
    return adapter != nullptr && std::any_of(adapter->addresses.begin(), adapter->addresses.end(),
                                             [&](const Ipv4OnLink& own) { return own.address == *address; });
}

// Reads the network again until holds(reading) or GatewaySettleMs have passed since the command ended; the
// caller stays responsive in between. network ends as the last reading.
template <typename Condition>
bool SettlesWithin(SwitchHost& host, const SwitchReader& reader, NetworkSnapshot& network, Condition holds) {
    const std::uint64_t start = host.MillisecondsNow();
    for (;;) {
        network = reader.Read();
        if (holds(network)) return true;
        if (host.MillisecondsNow() - start >= GatewaySettleMs) return false;
        host.Pause(GatewayReadIntervalMs);
    }
}

// What the gateway step waits for: the line's gateway, expanded, on the chosen connection; and the gateway
// read last (a reading that fails keeps it).
struct GatewayWatch {
    std::string wanted;
    std::string connection;
    std::string current;
    bool Reported(const NetworkSnapshot& network, const ConnectionNameMatch& sameName) {
        // A connection that disappeared meanwhile leaves current as it was: not reported yet.
        if (auto read = ReportedGateway(connection, network, sameName)) current = std::move(*read);
        return current == wanted;
    }
};

// Runs the gateway command until the connection reports the line's gateway, at most MaxGatewayAttempts
// times; network starts as the reading the connection was chosen from and ends as the one that showed the
// gateway. Nothing when it is reported; otherwise the last command's result (not started, given up, or only
// never confirmed).
std::optional<CommandResult> ApplyGateway(const ConfiguredLine& line, GatewayWatch& watch, const StepCommands& commands,
                                          SwitchHost& host, const SwitchReader& reader, NetworkSnapshot& network) {
    if (watch.Reported(network, reader.SameName())) return std::nullopt;
    CommandResult result;
    for (int attempts = 0; attempts < MaxGatewayAttempts; ++attempts) {
        result = RunUnlessStopped(host, commands.For(GatewayTemplate, GatewayPlaceholder, line.gateway));
        // Its exit code says nothing here: only the gateway read back counts.
        if (!result.started || result.timedOut) return result;
        if (SettlesWithin(host, reader, network,
                          [&](const NetworkSnapshot& now) { return watch.Reported(now, reader.SameName()); }))
            return std::nullopt;
    }
    return result;
}

// The route to the internet when it does not go through the wanted gateway on the connection; nothing when
// it does, or when the tables cannot tell (either is unreadable, or no route leads there at all).
std::optional<Ipv4Route> RouteElsewhere(const GatewayWatch& watch, const NetworkSnapshot& network,
                                        const ConnectionNameMatch& sameName) {
    if (!network.adapters || !network.routes) return std::nullopt;
    const std::optional<Ipv4Route> route = InternetRouteOf(*network.routes, *network.adapters);
    const NetworkAdapter* adapter = FindAdapter(*network.adapters, watch.connection, sameName);
    if (!route ||
        (adapter && route->interfaceIndex == adapter->interfaceIndex && FormatIpv4(route->nextHop) == watch.wanted))
        return std::nullopt;
    return route;
}

// Whether the metric alone can put the connection's default route through the gateway first: the winner is
// a default route of another connection (a longer prefix wins whatever the metric).
bool MetricCanDecide(const Ipv4Route& winner, const GatewayWatch& watch, const NetworkSnapshot& network,
                     const ConnectionNameMatch& sameName) {
    const NetworkAdapter* adapter = FindAdapter(*network.adapters, watch.connection, sameName);
    if (adapter == nullptr || !IsDefaultRoute(winner) || winner.interfaceIndex == adapter->interfaceIndex) return false;
    return std::any_of(network.routes->begin(), network.routes->end(), [&](const Ipv4Route& route) {
        return IsDefaultRoute(route) && route.interfaceIndex == adapter->interfaceIndex &&
               FormatIpv4(route.nextHop) == watch.wanted;
    });
}

// "Connection (gateway)" of the route that carries the traffic, for the status.
std::string CarrierOf(const Ipv4Route& route, const NetworkSnapshot& network) {
    const NetworkAdapter* adapter = network.adapters ? AdapterOfIndex(*network.adapters, route.interfaceIndex)
                                                     : nullptr;
    const std::string name = adapter ? adapter->name : std::to_string(route.interfaceIndex);
    return name + " (" + FormatIpv4(route.nextHop) + ")";
}

// What the route check found: the metric command's result when it did not end, or who carries the traffic.
struct RouteCheck {
    std::optional<CommandResult> failedCommand;
    std::optional<std::string> carrier;
};

// The lines of Linepick.ini and the connection setting, as the switch of any of them would choose its connection.
struct LineSet {
    std::span<const ConfiguredLine> lines;
    const ConnectionSetting& setting;
};

// The connection whose default route winner is, when one of the lines names it through that line's gateway: its
// name as the adapter table gives it. Nothing for a connection that carries none of the lines, or whose name
// could not stand in a command.
std::optional<std::string> LinesConnectionOf(const Ipv4Route& winner, const LineSet& lineSet,
                                             const StepCommands& commands, const NetworkSnapshot& network,
                                             const ConnectionNameMatch& sameName) {
    const NetworkAdapter* carrier = AdapterOfIndex(*network.adapters, winner.interfaceIndex);
    if (carrier == nullptr || !IsDefaultRoute(winner)) return std::nullopt;
    const std::string connectionName = ExpandedValue(lineSet.setting.name, commands.Lookup());
    for (const ConfiguredLine& line : lineSet.lines) {
        const std::string gateway = ExpandedGateway(line, commands.Lookup());
        if (line.gateway.empty() || gateway != FormatIpv4(winner.nextHop)) continue;
        const ConnectionLookup chosen = ChooseConnection({connectionName, lineSet.setting.named, gateway}, network,
                                                         sameName);
        if (chosen.state != ConnectionState::Found || !sameName(chosen.name, carrier->name)) continue;
        if (RefusedConnectionName(carrier->name)) return std::nullopt;
        return carrier->name;
    }
    return std::nullopt;
}

// The route to the internet through the line's gateway on its connection. Where metrics can decide, the connection
// of another line that wins gets its automatic metric back (each at most once), and the line's own connection's
// metric is lowered once; the route is read again after each command. network ends as the last reading.
RouteCheck ConfirmRoute(const GatewayWatch& watch, const LineSet& lineSet, const StepCommands& commands,
                        SwitchHost& host, const SwitchReader& reader, NetworkSnapshot& network) {
    std::optional<Ipv4Route> elsewhere = RouteElsewhere(watch, network, reader.SameName());
    const auto metricCanDecide = [&](const NetworkSnapshot& now) {
        return elsewhere && MetricCanDecide(*elsewhere, watch, now, reader.SameName());
    };
    // The route table may show the gateway's route a moment after the adapter reports the gateway.
    if (elsewhere && !metricCanDecide(network)) {
        SettlesWithin(host, reader, network, [&](const NetworkSnapshot& now) {
            elsewhere = RouteElsewhere(watch, now, reader.SameName());
            return !elsewhere || metricCanDecide(now);
        });
    }
    std::vector<std::string> restored;
    bool lowered = false;
    while (elsewhere && metricCanDecide(network)) {
        std::string command;
        const std::optional<std::string> other = LinesConnectionOf(*elsewhere, lineSet, commands, network,
                                                                   reader.SameName());
        const auto sameAsOther = [&](const std::string& name) { return other && reader.SameName()(*other, name); };
        if (other && std::none_of(restored.begin(), restored.end(), sameAsOther)) {
            restored.push_back(*other);
            command = commands.ForConnection(*other, InterfaceMetricTemplate, MetricPlaceholder,
                                             AutomaticInterfaceMetric);
        } else if (!lowered) {
            lowered = true;
            command = commands.For(InterfaceMetricTemplate, MetricPlaceholder, PreferredInterfaceMetric);
        } else {
            break;
        }
        CommandResult result = RunUnlessStopped(host, command);
        if (!result.started || result.timedOut || result.stopped) return {std::move(result), std::nullopt};
        if (SettlesWithin(host, reader, network, [&](const NetworkSnapshot& now) {
                elsewhere = RouteElsewhere(watch, now, reader.SameName());
                return !elsewhere.has_value();
            }))
            return {};
    }
    if (!elsewhere) return {};
    return {std::nullopt, CarrierOf(*elsewhere, network)};
}

// What a DNS command that ended well leaves in effect on the connection, in the reading the switch keeps.
void RecordDnsServers(NetworkSnapshot& network, const std::string& connection, const ConnectionNameMatch& sameName,
                      const std::string& server, bool added) {
    if (!network.adapters) return;
    for (NetworkAdapter& adapter : *network.adapters) {
        if (!sameName(connection, adapter.name)) continue;
        if (!added) adapter.dnsServers.clear();
        if (const auto address = ParseIpv4(server)) adapter.dnsServers.push_back(*address);
        return;
    }
}

// A DNS command counts as done only when it started and ended with exit code 0. Nothing when it did.
std::optional<CommandResult> RunDnsStep(SwitchHost& host, const std::string& command) {
    CommandResult result = RunUnlessStopped(host, command);
    if (result.started && !result.timedOut && result.exitCode == 0) return std::nullopt;
    return result;
}

}  // namespace

EnvLookup EnvironmentOf(SwitchHost& host) {
    return VariableLookup([&host](std::string_view name) { return host.LookUpEnvironmentVariable(name); });
}

SwitchResult RunLineSwitch(std::span<const ConfiguredLine> lines, std::size_t index, const ConnectionSetting& setting,
                           SwitchHost& host) {
    const ConfiguredLine& line = lines[index];
    host.SetLineButtonsEnabled(false);
    const EnvLookup lookup = EnvironmentOf(host);
    if (const auto refused = FirstRefusedValue(line, lookup)) {
        return {StopSwitch(host, MsgValueRefused, refused->Shown(), SwitchOutcome::ValueRefused), std::nullopt};
    }

    AnnounceStep(host, MsgSettingGateway);
    const SwitchReader reader(host);
    // A gateway written as an environment reference reaches the command expanded, and that expanded
    // address is what the system then reports.
    GatewayWatch watch{ExpandedGateway(line, lookup), {}, {}};
    SwitchResult result{SwitchOutcome::Finished, reader.Read()};
    NetworkSnapshot& network = *result.network;
    const ConnectionLookup connection = ChooseConnection(
        {ExpandedValue(setting.name, lookup), setting.named, watch.wanted}, network, reader.SameName());
    const auto end = [&result](SwitchOutcome outcome) {
        result.outcome = outcome;
        return std::move(result);
    };
    if (!Switchable(connection.state)) return end(StopForConnection(host, connection));
    if (const auto refused = RefusedConnectionName(connection.name)) {
        return end(StopSwitch(host, MsgValueRefused, refused->Shown(), SwitchOutcome::ValueRefused));
    }
    if (IsOwnAddress(watch.wanted, connection.name, network, reader.SameName())) {
        return end(StopSwitch(host, MsgGatewayIsOwnAddress, watch.wanted, SwitchOutcome::ValueRefused));
    }
    watch.connection = connection.name;
    const StepCommands commands(connection.name, lookup);

    if (!line.gateway.empty()) {
        if (auto failed = ApplyGateway(line, watch, commands, host, reader, network)) {
            return end(StopAtFailedCommand(host, MsgGatewayFailed, std::move(*failed), SwitchOutcome::GatewayFailed));
        }
        RouteCheck route = ConfirmRoute(watch, LineSet{lines, setting}, commands, host, reader, network);
        if (route.failedCommand) {
            return end(StopAtFailedCommand(host, MsgGatewayFailed, std::move(*route.failedCommand),
                                           SwitchOutcome::GatewayFailed));
        }
        if (route.carrier) {
            return end(
                StopSwitch(host, MsgTrafficElsewhere, std::move(*route.carrier), SwitchOutcome::TrafficElsewhere));
        }
    }

    AnnounceStep(host, MsgSettingDns1);
    if (!line.dns1.empty()) {
        if (auto failed = RunDnsStep(host, commands.For(Dns1Template, Dns1Placeholder, line.dns1))) {
            return end(StopAtFailedCommand(host, MsgDnsFailed, std::move(*failed), SwitchOutcome::DnsFailed));
        }
        RecordDnsServers(network, connection.name, reader.SameName(), ExpandedValue(line.dns1, lookup), false);
        // The alternate server is added after the preferred one, so it never goes without it.
        AnnounceStep(host, MsgSettingDns2);
        if (!line.dns2.empty()) {
            if (auto failed = RunDnsStep(host, commands.For(Dns2Template, Dns2Placeholder, line.dns2))) {
                return end(StopAtFailedCommand(host, MsgDnsFailed, std::move(*failed), SwitchOutcome::DnsFailed, true));
            }
            RecordDnsServers(network, connection.name, reader.SameName(), ExpandedValue(line.dns2, lookup), true);
        }
    }

    host.ShowStatus(MsgFinished, {});
    host.SetLineButtonsEnabled(true);
    return end(SwitchOutcome::Finished);
}

SwitchOutcome RunSwitch(const ConfiguredLine& line, const ConnectionSetting& setting, SwitchHost& host) {
    return RunLineSwitch(std::span<const ConfiguredLine>(&line, 1), 0, setting, host).outcome;
}

}  // namespace linepick
