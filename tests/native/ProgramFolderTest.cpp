// The folder of the executable's full path, with double-byte code pages.
#include <gtest/gtest.h>

#include <string>

#include "ProgramFolder.h"

using namespace linepick;

namespace {

bool NoLeadBytes(unsigned char) { return false; }
// Lead bytes of code page 950 (Big5) and of code page 936 (GBK): 0x81..0xFE, close enough for both here.
bool DoubleByteLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

}  // namespace

TEST(FolderOfPath, KeepsEverythingUpToTheLastSeparator) {
    struct Case {
        std::string path, folder;
    } cases[] = {
        {"C:\\Tools\\Linepick.exe", "C:\\Tools\\"},
        {"D:\\Linepick.exe", "D:\\"},
        {"D:Linepick.exe", "D:"},
        {"\\\\server\\share\\Linepick.exe", "\\\\server\\share\\"},
        {"C:\\a:b\\c", "C:\\a:b\\"},
        {"Linepick.exe", ""},
        {"", ""},
        {"C:\\Tools\\", "C:\\Tools\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderOfPath(c.path, NoLeadBytes), c.folder) << c.path;
}

TEST(FolderOfPath, StepsOverTheSecondByteOfADoubleByteCharacter) {
    struct Case {
        std::string path, folder;
    } cases[] = {
        {"C:\\\xA5\x5C\\Linepick.exe", "C:\\\xA5\x5C\\"},  // 功 in Big5
        {"C:\\\xD5\x5C\\Linepick.exe", "C:\\\xD5\x5C\\"},  // 誠 in GBK
        {"C:\\x\\\xA5\x5C"
         "Linepick.exe",
         "C:\\x\\"},  // 0x5C inside the file name
        {"C:\\\xA5\x5C\xA5\x5C", "C:\\"},
        {"\xA5\x5C", ""},
        {"C:\\a\\\xA5", "C:\\a\\"},                  // a lead byte with nothing after it
        {"C:\\\xB1\xBE\\\xB5\\", "C:\\\xB1\xBE\\"},  // 0xB5 takes the backslash after it
    };
    for (const auto& c : cases) EXPECT_EQ(FolderOfPath(c.path, DoubleByteLead), c.folder);
    // Without a double-byte code page the same bytes hold a separator.
    EXPECT_EQ(FolderOfPath("C:\\\xA5\x5C"
                           "Linepick.exe",
                           NoLeadBytes),
              "C:\\\xA5\\");
}
