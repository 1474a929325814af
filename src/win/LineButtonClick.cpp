// A click on a line button: the switch over this window and the system, then the closing decision.
#include "LineButtonClick.h"

#include <optional>
#include <utility>

#include "ActiveLineMark.h"
#include "ClosesAfterSwitch.h"
#include "ConnectionNameCompare.h"
#include "LineRequest.h"
#include "LockWaitStatus.h"
#include "MainWindow.h"
#include "MessageArgument.h"
#include "MessageTable.h"
#include "RoutedSwitch.h"
#include "RunningCommandMark.h"
#include "SwitchExitCode.h"
#include "SwitchLock.h"
#include "SwitchSequence.h"
#include "SystemEnvironment.h"
#include "WideText.h"
#include "WindowSwitchHost.h"

namespace linepick {

void LineButtonClick::OnClick(MainWindow& window, HWND sender) {
    const std::optional<std::size_t> index = window.LineOfButton(sender);
    if (!index || switching_ || closing_) return;
    // A failed "/LINE:n" on screen: the click means the person has read it.
    if (showingFailure_) {
        Close(window);
        return;
    }
    // The settings, and so the lines, stay as they are for the window's life, also while the switch lets messages
    // through.
    const ProgramSettings& settings = window.Settings();

    switching_ = true;
    SwitchLock lock;
    const RunningCommandMark commandMark(lock);
    SwitchWindow switchWindow{
        window.Handle(), settings,
        [&window](const std::wstring& text, const std::wstring& detail) { window.SetStatusText(text, detail); },
        [&window](bool enabled) { window.EnableLineButtons(enabled); },
        [this, &window] { return closeRequested_ || window.Handle() == nullptr; }};
    switchWindow.commandMark = &commandMark;
    WindowSwitchHost host(std::move(switchWindow));
    // Another copy's switch ends first, then any command an earlier switch gave up: this one waits, answering its
    // window, its buttons disabled. Closing a copy that still waits ends it without a switch.
    host.SetLineButtonsEnabled(false);
    // The service, or a copy with the rights this one lacks, runs the switch and takes the lock itself.
    if (const SwitchRoute route = RouteOfSwitch(settings); route != SwitchRoute::Itself) {
        const int code = RunRoutedSwitch(window, *index, route, host);
        EndRoutedSwitch(window, sender, *index, code);
        return;
    }
    const auto keepWaiting = [this, &window] { return window.Handle() != nullptr && !closeRequested_; };
    std::optional<linepick::StatusMessage> waitingShown;
    const auto showWaiting = [&](StatusMessage waiting) {
        if (waiting == waitingShown) return;
        host.ShowStatus(waiting.message, waiting.argument);
        waitingShown = std::move(waiting);
    };
    const auto locked = lock.Acquire(window.Handle(), keepWaiting,
                                     [&](std::uint64_t waitedMs) { showWaiting(LockWaitStatus(waitedMs)); });
    const GivenUpWait givenUp = locked == SwitchLock::Result::GaveUp || locked == SwitchLock::Result::NameTaken
                                    ? GivenUpWait::GaveUp
                                    : WaitForGivenUpCommands(
                                          commandMark, window.Handle(), keepWaiting,
                                          [&](std::uint64_t waitedMs) { showWaiting(GivenUpWaitStatus(waitedMs)); });
    // Someone else made the lock's or the mark's name first: no switch can be kept apart from others, none runs.
    if (locked == SwitchLock::Result::NameTaken || givenUp == GivenUpWait::NameTaken) {
        lock.Release();
        switching_ = false;
        if (window.Handle()) host.ShowStatus(MsgSwitchNamesTaken, {});
        EndRoutedSwitch(window, sender, *index, static_cast<int>(ExitCode::SwitchNamesTaken));
        return;
    }
    if (givenUp == GivenUpWait::GaveUp) {
        lock.Release();
        switching_ = false;
        host.SetLineButtonsEnabled(true);
        if (window.Handle()) Close(window);
        return;
    }
    const SwitchResult result = RunLineSwitch(window.Lines(), *index, settings.configured.connection, host);
    const SwitchOutcome outcome = result.outcome;
    lock.Release();
    if (outcome == SwitchOutcome::Finished) switchedLast_ = *index;
    // With "/LINE:n" a script waits for the end and reads the outcome from the exit code.
    const bool lineRequested = settings.startOptions.requestedLine.has_value();
    if (lineRequested) exitCode_ = static_cast<int>(ExitCodeOf(outcome));
    if (!window.Handle()) {
        switching_ = false;
        return;
    }
    // Whatever came of the switch, the mark shows the line the connection is on now: read from the very reading
    // that decided the outcome, so a route that flaps meanwhile cannot set the two apart.
    if (result.network) {
        window.ShowLineMarks(MarkedLines(window.Lines(), settings.configured.connection, *result.network,
                                         VariableLookup(SystemEnvironmentVariable), SameConnectionName, switchedLast_));
    } else {
        window.MarkActiveLines();
    }
    // Still switching for the window: a click waits, a close ends the check.
    const bool noInternet = outcome == SwitchOutcome::Finished && CheckInternet(window, *index);
    switching_ = false;
    if (!window.Handle()) return;

    const AfterSwitch after = WindowAfterSwitch(noInternet ? SwitchOutcome::DnsFailed : outcome, lineRequested,
                                                settings.startOptions.keepsWindowOpen);
    if (closeRequested_ || after == AfterSwitch::Closes) {
        Close(window);
        return;
    }
    if (after == AfterSwitch::ClosesAfterShowingFailure) ShowFailureThenClose(window);
    // Disabling the buttons took the focus away; give it back to the button that was clicked.
    if (!::GetFocus() && ::GetActiveWindow() == window.Handle()) ::SetFocus(sender);
}

void LineButtonClick::EndRoutedSwitch(MainWindow& window, HWND sender, std::size_t line, int code) {
    const StartOptions& options = window.Settings().startOptions;
    const bool lineRequested = options.requestedLine.has_value();
    if (lineRequested) exitCode_ = code;
    if (!window.Handle()) {
        switching_ = false;
        return;
    }
    const bool noInternet = code == static_cast<int>(ExitCode::Finished) && CheckInternet(window, line);
    switching_ = false;
    if (!window.Handle()) return;
    // The exit code tells finished, stopped by a close, or a failure, which is all the closing decision looks at.
    SwitchOutcome outcome = SwitchOutcome::GatewayFailed;
    if (code == static_cast<int>(ExitCode::Finished) && !noInternet) outcome = SwitchOutcome::Finished;
    if (code == static_cast<int>(ExitCode::StoppedByClose)) outcome = SwitchOutcome::StoppedByClose;
    const AfterSwitch after = WindowAfterSwitch(outcome, lineRequested, options.keepsWindowOpen);
    if (closeRequested_ || after == AfterSwitch::Closes) {
        Close(window);
        return;
    }
    if (after == AfterSwitch::ClosesAfterShowingFailure) ShowFailureThenClose(window);
    if (!::GetFocus() && ::GetActiveWindow() == window.Handle()) ::SetFocus(sender);
}

bool LineButtonClick::CheckInternet(MainWindow& window, std::size_t line) {
    // A script's run sends nothing of its own unless it asks for the check.
    const StartOptions& options = window.Settings().startOptions;
    if (options.requestedLine ? !options.checksInternet : !window.Settings().configured.lineChecks) return false;
    const auto keepWaiting = [this, &window] { return window.Handle() != nullptr && !closeRequested_; };
    const std::optional<std::wstring> said = window.NoInternetAfterSwitch(line, keepWaiting);
    if (!said || !window.Handle()) return false;
    // "Finished!" stays the route's truth; what follows tells that the internet does not come through.
    const LanguageTexts& language = window.Settings().language;
    window.SetStatusText(std::wstring(language.Message(MsgFinished)) + L" " + *said);
    if (window.Settings().startOptions.requestedLine) exitCode_ = static_cast<int>(ExitCode::NoInternetThroughLine);
    return true;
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
    if (!settings.startOptions.keepsWindowOpen) ShowFailureThenClose(window);
}

void LineButtonClick::ShowFailureThenClose(const MainWindow& window) {
    showingFailure_ = true;
    // Without a timer the window would never close by itself: it closes at once rather than trap a script.
    if (!::SetTimer(window.Handle(), FailureShownTimer, FailureShownForMs, nullptr)) Close(window);
}

void LineButtonClick::OnFailureShown(MainWindow& window, UINT_PTR timer) {
    if (timer != FailureShownTimer || !showingFailure_) return;
    ::KillTimer(window.Handle(), FailureShownTimer);
    Close(window);
}

void LineButtonClick::OnCancelKey(const MainWindow& window) {
    if (showingFailure_) Close(window);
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
