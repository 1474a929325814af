// Linepick.exe /INSTALL and /UNINSTALL: the program into the program folder and the service registered, or both
// taken away again. No window and no dialog: the outcome is the exit code.
#pragma once
#include "InstallExitCode.h"

namespace linepick {

// Copies this exe and the Linepick.ini beside it (when there is one) into InstallFolder(), registers the service
// "Linepick" there (own process, LocalSystem, automatic start, "<folder>\Linepick.exe" /SERVICE) and starts it.
// Run again, it updates: stops the service, replaces the exe (and the ini when one stands beside this exe),
// updates the registration and starts it again. Registers the event source "Linepick" with the installed exe's
// message table. Where the Windows Installer package installed Linepick, changes nothing (InstalledByPackage).
InstallExitCode InstallService();

// Stops and deletes the service and the event source, then removes the exe and the ini from InstallFolder(), and
// the folder when nothing else is in it. Where the package installed Linepick, changes nothing (InstalledByPackage).
InstallExitCode UninstallService();

}  // namespace linepick
