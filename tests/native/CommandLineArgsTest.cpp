// Splitting the command line and the /NOAUTOEXIT decision.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLineArgs.h"

using namespace linepick;

TEST(SplitCommandLine, CutsAtBlanksAndControlBytesAndDropsQuotes) {
    struct Case {
        std::string line;
        std::vector<std::string> arguments;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"Linepick.exe", {"Linepick.exe"}},
        {"\"C:\\Program Files\\Linepick.exe\" /x", {"C:\\Program Files\\Linepick.exe", "/x"}},
        {"a\tb\x01"
         "c\x1f"
         "d  e",
         {"a", "b", "c", "d", "e"}},
        {"a b\"c d\"e f", {"a", "bc de", "f"}},
        {"a \"unclosed stretch", {"a", "unclosed stretch"}},
        {"a \"\" b", {"a", "b"}},                        // an empty pair at the start of an argument is skipped
        {"a \"\"\"\"b", {"a", "b"}},                     // several of them
        {"a x\"\"y", {"a", "xy"}},                       // inside an argument it is an empty stretch
        {"a \xB1\xBE \x7f", {"a", "\xB1\xBE", "\x7f"}},  // bytes above 32 never cut
        {std::string("a b\0c", 5), {"a", "b"}},          // a zero byte ends the line
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << "line: " << c.line;
}

TEST(FirstArgument, IsTheOneAfterTheProgramPath) {
    EXPECT_EQ(FirstArgument("Linepick.exe"), "");
    EXPECT_EQ(FirstArgument(""), "");
    EXPECT_EQ(FirstArgument("\"C:\\My Tools\\Linepick.exe\"  /one /two"), "/one");
    EXPECT_EQ(FirstArgument("Linepick.exe \"\" /two"), "/two");
}

TEST(KeepsWindowOpen, OnlyForAFirstArgumentOfNoAutoExitInAnyCase) {
    struct Case {
        const char* line;
        bool keepsOpen;
    } cases[] = {
        {"Linepick.exe /NOAUTOEXIT", true},
        {"Linepick.exe /noautoexit", true},
        {"Linepick.exe /NoAutoExit other", true},
        {"\"C:\\Tools\\Linepick.exe\" \"/NOAUTOEXIT\"", true},
        {"Linepick.exe\t/noautoexit\r\n", true},
        {"Linepick.exe \"\" /NOAUTOEXIT", true},  // the empty pair is no argument of its own
        {"Linepick.exe /NO\"AUTO\"EXIT", true},   // quotes are dropped wherever they stand
        {"Linepick.exe", false},
        {"Linepick.exe /NOAUTOEXITX", false},
        {"Linepick.exe X/NOAUTOEXIT", false},
        {"Linepick.exe /other /NOAUTOEXIT", false},
        {"Linepick.exe \"/NOAUTOEXIT \"", false},
        {"Linepick.exe -NOAUTOEXIT", false},
        {"/NOAUTOEXIT", false},  // that is the program's path, not an argument
    };
    for (const auto& c : cases) EXPECT_EQ(KeepsWindowOpen(c.line), c.keepsOpen) << "line: " << c.line;
}
