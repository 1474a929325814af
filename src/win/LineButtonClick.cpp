// A click on a line button: the switch over this window and the system, then the closing decision.
#include <optional>

#include "MainWindow.h"
#include "SwitchExitCode.h"
#include "SwitchLock.h"
#include "SwitchSequence.h"
#include "WindowSwitchHost.h"

namespace linepick {

void MainWindow::OnLineButtonClick(HWND sender) {
    const std::optional<std::size_t> index = LineOfButton(sender);
    if (!index || switching_ || closing_) return;
    // A copy: the switch hands control to the message loop, and the line it runs stays as it was clicked.
    const ConfiguredLine record = Lines()[*index];

    switching_ = true;
    WindowSwitchHost host(SwitchWindow{handle_, settings, [this](const std::wstring& text) { SetStatusText(text); },
                                       [this](bool enabled) { EnableLineButtons(enabled); }});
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
