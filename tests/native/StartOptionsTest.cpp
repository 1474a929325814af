// The command line read once at start: staying open and the requested line, each on its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "StartOptions.h"

using namespace linepick;

TEST(ReadStartOptions, TakesStayingOpenAndTheRequestedLineFromTheirOwnArguments) {
    struct Case {
        const char* what;
        std::string line;
        bool keepsOpen;
        std::optional<std::string> requested;
    } cases[] = {
        {"program alone", "Linepick.exe", false, std::nullopt},
        {"empty line", "", false, std::nullopt},
        {"stay open only", "Linepick.exe /noautoexit", true, std::nullopt},
        {"line only", "Linepick.exe /LINE:2", false, "2"},
        {"stay open, then a line", "Linepick.exe /NOAUTOEXIT /line:3", true, "3"},
        {"a line first: not staying open", "Linepick.exe /LINE:3 /NOAUTOEXIT", false, "3"},
        {"line with nothing after it", "\"C:\\My Tools\\Linepick.exe\" /LINE:", false, ""},
        {"program path that looks like a switch", "/NOAUTOEXIT", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const StartOptions options = ReadStartOptions(c.line);
        EXPECT_EQ(options.keepsWindowOpen, c.keepsOpen) << c.what;
        EXPECT_EQ(options.requestedLine, c.requested) << c.what;
    }
}

TEST(ReadStartOptions, InternetCheckOnlyWhenAsked) {
    const struct {
        const char* line;
        bool checks;
    } cases[] = {
        {"Linepick.exe /LINE:2 /CHECKINTERNET", true},
        {"Linepick.exe /checkinternet /LINE:2", true},
        {"Linepick.exe /LINE:2", false},
        {"Linepick.exe /LINE:2 /CHECKINTERNETS", false},
        {"Linepick.exe \"/CHECKINTERNET x\"", false},
        {"/CHECKINTERNET", false},  // the program's own path
    };
    for (const auto& c : cases) EXPECT_EQ(ReadStartOptions(c.line).checksInternet, c.checks) << c.line;
}
