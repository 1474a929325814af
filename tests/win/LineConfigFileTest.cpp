// Linepick.ini read through the real profile functions: sections, keys, defaults and damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfiguredLines.h"
#include "LineConfigFile.h"
#include "ScratchFolder.h"
#include "WideText.h"

using namespace linepick;
using linepick::test::ScratchFolder;

namespace {

// Bytes of a literal, zero bytes inside included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

ConfiguredLines LoadFrom(const std::string& path) { return LoadLineConfigFrom(AnsiToWide(path)); }

linepick::SectionEntries ProfileSection(const std::string& path, const std::string& section) {
    return ReadProfileSection(AnsiToWide(path), section);
}

// "本地连接" in GBK, as the program holds it: read through the ANSI code page, in UTF-8.
const std::string InitialName = AnsiToUtf8("\xB1\xBE\xB5\xD8\xC1\xAC\xBD\xD3");

}  // namespace

namespace linepick {
// How a line prints when a check fails.
std::ostream& operator<<(std::ostream& out, const ConfiguredLine& l) {
    return out << "{" << l.text << "|" << l.gateway << "|" << l.dns1 << "|" << l.dns2 << "}";
}
}  // namespace linepick

namespace {

class LineConfigFile : public ::testing::Test {
protected:
    // Loads the given file content as Linepick.ini of a fresh folder.
    ConfiguredLines Load(std::string_view content) { return LoadFrom(folder.Write("Linepick.ini", content)); }

    ScratchFolder folder{"config"};
};

}  // namespace

TEST_F(LineConfigFile, ReadsConnectionNameAndLinesInFileOrder) {
    const ConfiguredLines loaded = Load(
        "; Linepick lines\r\n"
        "[MAIN]\r\nConnectionName=  Ethernet 2 \t\r\n\r\n"
        "[1]\r\nText=Line A\r\nGateway=192.0.2.1\r\nDns1=192.0.2.53\r\nDns2=192.0.2.54\r\n"
        "[2]\r\nText=Line B\r\nGateway=198.51.100.1\r\nDns1=198.51.100.53\r\n");
    EXPECT_EQ(loaded.connection.name, "Ethernet 2");
    EXPECT_EQ(loaded.lines, (std::vector<ConfiguredLine>{{"Line A", "192.0.2.1", "192.0.2.53", "192.0.2.54"},
                                                         {"Line B", "198.51.100.1", "198.51.100.53", ""}}));
}

