// From the sections of the configuration file to the connection name and the lines.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LineConfig.h"

using namespace linepick;

namespace {

const std::string Initial = "\xB1\xBE\xB5\xD8\xC1\xAC\xBD\xD3";

struct FakeFile {
    std::map<std::string, SectionEntries> sections;
    std::vector<std::string> asked;

    SectionReader Reader() {
        return [this](const std::string& name) {
            asked.push_back(name);
            const auto found = sections.find(name);
            return found == sections.end() ? SectionEntries{} : found->second;
        };
    }
};

}  // namespace

TEST(ValueOf, MatchesKeyIgnoringAsciiCase) {
    const SectionEntries entries{{"TEXT", "a"}, {"gateway", "b"}, {"Dns1x", "c"}};
    EXPECT_EQ(ValueOf(entries, "Text"), "a");
    EXPECT_EQ(ValueOf(entries, "GateWay"), "b");
    EXPECT_EQ(ValueOf(entries, "Dns1"), "");
    EXPECT_EQ(ValueOf({}, "Text"), "");
}

TEST(ReadLineConfig, ConnectionNameFromMain) {
    struct Case {
        const char* what;
        std::map<std::string, SectionEntries> sections;
        ConnectionSetting connection;
    } cases[] = {
        {"no MAIN", {}, {Initial, false}},
        {"trimmed", {{"MAIN", {{"ConnectionName", " \tEthernet 2\r "}}}}, {"Ethernet 2", true}},
        {"other case", {{"MAIN", {{"connectionname", "LAN"}}}}, {"LAN", true}},
        {"only another key", {{"MAIN", {{"Other", "x"}}}}, {Initial, false}},
        {"blank value", {{"MAIN", {{"ConnectionName", "  "}}}}, {Initial, false}},
        {"a star", {{"MAIN", {{"ConnectionName", " * "}}}}, {Initial, false}},
        {"a star among other letters names one", {{"MAIN", {{"ConnectionName", "*LAN"}}}}, {"*LAN", true}},
        // Written out, the default name is a named connection: its adapter unplugged, no other one is changed.
        {"the default name written out", {{"MAIN", {{"ConnectionName", Initial}}}}, {Initial, true}},
        {"double-byte", {{"MAIN", {{"ConnectionName", "\xA5\x5C "}}}}, {"\xA5\x5C", true}},
    };
    for (auto& c : cases) {
        FakeFile file{c.sections, {}};
        EXPECT_EQ(ReadLineConfig(file.Reader(), Initial).connection, c.connection) << c.what;
    }
}

TEST(ReadLineConfig, InternetCheckNameFromMainOrTheDefault) {
    struct Case {
        const char* what;
        std::string written;
        std::string expected;
    };
    const Case cases[] = {
        {"absent", "", DefaultInternetCheckName},
        {"a name", " check.example.org\r", "check.example.org"},
        {"not a name: the default", "http://example.org/", DefaultInternetCheckName},
        {"an empty label: the default", "a..b", DefaultInternetCheckName},
    };
    for (const Case& c : cases) {
        FakeFile file;
        if (!c.written.empty()) file.sections["MAIN"] = {{"InternetCheckName", c.written}};
        EXPECT_EQ(ReadLineConfig(file.Reader(), Initial).internetCheckName, c.expected) << c.what;
    }
}

TEST(ReadLineConfig, OnlyAZeroTurnsTheLineChecksOff) {
    for (const auto& [written, expected] : std::vector<std::pair<std::string, bool>>{
             {"", true}, {"0", false}, {" 0\r", false}, {"1", true}, {"no", true}, {"00", true}}) {
        FakeFile file;
        if (!written.empty()) file.sections["MAIN"] = {{"LineChecks", written}};
        EXPECT_EQ(ReadLineConfig(file.Reader(), Initial).lineChecks, expected) << written;
    }
}

TEST(ReadLineConfig, LinesFromNumberedSectionsUntilTheFirstEmptyOne) {
    FakeFile file;
    file.sections["1"] = {
        {"Text", "  Line A "}, {"Gateway", " 192.0.2.1\t"}, {"Dns1", "192.0.2.53"}, {"Dns2", "\t \t"}};
    file.sections["2"] = {{"Comment", "only a key nobody reads"}};
    file.sections["3"] = {{"TEXT", "C"}, {"gateway", "10.0.0.1=x"}, {"DNS1", "203.0.113.53"}, {"dns2", "203.0.113.54"}};
    file.sections["5"] = {{"Text", "after the gap"}};

    const LineConfig config = ReadLineConfig(file.Reader(), Initial);
    ASSERT_EQ(config.lines.size(), 3u);
    EXPECT_EQ(config.lines[0].text, "  Line A ");  // the caption is never trimmed
    EXPECT_EQ(config.lines[0].gateway, "192.0.2.1");
    EXPECT_EQ(config.lines[0].dns1, "192.0.2.53");
    EXPECT_EQ(config.lines[0].dns2, "");
    EXPECT_EQ(config.lines[1].text, "");
    EXPECT_EQ(config.lines[1].gateway, "");
    EXPECT_EQ(config.lines[1].dns1, "");
    EXPECT_EQ(config.lines[1].dns2, "");
    EXPECT_EQ(config.lines[2].text, "C");
    EXPECT_EQ(config.lines[2].gateway, "10.0.0.1=x");
    EXPECT_EQ(config.lines[2].dns1, "203.0.113.53");
    EXPECT_EQ(config.lines[2].dns2, "203.0.113.54");
    // MAIN first, then 1..4 in order; nothing after the first empty section is read.
    EXPECT_EQ(file.asked, (std::vector<std::string>{"MAIN", "1", "2", "3", "4"}));
    EXPECT_EQ(config.connection, (ConnectionSetting{Initial, false}));
}

TEST(ReadLineConfig, NoSectionOneMeansNoLines) {
    FakeFile file;
    file.sections["2"] = {{"Text", "B"}, {"Gateway", "192.0.2.1"}};
    EXPECT_TRUE(ReadLineConfig(file.Reader(), Initial).lines.empty());
}

TEST(ReadLineConfig, ManySectionsAllBecomeLines) {
    FakeFile file;
    for (int n = 1; n <= 5000; ++n) file.sections[std::to_string(n)] = {{"Text", "L" + std::to_string(n)}};
    const LineConfig config = ReadLineConfig(file.Reader(), Initial);
    ASSERT_EQ(config.lines.size(), 5000u);
    EXPECT_EQ(config.lines.back().text, "L5000");
    EXPECT_EQ(file.asked.back(), "5001");
}
