// Conversion of registry texts to integers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RegIntegerText.h"

using linepick::ParseRegIntegerText;

TEST(ParseRegIntegerText, AcceptsDecimalAndHexadecimalForms) {
    struct Case {
        std::string text;
        std::int32_t value;
    } cases[] = {
        {"2", 2},
        {" 2", 2},
        {"   2", 2},
        {"-7", -7},
        {"+7", 7},
        {"0", 0},
        {"-0", 0},
        {"010", 10},  // no octal form
        {"0000000000012", 12},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$1F", 31},
        {"x1F", 31},
        {"X1f", 31},
        {"0x1F", 31},
        {"0X1F", 31},
        {"$0", 0},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"0xffffffff", -1},
        {"$0000000001", 1},  // leading zeros are not significant digits
        {"$00000000FFFFFFFF", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRegIntegerText(c.text), std::optional<std::int32_t>(c.value)) << "text: [" << c.text << "]";
    }
}

TEST(ParseRegIntegerText, RejectsEverythingElse) {
    const std::string rejected[] = {
        "",
        "  ",
        "2 ",   // trailing blank
        "\t2",  // only the space is skipped
        "-",
        "+",
        "$",
        "x",
        "0x",
        "0X",
        "-$7",  // no sign before a hexadecimal prefix
        "+0x7",
        "-x7",
        "- 7",
        "1.5",
        "1,5",
        "12a",
        "$1G",
        "$-1",
        "0x 1",
        "2147483648",
        "-2147483649",
        "99999999999999999999",
        "$100000000",  // nine significant digits
        "0x123456789",
        std::string("2\0", 2),
        "\xA3\xB2",  // a full-width digit in GBK
    };
    for (const auto& text : rejected) {
        EXPECT_EQ(ParseRegIntegerText(text), std::nullopt) << "text: [" << text << "]";
    }
}
