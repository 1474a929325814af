// Which start is the service, an install, a removal or the window.
#include <gtest/gtest.h>

#include "ProgramRole.h"

using namespace linepick;

TEST(ProgramRole, OnlyTheFirstArgumentExactlyPicksARole) {
    struct Case {
        const char* commandLine;
        ProgramRole role;
    } cases[] = {
        {"Linepick.exe", ProgramRole::Window},
        {"Linepick.exe /SERVICE", ProgramRole::Service},
        {"\"C:\\Program Files\\Linepick\\Linepick.exe\" /SERVICE", ProgramRole::Service},
        {"Linepick.exe /service", ProgramRole::Service},
        {"Linepick.exe /INSTALL", ProgramRole::Install},
        {"Linepick.exe /Install", ProgramRole::Install},
        {"Linepick.exe /UNINSTALL", ProgramRole::Uninstall},
        {"Linepick.exe   /uninstall  ", ProgramRole::Uninstall},
        {"Linepick.exe /LINE:1", ProgramRole::Window},
        {"Linepick.exe /NOAUTOEXIT /INSTALL", ProgramRole::Window},
        {"Linepick.exe /INSTALLX", ProgramRole::Window},
        {"Linepick.exe -INSTALL", ProgramRole::Window},
        {"Linepick.exe SERVICE", ProgramRole::Window},
        {"/SERVICE", ProgramRole::Window},  // the program's own path, not an argument
    };
    for (const auto& c : cases) EXPECT_EQ(RoleOf(c.commandLine), c.role) << c.commandLine;
}
