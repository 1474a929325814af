// AppPath: the running executable's folder, from the real module path and code page tables.
#include <gtest/gtest.h>

#include <string>

#include "ExecutableFolder.h"

using namespace linepick;

TEST(AppPath, IsTheFolderOfTheRunningExecutable) {
    const std::string appPath = FindExecutableFolder().ansi;
    const std::string exe = ModuleFullPath();
    ASSERT_FALSE(exe.empty());
    ASSERT_FALSE(appPath.empty());
    EXPECT_EQ(appPath.back(), '\\');
    EXPECT_EQ(exe.substr(0, appPath.size()), appPath);
    EXPECT_EQ(exe.substr(appPath.size()), "linepick_win_tests.exe");
}

TEST(FolderOfPathInCodePage, KeepsDoubleByteCharactersWhole) {
    struct Case {
        UINT codePage;
        std::string path, folder;
    } cases[] = {
        {950, "C:\\Tools\\Linepick.exe", "C:\\Tools\\"},
        {950, "D:\\Linepick.exe", "D:\\"},
        {950, "C:\\\xA5\x5C\\Linepick.exe", "C:\\\xA5\x5C\\"},  // 功
        {950,
         "C:\\x\\\xA5\x5C"
         "Linepick.exe",
         "C:\\x\\"},
        {936, "C:\\\xD5\x5C\\Linepick.exe", "C:\\\xD5\x5C\\"},  // 誠
        {1252,
         "C:\\\xD5\x5C"
         "Linepick.exe",
         "C:\\\xD5\\"},  // no double-byte characters here
        {936, "Linepick.exe", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderOfPathInCodePage(c.path, c.codePage), c.folder) << c.codePage;
}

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

TEST(AppPathWide, NamesTheSameFolderAsTheExecutable) {
    const std::wstring appPathWide = FindExecutableFolder().wide;
    const std::wstring full = ModuleFullPathWide();
    ASSERT_FALSE(appPathWide.empty());
    EXPECT_EQ(full.substr(0, appPathWide.size()), appPathWide);
    EXPECT_EQ(full.find(L'\\', appPathWide.size()), std::wstring::npos);
    EXPECT_EQ(appPathWide.back(), L'\\');
}
