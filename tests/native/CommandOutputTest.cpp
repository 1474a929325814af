// What a command printed: its last meaningful line, and the end of it that is kept.
#include <gtest/gtest.h>

#include <string>

#include "CommandOutput.h"

using namespace linepick;

TEST(LastMeaningfulLine, IsTheLastLineWithMoreThanBlanksTrimmed) {
    struct Case {
        const char* output;
        const char* line;
    } cases[] = {
        {"", ""},
        {"\r\n \r\n\t\r\n", ""},
        {"One line", "One line"},
        {"First\r\nThe parameter is incorrect.\r\n\r\n", "The parameter is incorrect."},
        {"First\nSecond\n  \n", "Second"},
        {"First\rSecond\r", "Second"},
        {"  indented and padded  \t\r\n", "indented and padded"},
        {"\xD5\xD2\xB2\xBB\xB5\xBD\r\n", "\xD5\xD2\xB2\xBB\xB5\xBD"},
    };
    for (const auto& c : cases) EXPECT_EQ(LastMeaningfulLine(c.output), c.line) << c.output;
}

TEST(AppendKeepingEnd, KeepsTheLastWholeLinesWithinTheLimit) {
    struct Case {
        const char* what;
        std::string kept, more;
        std::size_t limit;
        std::string result;
    } cases[] = {
        {"within the limit", "ab\n", "cd", 10, "ab\ncd"},
        {"exactly at the limit", "abcd\n", "efghi", 10, "abcd\nefghi"},
        {"a cut line goes whole", "first line\n", "second\n", 10, "second\n"},
        {"a line break only at the end keeps the tail", "0123456789", "abc\r\n", 10, "56789abc\r\n"},
        {"no line break keeps the tail", "0123456789", "abc", 10, "3456789abc"},
        {"the tail starts at a byte that is no half of a character", "\xD6\xD0\xCE\xC4\xB4\xED", "\xCE\xF3 x", 6, " x"},
        {"double-byte tail without such a byte is kept as it is", "\xD6\xD0", "\xCE\xC4", 3, "\xD0\xCE\xC4"},
    };
    for (auto c : cases) {
        AppendKeepingEnd(c.kept, c.more, c.limit);
        EXPECT_EQ(c.kept, c.result) << c.what;
    }
}
