// The expansion of environment references, its stop rule and its bounds.
#include <gtest/gtest.h>

#include <string>

#include "ExpandEnvRefs.h"
#include "FakeEnvironment.h"

using namespace linepick;

namespace {

std::string Expanded(std::string text, FakeEnvironment& env) {
    ExpandEnvRefs(text, env.Lookup());
    return text;
}

}  // namespace

TEST(ExpandEnvRefs, FollowsTheRememberedPositionRule) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"no reference here", "no reference here"},
        {"%windir%\\system32", "C:\\WINDOWS\\system32"},
        {"%WINDIR%", "C:\\WINDOWS"},  // names ignore case
        {"50%", "50"},                // a lone percent sign goes
        {"a%%b", "ab"},               // an empty name goes with both signs
        {"%%", ""},
        {"%", ""},
        {"%NOSUCHVAR%\\%windir%", "%NOSUCHVAR%\\%windir%"},  // undefined: stops there
        {"%windir%\\%NOSUCHVAR%\\%windir%", "C:\\WINDOWS\\%NOSUCHVAR%\\%windir%"},
        {"%%%windir%", "%windir%"},  // empty name right before a reference
        {"%windir%%windir%",
         "C:\\WINDOWS"
         "C:\\WINDOWS"},
        {"x%windir%y%TOOL%z", "xC:\\WINDOWSyLinepickz"},
        {"%LEADPCT%-%windir%", "%x-%windir%"},  // value that begins with a percent sign
        {"%INNER%!", "a=C:\\WINDOWS!"},         // reference inside a value is expanded
        {"%LONEPCT%!", "ab!"},                  // lone percent sign inside a value goes
        {"%EMPTY%%windir%", "%windir%"},        // empty value right before a reference
        {"%EMPTY%x%windir%", "xC:\\WINDOWS"},
        {"%windir", "windir"},  // no closing sign
        {"\xB1\xBE%TOOL%\xB5\xD8",
         "\xB1\xBE"
         "Linepick"
         "\xB5\xD8"},
    };
    for (const auto& c : cases) {
        FakeEnvironment env{{"windir", "C:\\WINDOWS"}, {"TOOL", "Linepick"}, {"LEADPCT", "%x"},
                            {"INNER", "a=%windir%"},   {"LONEPCT", "a%b"},   {"EMPTY", ""}};
        EXPECT_EQ(Expanded(c.in, env), c.out) << "input: " << c.in;
    }
}

TEST(ExpandEnvRefs, TakesValueUpToItsFirstNulAndLongValuesWhole) {
    const std::string longValue(5000, 'v');
    FakeEnvironment env{{"NUL", std::string("ab\0cd", 5)}, {"LONG", longValue}};
    EXPECT_EQ(Expanded("[%NUL%]", env), "[ab]");
    EXPECT_EQ(Expanded("[%LONG%]", env), "[" + longValue + "]");
}

TEST(ExpandEnvRefs, SelfReferenceStopsAfterTheReferenceBound) {
    // Each pass inserts "a" before the reference again: a% SELF %  grows by one byte per lookup.
    FakeEnvironment env{{"SELF", "a%SELF%"}};
    const std::string text = Expanded("<%SELF%>", env);
    EXPECT_EQ(env.lookups, static_cast<int>(MaxExpandedReferences));
    EXPECT_EQ(text, "<" + std::string(MaxExpandedReferences, 'a') + "%SELF%>");
}

TEST(ExpandEnvRefs, RingOfVariablesStopsAfterTheReferenceBound) {
    FakeEnvironment env{{"A", "x%B%"}, {"B", "y%A%"}};
    const std::string text = Expanded("%A%", env);
    EXPECT_EQ(env.lookups, static_cast<int>(MaxExpandedReferences));
    std::string expected;
    for (std::size_t i = 0; i < MaxExpandedReferences; ++i) expected += (i % 2 == 0) ? 'x' : 'y';
    EXPECT_EQ(text, expected + "%A%");  // the 256th value ended in a reference to A
}

TEST(ExpandEnvRefs, NeverGrowsPastTheLengthBound) {
    // 1,000 bytes more on every pass: the bound on length comes before the bound on references.
    FakeEnvironment env{{"GROW", std::string(1000, 'g') + "%GROW%"}};
    const std::string text = Expanded("%GROW%", env);
    EXPECT_LE(text.size(), MaxExpandedLength);
    // The value that would pass the bound is not taken in: its reference stays as written.
    const std::size_t taken = (MaxExpandedLength - std::string("%GROW%").size()) / 1000;
    EXPECT_EQ(text, std::string(taken * 1000, 'g') + "%GROW%");
    EXPECT_EQ(env.lookups, static_cast<int>(taken) + 1);
}

TEST(ExpandEnvRefs, ValueThatFitsExactlyIsTakenOneByteMoreIsNot) {
    const std::string prefix(100, 'p');
    const std::size_t room = MaxExpandedLength - prefix.size();
    FakeEnvironment fits{{"V", std::string(room, 'v')}};
    EXPECT_EQ(Expanded(prefix + "%V%", fits).size(), MaxExpandedLength);
    FakeEnvironment tooLong{{"V", std::string(room + 1, 'v')}};
    EXPECT_EQ(Expanded(prefix + "%V%.%V%", tooLong), prefix + "%V%.%V%");
}