TEST_F(LineConfigFile, EachFaultOfTheFileTurnsIntoItsDefault) {
    struct Case {
        const char* what;
        std::string content;
        std::string name;
        std::vector<ConfiguredLine> lines;
    } cases[] = {
        {"no MAIN", "[1]\nText=A\n", InitialName, {{"A", "", "", ""}}},
        {"MAIN with only empty keys", "[MAIN]\nConnectionName=\nOther=\n", InitialName, {}},
        {"MAIN without ConnectionName", "[MAIN]\nOther=x\n", InitialName, {}},
        {"MAIN with blank ConnectionName", "[MAIN]\nConnectionName= \t \n", InitialName, {}},
        {"section 1 missing", "[2]\nText=B\nGateway=192.0.2.1\n", InitialName, {}},
        {"section 1 with only empty keys", "[1]\nText=\nGateway=\n[2]\nText=B\n", InitialName, {}},
        {"gap after 2", "[1]\nText=A\n[2]\nText=B\n[4]\nText=D\n", InitialName, {{"A", "", "", ""}, {"B", "", "", ""}}},
        {"section with an unread key only",
         "[1]\nText=A\n[2]\nComment=x\n",
         InitialName,
         {{"A", "", "", ""}, {"", "", "", ""}}},
        {"names in other letter case",
         "[main]\nCONNECTIONNAME=LAN\n[1]\nTEXT=A\ngateway=192.0.2.1\nDNS1=192.0.2.53\ndns2=192.0.2.54\n",
         "LAN",
         {{"A", "192.0.2.1", "192.0.2.53", "192.0.2.54"}}},
        {"value with =", "[1]\nGateway=10.0.0.1=x\n", InitialName, {{"", "10.0.0.1=x", "", ""}}},
        {"key given twice",
         "[1]\nGateway=192.0.2.1\nGATEWAY=192.0.2.2\ngateway=192.0.2.3\n",
         InitialName,
         {{"", "192.0.2.1", "", ""}}},
        {"line without =", "[1]\nGateway\nText=A\n[2]\njust words\n", InitialName, {{"A", "", "", ""}}},
        {"blank and tab values", "[1]\nText=A\nGateway= \t \nDns1=\t\nDns2= \n", InitialName, {{"A", "", "", ""}}},
        {"leading zero is not a section number", "[01]\nText=A\n", InitialName, {}},
        {"double-byte texts",
         "[MAIN]\nConnectionName=\xA5\x5C\xA5\x5C\n[1]\nText=\xB1\xBE\xB5\xD8\n",
         AnsiToUtf8("\xA5\x5C\xA5\x5C"),
         {{AnsiToUtf8("\xB1\xBE\xB5\xD8"), "", "", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ConfiguredLines loaded = Load(c.content);
        EXPECT_EQ(loaded.connection.name, c.name);
        EXPECT_EQ(loaded.lines, c.lines);
    }
}

TEST_F(LineConfigFile, MissingFileKeepsTheDefaults) {
    for (const std::string& path : {folder.File("Linepick.ini"), folder.File("no such folder\\Linepick.ini")}) {
        const ConfiguredLines loaded = LoadFrom(path);
        EXPECT_EQ(loaded.connection.name, InitialName) << path;
        EXPECT_TRUE(loaded.lines.empty()) << path;
    }
}

TEST_F(LineConfigFile, EmptyFileAndFolderInPlaceOfTheFileKeepTheDefaults) {
    const ConfiguredLines empty = Load("");
    EXPECT_EQ(empty.connection.name, InitialName);
    EXPECT_TRUE(empty.lines.empty());
    const std::string asFolder = folder.File("Sub.ini");
    ::CreateDirectoryA(asFolder.c_str(), nullptr);
    const ConfiguredLines loaded = LoadFrom(asFolder);
    EXPECT_EQ(loaded.connection.name, InitialName);
    EXPECT_TRUE(loaded.lines.empty());
}

TEST_F(LineConfigFile, CaptionKeepsWhatTheProfileReaderGives) {
    // The reader drops blanks around a value and one pair of quotes; the program trims nothing more.
    EXPECT_EQ(Load("[1]\nText=\"  Line A  \"\nGateway=\" 192.0.2.1 \"\n").lines,
              (std::vector<ConfiguredLine>{{"  Line A  ", "192.0.2.1", "", ""}}));
}

TEST(ProfileSection, ListsDistinctNamesWithValuesFirstOccurrenceFirst) {
    ScratchFolder folder("config");
    const std::string ini = folder.Write("t.ini",
                                         "[Sec]\r\nKey=a=b\r\nkey=second\r\nnoequals\r\n  spaced  =  v w  \r\n"
                                         "empty=\r\nEMPTY=late\r\n;comment=1\r\nLast=z\r\n"
                                         "[sec]\r\nLater=in a repeated header\r\n");
    const linepick::SectionEntries expected{{"Key", "a=b"}, {"spaced", "v w"}, {"Last", "z"}};
    EXPECT_EQ(ProfileSection(ini, "Sec"), expected);
    EXPECT_EQ(ProfileSection(ini, "SEC"), expected);
    EXPECT_TRUE(ProfileSection(ini, "Other").empty());
}

TEST(ProfileSection, CutsValuesTo2047BytesAndStopsAtNamesThatDoNotFit) {
    ScratchFolder folder("config");
    std::string content = "[1]\nText=" + std::string(100000, 'x') + "\n";
    // 2,000 names of 9 bytes and their zeros need 20,000 bytes: the list stops at 16,384.
    for (int n = 0; n < 2000; ++n) content += "Name" + std::to_string(10000 + n) + "=v\n";
    const auto entries = ProfileSection(folder.Write("t.ini", content), "1");
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].first, "Text");
    EXPECT_EQ(entries[0].second, std::string(2047, 'x'));
    // "Text" and its zero take 5 bytes; every name that follows takes 10; one zero closes the list.
    const std::size_t fitting = (16384 - 2 - 5) / 10;
    ASSERT_EQ(entries.size(), 1 + fitting);
    EXPECT_EQ(entries.back().first, "Name" + std::to_string(10000 + fitting - 1));
}

TEST(ProfileSection, NameCutShortByTheFullListIsNotTaken) {
    // Names fill the list up to 4 bytes before its end, so "TextX" arrives cut to "Text": that is
    // not the key Text written later in the section, which stays unseen.
    ScratchFolder folder("config");
    std::string content = "[1]\n";
    for (int n = 0; n < 2338; ++n)
        content.append("k").append(std::to_string(10000 + n)).append("=v\n");  // 7 list bytes
    content += "k1234567890=v\n";                                              // 12 more: 16,378
    content += "TextX=x\nText=caption\n";
    const std::string ini = folder.Write("t.ini", content);
    const auto entries = ProfileSection(ini, "1");
    EXPECT_EQ(entries.size(), 2339u);
    EXPECT_EQ(linepick::ValueOf(entries, "Text"), "");
    EXPECT_EQ(entries.back().first, "k1234567890");
    // The loader reads such a section as the profile functions list it: no caption.
    EXPECT_EQ(LoadFrom(ini).lines, (std::vector<ConfiguredLine>{{"", "", "", ""}}));
}

TEST_F(LineConfigFile, BinaryFileGivesOnlyWellFormedRecords) {
    std::string bytes;
    for (int i = 0; i < 64 * 1024; ++i) bytes += static_cast<char>((i * 7919 + 13) & 0xFF);
    const ConfiguredLines loaded = Load(bytes);
    const auto trimmed = [](const std::string& v) {
        return v.empty() ||
               (static_cast<unsigned char>(v.front()) > 0x20 && static_cast<unsigned char>(v.back()) > 0x20);
    };
    EXPECT_TRUE(loaded.connection.name == InitialName || trimmed(loaded.connection.name));
    for (const ConfiguredLine& record : loaded.lines) {
        EXPECT_LE(record.text.size(), 2047u);
        EXPECT_TRUE(trimmed(record.gateway));
        EXPECT_TRUE(trimmed(record.dns1));
        EXPECT_TRUE(trimmed(record.dns2));
    }
}

TEST_F(LineConfigFile, UnclosedHeadersOpenNoSection) {
    const ConfiguredLines loaded = Load("[1\nText=A\n[MAIN\nConnectionName=x\n");
    EXPECT_EQ(loaded.connection.name, InitialName);
    EXPECT_TRUE(loaded.lines.empty());
}

TEST_F(LineConfigFile, VeryLongLineGivesItsFirst2047Bytes) {
    const ConfiguredLines loaded = Load("[MAIN]\nConnectionName=" + std::string(3 * 1024 * 1024, 'n') +
                                        "\n[1]\nText=" + std::string(5 * 1024 * 1024, 'y'));
    EXPECT_EQ(loaded.connection.name, std::string(2047, 'n'));
    ASSERT_EQ(loaded.lines.size(), 1u);
    EXPECT_EQ(loaded.lines[0].text, std::string(2047, 'y'));
}

TEST_F(LineConfigFile, NulBytesEndTheValueThatHoldsThemInEveryEncoding) {
    // A gateway kept whole past its NUL would be cut in the command and never be confirmed.
    const std::string text = Bytes("[MAIN]\nConnectionName=LAN\0junk\n[1]\nText=A\0B\nGateway=192.0.2.1\0 x\n");
    std::string utf16 = "\xFF\xFE";
    for (const char c : text) utf16.append({c, '\0'});
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {{"ANSI", text}, {"UTF-8 with mark", "\xEF\xBB\xBF" + text}, {"UTF-16 LE", utf16}};
    for (const Case& c : cases) {
        const ConfiguredLines loaded = Load(c.bytes);
        EXPECT_EQ(loaded.connection.name, "LAN") << c.what;
        EXPECT_EQ(loaded.lines, (std::vector<ConfiguredLine>{{"A", "192.0.2.1", "", ""}})) << c.what;
    }
}

TEST_F(LineConfigFile, MultiMegabyteFileWithThousandsOfSectionsGivesEveryLine) {
    constexpr int Sections = 3000;
    std::string content = "[MAIN]\r\nConnectionName=LAN\r\n";
    for (int n = 1; n <= Sections; ++n) {
        const std::string number = std::to_string(n);
        content.append("[").append(number).append("]\r\nText=Line ").append(number);
        content.append("\r\nGateway=192.0.2.").append(std::to_string(n % 250 + 1));
        content.append("\r\nRemark=").append(1000, 'r').append("\r\n");
    }
    ASSERT_GT(content.size(), 3u * 1024 * 1024);
    const ConfiguredLines loaded = Load(content);
    EXPECT_EQ(loaded.connection.name, "LAN");
    ASSERT_EQ(loaded.lines.size(), static_cast<std::size_t>(Sections));
    EXPECT_EQ(loaded.lines.front().text, "Line 1");
    EXPECT_EQ(loaded.lines.back().text, "Line 3000");
    EXPECT_EQ(loaded.lines.back().gateway, "192.0.2.1");
}

TEST(LoadLineConfig, ReadsLinepickIniFromAppPath) {
    ScratchFolder folder("config");
    folder.Write("Linepick.ini", "[MAIN]\nConnectionName=From AppPath\n[1]\nText=A\n");
    const ConfiguredLines loaded = LoadLineConfig(AnsiToWide(folder.Path() + "\\"));
    EXPECT_EQ(loaded.connection.name, "From AppPath");
    ASSERT_EQ(loaded.lines.size(), 1u);
    EXPECT_EQ(loaded.lines[0].text, "A");
    EXPECT_EQ(loaded.load, LineConfigLoad::Loaded);
}

TEST(LoadLineConfig, EmptyAppPathReadsNoFile) {
    const ConfiguredLines loaded = LoadLineConfig(L"");
    EXPECT_EQ(loaded.connection.name, InitialName);
    EXPECT_TRUE(loaded.lines.empty());
    EXPECT_EQ(loaded.load, LineConfigLoad::Unreadable);
}

TEST_F(LineConfigFile, SampleFileShippedWithTheProgramGivesItsThreeLines) {
    char full[MAX_PATH * 4];
    ASSERT_NE(::GetFullPathNameA(LINEPICK_SAMPLE_INI, sizeof full, full, nullptr), 0u);
    const ConfiguredLines loaded = LoadFrom(full);
    EXPECT_EQ(loaded.connection.name, InitialName) << "the sample names no connection";
    EXPECT_EQ(loaded.lines,
              (std::vector<ConfiguredLine>{{"Line 1 - fibre", "192.0.2.1", "192.0.2.53", "192.0.2.54"},
                                           {"Line 2 - cable", "198.51.100.1", "198.51.100.53", "198.51.100.54"},
                                           {"Line 3 - backup (one DNS server)", "203.0.113.1", "203.0.113.53", ""}}));
}

TEST_F(LineConfigFile, TellsAnUnreadableFileFromOneWithoutLines) {
    const std::string ini = folder.Write("Linepick.ini", "[1]\r\nText=A\r\n");
    EXPECT_EQ(LoadFrom(ini).load, LineConfigLoad::Loaded);
    {
        // Another program holding the file with no sharing at all.
        const HANDLE locked = ::CreateFileA(ini.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(locked, INVALID_HANDLE_VALUE);
        const ConfiguredLines loaded = LoadFrom(ini);
        EXPECT_EQ(loaded.load, LineConfigLoad::Unreadable);
        EXPECT_TRUE(loaded.lines.empty());
        ::CloseHandle(locked);
    }
    struct Case {
        const char* what;
        std::string content;
        LineConfigLoad load;
    } cases[] = {
        {"empty", "", LineConfigLoad::NoLines},
        {"no section 1", "[MAIN]\r\nConnectionName=LAN\r\n[2]\r\nText=B\r\n", LineConfigLoad::NoLines},
        {"UTF-8 without section 1", "\xEF\xBB\xBF[2]\r\nText=B\r\n", LineConfigLoad::NoLines},
        {"UTF-16 mark only", "\xFF\xFE", LineConfigLoad::NoLines},
        {"one line", "[1]\r\nGateway=203.0.113.1\r\n", LineConfigLoad::Loaded},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.content).load, c.load) << c.what;
    }
    EXPECT_EQ(LoadFrom(folder.File("absent.ini")).load, LineConfigLoad::Unreadable);
    const std::string asFolder = folder.File("Folder.ini");
    ::CreateDirectoryA(asFolder.c_str(), nullptr);
    EXPECT_EQ(LoadFrom(asFolder).load, LineConfigLoad::Unreadable);
}

