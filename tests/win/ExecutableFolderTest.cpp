// The program folder: the running executable's folder, from the real module path.
#include <gtest/gtest.h>

#include <string>

#include "ExecutableFolder.h"

using namespace linepick;

TEST(FolderOfWidePath, EndsAtTheLastBackslashOrColon) {
    struct Case {
        const char* what;
        std::wstring path;
        std::wstring folder;
    } cases[] = {
        {"folder", L"C:\\Tools\\Linepick.exe", L"C:\\Tools\\"},
        {"drive root", L"D:\\Linepick.exe", L"D:\\"},
        {"drive without backslash", L"C:Linepick.exe", L"C:"},
        {"no separator", L"Linepick.exe", L""},
        {"Chinese folder", L"C:\\\x7EBF\x8DEF\\Linepick.exe", L"C:\\\x7EBF\x8DEF\\"},
        {"long form", L"\\\\?\\C:\\a\\Linepick.exe", L"\\\\?\\C:\\a\\"},
        {"network share", L"\\\\server\\share\\Linepick.exe", L"\\\\server\\share\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(FolderOfWidePath(c.path), c.folder) << c.what;
}

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
    const std::wstring appPathWide = FindExecutableFolder();
    const std::wstring full = ModuleFullPathWide();
    ASSERT_FALSE(appPathWide.empty());
    EXPECT_EQ(full.substr(0, appPathWide.size()), appPathWide);
    EXPECT_EQ(full.substr(appPathWide.size()), L"linepick_win_tests.exe");
    EXPECT_EQ(appPathWide.back(), L'\\');
}
