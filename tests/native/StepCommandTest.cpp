// The command lines of the three steps.
#include <gtest/gtest.h>

#include <string>

#include "FakeEnvironment.h"
#include "StepCommand.h"

using namespace linepick;

namespace {

const std::string DefaultName = "\xB1\xBE\xB5\xD8\xC1\xAC\xBD\xD3";  // the GBK default connection name

std::string Build(std::string_view tmpl, std::string_view placeholder, std::string_view value, std::string_view name,
                  FakeEnvironment& env) {
    return BuildStepCommand(tmpl, placeholder, value, name, AsciiUpper, env.Lookup());
}

}  // namespace

TEST(AsciiUpper, ChangesOnlyAsciiLettersAndKeepsTheLength) {
    EXPECT_EQ(AsciiUpper("%gateway%-Dns1 z{"), "%GATEWAY%-DNS1 Z{");
    EXPECT_EQ(AsciiUpper("\xE4\xB1\xBE"), "\xE4\xB1\xBE");
    EXPECT_EQ(AsciiUpper(""), "");
}

TEST(BuildStepCommand, PutsNameAndValueIntoEachTemplate) {
    FakeEnvironment env{{"windir", "C:\\WINDOWS"}};
    struct Case {
        std::string_view tmpl, placeholder;
        std::string value, name, out;
    } cases[] = {
        {GatewayTemplate, GatewayPlaceholder, "192.168.1.1", DefaultName,
         "netsh.exe interface ip set address \"" + DefaultName + "\" source=static gateway=192.168.1.1 gwmetric=1"},
        {Dns1Template, Dns1Placeholder, "198.51.100.53", "LAN",
         "netsh.exe interface ip set dns name=\"LAN\" static 198.51.100.53"},
        {Dns2Template, Dns2Placeholder, "203.0.113.53", "LAN 2",
         "netsh.exe -c interface ip add dns name=\"LAN 2\" 203.0.113.53"},
        // An empty name leaves an empty pair of quotes.
        {Dns1Template, Dns1Placeholder, "198.51.100.53", "",
         "netsh.exe interface ip set dns name=\"\" static 198.51.100.53"},
        // A name holding "%LINK%" is not searched again.
        {Dns1Template, Dns1Placeholder, "198.51.100.53", "a%LINK%b",
         "netsh.exe interface ip set dns name=\"a%LINK%b\" static 198.51.100.53"},
        // UTF-8 names: a placeholder behind Chinese characters is still found, and no byte of them changes.
        {GatewayTemplate, GatewayPlaceholder, "192.0.2.1",
         "\xE6\x9C\xAC\xE5\x9C\xB0%gateway%\xE8\xBF\x9E",  // "本地%gateway%连"
         "netsh.exe interface ip set address \"\xE6\x9C\xAC\xE5\x9C\xB0"
         "192.0.2.1\xE8\xBF\x9E\" source=static gateway=%GATEWAY% gwmetric=1"},
        // The value is put in unchanged, "=" and blanks included.
        {GatewayTemplate, GatewayPlaceholder, "10.0.0.1=x y", "LAN",
         "netsh.exe interface ip set address \"LAN\" source=static gateway=10.0.0.1=x y gwmetric=1"},
    };
    for (const auto& c : cases) EXPECT_EQ(Build(c.tmpl, c.placeholder, c.value, c.name, env), c.out);
}

TEST(BuildStepCommand, NameHoldingThePlaceholderInAnyCaseTakesTheValue) {
    FakeEnvironment env{{"windir", "C:\\WINDOWS"}};
    // The template's own %GATEWAY% is left to the expansion, which keeps it when undefined.
    EXPECT_EQ(Build(GatewayTemplate, GatewayPlaceholder, "192.0.2.1", "net %gateway% x", env),
              "netsh.exe interface ip set address \"net 192.0.2.1 x\" source=static gateway=%GATEWAY% gwmetric=1");
    EXPECT_EQ(Build(Dns2Template, Dns2Placeholder, "192.0.2.53", "%Dns2%", env),
              "netsh.exe -c interface ip add dns name=\"192.0.2.53\" %DNS2%");
    // With a variable of that name defined, the template's placeholder is expanded too.
    FakeEnvironment defined{{"GATEWAY", "198.51.100.1"}};
    EXPECT_EQ(Build(GatewayTemplate, GatewayPlaceholder, "192.0.2.1", "%gateway%", defined),
              "netsh.exe interface ip set address \"192.0.2.1\" source=static gateway=198.51.100.1 gwmetric=1");
}

TEST(BuildStepCommand, ExpandsReferencesInNameAndValue) {
    FakeEnvironment env{{"LINEGW", "203.0.113.1"}, {"LINKNAME", "Ethernet 2"}};
    EXPECT_EQ(Build(GatewayTemplate, GatewayPlaceholder, "%LINEGW%", "%linkname%", env),
              "netsh.exe interface ip set address \"Ethernet 2\" source=static gateway=203.0.113.1 gwmetric=1");
    // An undefined reference in the name stops the expansion before the value's reference.
    EXPECT_EQ(Build(GatewayTemplate, GatewayPlaceholder, "%LINEGW%", "%NOSUCH%", env),
              "netsh.exe interface ip set address \"%NOSUCH%\" source=static gateway=%LINEGW% gwmetric=1");
}

TEST(BuildStepCommand, SearchesThePlaceholderWithTheGivenUpperCasing) {
    FakeEnvironment env{};
    // A casing that folds nothing finds only the exact placeholder: the name's lower-case copy stays.
    const AnsiUpperCaser identity = [](std::string_view t) { return std::string(t); };
    EXPECT_EQ(BuildStepCommand(Dns1Template, Dns1Placeholder, "192.0.2.53", "%dns1%", identity, env.Lookup()),
              "netsh.exe interface ip set dns name=\"%dns1%\" static 192.0.2.53");
}
