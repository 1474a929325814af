// The exit code of each way /INSTALL or /UNINSTALL can fail.
#include "InstallExitCode.h"

namespace linepick {

InstallExitCode ExitCodeOf(InstallFailure failure) {
    switch (failure) {
    case InstallFailure::ManagerRefused:
        return InstallExitCode::NeedsAdministrator;
    case InstallFailure::NoProgramFolder:
        return InstallExitCode::NoProgramFolder;
    case InstallFailure::CopyFailed:
        return InstallExitCode::CopyFailed;
    case InstallFailure::RegistrationFailed:
        return InstallExitCode::ServiceNotRegistered;
    case InstallFailure::StartFailed:
        return InstallExitCode::ServiceNotStarted;
    case InstallFailure::StopTimedOut:
        return InstallExitCode::ServiceNotStopped;
    case InstallFailure::FilesLeft:
        return InstallExitCode::FilesNotRemoved;
    case InstallFailure::RunningFromInstallFolder:
        return InstallExitCode::RemovedAtRestart;
    case InstallFailure::OwnedByPackage:
        return InstallExitCode::InstalledByPackage;
    }
    return InstallExitCode::ServiceNotRegistered;
}

}  // namespace linepick
