// Environment expansion through the system, SystemDir and the step command lines under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <string_view>

#include "StepCommandLine.h"
#include "SystemEnvironment.h"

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

const std::string DefaultName = "\xB1\xBE\xB5\xD8\xC1\xAC\xBD\xD3";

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
        ExpandSystemEnvironment(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(SystemEnvironment, SelfReferringVariableEndsAtTheBound) {
    ScopedEnv self("LINEPICK_SELF", "a%LINEPICK_SELF%");
    std::string text = "%LINEPICK_SELF%";
    ExpandSystemEnvironment(text);
    EXPECT_EQ(text, std::string(linepick::MaxExpandedReferences, 'a') + "%LINEPICK_SELF%");
}

TEST(CommandStartFolder, IsWindirFollowedBySystem32OrTheLiteral) {
    EXPECT_EQ(CommandStartFolder(), EnvValue("windir") + "\\system32");
    {
        ScopedEnv noWindir("windir", nullptr);
        EXPECT_EQ(CommandStartFolder(), "%windir%\\system32");
    }
    EXPECT_EQ(CommandStartFolder(), EnvValue("windir") + "\\system32");
}

TEST(StepCommandLine, UsesTheConnectionNameItIsGivenAndTheSystemCasing) {
    ScopedEnv dns("LINEPICK_DNS", "198.51.100.53");
    struct Case {
        const char* what;
        std::string connection;
        std::string_view commandTemplate, placeholder, value;
        std::string expected;
    } cases[] = {
        {"the name a fresh start holds", DefaultName, GatewayTemplate, linepick::GatewayPlaceholder, "192.168.1.1",
         "netsh.exe interface ip set address \"" + DefaultName + "\" source=static gateway=192.168.1.1 gwmetric=1"},
        {"a placeholder inside the name", "net %gateway%", GatewayTemplate, linepick::GatewayPlaceholder, "192.0.2.1",
         "netsh.exe interface ip set address \"net 192.0.2.1\" source=static gateway=%GATEWAY% gwmetric=1"},
        {"first DNS server from the environment", "LAN", Dns1Template, linepick::Dns1Placeholder, "%LINEPICK_DNS%",
         "netsh.exe interface ip set dns name=\"LAN\" static 198.51.100.53"},
        {"second DNS server, reference in lower case", "LAN", Dns2Template, linepick::Dns2Placeholder, "%linepick_dns%",
         "netsh.exe -c interface ip add dns name=\"LAN\" 198.51.100.53"},
        // UTF-8 names: a placeholder behind Chinese characters is still found, and no byte of them changes.
        {"placeholder between Chinese characters",
         "\xE6\x9C\xAC\xE5\x9C\xB0%gateway%\xE8\xBF\x9E",  // "本地%gateway%连"
         GatewayTemplate, linepick::GatewayPlaceholder, "192.0.2.1",
         "netsh.exe interface ip set address \"\xE6\x9C\xAC\xE5\x9C\xB0"
         "192.0.2.1\xE8\xBF\x9E\" "
         "source=static gateway=%GATEWAY% gwmetric=1"},
        {"upper-casing leaves a non-ASCII letter as it is", "\xC3\xA4 net",  // "ä net"
         Dns1Template, linepick::Dns1Placeholder, "192.0.2.53",
         "netsh.exe interface ip set dns name=\"\xC3\xA4 net\" static 192.0.2.53"},
        {"empty name", "", Dns1Template, linepick::Dns1Placeholder, "192.0.2.53",
         "netsh.exe interface ip set dns name=\"\" static 192.0.2.53"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepCommandLine(c.connection, c.commandTemplate, c.placeholder, c.value), c.expected) << c.what;
    }
}
