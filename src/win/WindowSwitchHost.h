// The switch's host over one window and the system: status texts, buttons, commands, gateway reads.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ProgramSettings.h"
#include "SwitchSequence.h"

namespace linepick {

// What the switch needs of the window that runs it.
struct SwitchWindow {
    // The window whose messages are handled while the switch waits.
    HWND handle = nullptr;
    // The run's settings: language, connection and the folder commands start in. Read only.
    const ProgramSettings& settings;
    // Writes the status bar's text.
    std::function<void(const std::wstring& text)> showStatusText;
    // Enables or disables every line button.
    std::function<void(bool enabled)> enableLineButtons;
};

class WindowSwitchHost final : public SwitchHost {
public:
    explicit WindowSwitchHost(SwitchWindow window);

    void SetLineButtonsEnabled(bool enabled) override;
    void ShowStatus(MessageIndex message) override;
    void ProcessMessages() override;
    GatewayRead GetCurrentGateway(std::string& current) override;
    std::string BuildStepCommand(std::string_view commandTemplate, std::string_view placeholder,
                                 std::string_view value) override;
    std::optional<unsigned long> RunHidden(const std::string& commandLine) override;
    std::string ExpandValue(std::string_view value) override;
    std::uint64_t MillisecondsNow() override;
    void Pause(unsigned milliseconds) override;

private:
    SwitchWindow window_;
    // The configured name, and, looked up once per switch, the name the commands give the network shell.
    const std::string connectionName_;
    const std::wstring connection_;
};

}  // namespace linepick
