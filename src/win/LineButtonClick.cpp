// A click on a line button: the switch over this window and the system, then the closing decision.
#include "LineButtonClick.h"

#include <optional>

#include "ClosesAfterSwitch.h"
#include "LineRequest.h"
#include "LockWaitStatus.h"
#include "MainWindow.h"
#include "MessageArgument.h"
#include "MessageTable.h"
#include "RoutedSwitch.h"
#include "SwitchExitCode.h"
#include "SwitchLock.h"
#include "SwitchSequence.h"
#include "WideText.h"
#include "WindowSwitchHost.h"

namespace linepick {

void LineButtonClick::OnClick(MainWindow& window, HWND sender) {
    const std::optional<std::size_t> index = window.LineOfButton(sender);
    if (!index || switching_ || closing_) return;
    // The settings, and so the line, stay as they are for the window's life, also while the switch lets messages
    // through.
    const ConfiguredLine& line = window.Lines()[*index];
    const ProgramSettings& settings = window.Settings();

    switching_ = true;
    WindowSwitchHost host(SwitchWindow{
        window.Handle(), settings,
        [&window](const std::wstring& text, const std::wstring& detail) { window.SetStatusText(text, detail); },
        [&window](bool enabled) { window.EnableLineButtons(enabled); },
        [this, &window] { return closeRequested_ || window.Handle() == nullptr; }});
    // Another copy's switch ends first: this one waits, answering its window, its buttons disabled.
    // Closing a copy that still waits ends it without a switch.
    host.SetLineButtonsEnabled(false);
    // The service, or a copy with the rights this one lacks, runs the switch and takes the lock itself.
    if (const SwitchRoute route = RouteOfSwitch(settings); route != SwitchRoute::Itself) {
        const int code = RunRoutedSwitch(window, *index, route, host);
        switching_ = false;
        EndRoutedSwitch(window, sender, code);
        return;
    }
    SwitchLock lock;
    std::optional<linepick::StatusMessage> waitingShown;
    const auto locked = lock.Acquire(
        window.Handle(), [this, &window] { return window.Handle() != nullptr && !closeRequested_; },
        [&](std::uint64_t waitedMs) {
            StatusMessage waiting = LockWaitStatus(waitedMs);
            if (waiting == waitingShown) return;
            host.ShowStatus(waiting.message, waiting.argument);
            waitingShown = std::move(waiting);
        });
    if (locked == SwitchLock::Result::GaveUp) {
        switching_ = false;
        host.SetLineButtonsEnabled(true);
        if (window.Handle()) Close(window);
        return;
    }
    const SwitchOutcome outcome = RunSwitch(line, host);
    lock.Release();
    switching_ = false;
    // With "/LINE:n" a script waits for the end and reads the outcome from the exit code.
    const bool lineRequested = settings.startOptions.requestedLine.has_value();
    if (lineRequested) exitCode_ = static_cast<int>(ExitCodeOf(outcome));
    if (!window.Handle()) return;
    // Whatever came of the switch, the mark shows the line the connection is on now.
    window.MarkActiveLines();

    if (closeRequested_ || ClosesAfterSwitch(outcome, lineRequested, settings.startOptions.keepsWindowOpen)) {
        Close(window);
        return;
    }
    // Disabling the buttons took the focus away; give it back to the button that was clicked.
    if (!::GetFocus() && ::GetActiveWindow() == window.Handle()) ::SetFocus(sender);
}

void LineButtonClick::EndRoutedSwitch(MainWindow& window, HWND sender, int code) {
    const StartOptions& options = window.Settings().startOptions;
    const bool lineRequested = options.requestedLine.has_value();
    if (lineRequested) exitCode_ = code;
    if (!window.Handle()) return;
    const bool finished = code == static_cast<int>(ExitCode::Finished);
    if (closeRequested_ || ClosesAfterSwitch(finished ? SwitchOutcome::Finished : SwitchOutcome::GatewayFailed,
                                             lineRequested, options.keepsWindowOpen)) {
        Close(window);
        return;
    }
    if (!::GetFocus() && ::GetActiveWindow() == window.Handle()) ::SetFocus(sender);
}

void LineButtonClick::RequestLine(MainWindow& window, UINT message) {
    if (!window.Handle() || !window.Settings().startOptions.requestedLine) return;
    // Until a switch has run, a script learns that none did (the window may be closed before).
    exitCode_ = static_cast<int>(ExitCode::NotRun);
    ::PostMessageW(window.Handle(), message, 0, 0);
}

void LineButtonClick::RunRequestedLine(MainWindow& window) {
    const ProgramSettings& settings = window.Settings();
    const std::optional<std::string>& requested = settings.startOptions.requestedLine;
    if (!requested || !window.Handle() || switching_ || closing_) return;
    // The window and its buttons on screen before the switch takes over.
    ::RedrawWindow(window.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);

    const auto index = LineIndexOf(*requested, window.Lines().size());
    if (const HWND button = index ? window.LineButton(*index) : nullptr) {
        OnClick(window, button);
        return;
    }
    // Also when Linepick.ini could not be read or gives no line: nothing to switch to, no command runs.
    exitCode_ = static_cast<int>(ExitCode::NoLine);
    const LanguageTexts& language = settings.language;
    window.SetStatusText(language.messages ? WithArgument(language.Message(MsgNoLine), AnsiToWide(*requested)) : L"");
    if (!settings.startOptions.keepsWindowOpen) Close(window);
}

bool LineButtonClick::DefersClose() {
    if (switching_) closeRequested_ = true;
    return switching_;
}

void LineButtonClick::Close(const MainWindow& window) {
    closing_ = true;
    ::PostMessageW(window.Handle(), WM_CLOSE, 0, 0);
}

}  // namespace linepick
