// Linepick's start order: program folder, language, common controls, the window, the message loop.
#include <windows.h>

#include <commctrl.h>

#include "ExecutableFolder.h"
#include "LineRequest.h"
#include "MainWindow.h"
#include "MessagePump.h"
#include "MessageTable.h"
#include "SwitchExitCode.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    const linepick::ExecutableFolder programFolder = linepick::FindExecutableFolder();
    // Before any window exists, so the window shows the chosen language and font from the start.
    linepick::LanguageTexts language = linepick::SelectLanguage();

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
    ::InitCommonControlsEx(&controls);

    // The creation event checks for the companion, loads the lines and settles SystemDir.
    std::unique_ptr<linepick::MainWindow> form = linepick::CreateMainWindow(
        instance, std::move(language),
        [&programFolder](linepick::MainWindow& window) { linepick::OnMainWindowCreated(window, programFolder.wide); });
    if (!form) {
        const bool lineRequested = linepick::RequestedLine(::GetCommandLineA()).has_value();
        return lineRequested ? static_cast<int>(linepick::ExitCode::NotRun) : 0;
    }
    form->endsProgram = true;
    form->ShowCentred(showCommand);
    // "/LINE:n" switches once the loop runs, with the window on screen.
    form->RequestLineFromCommandLine();
    linepick::RunMessageLoop(form->Handle());
    // 0 however the window was closed, unless "/LINE:n" asked for a switch: then its outcome.
    return form->ProcessExitCode();
}
