// The switch's host over one window and the system.
#include "WindowSwitchHost.h"

#include <utility>

#include "CommandOutput.h"
#include "MessageArgument.h"
#include "MessagePump.h"
#include "WideText.h"

namespace linepick {

WindowSwitchHost::WindowSwitchHost(SwitchWindow window) : window_(std::move(window)) {}

void WindowSwitchHost::SetLineButtonsEnabled(bool enabled) { window_.enableLineButtons(enabled); }

void WindowSwitchHost::ShowStatus(MessageIndex message, std::string argument) {
    const LanguageTexts& language = window_.settings.language;
    window_.showStatusText(language.messages ? WithArgument(language.Message(message), Utf8ToWide(argument)) : L"", {});
}

void WindowSwitchHost::ShowFailure(MessageIndex step, std::optional<MessageIndex> reason, std::string shellOutput) {
    const LanguageTexts& language = window_.settings.language;
    if (!language.messages) {
        window_.showStatusText(L"", {});
        return;
    }
    std::wstring text = language.Message(step);
    if (reason) text += L" " + std::wstring(language.Message(*reason));
    if (const std::string said = LastMeaningfulLine(shellOutput); !said.empty()) text += L" " + Utf8ToWide(said);
    window_.showStatusText(text, Utf8ToWide(shellOutput));
}

void WindowSwitchHost::ProcessMessages() { ProcessWaitingMessages(window_.handle); }

CommandResult WindowSwitchHost::Run(const std::string& commandLine) {
    // The window keeps handling its messages while the command runs.
    return RunMarked(commandLine, window_.settings.commandStartFolder, window_.handle, CommandTimeLimitMs,
                     window_.commandMark);
}

void WindowSwitchHost::Pause(unsigned milliseconds) { WaitHandlingMessages(window_.handle, nullptr, milliseconds); }

bool WindowSwitchHost::StopRequested() { return window_.closeRequested && window_.closeRequested(); }

}  // namespace linepick
