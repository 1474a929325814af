// What every host of the switch takes from the system alike, with or without a window: the network's tables, the
// system's compare of connection names, the environment, the clock, and a command that holds the running mark.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "RunningCommandMark.h"
#include "SwitchSequence.h"

namespace linepick {

class SystemSwitchHost : public SwitchHost {
public:
    NetworkSnapshot ReadNetwork() override;
    bool SameConnectionName(std::string_view configured, std::string_view adapter) override;
    std::optional<std::string> LookUpEnvironmentVariable(std::string_view name) override;
    std::uint64_t MillisecondsNow() override;

protected:
    // Runs commandLine hidden in startFolder, at most timeLimitMs, handling pumpWindow's messages when there is one.
    // The command inherits mark (when given) and keeps it until it ends, also when it is given up.
    static CommandResult RunMarked(const std::string& commandLine, const std::string& startFolder, HWND pumpWindow,
                                   DWORD timeLimitMs, const RunningCommandMark* mark);
};

}  // namespace linepick