TEST_F(LineConfigFile, UnicodeFilesGiveTheirCharactersWithAnyLineEnds) {
    // "本地连接 2" and "电信线路" in UTF-8.
    const std::string name = "\xE6\x9C\xAC\xE5\x9C\xB0\xE8\xBF\x9E\xE6\x8E\xA5 2";
    const std::string caption = "\xE7\x94\xB5\xE4\xBF\xA1\xE7\xBA\xBF\xE8\xB7\xAF";
    const std::string text = "[MAIN]\nConnectionName= " + name + " \n[1]\nText=" + caption + "\nGateway=203.0.113.1\n";
    const auto utf16 = [](const std::string& utf8, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const wchar_t unit : Utf8ToWide(utf8)) {
            const char high = static_cast<char>((unit >> 8) & 0xFF), low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        return bytes;
    };
    std::string crlf;
    for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-8, LF", text},
        {"UTF-8, CRLF", crlf},
        {"UTF-8 with mark, LF", "\xEF\xBB\xBF" + text},
        {"UTF-16 LE, CRLF", utf16(crlf, false)},
        {"UTF-16 BE, LF", utf16(text, true)},
    };
    for (const Case& c : cases) {
        const ConfiguredLines loaded = Load(c.bytes);
        EXPECT_EQ(loaded.load, LineConfigLoad::Loaded) << c.what;
        EXPECT_EQ(loaded.connection.name, name) << c.what;
        EXPECT_EQ(loaded.lines, (std::vector<ConfiguredLine>{{caption, "203.0.113.1", "", ""}})) << c.what;
    }
}
