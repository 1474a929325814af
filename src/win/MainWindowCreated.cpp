// The creation event of the program's window: what is shown before it is first shown.
#include "MainWindow.h"
#include "MessageTable.h"
#include "StatusBarLink.h"

namespace linepick {

namespace {

// A file that gives no line would leave a window with nothing to click: the bar says why, in
// place of the caption or the credit line.
void ShowConfigProblem(MainWindow& form, LineConfigLoad load) {
    const LanguageTexts& language = form.settings.language;
    if (load == LineConfigLoad::Loaded || !language.messages) return;
    form.SetStatusText(language.Message(load == LineConfigLoad::Unreadable ? MsgCannotReadConfig : MsgNoLines));
}

}  // namespace

void OnMainWindowCreated(MainWindow& form) {
    CheckCompanion(form);
    ShowConfigProblem(form, form.settings.configured.load);
}

}  // namespace linepick
