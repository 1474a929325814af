// The mark of the active line: which lines the connection's current gateway marks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ActiveLineMark.h"

using namespace linepick;

TEST(MarkedLines, MarksEveryLineWhoseExpandedGatewayIsTheCurrentOne) {
    struct Case {
        std::string name;
        std::vector<LineGatewayTexts> lines;
        std::optional<std::string> current;
        std::vector<bool> marked;
    } cases[] = {
        {"no lines", {}, "203.0.113.1", {}},
        {"the one line on the gateway",
         {{"203.0.113.1", "203.0.113.1"}, {"198.51.100.1", "198.51.100.1"}},
         "198.51.100.1",
         {false, true}},
        {"no line on the gateway",
         {{"203.0.113.1", "203.0.113.1"}, {"198.51.100.1", "198.51.100.1"}},
         "198.51.100.7",
         {false, false}},
        {"two lines with the same gateway",
         {{"203.0.113.1", "203.0.113.1"}, {"198.51.100.1", "198.51.100.1"}, {"203.0.113.1", "203.0.113.1"}},
         "203.0.113.1",
         {true, false, true}},
        {"compared after expansion",
         {{"%LINE_GW%", "203.0.113.1"}, {"203.0.113.1x", "203.0.113.1x"}},
         "203.0.113.1",
         {true, false}},
        {"an unexpanded reference is compared as it stands", {{"%UNSET%", "%UNSET%"}}, "203.0.113.1", {false}},
        {"byte for byte: blanks and leading zeros differ",
         {{" 203.0.113.1", " 203.0.113.1"}, {"203.0.113.01", "203.0.113.01"}},
         "203.0.113.1",
         {false, false}},
        {"an empty gateway never matches, not even an empty reading",
         {{"", ""}, {"203.0.113.1", "203.0.113.1"}},
         "",
         {false, false}},
        {"a reference that expands to nothing never matches", {{"%EMPTY%", ""}}, "", {false}},
        {"the connection without a gateway marks nothing",
         {{"0.0.0.0", "0.0.0.0"}, {"203.0.113.1", "203.0.113.1"}},
         "0.0.0.0",
         {false, false}},
        {"the connection without a gateway marks no line without one either",
         {{"", ""}, {"%EMPTY%", ""}, {"0.0.0.0", "0.0.0.0"}},
         "0.0.0.0",
         {false, false, false}},
        {"an unreadable or absent connection marks nothing",
         {{"203.0.113.1", "203.0.113.1"}, {"198.51.100.1", "198.51.100.1"}},
         std::nullopt,
         {false, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MarkedLines(c.lines, c.current), c.marked) << c.name;
    }
}

TEST(MarkedLines, EachLineAgainstTheGatewayOfItsOwnConnection) {
    const std::vector<LineGatewayTexts> lines = {
        {"198.51.100.1", "198.51.100.1"},
        {"203.0.113.1", "203.0.113.1"},
        {"%GW%", "192.0.2.1"},
        {"192.0.2.9", "192.0.2.9"},
        {"", ""},
        {"0.0.0.0", "0.0.0.0"},
    };
    const std::vector<std::optional<std::string>> currents = {
        "198.51.100.1", "203.0.113.9", "192.0.2.1", std::nullopt, "203.0.113.1", "0.0.0.0",
    };
    EXPECT_EQ(MarkedLines(lines, currents), (std::vector<bool>{true, false, true, false, false, false}));
    EXPECT_EQ(MarkedLines(lines, std::vector<std::optional<std::string>>{"198.51.100.1"}),
              (std::vector<bool>{true, false, false, false, false, false}))
        << "a line without a reading is not marked";
}
