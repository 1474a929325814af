// Telling ANSI, UTF-8 and UTF-16 files apart, and decoding the Unicode ones.
#include <gtest/gtest.h>

#include <string>

#include "ConfigEncoding.h"

using namespace linepick;

namespace {

template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

const char* NameOf(ConfigEncoding e) {
    switch (e) {
    case ConfigEncoding::Ansi:
        return "Ansi";
    case ConfigEncoding::Utf8:
        return "Utf8";
    case ConfigEncoding::Utf8WithMark:
        return "Utf8WithMark";
    case ConfigEncoding::Utf16Le:
        return "Utf16Le";
    case ConfigEncoding::Utf16Be:
        return "Utf16Be";
    }
    return "?";
}

}  // namespace

TEST(ConfigEncoding, EachKindOfFileIsRecognisedAndDecoded) {
    // "本地" is E6 9C AC E5 9C B0 in UTF-8, 672C 5730 in UTF-16, B1 BE B5 D8 in GBK.
    struct Case {
        const char* what;
        std::string bytes;
        ConfigEncoding encoding;
        std::string utf8;
    } cases[] = {
        {"empty file", "", ConfigEncoding::Ansi, ""},
        {"pure ASCII stays with the profile functions", "[1]\r\nText=A\r\n", ConfigEncoding::Ansi, ""},
        {"GBK text is not valid UTF-8", Bytes("Text=\xB1\xBE\xB5\xD8"), ConfigEncoding::Ansi, ""},
        // 啊 in GBK (B0 A1): a continuation byte followed by one, so only the lead byte's range tells.
        {"GBK character whose bytes pair like UTF-8", Bytes("Text=\xB0\xA1\r\n"), ConfigEncoding::Ansi, ""},
        {"UTF-8 without mark", Bytes("Text=\xE6\x9C\xAC\xE5\x9C\xB0\n"), ConfigEncoding::Utf8,
         Bytes("Text=\xE6\x9C\xAC\xE5\x9C\xB0\n")},
        {"UTF-8 with mark", Bytes("\xEF\xBB\xBFText=\xE6\x9C\xAC"), ConfigEncoding::Utf8WithMark,
         Bytes("Text=\xE6\x9C\xAC")},
        {"ASCII with UTF-8 mark", Bytes("\xEF\xBB\xBF[1]"), ConfigEncoding::Utf8WithMark, "[1]"},
        {"UTF-8 mark with a faulty byte",
         Bytes("\xEF\xBB\xBF"
               "a\xFFz"),
         ConfigEncoding::Utf8WithMark, Bytes("a\xEF\xBF\xBDz")},
        {"UTF-16 LE",
         Bytes("\xFF\xFE"
               "A\0=\0\x2C\x67\x30\x57"),
         ConfigEncoding::Utf16Le, Bytes("A=\xE6\x9C\xAC\xE5\x9C\xB0")},
        {"UTF-16 BE", Bytes("\xFE\xFF\0A\0=\x67\x2C\x57\x30"), ConfigEncoding::Utf16Be,
         Bytes("A=\xE6\x9C\xAC\xE5\x9C\xB0")},
        {"UTF-16 LE surrogate pair", Bytes("\xFF\xFE\x3D\xD8\x00\xDE"), ConfigEncoding::Utf16Le,
         Bytes("\xF0\x9F\x98\x80")},
        {"UTF-16 LE lone surrogate and odd byte",
         Bytes("\xFF\xFE\x3D\xD8"
               "A\0"
               "B"),
         ConfigEncoding::Utf16Le,
         Bytes("\xEF\xBF\xBD"
               "A")},
        {"UTF-16 mark only", Bytes("\xFF\xFE"), ConfigEncoding::Utf16Le, ""},
        {"overlong form is not UTF-8", Bytes("\xC0\xAF\xE6\x9C\xAC"), ConfigEncoding::Ansi, ""},
        {"encoded surrogate is not UTF-8", Bytes("\xED\xA0\x80"), ConfigEncoding::Ansi, ""},
        {"beyond U+10FFFF is not UTF-8", Bytes("\xF4\x90\x80\x80"), ConfigEncoding::Ansi, ""},
        {"cut sequence at the end is not UTF-8", Bytes("Text=\xE6\x9C"), ConfigEncoding::Ansi, ""},
        {"Big5 lead with ASCII trail", Bytes("\xA5\x5C"), ConfigEncoding::Ansi, ""},
    };
    for (const Case& c : cases) {
        const DecodedConfig decoded = DecodeConfigBytes(c.bytes);
        EXPECT_STREQ(NameOf(decoded.encoding), NameOf(c.encoding)) << c.what;
        EXPECT_EQ(decoded.utf8, c.utf8) << c.what;
    }
}

TEST(ConfigEncoding, ValidUtf8AcceptsEveryRangeBoundary) {
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
    } cases[] = {
        {"U+007F", Bytes("\x7F"), true},
        {"U+0080", Bytes("\xC2\x80"), true},
        {"U+07FF", Bytes("\xDF\xBF"), true},
        {"U+0800", Bytes("\xE0\xA0\x80"), true},
        {"U+D7FF", Bytes("\xED\x9F\xBF"), true},
        {"U+E000", Bytes("\xEE\x80\x80"), true},
        {"U+FFFF", Bytes("\xEF\xBF\xBF"), true},
        {"U+10000", Bytes("\xF0\x90\x80\x80"), true},
        {"U+10FFFF", Bytes("\xF4\x8F\xBF\xBF"), true},
        {"overlong U+07FF", Bytes("\xE0\x9F\xBF"), false},
        {"overlong U+FFFF", Bytes("\xF0\x8F\xBF\xBF"), false},
        {"lone continuation", Bytes("\x80"), false},
        {"lead without continuation",
         Bytes("\xC2"
               "A"),
         false},
        {"F5 lead", Bytes("\xF5\x80\x80\x80"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.what;
}
