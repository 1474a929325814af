// The switch of one line, end to end, over what the window and the system provide.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "CommandResult.h"
#include "ConnectionLookup.h"
#include "GatewayRead.h"
#include "LanguageChoice.h"
#include "LineConfig.h"

namespace linepick {

// Times the gateway command may run in one switch before the switch gives up.
inline constexpr int MaxGatewayAttempts = 5;
// After each gateway command the system may take a moment to report the new gateway: it is read
// again every GatewayReadIntervalMs until GatewaySettleMs have passed, before the command runs again.
inline constexpr unsigned GatewaySettleMs = 2000;
inline constexpr unsigned GatewayReadIntervalMs = 100;

// What the switch needs of the window and the system; the rules build every command themselves.
class SwitchHost {
public:
    virtual ~SwitchHost() = default;
    virtual void SetLineButtonsEnabled(bool enabled) = 0;
    // The text of message, its "%s" replaced by argument (may be empty).
    virtual void ShowStatus(MessageIndex message, std::string argument) = 0;
    // A step that failed: its text, then reason's text when given, then the last meaningful line of what the network
    // shell printed; the whole of that output goes with it, for the user who wants to read it all.
    virtual void ShowFailure(MessageIndex step, std::optional<MessageIndex> reason, std::string shellOutput) = 0;
    // Lets waiting window messages through, so the status text is painted.
    virtual void ProcessMessages() = 0;
    // The connection the commands of line name, and whether the adapter table lists it.
    virtual ConnectionLookup FindConnection(const ConfiguredLine& line) = 0;
    // The gateway of connection (as FindConnection gave it). Leaves current unchanged unless it gives Read.
    virtual GatewayRead ReadGateway(const std::string& connection, std::string& current) = 0;
    // The value of the environment variable name (without percent signs); nothing when it is not defined.
    virtual std::optional<std::string> LookUpEnvironmentVariable(std::string_view name) = 0;
    // Runs the command hidden and waits for its end, at most CommandTimeLimitMs.
    virtual CommandResult Run(const std::string& commandLine) = 0;
    // A steadily rising count of milliseconds, and a pause during which the window stays responsive.
    virtual std::uint64_t MillisecondsNow() = 0;
    virtual void Pause(unsigned milliseconds) = 0;
    // The user closed the window (or the caller went away): no further command may start.
    virtual bool StopRequested() = 0;
};

enum class SwitchOutcome {
    Finished,
    GatewayFailed,
    DnsFailed,
    // The line has no connection that can take the switch (none carries the name, it is not connected, none
    // reaches the gateway, none is connected); no command ran.
    ConnectionNotFound,
    // A command was given up after CommandTimeLimitMs; the switch ended there.
    ShellDidNotFinish,
    // A value of the line (or the connection name) would change the command's words, or cannot work; no command ran.
    ValueRefused,
    // A stop was asked for during the switch: the command that ran then ended, and no further one started.
    StoppedByClose,
};

// Gateway (repeated until the system reports it), then the preferred and alternate DNS server.
// The buttons are disabled for the whole run and enabled again at its end, whatever the outcome.
// A refused value stops the switch before anything else (MsgValueRefused); a line without a connection that can
// take it, seen before any command, stops it next (MsgNoConnection, MsgNotConnected, MsgNoneReachesGateway or
// MsgNoneConnected, naming what FindConnection named); a connection that disappears later counts as a gateway not
// yet reported. A stop asked for ends the switch before its next command (StoppedByClose), with no further text.
// A command given up shows its step's progress text and MsgShellDidNotFinish: what it did is not known.
SwitchOutcome RunSwitch(const ConfiguredLine& line, SwitchHost& host);

}  // namespace linepick
