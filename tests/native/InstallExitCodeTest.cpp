// The exit code /INSTALL and /UNINSTALL give for each way they can fail (the README's table).
#include <gtest/gtest.h>

#include "InstallExitCode.h"

using namespace linepick;

TEST(InstallExitCodeOf, EachFailureHasTheCodeTheReadmeNames) {
    struct Case {
        const char* name;
        InstallFailure failure;
        int code;
    } cases[] = {
        {"service manager or folder refused", InstallFailure::ManagerRefused, 20},
        {"no program folder", InstallFailure::NoProgramFolder, 21},
        {"copy failed", InstallFailure::CopyFailed, 22},
        {"registration failed", InstallFailure::RegistrationFailed, 23},
        {"service did not start", InstallFailure::StartFailed, 24},
        // Not 24: nothing was replaced, the old service may still run.
        {"service did not stop", InstallFailure::StopTimedOut, 25},
        {"files left", InstallFailure::FilesLeft, 26},
        {"run from the install folder", InstallFailure::RunningFromInstallFolder, 27},
        {"the package's service", InstallFailure::OwnedByPackage, 28},
    };
    for (const auto& c : cases) EXPECT_EQ(static_cast<int>(ExitCodeOf(c.failure)), c.code) << c.name;
}
