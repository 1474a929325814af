// The creation event of the program's window: what is settled before it is first shown.
#include "LineConfigFile.h"
#include "MainWindow.h"
#include "MessageTable.h"
#include "StatusBarLink.h"
#include "StepCommandLine.h"

namespace linepick {

namespace {

// A file that gives no line would leave a window with nothing to click: the bar says why, in
// place of the caption or the credit line.
void ShowConfigProblem(MainWindow& form, LineConfigLoad load) {
    if (load == LineConfigLoad::Loaded || !form.language.messages) return;
    form.SetStatusText(form.language.Message(load == LineConfigLoad::Unreadable ? MsgCannotReadConfig : MsgNoLines));
}

}  // namespace

void OnMainWindowCreated(MainWindow& form, const std::wstring& programFolder) {
    CheckCompanion(form);
    ShowConfigProblem(form, LoadLineConfig(programFolder));
    form.systemDir = CommandStartFolder();
}

}  // namespace linepick
