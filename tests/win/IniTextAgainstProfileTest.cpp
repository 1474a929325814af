// The program's reader against the system's profile functions, on the same file in the ANSI code page and
// in UTF-8 and UTF-16 with their marks (which the profile functions read themselves): both must give the
// same entries.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "IniText.h"
#include "LineConfigFile.h"
#include "ScratchFolder.h"
#include "WideText.h"

using namespace linepick;
using namespace std::string_literals;

namespace {

// The file bytes of a UTF-8 text in the ANSI code page (what it cannot write becomes "?").
std::string AnsiFileBytes(const std::string& utf8) {
    const std::wstring wide = Utf8ToWide(utf8);
    std::string bytes(wide.size() * 2, '\0');
    bytes.resize(static_cast<std::size_t>(::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                                                bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                                                nullptr)));
    return bytes;
}

// The file bytes of a UTF-8 text, with the mark of each encoding the profile functions read themselves.
std::string Utf8FileBytes(const std::string& utf8) { return "\xEF\xBB\xBF" + utf8; }

// The UTF-16 LE bytes, with their mark, of a UTF-8 text.
std::string Utf16FileBytes(const std::string& utf8) {
    const std::wstring wide = Utf8ToWide(utf8);
    std::string bytes = "\xFF\xFE";
    for (const wchar_t unit : wide) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    return bytes;
}

}  // namespace

TEST(IniTextAgainstProfile, SameEntriesAsTheProfileFunctionsForTrickyFiles) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> sections;
    } cases[] = {
        {"CRLF", "[MAIN]\r\nConnectionName=LAN\r\n[1]\r\nText=A\r\nGateway=203.0.113.1\r\n", {"MAIN", "1", "2"}},
        {"LF", "[MAIN]\nConnectionName=LAN\n[1]\nText=A\nGateway=203.0.113.1\n", {"MAIN", "1"}},
        {"CR only", "[1]\rText=A\rGateway=b\r", {"1"}},
        {"letter case", "[main]\nconnectionname=x\n[1]\nTEXT=a\ngateway=b\nDNS1=c\ndns2=d\n", {"MAIN", "Main", "1"}},
        {"first key wins", "[1]\nText=A\ntext=B\nTEXT=C\n", {"1"}},
        {"empty first key hides later", "[1]\nText=\nText=B\nGateway=g\n", {"1"}},
        {"first section wins", "[1]\nText=A\n[2]\nText=B\n[1]\nText=C\nDns1=d\n", {"1", "2"}},
        {"blanks", "  [1]  \n  Text  =  A  B  \n\tGateway\t=\t10.0.0.1\t\n", {"1"}},
        {"quotes", "[1]\nText=\" A \"\nGateway='g'\nDns1=\"\"x\"\"\nDns2=\"y\nK1=\"\nK2=\"\"\nK3='z\"\n", {"1"}},
        {"later equals", "[1]\nGateway=10.0.0.1=x\n", {"1"}},
        {"lines without equals", "[1]\nText\njust words\nGateway=g\n", {"1"}},
        {"empty key", "[1]\nText=T\n=A\n  =B\nDns1=d\n[2]\nX=1\n", {"1", "2"}},
        {"keys before sections", "Text=A\n[1]\nDns1=d\n", {"1"}},
        {"header up to its last bracket", "[a]b]\nX=1\n[c] d\nY=2\n", {"a]b", "c", "c] d"}},
        {"header without bracket", "[1]\nX=1\n[2\nY=2\n[3=z\n", {"1", "2"}},
        {"empty section name", "[]\nX=1\n[1]\nY=2\n", {"1"}},
        {"ANSI letters", "[1]\nText=caf\xC3\xA9 \xE2\x82\xAC 5\n\xC3\x84nderung=\xC3\xA4\n", {"1"}},
        {"Chinese", "[MAIN]\nConnectionName=本地连接 2\n[1]\nText=电信线路\n网关=值\n", {"MAIN", "1"}},
        {"blank lines and empty file end", "\n\n[1]\n\n\nText=A", {"1"}},
        {"Ctrl-Z", "[1]\nText=A\x1A\n", {"1"}},
        {"NUL in values",
         "[1]\nText=Line\0 one\nGateway=192.0.2.1\0junk\nDns1= d \0 x \nDns2=\"q\0\"\nK1='r'\0\nK2=\0late\n"
         "K3=\"s\"\0t\"\n[2]\nText=\0\ntext=B\nGateway=g\n"s,
         {"1", "2"}},
    };
    linepick::test::ScratchFolder folder("ini-text");
    int n = 0;
    struct Encoding {
        const char* name;
        std::string (*bytes)(const std::string&);
    } encodings[] = {{"ANSI", AnsiFileBytes}, {"UTF-8", Utf8FileBytes}, {"UTF-16", Utf16FileBytes}};
    for (const Case& c : cases) {
        for (const Encoding& encoding : encodings) {
            const std::string bytes = encoding.bytes(c.text);
            const linepick::IniText text(ConfigFileText(bytes));
            const std::string path = folder.Write("case" + std::to_string(++n) + ".ini", bytes);
            for (const std::string& section : c.sections) {
                ASSERT_FALSE(text.MayOverflowKeyNameList(section));
                EXPECT_EQ(text.Section(section), ReadProfileSection(Utf8ToWide(path), section))
                    << c.what << ", " << encoding.name << ", section [" << section << "]";
            }
        }
    }
}

TEST(IniTextAgainstProfile, CommentLinesCarryNoEntry) {
    // Comments are the documented rule of the file format; the profile functions may keep them as keys.
    const linepick::IniText text("[1]\n;Text=A\n  ; Dns1=x\nDns2=e\n");
    EXPECT_EQ(text.Section("1"), (linepick::SectionEntries{{"Dns2", "e"}}));
}

TEST(IniTextAgainstProfile, SameEntriesForAnsiBytesOfEveryKind) {
    // Run under code page 1252 and again under 936 (IniTextUnderDoubleByteCodePage.sh), where GBK
    // characters, a lead byte at a line end or before a NUL, and a trail byte 0x5C meet the decoding.
    const std::string cases[] = {
        "[1]\nText=\xB0\xA1\nGateway=g\n"s,                 // 啊
        "[1]\nText=A\xB1\nGateway=g\nDns1=d\n"s,            // a lead byte before LF
        "[1]\r\nText=A\xB1\r\nGateway=g\r\nDns1=d\r\n"s,    // ... before CR LF
        "[1]\nText=A\xB1\0B\nGateway=g\n"s,                 // ... before a NUL
        "[\xD5\\]\nText=\xD5\\\nGateway=\xD5\\=\xD5\\\n"s,  // 誠: its trail byte is a backslash
        "[1]\nText=\x80\x81\xFF\nGateway=g\xB1"s,           // bytes no character starts with; a lead byte at the end
    };
    std::printf("ANSI code page %u\n", ::GetACP());
    linepick::test::ScratchFolder folder("ini-ansi");
    int n = 0;
    for (const std::string& bytes : cases) {
        const linepick::IniText text(ConfigFileText(bytes));
        const std::string path = folder.Write("case" + std::to_string(++n) + ".ini", bytes);
        for (const std::string ansiSection : {"1", "\xD5\\"}) {
            const std::string section = AnsiToUtf8(ansiSection);
            EXPECT_EQ(text.Section(section), ReadProfileSection(Utf8ToWide(path), section))
                << "case " << n << ", code page " << ::GetACP();
        }
    }
}
