// Linepick's start order: the service or an admin's install when the command line says so; else the settings of the
// run, common controls, the window shown, then (off its thread) the look for the service and the marks, the loop.
#include <windows.h>

#include <commctrl.h>

#include "LinepickService.h"
#include "MainWindow.h"
#include "MessagePump.h"
#include "ProgramRole.h"
#include "ProgramSettings.h"
#include "ServiceInstaller.h"
#include "SwitchExitCode.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // These never show a window: the service answers its pipe, the install's outcome is its exit code.
    switch (linepick::RoleOf(::GetCommandLineA())) {
    case linepick::ProgramRole::Service:
        return linepick::RunLinepickService();
    case linepick::ProgramRole::Install:
        return static_cast<int>(linepick::InstallService());
    case linepick::ProgramRole::Uninstall:
        return static_cast<int>(linepick::UninstallService());
    case linepick::ProgramRole::Window:
        break;
    }
    // Before any window exists, so the window shows the chosen language and font from the start. The lines are read
    // here too; what their loading found is shown as the window is made, after the companion check. The service,
    // whose lines take the place of the file's, is looked for once the window is painted.
    linepick::ProgramSettings settings = linepick::ReadProgramSettings();
    const bool lineRequested = settings.startOptions.requestedLine.has_value();

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
    ::InitCommonControlsEx(&controls);

    std::unique_ptr<linepick::MainWindow> window = linepick::CreateMainWindow(
        instance, std::move(settings), linepick::SystemWindowServices(), linepick::EndsProgram::Yes);
    if (!window) return lineRequested ? static_cast<int>(linepick::ExitCode::NotRun) : 0;
    window->ShowCentred(showCommand);
    // "/LINE:n" switches once the loop runs, with the window on screen.
    window->RequestLineFromCommandLine();
    linepick::RunMessageLoop(window->Handle());
    // 0 however the window was closed, unless "/LINE:n" asked for a switch: then its outcome.
    return window->ProcessExitCode();
}
