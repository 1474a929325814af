// Environment expansion through the system, and the folder the network shell comes from, under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <string_view>

#include "CommandStartFolder.h"
#include "ExpandEnvRefs.h"
#include "SystemEnvironment.h"
#include "WideText.h"

using namespace linepick;

namespace {

std::string EnvValue(const char* name) {
    char value[32768];
    const DWORD length = ::GetEnvironmentVariableA(name, value, sizeof value);
    return length == 0 || length >= sizeof value ? std::string() : std::string(value, length);
}

// Sets a variable for one test and puts the old state back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name), had_(HasVariable(name)), old_(EnvValue(name)) {
        ::SetEnvironmentVariableA(name, value);
    }
    ~ScopedEnv() { ::SetEnvironmentVariableA(name_, had_ ? old_.c_str() : nullptr); }

private:
    static bool HasVariable(const char* name) {
        char probe[1];
        return ::GetEnvironmentVariableA(name, probe, 0) != 0 || ::GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    }
    const char* name_;
    bool had_;
    std::string old_;
};

}  // namespace

TEST(SystemEnvLookup, GivesValuesAndLeavesUndefinedReferences) {
    const std::string windir = EnvValue("windir");
    ASSERT_FALSE(windir.empty());
    EXPECT_EQ(SystemEnvLookup("%windir%"), windir);
    EXPECT_EQ(SystemEnvLookup("%WinDir%"), windir);
    EXPECT_EQ(SystemEnvLookup("%LINEPICK_NO_SUCH_VARIABLE%"), "%LINEPICK_NO_SUCH_VARIABLE%");
}

TEST(SystemEnvLookup, GivesValuesInUtf8WhateverTheCodePage) {
    ASSERT_TRUE(::SetEnvironmentVariableW(L"LINEPICK_WIDE", L"\x7EBF\x8DEF \x00E4"));  // "线路 ä"
    EXPECT_EQ(SystemEnvLookup("%LINEPICK_WIDE%"), "\xE7\xBA\xBF\xE8\xB7\xAF \xC3\xA4");
    ::SetEnvironmentVariableW(L"LINEPICK_WIDE", nullptr);
}

TEST(SystemEnvLookup, TakesValuesLongerThan260BytesWhole) {
    for (std::size_t length : {259u, 260u, 261u, 1000u, 20000u}) {
        const std::string value(length, 'L');
        ScopedEnv env("LINEPICK_LONG", value.c_str());
        EXPECT_EQ(SystemEnvLookup("%LINEPICK_LONG%"), value) << length;
    }
}

TEST(SystemEnvironment, ExpandsThroughTheSystemWithTheStopRule) {
    const std::string windir = EnvValue("windir");
    ScopedEnv gateway("LINEPICK_GW", "203.0.113.1");
    struct Case {
        std::string in, out;
    } cases[] = {
        {"%windir%\\system32", windir + "\\system32"},
        {"gateway=%linepick_gw%", "gateway=203.0.113.1"},
        {"50%", "50"},
        {"a%%b", "ab"},
        {"%NOSUCHVAR%\\%windir%", "%NOSUCHVAR%\\%windir%"},
        {"%%%windir%", "%windir%"},
        {"%windir%%windir%", windir + windir},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        ExpandEnvRefs(text, SystemEnvLookup);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(SystemEnvironment, SelfReferringVariableEndsAtTheBound) {
    ScopedEnv self("LINEPICK_SELF", "a%LINEPICK_SELF%");
    std::string text = "%LINEPICK_SELF%";
    ExpandEnvRefs(text, SystemEnvLookup);
    EXPECT_EQ(text, std::string(linepick::MaxExpandedReferences, 'a') + "%LINEPICK_SELF%");
}

TEST(CommandStartFolder, IsTheSystemFolderWhateverTheEnvironmentSays) {
    wchar_t system[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_GT(length, 0u);
    const std::string expected = WideToUtf8(std::wstring_view(system, length));
    // A user can set these without elevation: none of them may move the folder the network shell comes from.
    for (const char* variable : {"windir", "SystemRoot", "PATH"}) {
        SCOPED_TRACE(variable);
        ScopedEnv planted(variable, "C:\\users\\public\\planted");
        EXPECT_EQ(CommandStartFolder(), expected);
    }
    {
        ScopedEnv noWindir("windir", nullptr);
        EXPECT_EQ(CommandStartFolder(), expected);
    }
}

TEST(SystemEnvironmentVariable, GivesTheValueOrNothingWhenUndefined) {
    ScopedEnv defined("LINEPICK_DEFINED", "198.51.100.1");
    ScopedEnv empty("LINEPICK_EMPTY", "");
    EXPECT_EQ(SystemEnvironmentVariable("LINEPICK_DEFINED"), "198.51.100.1");
    EXPECT_EQ(SystemEnvironmentVariable("linepick_defined"), "198.51.100.1");
    EXPECT_EQ(SystemEnvironmentVariable("LINEPICK_EMPTY"), "");
    EXPECT_EQ(SystemEnvironmentVariable("LINEPICK_NO_SUCH_VARIABLE"), std::nullopt);
}
