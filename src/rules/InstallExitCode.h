// What /INSTALL and /UNINSTALL tell the script or admin that ran them: their exit codes, and which failure gives which.
#pragma once

namespace linepick {

// Apart from the /LINE:n codes (0 to 11), so a log that mixes them stays clear.
enum class InstallExitCode : int {
    Done = 0,
    // The service manager or the install folder refused: run it elevated, as an administrator.
    NeedsAdministrator = 20,
    // The system did not say where its program folder is.
    NoProgramFolder = 21,
    // Linepick.exe or Linepick.ini could not be copied into the install folder (the service is left stopped).
    CopyFailed = 22,
    // The service could not be registered, its registration updated, or (/UNINSTALL) deleted.
    ServiceNotRegistered = 23,
    // The service is registered but did not reach "running" within its time.
    ServiceNotStarted = 24,
    // The service did not stop within its time: nothing was replaced or removed.
    ServiceNotStopped = 25,
    // /UNINSTALL: the service is gone, but a file it installed could not be removed.
    FilesNotRemoved = 26,
    // /UNINSTALL run from the install folder itself: the service is gone, its running exe and the folder go at the
    // next restart.
    RemovedAtRestart = 27,
    // The service belongs to the Windows Installer package: it is updated or removed with the package, never by
    // /INSTALL or /UNINSTALL (nothing was changed).
    InstalledByPackage = 28,
};

// What stopped /INSTALL or /UNINSTALL, step by step.
enum class InstallFailure {
    ManagerRefused,
    NoProgramFolder,
    CopyFailed,
    RegistrationFailed,
    StartFailed,
    StopTimedOut,
    FilesLeft,
    RunningFromInstallFolder,
    OwnedByPackage,
};

InstallExitCode ExitCodeOf(InstallFailure failure);

}  // namespace linepick
