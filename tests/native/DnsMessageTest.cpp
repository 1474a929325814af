// The DNS question's bytes and the strict reading of replies, which come from the network.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DnsMessage.h"

using namespace linepick;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The reply a server gives to the query for name with id: the question echoed, then the records given.
Bytes ReplyTo(std::uint16_t id, const char* name, std::uint8_t rcode, const Bytes& records = {},
              std::uint16_t answerCount = 0) {
    Bytes reply = *BuildDnsQuery(id, name);
    reply[2] = 0x81;  // a reply, recursion desired
    reply[3] = static_cast<std::uint8_t>(0x80 | rcode);
    reply[6] = static_cast<std::uint8_t>(answerCount >> 8);
    reply[7] = static_cast<std::uint8_t>(answerCount & 0xFF);
    reply.insert(reply.end(), records.begin(), records.end());
    return reply;
}

// An A record whose owner points back to the question's name (offset 12).
const Bytes ARecord{0xC0, 0x0C, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x3C, 0x00, 0x04, 131, 107, 255, 255};

}  // namespace

TEST(DnsMessageTest, QueryAsksForTheNameRecursively) {
    const Bytes expected{0x12, 0x34, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                         3,    'd',  'n',  's',  2,    'm',  's',  0,    0x00, 0x01, 0x00, 0x01};
    EXPECT_EQ(BuildDnsQuery(0x1234, "dns.ms"), expected);
    EXPECT_EQ(BuildDnsQuery(0x1234, "dns.ms."), expected);
}

TEST(DnsMessageTest, OnlyAskableNamesMakeAQuery) {
    const std::string longLabel(64, 'a');
    std::string longName;
    while (longName.size() < 254) longName += "abcdefg.";
    longName += "x";
    for (const char* bad : {"", ".", "a..b", ".a", "a b", "ä.com", "a/b", "a.b..", "\x01"}) {
        EXPECT_FALSE(BuildDnsQuery(1, bad)) << bad;
    }
    EXPECT_FALSE(BuildDnsQuery(1, longLabel + ".com"));
    EXPECT_FALSE(BuildDnsQuery(1, longName));
    EXPECT_TRUE(BuildDnsQuery(1, std::string(63, 'a') + ".com"));
    EXPECT_TRUE(BuildDnsQuery(1, "my-check_1.example.org"));
}

TEST(DnsMessageTest, ReplyOfTheServerIsRead) {
    struct Case {
        const char* what;
        Bytes reply;
        DnsReply expected;
    };
    const Case cases[] = {
        {"an address", ReplyTo(7, "dns.msftncsi.com", 0, ARecord, 1), DnsReply::Answered},
        {"no such name", ReplyTo(7, "dns.msftncsi.com", 3), DnsReply::Answered},
        {"no record", ReplyTo(7, "dns.msftncsi.com", 0), DnsReply::Answered},
        {"server failure", ReplyTo(7, "dns.msftncsi.com", 2), DnsReply::Failed},
        {"refused", ReplyTo(7, "dns.msftncsi.com", 5), DnsReply::Failed},
        {"another id", ReplyTo(8, "dns.msftncsi.com", 0, ARecord, 1), DnsReply::NotOurs},
        {"another name", ReplyTo(7, "dns.example.com", 0, ARecord, 1), DnsReply::NotOurs},
        {"the query itself", *BuildDnsQuery(7, "dns.msftncsi.com"), DnsReply::NotOurs},
        {"cut in the header", Bytes{0, 7, 0x81, 0x80}, DnsReply::Malformed},
        {"a record counted, none there", ReplyTo(7, "dns.msftncsi.com", 0, {}, 1), DnsReply::Malformed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadDnsReply(c.reply, 7, "DNS.msftncsi.com."), c.expected) << c.what;
    }
}

TEST(DnsMessageTest, RepliesThatLeaveTheirBytesAreMalformed) {
    Bytes cutRecord = ReplyTo(7, "a.b", 0, ARecord, 1);
    cutRecord.pop_back();
    // The owner points at itself: offset 21 is where the record starts.
    Bytes loop = ReplyTo(7, "a.b", 0, Bytes{0xC0, 0x15, 0x00, 0x01, 0x00, 0x01, 0, 0, 0, 0, 0, 0}, 1);
    Bytes pointerOut = ReplyTo(7, "a.b", 0, Bytes{0xC0, 0xFF, 0x00, 0x01, 0x00, 0x01, 0, 0, 0, 0, 0, 0}, 1);
    Bytes dotInLabel = ReplyTo(7, "a.b", 0);
    dotInLabel[13] = '.';
    for (const Bytes* reply : {&cutRecord, &loop, &pointerOut}) {
        EXPECT_EQ(ReadDnsReply(*reply, 7, "a.b"), DnsReply::Malformed);
    }
    EXPECT_NE(ReadDnsReply(dotInLabel, 7, "..b"), DnsReply::Answered);
}
