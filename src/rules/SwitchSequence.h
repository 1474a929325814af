// The switch of one line, end to end, over what the window and the system provide.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "CommandResult.h"
#include "ExpandEnvRefs.h"
#include "LanguageChoice.h"
#include "LineConfig.h"
#include "NetworkAdapter.h"

namespace linepick {

// Times the gateway command may run in one switch before the switch gives up.
inline constexpr int MaxGatewayAttempts = 5;
// After each gateway command the system may take a moment to report the new gateway: it is read
// again every GatewayReadIntervalMs until GatewaySettleMs have passed, before the command runs again.
inline constexpr unsigned GatewaySettleMs = 2000;
inline constexpr unsigned GatewayReadIntervalMs = 100;

// What the switch needs of whatever runs it (a window, or a process without one) and of the system; the rules
// choose the connection and build every command themselves.
class SwitchHost {
public:
    virtual ~SwitchHost() = default;
    virtual void SetLineButtonsEnabled(bool enabled) = 0;
    // The text of status, its "%s" replaced by argument (may be empty).
    virtual void ShowStatus(MessageIndex status, std::string argument) = 0;
    // A step that failed: its text, then reason's text when given, then the last meaningful line of what the network
    // shell printed; the whole of that output goes with it, for the user who wants to read it all.
    virtual void ShowFailure(MessageIndex step, std::optional<MessageIndex> reason, std::string shellOutput) = 0;
    // Lets whatever waits for the caller through (a window's messages, so the status text is painted).
    virtual void ProcessMessages() = 0;
    // The adapters and the route table as the system shows them now.
    virtual NetworkSnapshot ReadNetwork() = 0;
    // Whether a configured connection name and an adapter's are one, as the system compares them.
    virtual bool SameConnectionName(std::string_view configured, std::string_view adapter) = 0;
    // The value of the environment variable name (without percent signs); nothing when it is not defined.
    virtual std::optional<std::string> LookUpEnvironmentVariable(std::string_view name) = 0;
    // Runs the command hidden and waits for its end, at most CommandTimeLimitMs.
    virtual CommandResult Run(const std::string& commandLine) = 0;
    // A steadily rising count of milliseconds, and a pause during which the caller stays responsive.
    virtual std::uint64_t MillisecondsNow() = 0;
    virtual void Pause(unsigned milliseconds) = 0;
    // The user closed the window (or the caller went away): no further command may start.
    virtual bool StopRequested() = 0;
};

// The host's environment as the expansion asks for it: one "%NAME%" reference at a time.
EnvLookup EnvironmentOf(SwitchHost& host);

enum class SwitchOutcome {
    Finished,
    GatewayFailed,
    DnsFailed,
    // The line has no connection that can take the switch (none carries the name, it is not connected, none
    // reaches the gateway, none is connected, none carries a default route); no command ran.
    NoConnectionToChange,
    // A command was given up after CommandTimeLimitMs; the switch ended there.
    ShellDidNotFinish,
    // A value of the line (or the connection name) would change the command's words, or cannot work (a gateway that
    // is the connection's own address); no command ran.
    ValueRefused,
    // A stop was asked for during the switch: the command that ran then ended, and no further one started.
    StoppedByClose,
    // The line's gateway is set on its connection, but the route to the internet still goes elsewhere.
    TrafficElsewhere,
};

// Gateway (repeated until the system reports it) and the route to the internet through it, then the preferred
// and alternate DNS server.
// The buttons are disabled for the whole run and enabled again at its end, whatever the outcome.
// A refused value stops the switch before anything else (MsgValueRefused); a line without a connection that can
// take it, seen before any command, stops it next (MsgNoConnection, MsgNotConnected, MsgNoneReachesGateway or
// MsgNoneConnected or MsgNoDefaultRoute, naming what the choice named); a gateway that is the chosen connection's own
// address is refused (MsgGatewayIsOwnAddress). A connection that disappears later counts as a gateway not yet
// reported. Once the gateway is reported, the route to the internet must go through it on that connection:
// where another connection's default route wins, the chosen connection's interface metric is lowered once
// (InterfaceMetricTemplate) and the route read again (the route is the one the PC's traffic in general takes,
// InternetRouteOf); still elsewhere, MsgTrafficElsewhere names the connection
// and gateway that carry it (TrafficElsewhere). Without a route table the gateway read back is all there is.
// A stop asked for ends the switch before its next command (StoppedByClose), with no further text.
// A command given up shows its step's progress text and MsgShellDidNotFinish: what it did is not known.
// Where the winner is the default route of another connection that one of lines names (through that line's
// gateway), that connection's interface metric goes back to automatic first (once), and the route is read again;
// connections that carry none of the lines are never changed.
struct SwitchResult {
    SwitchOutcome outcome = SwitchOutcome::Finished;
    // The reading the outcome was decided on, with the DNS servers the switch set on its connection since: what the
    // mark of the active line is read from. Nothing when the switch ended before it read the network.
    std::optional<NetworkSnapshot> network;
};
SwitchResult RunLineSwitch(std::span<const ConfiguredLine> lines, std::size_t index,
                           const ConnectionSetting& connection, SwitchHost& host);

// The switch of a line alone, as where the other lines are not known: no other connection is changed.
SwitchOutcome RunSwitch(const ConfiguredLine& line, const ConnectionSetting& connection, SwitchHost& host);

}  // namespace linepick
