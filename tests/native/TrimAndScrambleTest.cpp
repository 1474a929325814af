// Trimming of values, class-name comparison and the scramble of stored texts.
#include <gtest/gtest.h>

#include <string>

#include "ClassNameMatch.h"
#include "Scramble.h"
#include "TrimControl.h"

using namespace linepick;

TEST(TrimControlBytes, RemovesSpaceAndControlBytesAtBothEndsOnly) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"  10.0.0.1  ", "10.0.0.1"},
        {"\t10.0.0.1\x01", "10.0.0.1"},
        {std::string("\0 a b \0", 7), "a b"},
        {"\x7f"
         "a\x21",
         "\x7f"
         "a\x21"},                                 // DEL and '!' are not control bytes here
        {"\xB1\xBE\xB5\xD8", "\xB1\xBE\xB5\xD8"},  // double-byte text untouched
    };
    for (const auto& c : cases) EXPECT_EQ(TrimControlBytes(c.in), c.out) << "input: " << c.in;
}

TEST(SameClassName, IgnoresAsciiCaseButNeedsTheWholeName) {
    EXPECT_TRUE(SameClassName("THolvikTrayForm", "THolvikTrayForm"));
    EXPECT_TRUE(SameClassName("tholviktrayform", "THolvikTrayForm"));
    EXPECT_FALSE(SameClassName("THolvikTrayForm2", "THolvikTrayForm"));
    EXPECT_FALSE(SameClassName("XTHolvikTrayForm", "THolvikTrayForm"));
    EXPECT_FALSE(SameClassName("THolvikTray", "THolvikTrayForm"));
    EXPECT_FALSE(SameClassName("\xE4", "\xC4"));  // only a..z fold
    EXPECT_TRUE(SameClassName("", ""));
}

TEST(Unscramble, UndoesTheCompileTimeScrambleAndKeepsTheLength) {
    constexpr ScrambledText stored("  https://example.test/\t");
    std::string text = stored.Stored();
    EXPECT_NE(text, "  https://example.test/\t");
    Unscramble(text);
    EXPECT_EQ(text, "  https://example.test/\t");

    std::string empty;
    Unscramble(empty);
    EXPECT_TRUE(empty.empty());

    for (int b = 0; b < 256; ++b) {
        const char plain = static_cast<char>(b);
        EXPECT_EQ(UnscrambleByte(ScrambleByte(plain)), plain);
        // The inverse step of the unscramble: add the offset, then XOR the mask, in 8 bits.
        EXPECT_EQ(static_cast<unsigned char>(ScrambleByte(plain)),
                  static_cast<unsigned char>(((b + ScrambleOffset) & 0xFF) ^ ScrambleMask));
    }
}
