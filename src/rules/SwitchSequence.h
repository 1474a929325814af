// The switch of one line, end to end, over what the window and the system provide.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "LanguageChoice.h"
#include "LineConfig.h"

namespace linepick {

// Times the gateway command may run in one switch before the switch gives up.
inline constexpr int MaxGatewayAttempts = 5;

class SwitchHost {
public:
    virtual ~SwitchHost() = default;
    virtual void SetLineButtonsEnabled(bool enabled) = 0;
    virtual void ShowStatus(MessageIndex message) = 0;
    // Lets waiting window messages through, so the status text is painted.
    virtual void ProcessMessages() = 0;
    // Leaves current unchanged when the system's table cannot be read.
    virtual void GetCurrentGateway(std::string& current) = 0;
    virtual std::string BuildStepCommand(std::string_view commandTemplate, std::string_view placeholder,
                                         std::string_view value) = 0;
    // Runs the command hidden and waits for it; its exit code, or nothing when it could not start.
    virtual std::optional<unsigned long> RunHidden(const std::string& commandLine) = 0;
    // A configuration value with its environment references expanded, as the command receives it.
    virtual std::string ExpandValue(std::string_view value) { return std::string(value); }
};

enum class SwitchOutcome { Finished, GatewayFailed, DnsFailed };

// Gateway (repeated until the system reports it), then the preferred and alternate DNS server.
// The buttons are disabled for the whole run and enabled again at its end, whatever the outcome.
SwitchOutcome RunSwitch(const LineFields& line, SwitchHost& host);

}  // namespace linepick
