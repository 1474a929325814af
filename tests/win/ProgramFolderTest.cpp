// AppPath: the running executable's folder, from the real module path and code page tables.
#include <gtest/gtest.h>

#include <string>

#include "TessaroShare/ModulePath.h"
#include "TessaroShare/TessaroShare.h"

TEST(AppPath, IsTheFolderOfTheRunningExecutable) {
    InitProgramFolder();
    const std::string exe = ModuleFullPath();
    ASSERT_FALSE(exe.empty());
    ASSERT_FALSE(AppPath.empty());
    EXPECT_EQ(AppPath.back(), '\\');
    EXPECT_EQ(exe.substr(0, AppPath.size()), AppPath);
    EXPECT_EQ(exe.substr(AppPath.size()), "linepick_win_tests.exe");
}

TEST(FolderOfPathInCodePage, KeepsDoubleByteCharactersWhole) {
    struct Case { UINT codePage; std::string path, folder; } cases[] = {
        {950, "C:\\Tools\\Linepick.exe", "C:\\Tools\\"},
        {950, "D:\\Linepick.exe", "D:\\"},
        {950, "C:\\\xA5\x5C\\Linepick.exe", "C:\\\xA5\x5C\\"},      // 功
        {950, "C:\\x\\\xA5\x5C" "Linepick.exe", "C:\\x\\"},
        {936, "C:\\\xD5\x5C\\Linepick.exe", "C:\\\xD5\x5C\\"},      // 誠
        {1252, "C:\\\xD5\x5C" "Linepick.exe", "C:\\\xD5\\"},         // no double-byte characters here
        {936, "Linepick.exe", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderOfPathInCodePage(c.path, c.codePage), c.folder) << c.codePage;
}
