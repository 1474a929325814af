// IPv4 addresses as Windows writes them, and on-link prefixes.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Ipv4Address.h"

using namespace linepick;

TEST(ParseIpv4, ReadsOnlyTheFormWindowsWrites) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> address;
    } cases[] = {
        {"192.0.2.1", 0xC0000201u},
        {"0.0.0.0", 0u},
        {"255.255.255.255", 0xFFFFFFFFu},
        {"10.0.0.10", 0x0A00000Au},
        {"", std::nullopt},
        {"192.0.2", std::nullopt},
        {"192.0.2.1.", std::nullopt},
        {"192.0.2.1.5", std::nullopt},
        {".192.0.2.1", std::nullopt},
        {"192..2.1", std::nullopt},
        {"192.000.002.001", std::nullopt},  // leading zeros: Windows never writes them
        {"192.0.2.01", std::nullopt},
        {"192.0.2.256", std::nullopt},
        {"192.0.2.1000", std::nullopt},
        {"1920.0.2.1", std::nullopt},
        {" 192.0.2.1", std::nullopt},
        {"192.0.2.1 ", std::nullopt},
        {"192.0.2.-1", std::nullopt},
        {"192.0.2.+1", std::nullopt},
        {"192.0.2.1x", std::nullopt},
        {"gateway.example", std::nullopt},
        {"0x7f.0.0.1", std::nullopt},
        {"3221225985", std::nullopt},  // one number: not the dotted form
        {"256.0.0.1", std::nullopt},
        {"+192.0.2.1", std::nullopt},
        {"1.2.3.4\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIpv4(c.text), c.address);
    }
    EXPECT_EQ(ParseIpv4(std::string("192.0.2.1\0", 10)), std::nullopt) << "a NUL after the address";
}

TEST(FormatIpv4, WritesWhatParseReadsBack) {
    for (const char* text : {"0.0.0.0", "192.0.2.1", "203.0.113.254", "255.255.255.255", "10.20.30.40"}) {
        const auto address = ParseIpv4(text);
        ASSERT_TRUE(address.has_value()) << text;
        EXPECT_EQ(FormatIpv4(*address), text);
    }
}

TEST(OnPrefix, ComparesTheLeadingBitsOfThePrefixLength) {
    const std::uint32_t own = *ParseIpv4("198.51.100.2");
    struct Case {
        const char* address;
        unsigned prefixLength;
        bool onPrefix;
    } cases[] = {
        {"198.51.100.1", 24, true},  {"198.51.100.255", 24, true}, {"198.51.101.1", 24, false},
        {"203.0.113.1", 24, false},  {"198.51.101.1", 23, true},   {"198.51.102.1", 23, false},
        {"198.51.102.1", 22, true},  {"198.51.100.1", 31, false},  {"198.51.100.3", 31, true},
        {"198.51.100.2", 32, true},  {"198.51.100.3", 32, false},  {"198.0.0.1", 8, true},
        {"199.0.0.1", 8, false},     {"128.0.0.1", 1, true},       {"127.0.0.1", 1, false},
        {"198.51.100.1", 0, false},   // no on-link prefix
        {"198.51.100.1", 33, false},  // no such length
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + "/" + std::to_string(c.prefixLength));
        EXPECT_EQ(OnPrefix(*ParseIpv4(c.address), own, c.prefixLength), c.onPrefix);
    }
}

TEST(PrefixLengthOfMask, EveryContiguousMaskFromNoneToAllBits) {
    for (unsigned length = 0; length <= 32; ++length) {
        const std::uint32_t mask = length == 0 ? 0u : static_cast<std::uint32_t>(0xFFFFFFFFull << (32 - length));
        EXPECT_EQ(PrefixLengthOfMask(mask), length) << FormatIpv4(mask);
    }
}

TEST(PrefixLengthOfMask, AMaskWithGapsHasNoLength) {
    for (const char* mask : {"255.0.255.0", "0.0.0.255", "127.255.255.255", "255.255.255.253", "0.0.0.1"}) {
        EXPECT_EQ(PrefixLengthOfMask(*ParseIpv4(mask)), std::nullopt) << mask;
    }
}
