// The values of a line that must never reach a command: gateways that are no address as Windows writes it, and
// values that would add words to the network shell's command line.
#include <gtest/gtest.h>

#include <string>

#include "FakeEnvironment.h"
#include "LineValues.h"

using namespace linepick;

TEST(ChangesCommandWords, QuotesBlanksControlsAndOptionsDo) {
    struct Case {
        std::string value;
        bool changes;
    } cases[] = {
        {"203.0.113.53", false},
        {"dns.example", false},
        {"2001:db8::53", false},
        {"a-b/c", false},         // '-' and '/' only count at the start
        {"\xE7\xBA\xBF", false},  // "线": other characters are words too
        {"-r", true},
        {"/f", true},
        {"203.0.113.53 -f", true},
        {"x\"y", true},
        {"a\tb", true},
        {std::string("a\0b", 3), true},
        {"a\x7F", true},
        {"a\xC2\xA0"
         "b",
         true},  // no-break space
        {"a\xE3\x80\x80"
         "b",
         true},  // ideographic space
        {"a\xE2\x80\x83"
         "b",
         true},  // em space
        {"a\xE2\x80\xA8"
         "b",
         true},  // line separator
        {"a\xC2\x85"
         "b",
         true},  // next line
        {"a\xE2\x80\x94"
         "b",
         false},  // a dash is no blank
    };
    for (const auto& c : cases) EXPECT_EQ(ChangesCommandWords(c.value), c.changes) << c.value;
}

TEST(FirstRefusedValue, ChecksOnlyTheValuesTheSwitchUsesExpanded) {
    FakeEnvironment env{{"GW", "198.51.100.1"}, {"WORDS", "1.2.3.4 -r"}};
    struct Case {
        const char* what;
        ConfiguredLine line;
        std::string refused;  // "Key=value", empty when none
    } cases[] = {
        {"all fine", {"A", "198.51.100.1", "203.0.113.53", "203.0.113.54"}, ""},
        {"nothing set", {"A", "", "", ""}, ""},
        {"gateway from the environment", {"A", "%gw%", "", ""}, ""},
        {"gateway expanding to words", {"A", "%WORDS%", "", ""}, "Gateway=1.2.3.4 -r"},
        {"gateway first, though DNS is refused too", {"A", "x", "-r", ""}, "Gateway=x"},
        {"preferred DNS expanding to words", {"A", "", "%WORDS%", ""}, "Dns1=1.2.3.4 -r"},
        {"alternate DNS", {"A", "", "203.0.113.53", "/x"}, "Dns2=/x"},
        {"alternate DNS unused without the preferred", {"A", "", "", "/x"}, ""},
        {"DNS server that is a name", {"A", "", "dns.example", ""}, ""},
    };
    for (const auto& c : cases) {
        const auto refused = FirstRefusedValue(c.line, env.Lookup());
        EXPECT_EQ(refused ? refused->Shown() : std::string(), c.refused) << c.what;
    }
}

TEST(RefusedConnectionName, AQuoteOrAClosingBackslashWouldEndItsQuotes) {
    struct Case {
        std::string name;
        bool refused;
    } cases[] = {
        {"Ethernet", false}, {"Local Area Connection 2", false}, {"a\\b", false},
        {"", false},         {"LAN\" source=dhcp \"", true},     {"LAN\\", true},
    };
    for (const auto& c : cases) EXPECT_EQ(RefusedConnectionName(c.name).has_value(), c.refused) << c.name;
}

TEST(ExpandedGateway, IsTheGatewayExpandedAndEmptyStaysEmpty) {
    FakeEnvironment env{{"GW", "198.51.100.1"}};
    EXPECT_EQ(ExpandedGateway({"A", "%GW%", "", ""}, env.Lookup()), "198.51.100.1");
    EXPECT_EQ(ExpandedGateway({"A", "", "", ""}, env.Lookup()), "");
    EXPECT_EQ(env.lookups, 1);
}
