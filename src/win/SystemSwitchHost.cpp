// What every host of the switch takes from the system alike.
#include "SystemSwitchHost.h"

#include "AdapterTable.h"
#include "ConnectionNameCompare.h"
#include "ProcessLauncher.h"
#include "SystemEnvironment.h"

namespace linepick {

NetworkSnapshot SystemSwitchHost::ReadNetwork() { return AdapterTable().Read(); }

bool SystemSwitchHost::SameConnectionName(std::string_view configured, std::string_view adapter) {
    return linepick::SameConnectionName(configured, adapter);
}

std::optional<std::string> SystemSwitchHost::LookUpEnvironmentVariable(std::string_view name) {
    return SystemEnvironmentVariable(name);
}

std::uint64_t SystemSwitchHost::MillisecondsNow() { return ::GetTickCount64(); }

CommandResult SystemSwitchHost::RunMarked(const std::string& commandLine, const std::string& startFolder,
                                          HWND pumpWindow, DWORD timeLimitMs, const RunningCommandMark* mark) {
    const UniqueHandle held = mark ? mark->ForCommand() : UniqueHandle();
    return RunCapturingOutput(commandLine, startFolder, pumpWindow, timeLimitMs);
}

}  // namespace linepick
