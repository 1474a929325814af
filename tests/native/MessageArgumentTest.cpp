// The name a message carries goes where its "%s" stands, once, and exactly as given.
#include <gtest/gtest.h>

#include "MessageArgument.h"

namespace {

struct ArgumentCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* argument;
    const wchar_t* expected;
};

TEST(MessageArgument, FillsTheFirstPlaceholderOnly) {
    const ArgumentCase cases[] = {
        {"english", L"No connection \"%s\"!", L"Ethernet", L"No connection \"Ethernet\"!"},
        {"chinese", L"找不到连接\"%s\"!", L"本地连接", L"找不到连接\"本地连接\"!"},
        {"at the end", L"No line %s", L"7", L"No line 7"},
        {"no placeholder", L"Finished!", L"x", L"Finished!"},
        {"empty argument", L"No line %s!", L"", L"No line !"},
        {"second placeholder kept", L"%s and %s", L"a", L"a and %s"},
        {"placeholder in the argument kept", L"[%s]", L"%s%s", L"[%s%s]"},
        {"lone percent", L"100% %s", L"x", L"100% x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(linepick::WithArgument(c.text, c.argument), c.expected) << c.name;
    }
}

}  // namespace
