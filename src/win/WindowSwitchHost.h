// The switch's host over one window and the system: status texts, buttons, commands, the network's tables.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "ProgramSettings.h"
#include "RunningCommandMark.h"
#include "SystemSwitchHost.h"

namespace linepick {

// What the switch needs of the window that runs it.
struct SwitchWindow {
    // The window whose messages are handled while the switch waits.
    HWND handle = nullptr;
    // The run's settings: language, connection and the folder commands start in. Read only.
    const ProgramSettings& settings;
    // Writes the status bar's text, and the whole story behind it (empty when there is none).
    std::function<void(const std::wstring& text, const std::wstring& detail)> showStatusText;
    // Enables or disables every line button.
    std::function<void(bool enabled)> enableLineButtons;
    // Whether the user has asked the window to close: no further command starts then.
    std::function<bool()> closeRequested;
    // The mark every command holds while it runs (none: commands run unmarked).
    const RunningCommandMark* commandMark = nullptr;
};

class WindowSwitchHost final : public SystemSwitchHost {
public:
    explicit WindowSwitchHost(SwitchWindow window);

    void SetLineButtonsEnabled(bool enabled) override;
    void ShowStatus(MessageIndex message, std::string argument) override;
    void ShowFailure(MessageIndex step, std::optional<MessageIndex> reason, std::string shellOutput) override;
    void ProcessMessages() override;
    CommandResult Run(const std::string& commandLine) override;
    void Pause(unsigned milliseconds) override;
    bool StopRequested() override;

private:
    SwitchWindow window_;
};

}  // namespace linepick
