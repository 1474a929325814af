// A refused value made readable: characters that print nothing are written out, the rest stays.
#include <gtest/gtest.h>

#include "LineValues.h"
#include "VisibleText.h"

using namespace linepick;

TEST(VisibleText, WritesOutWhatPrintsNothingAndKeepsTheRest) {
    struct Case {
        const char* what;
        std::string text, shown;
    } cases[] = {
        {"plain", "198.51.100.1", "198.51.100.1"},
        {"an ASCII space stays", "1.2.3.4 -r", "1.2.3.4 -r"},
        {"ASCII controls as '?'",
         "a\tb\x7F"
         "c\x01",
         "a?b?c?"},
        {"ideographic space", "198.51.100.1\xE3\x80\x80", "198.51.100.1<U+3000>"},
        {"no-break space",
         "\xC2\xA0"
         "198.51.100.1",
         "<U+00A0>198.51.100.1"},
        {"C1 control",
         "a\xC2\x85"
         "b",
         "a<U+0085>b"},
        {"soft hyphen",
         "a\xC2\xAD"
         "b",
         "a<U+00AD>b"},
        {"zero-width space and joiner", "\xE2\x80\x8B\xE2\x80\x8D", "<U+200B><U+200D>"},
        {"direction marks", "\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\xAE\xE2\x81\xA6", "<U+200E><U+200F><U+202E><U+2066>"},
        {"en quad to hair space", "\xE2\x80\x80\xE2\x80\x8A", "<U+2000><U+200A>"},
        {"narrow no-break and math space", "\xE2\x80\xAF\xE2\x81\x9F", "<U+202F><U+205F>"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "x",
         "<U+FEFF>x"},
        {"Hangul filler", "\xE3\x85\xA4", "<U+3164>"},
        {"Chinese stays", "\xE6\x9C\xAC\xE5\x9C\xB0\xE8\xBF\x9E\xE6\x8E\xA5",
         "\xE6\x9C\xAC\xE5\x9C\xB0\xE8\xBF\x9E\xE6\x8E\xA5"},
        {"a dash stays",
         "a\xE2\x80\x94"
         "b",
         "a\xE2\x80\x94"
         "b"},
        {"beyond U+FFFF stays", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"bytes that are no UTF-8 stay",
         "a\xFF\xE3\x80"
         "b",
         "a\xFF\xE3\x80"
         "b"},
        {"an overlong form stays as bytes", "\xE0\x80\xA0", "\xE0\x80\xA0"},
        {"a cut sequence at the end stays", "a\xE3\x80", "a\xE3\x80"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(VisibleText(c.text), c.shown) << c.what;
}

TEST(RefusedValue, ShowsTheInvisibleCharacterItWasRefusedFor) {
    const RefusedValue refused{"Gateway", "198.51.100.1\xE3\x80\x80"};
    EXPECT_EQ(refused.Shown(), "Gateway=198.51.100.1<U+3000>");
}
