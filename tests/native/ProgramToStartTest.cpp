// The program file a command line starts: its first token and its path inside the start folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ProgramToStart.h"

using namespace linepick;

TEST(FirstToken, ReadsTheProgramNameAsTheSystemDoes) {
    struct Case {
        std::string commandLine, token;
    } cases[] = {
        {"netsh.exe interface ip set dns name=\"x\" static 192.0.2.53", "netsh.exe"},
        {"netsh.exe", "netsh.exe"},
        {"netsh.exe\tinterface", "netsh.exe"},
        {"\"C:\\Program Files\\Net Tools\\netsh.exe\" -c interface", "C:\\Program Files\\Net Tools\\netsh.exe"},
        {"\"my tool\"", "my tool"},
        {"\"unclosed quote and more", "unclosed quote and more"},
        {"\"\" netsh.exe", ""},
        {" netsh.exe", ""},  // a leading blank leaves the program name empty
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstToken(c.commandLine), c.token) << "command line: " << c.commandLine;
}

TEST(ProgramPathInFolder, FindsTheProgramOnlyInsideTheGivenFolder) {
    const std::string folder = "C:\\WINDOWS\\system32";
    struct Case {
        std::string commandLine, folder;
        std::optional<std::string> path;
    } cases[] = {
        {"netsh.exe interface ip set address \"LAN\" source=static gateway=192.0.2.1 gwmetric=1", folder,
         "C:\\WINDOWS\\system32\\netsh.exe"},
        {"netsh.exe -c interface", "C:\\WINDOWS\\system32\\", "C:\\WINDOWS\\system32\\netsh.exe"},
        {"netsh.exe", "C:/tools/", "C:/tools/netsh.exe"},
        {"netsh interface", folder, "C:\\WINDOWS\\system32\\netsh.exe"},
        {"NETSH.EXE interface", folder, "C:\\WINDOWS\\system32\\NETSH.EXE"},
        {"netsh.com interface", folder, "C:\\WINDOWS\\system32\\netsh.com"},
        {"tools\\netsh interface", folder, "C:\\WINDOWS\\system32\\tools\\netsh.exe"},
        {"\"net tools\\net sh.exe\" -c", "C:\\", "C:\\net tools\\net sh.exe"},
        {"\"C:\\Program Files\\Net Tools\\netsh.exe\" interface", folder, "C:\\Program Files\\Net Tools\\netsh.exe"},
        {"C:\\tools\\netsh.exe interface", folder, "C:\\tools\\netsh.exe"},
        {"c:/tools/netsh interface", folder, "c:/tools/netsh.exe"},
        {"C:\\tools.d\\netsh interface", folder, "C:\\tools.d\\netsh.exe"},
        {"\\\\server\\share\\netsh.exe interface", folder, "\\\\server\\share\\netsh.exe"},
        {"C:\\tools\\netsh.exe", "", "C:\\tools\\netsh.exe"},
        // Nothing that the caller's current drive or folder, or a search, would have to settle.
        {"netsh.exe interface", "", std::nullopt},
        {"\\tools\\netsh.exe interface", folder, std::nullopt},
        {"C:netsh.exe interface", folder, std::nullopt},
        {"", folder, std::nullopt},
        {" netsh.exe", folder, std::nullopt},
        {"\"\" netsh.exe", folder, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgramPathInFolder(c.commandLine, c.folder), c.path)
            << "command line: " << c.commandLine << "  folder: " << c.folder;
    }
}
