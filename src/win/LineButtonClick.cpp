// A click on a line button: the switch over this window and the system, then the closing decision.
#include <optional>

#include "ConnectionGateway.h"
#include "MainWindow.h"
#include "MessageArgument.h"
#include "MessagePump.h"
#include "MessageTable.h"
#include "ProcessLauncher.h"
#include "StepCommandLine.h"
#include "SwitchExitCode.h"
#include "SwitchLock.h"
#include "SwitchSequence.h"
#include "SystemEnvironment.h"

namespace linepick {

namespace {

class WindowSwitchHost final : public linepick::SwitchHost {
public:
    explicit WindowSwitchHost(MainWindow& form)
        : form_(form),
          connectionName_(form.settings.configured.connectionName),
          connection_(ConnectionNameAsCommandsGiveIt(connectionName_)) {}

    void SetLineButtonsEnabled(bool enabled) override { form_.EnableLineButtons(enabled); }
    void ShowStatus(MessageIndex message) override {
        // A message that names something names the connection looked for.
        const LanguageTexts& language = form_.settings.language;
        form_.SetStatusText(language.messages ? WithArgument(language.Message(message), connection_) : L"");
    }
    void ProcessMessages() override { ProcessWaitingMessages(form_.Handle()); }
    linepick::GatewayRead GetCurrentGateway(std::string& current) override {
        return GetConnectionGateway(connection_, current);
    }
    std::string BuildStepCommand(std::string_view commandTemplate, std::string_view placeholder,
                                 std::string_view value) override {
        return StepCommandLine(connectionName_, commandTemplate, placeholder, value);
    }
    std::optional<unsigned long> RunHidden(const std::string& commandLine) override {
        DWORD exitCode = 0;
        // The window keeps handling its messages while the command runs.
        if (!LaunchProcess(commandLine, form_.settings.systemDir, true, SW_HIDE, &exitCode, form_.Handle()))
            return std::nullopt;
        return exitCode;
    }
    std::string ExpandValue(std::string_view value) override {
        std::string text(value);
        ExpandSystemEnvironment(text);
        return text;
    }
    std::uint64_t MillisecondsNow() override { return ::GetTickCount64(); }
    void Pause(unsigned milliseconds) override { WaitHandlingMessages(form_.Handle(), nullptr, milliseconds); }

private:
    MainWindow& form_;
    // The configured name, and, looked up once per switch, the name the commands give the network shell.
    const std::string connectionName_;
    const std::wstring connection_;
};

}  // namespace

void MainWindow::OnLineButtonClick(HWND sender) {
    const std::optional<std::size_t> index = LineOfButton(sender);
    if (!index || switching_ || closing_) return;
    // A copy: the switch hands control to the message loop, and the line it runs stays as it was clicked.
    const ConfiguredLine record = Lines()[*index];

    switching_ = true;
    WindowSwitchHost host(*this);
    // Another copy's switch ends first: this one waits, answering its window, its buttons disabled.
    // Closing a copy that still waits ends it without a switch.
    host.SetLineButtonsEnabled(false);
    SwitchLock lock;
    const auto locked = lock.Acquire(
        handle_, [this] { return handle_ != nullptr && !closeRequested_; },
        [&host] { host.ShowStatus(linepick::MsgWaitingForOtherCopy); });
    if (locked == SwitchLock::Result::GaveUp) {
        switching_ = false;
        host.SetLineButtonsEnabled(true);
        if (handle_) Close();
        return;
    }
    const auto outcome = linepick::RunSwitch(
        linepick::ConfiguredLine{record.text, record.gateway, record.dns1, record.dns2}, host);
    lock.Release();
    switching_ = false;
    // With "/LINE:n" a script waits for the end and reads the outcome from the exit code.
    const bool lineRequested = settings.startOptions.requestedLine.has_value();
    if (lineRequested) exitCode_ = static_cast<int>(linepick::ExitCodeOf(outcome));
    if (!handle_) return;
    // Whatever came of the switch, the mark shows the line the connection is on now.
    MarkActiveLines();

    const bool keepsOpen = settings.startOptions.keepsWindowOpen;
    if (closeRequested_ || linepick::ClosesAfterSwitch(outcome, lineRequested, keepsOpen)) {
        Close();
        return;
    }
    // Disabling the buttons took the focus away; give it back to the button that was clicked.
    if (!::GetFocus() && ::GetActiveWindow() == handle_) ::SetFocus(sender);
}

}  // namespace linepick
