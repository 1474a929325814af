// "/LINE:n": line n's switch, run at start as a click on its button would run it.
#include "LineRequest.h"
#include "MainWindow.h"
#include "MessageArgument.h"
#include "MessageTable.h"
#include "SwitchExitCode.h"
#include "WideText.h"

namespace linepick {

void MainWindow::RequestLineFromCommandLine() {
    if (!handle_ || !settings.startOptions.requestedLine) return;
    // Until a switch has run, a script learns that none did (the window may be closed before).
    exitCode_ = static_cast<int>(linepick::ExitCode::NotRun);
    ::PostMessageW(handle_, LineRequestMessage, 0, 0);
}

void MainWindow::RunRequestedLine() {
    const std::optional<std::string> requested = settings.startOptions.requestedLine;
    if (!requested || !handle_ || switching_ || closing_) return;
    // The window and its buttons on screen before the switch takes over.
    ::RedrawWindow(handle_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);

    const auto index = linepick::LineIndexOf(*requested, Lines().size());
    const HWND button = index ? LineButton(*index) : nullptr;
    if (button) {
        OnLineButtonClick(button);
        return;
    }
    // Also when Linepick.ini could not be read or gives no line: nothing to switch to, no command runs.
    exitCode_ = static_cast<int>(linepick::ExitCode::NoLine);
    const LanguageTexts& language = settings.language;
    SetStatusText(language.messages ? WithArgument(language.Message(MsgNoLine), AnsiToWide(*requested)) : L"");
    if (!settings.startOptions.keepsWindowOpen) Close();
}

}  // namespace linepick
