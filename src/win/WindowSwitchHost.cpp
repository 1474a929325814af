// The switch's host over one window and the system.
#include "WindowSwitchHost.h"

#include <utility>

#include "ConnectionGateway.h"
#include "MessageArgument.h"
#include "MessagePump.h"
#include "ProcessLauncher.h"
#include "StepCommandLine.h"
#include "SystemEnvironment.h"

namespace linepick {

WindowSwitchHost::WindowSwitchHost(SwitchWindow window)
    : window_(std::move(window)),
      connectionName_(window_.settings.configured.connectionName),
      connection_(ConnectionNameAsCommandsGiveIt(connectionName_)) {}

void WindowSwitchHost::SetLineButtonsEnabled(bool enabled) { window_.enableLineButtons(enabled); }

void WindowSwitchHost::ShowStatus(MessageIndex message) {
    // A message that names something names the connection looked for.
    const LanguageTexts& language = window_.settings.language;
    window_.showStatusText(language.messages ? WithArgument(language.Message(message), connection_) : L"");
}

void WindowSwitchHost::ProcessMessages() { ProcessWaitingMessages(window_.handle); }

GatewayRead WindowSwitchHost::GetCurrentGateway(std::string& current) {
    return GetConnectionGateway(connection_, current);
}

std::string WindowSwitchHost::BuildStepCommand(std::string_view commandTemplate, std::string_view placeholder,
                                               std::string_view value) {
    return StepCommandLine(connectionName_, commandTemplate, placeholder, value);
}

std::optional<unsigned long> WindowSwitchHost::RunHidden(const std::string& commandLine) {
    DWORD exitCode = 0;
    // The window keeps handling its messages while the command runs.
    if (!LaunchProcess(commandLine, window_.settings.systemDir, true, SW_HIDE, &exitCode, window_.handle))
        return std::nullopt;
    return exitCode;
}

std::string WindowSwitchHost::ExpandValue(std::string_view value) {
    std::string text(value);
    ExpandSystemEnvironment(text);
    return text;
}

std::uint64_t WindowSwitchHost::MillisecondsNow() { return ::GetTickCount64(); }

void WindowSwitchHost::Pause(unsigned milliseconds) { WaitHandlingMessages(window_.handle, nullptr, milliseconds); }

}  // namespace linepick
