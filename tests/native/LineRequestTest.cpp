// "/LINE:n" on the command line: which argument asks, and which line it names.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LineRequest.h"

using namespace linepick;

TEST(RequestedLine, FirstArgumentThatBeginsWithTheSwitchInAnyCase) {
    struct Case {
        const char* name;
        std::string line;
        std::optional<std::string> requested;
    } cases[] = {
        {"none", "Linepick.exe", std::nullopt},
        {"other switch", "Linepick.exe /NOAUTOEXIT", std::nullopt},
        {"plain", "Linepick.exe /LINE:2", "2"},
        {"lower case", "Linepick.exe /line:3", "3"},
        {"mixed case", "Linepick.exe /LiNe:12", "12"},
        {"after /NOAUTOEXIT", "Linepick.exe /NOAUTOEXIT /LINE:2", "2"},
        {"after another argument", "Linepick.exe other /LINE:2", "2"},
        {"before /NOAUTOEXIT", "Linepick.exe /LINE:2 /NOAUTOEXIT", "2"},
        {"first of two", "Linepick.exe /LINE:1 /LINE:2", "1"},
        {"quoted", "Linepick.exe \"/LINE:4\"", "4"},
        {"empty number", "Linepick.exe /LINE:", ""},
        {"text kept as given", "Linepick.exe /LINE:x7", "x7"},
        {"program path never counts", "\"C:\\/LINE:1\\Linepick.exe\"", std::nullopt},
        {"no colon", "Linepick.exe /LINE2", std::nullopt},
        {"prefix only inside", "Linepick.exe x/LINE:2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(RequestedLine(c.line), c.requested) << c.name;
}

TEST(LineIndexOf, DecimalNumbersFromOneToTheLineCount) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t lineCount;
        std::optional<std::size_t> index;
    } cases[] = {
        {"first", "1", 3, 0},
        {"last", "3", 3, 2},
        {"past the last", "4", 3, std::nullopt},
        {"zero", "0", 3, std::nullopt},
        {"leading zeros", "002", 3, 1},
        {"only zeros", "000", 3, std::nullopt},
        {"empty", "", 3, std::nullopt},
        {"sign", "+1", 3, std::nullopt},
        {"negative", "-1", 3, std::nullopt},
        {"letters", "2a", 3, std::nullopt},
        {"blank inside", "1 ", 3, std::nullopt},
        {"no lines", "1", 0, std::nullopt},
        {"huge", "99999999999999999999999999", 3, std::nullopt},
        {"two digits", "12", 12, 11},
    };
    for (const auto& c : cases) EXPECT_EQ(LineIndexOf(c.text, c.lineCount), c.index) << c.name;
}
