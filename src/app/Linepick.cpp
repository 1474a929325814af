// Linepick's start order: program folder, language, common controls, the window, the message loop.
#include <windows.h>

#include <commctrl.h>

#include "LineRequest.h"
#include "SwitchExitCode.h"
#include "TessaroShare/TessaroShare.h"
#include "Unit1/MainWindow.h"
#include "Unit1/MessagePump.h"
#include "rsUnit/rsUnit.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    InitProgramFolder();
    // Before any window exists, so the window shows the chosen language and font from the start.
    SelectLanguage();

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
    ::InitCommonControlsEx(&controls);

    // The creation event checks for the companion, loads the lines and settles SystemDir.
    std::unique_ptr<TForm1> form = CreateMainWindow(instance, FormCreate);
    if (!form) {
        const bool lineRequested = linepick::RequestedLine(::GetCommandLineA()).has_value();
        return lineRequested ? static_cast<int>(linepick::ExitCode::NotRun) : 0;
    }
    Form1 = form.get();
    form->ShowCentred(showCommand);
    // "/LINE:n" switches once the loop runs, with the window on screen.
    form->RequestLineFromCommandLine();
    RunMessageLoop(form->Handle());
    Form1 = nullptr;
    // 0 however the window was closed, unless "/LINE:n" asked for a switch: then its outcome.
    return form->ProcessExitCode();
}
