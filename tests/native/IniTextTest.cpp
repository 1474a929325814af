// Reading sections of a Unicode Linepick.ini by the profile functions' rules.
#include <gtest/gtest.h>

#include <string>

#include "IniText.h"

using namespace linepick;

TEST(IniText, SectionsAndEntriesFollowTheProfileRules) {
    struct Case {
        const char* what;
        std::string text;
        std::string section;
        SectionEntries entries;
    } cases[] = {
        {"CRLF lines", "[1]\r\nText=A\r\nGateway=b\r\n", "1", {{"Text", "A"}, {"Gateway", "b"}}},
        {"LF lines", "[1]\nText=A\nGateway=b\n", "1", {{"Text", "A"}, {"Gateway", "b"}}},
        {"CR lines", "[1]\rText=A\rGateway=b", "1", {{"Text", "A"}, {"Gateway", "b"}}},
        {"section name in other case", "[main]\nConnectionName=x\n", "MAIN", {{"ConnectionName", "x"}}},
        {"absent section", "[1]\nText=A\n", "2", {}},
        {"first key occurrence wins", "[1]\nText=A\ntext=B\n", "1", {{"Text", "A"}}},
        {"empty first occurrence hides a later value", "[1]\nText=\nTEXT=B\nX=y\n", "1", {{"X", "y"}}},
        {"first section occurrence wins", "[1]\nText=A\n[2]\nText=B\n[1]\nText=C\nDns1=d\n", "1", {{"Text", "A"}}},
        {"blanks around key and value", "[1]\n  Text \t=  A B \t\n", "1", {{"Text", "A B"}}},
        {"blanks around the header", "  [1]  \nText=A\n", "1", {{"Text", "A"}}},
        {"double quotes go", "[1]\nText=\" A \"\n", "1", {{"Text", " A "}}},
        {"single quotes go", "[1]\nText='A'\n", "1", {{"Text", "A"}}},
        {"one pair only", "[1]\nText=\"\"A\"\"\n", "1", {{"Text", "\"A\""}}},
        {"unmatched quote stays", "[1]\nText=\"A\n", "1", {{"Text", "\"A"}}},
        {"lone quote stays", "[1]\nText=\"\n", "1", {{"Text", "\""}}},
        {"empty quotes are empty", "[1]\nText=\"\"\nX=1\n", "1", {{"X", "1"}}},
        {"later = belong to the value", "[1]\nGateway=10.0.0.1=x\n", "1", {{"Gateway", "10.0.0.1=x"}}},
        {"line without = gives nothing", "[1]\nText\nDns1=d\n", "1", {{"Dns1", "d"}}},
        {"comment line", "[1]\n;Text=A\n  ; Dns1=x\nDns2=e\n", "1", {{"Dns2", "e"}}},
        {"empty key name hides the rest of the section", "[1]\nText=T\n=A\nDns1=d\n[2]\nX=1\n", "1", {{"Text", "T"}}},
        {"empty key name ends only its own section", "[1]\n=A\n[2]\nX=1\n", "2", {{"X", "1"}}},
        {"keys before any section", "Text=A\n[1]\nDns1=d\n", "1", {{"Dns1", "d"}}},
        {"header up to its last ]", "[a]b]\nX=1\n", "a]b", {{"X", "1"}}},
        {"header without ] is no header", "[1]\nX=1\n[2\nY=2\n[3=z\n", "1", {{"X", "1"}, {"Y", "2"}, {"[3", "z"}}},
        {"Chinese keys and values",
         "[1]\nText=\xE7\xBA\xBF\n\xE9\x94\xAE=\xE5\x80\xBC\n",
         "1",
         {{"Text", "\xE7\xBA\xBF"}, {"\xE9\x94\xAE", "\xE5\x80\xBC"}}},
        {"Ctrl-Z is a blank", "[1]\nText=A\x1A\n", "1", {{"Text", "A"}}},
        {"other control bytes stay",
         "[1]\nText=\x01"
         "A\n",
         "1",
         {{"Text",
           "\x01"
           "A"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(IniText(c.text).Section(c.section), c.entries) << c.what;
}

TEST(IniText, LongValuesAreCutAtWholeCharacters) {
    struct Case {
        const char* what;
        std::string value;
        std::size_t keptBytes;
    } cases[] = {
        {"ASCII at the limit", std::string(MaxIniValueUnits, 'a'), MaxIniValueUnits},
        {"ASCII past the limit", std::string(MaxIniValueUnits + 5, 'a'), MaxIniValueUnits},
        {"three-byte characters past the limit",
         [] {
             std::string s;
             for (std::size_t i = 0; i < MaxIniValueUnits + 3; ++i) s += "\xE7\xBA\xBF";
             return s;
         }(),
         3 * MaxIniValueUnits},
        {"surrogate pair that would straddle the limit", std::string(MaxIniValueUnits - 1, 'a') + "\xF0\x9F\x98\x80",
         MaxIniValueUnits - 1},
    };
    for (const Case& c : cases) {
        const SectionEntries entries = IniText("[1]\nText=" + c.value + "\n").Section("1");
        ASSERT_EQ(entries.size(), 1u) << c.what;
        EXPECT_EQ(entries[0].second, c.value.substr(0, c.keptBytes)) << c.what;
    }
}

namespace {

// Section 1 of lines "k=v" and one filler line, taking exactly `units` UTF-16 units with its line ends.
std::string SectionOfUnits(std::size_t units) {
    std::string text = "[1]\n";
    std::size_t taken = 0;
    for (; taken + 6 <= units; taken += 4) text += "k=v\n";
    return text + std::string(units - taken - 1, 'x') + "\n[2]\nA=1\n";
}

// Section 1 of one line of `count` characters beyond U+FFFF (U+1F600, two UTF-16 units each).
std::string SectionOfWideCharacters(std::size_t count) {
    std::string text = "[1]\n";
    for (std::size_t i = 0; i < count; ++i) text += "\xF0\x9F\x98\x80";
    return text + "\n[2]\nA=1\n";
}

}  // namespace

TEST(IniText, TellsWhereTheKeyNameListMightOverflow) {
    // The key names of a section, each with a zero after it and one more zero at the end, can only fill
    // the list's 16,384 units when the section's lines, ends included, take 16,382 units or more.
    struct Case {
        const char* what;
        std::string text;
        bool mayOverflow;
    } cases[] = {
        {"16,381 units", SectionOfUnits(16381), false},
        {"16,382 units", SectionOfUnits(16382), true},
        {"8,190 characters beyond U+FFFF and a line end: 16,381 units", SectionOfWideCharacters(8190), false},
        {"8,191 of them: 16,383 units", SectionOfWideCharacters(8191), true},
    };
    for (const Case& c : cases) {
        const IniText text(c.text);
        EXPECT_EQ(text.MayOverflowKeyNameList("1"), c.mayOverflow) << c.what;
        EXPECT_FALSE(text.MayOverflowKeyNameList("2")) << c.what;
        EXPECT_FALSE(text.MayOverflowKeyNameList("absent")) << c.what;
    }
}
