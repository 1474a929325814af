// The switch of one line, end to end, over what the window and the system provide.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

class SwitchHost {
public:
    virtual ~SwitchHost() = default;
    virtual void SetLineButtonsEnabled(bool enabled) = 0;
    virtual void ShowStatus(MessageIndex message) = 0;
    // Lets waiting window messages through, so the status text is painted.
    virtual void ProcessMessages() = 0;
    // The gateway of the connection that the commands name. Leaves current unchanged unless it
    // gives Read.
    virtual GatewayRead GetCurrentGateway(std::string& current) = 0;
    virtual std::string BuildStepCommand(std::string_view commandTemplate, std::string_view placeholder,
                                         std::string_view value) = 0;
    // Runs the command hidden and waits for it; its exit code, or nothing when it could not start.
    virtual std::optional<unsigned long> RunHidden(const std::string& commandLine) = 0;
    // A configuration value with its environment references expanded, as the command receives it.
    virtual std::string ExpandValue(std::string_view value) { return std::string(value); }
    // A steadily rising count of milliseconds, and a pause during which the window stays responsive.
    virtual std::uint64_t MillisecondsNow() = 0;
    virtual void Pause(unsigned milliseconds) = 0;
};

enum class SwitchOutcome { Finished, GatewayFailed, DnsFailed, ConnectionNotFound };

// Gateway (repeated until the system reports it), then the preferred and alternate DNS server.
// The buttons are disabled for the whole run and enabled again at its end, whatever the outcome.
// A connection that no adapter carries, seen at the first reading, stops the switch before any command
// (MsgNoConnection); one that disappears later counts as a gateway not yet reported.
SwitchOutcome RunSwitch(const ConfiguredLine& line, SwitchHost& host);

}  // namespace linepick
