// The first adapter's gateway of the older adapter table, through a stand-in for the system's call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "FirstAdapterGateway.h"

using namespace linepick;

namespace {

// What the stand-in answers, and what it saw.
struct FakeAdapterTable {
    ULONG firstResult = ERROR_BUFFER_OVERFLOW;
    ULONG secondResult = NO_ERROR;
    std::vector<std::string> gateways;  // one adapter each, in the system's order (at most 16 bytes used)
    ULONG sizeOverride = 0;             // when set, the size the first call asks for instead of the records'

    int calls = 0;
    bool firstCallHadNoBuffer = false;
    ULONG firstCallSize = 1;
    ULONG secondCallSize = 0;
    bool secondCallBlockZeroed = false;
};
FakeAdapterTable* table = nullptr;

ULONG WINAPI FakeGetAdaptersInfo(PIP_ADAPTER_INFO info, PULONG size) {
    FakeAdapterTable& t = *table;
    if (++t.calls == 1) {
        t.firstCallHadNoBuffer = info == nullptr;
        t.firstCallSize = *size;
        *size = t.sizeOverride ? t.sizeOverride : static_cast<ULONG>(t.gateways.size() * sizeof(IP_ADAPTER_INFO));
        return t.firstResult;
    }
    t.secondCallSize = *size;
    const auto* bytes = reinterpret_cast<const unsigned char*>(info);
    t.secondCallBlockZeroed = std::all_of(bytes, bytes + *size, [](unsigned char b) { return b == 0; });
    if (t.secondResult != NO_ERROR) return t.secondResult;
    for (std::size_t i = 0; i < t.gateways.size(); ++i) {
        auto& field = info[i].GatewayList.IpAddress.String;
        std::memcpy(field, t.gateways[i].data(), std::min(t.gateways[i].size(), sizeof field));
        if (i + 1 < t.gateways.size()) info[i].Next = &info[i + 1];
    }
    return NO_ERROR;
}

// Runs one query against the stand-in, checking how the system's call was used.
std::string Query(FakeAdapterTable& fake, std::string current) {
    table = &fake;
    FirstAdapterGateway(current, FakeGetAdaptersInfo);
    table = nullptr;
    EXPECT_TRUE(fake.firstCallHadNoBuffer);
    EXPECT_EQ(fake.firstCallSize, 0u);
    if (fake.calls == 2) {
        EXPECT_EQ(fake.secondCallSize,
                  fake.sizeOverride ? fake.sizeOverride : fake.gateways.size() * sizeof(IP_ADAPTER_INFO));
        EXPECT_TRUE(fake.secondCallBlockZeroed);
    }
    return current;
}

}  // namespace

TEST(FirstAdapterGateway, TakesTheFirstAdaptersGatewayOrLeavesTheTextOnFailure) {
    const std::string sixteen = "198.051.100.0001";  // fills the field, no NUL left
    ASSERT_EQ(sixteen.size(), 16u);
    struct Case {
        const char* what;
        FakeAdapterTable fake;
        std::string expected;
        int calls;
    } cases[] = {
        {"no adapter: no buffer asked for", {NO_ERROR, NO_ERROR, {}}, "previous", 1},
        {"no adapter data", {ERROR_NO_DATA, NO_ERROR, {}}, "previous", 1},
        {"first call fails", {ERROR_NOT_SUPPORTED, NO_ERROR, {"198.51.100.1"}}, "previous", 1},
        {"table grew between the calls",
         {ERROR_BUFFER_OVERFLOW, ERROR_BUFFER_OVERFLOW, {"198.51.100.1"}},
         "previous",
         2},
        {"second call fails", {ERROR_BUFFER_OVERFLOW, ERROR_INVALID_PARAMETER, {"198.51.100.1"}}, "previous", 2},
        {"one adapter", {ERROR_BUFFER_OVERFLOW, NO_ERROR, {"198.51.100.1"}}, "198.51.100.1", 2},
        {"gateway field without NUL", {ERROR_BUFFER_OVERFLOW, NO_ERROR, {sixteen}}, sixteen, 2},
        {"bytes after the NUL", {ERROR_BUFFER_OVERFLOW, NO_ERROR, {std::string("1.2.3.4\0junk", 12)}}, "1.2.3.4", 2},
        {"first adapter has no gateway", {ERROR_BUFFER_OVERFLOW, NO_ERROR, {"", "203.0.113.1"}}, "", 2},
        {"two adapters: the first counts",
         {ERROR_BUFFER_OVERFLOW, NO_ERROR, {"198.51.100.1", "203.0.113.1"}},
         "198.51.100.1",
         2},
        {"block too small for one record", {ERROR_BUFFER_OVERFLOW, NO_ERROR, {}, 8}, "previous", 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Query(c.fake, "previous"), c.expected);
        EXPECT_EQ(c.fake.calls, c.calls);
    }
}

TEST(FirstAdapterGateway, SuccessReplacesTheTextAndAFailureKeepsTheLastAddress) {
    FakeAdapterTable noAdapter{NO_ERROR, NO_ERROR, {}};
    FakeAdapterTable first{ERROR_BUFFER_OVERFLOW, NO_ERROR, {"198.51.100.1"}};
    FakeAdapterTable failing{ERROR_BUFFER_OVERFLOW, ERROR_BUFFER_OVERFLOW, {"198.51.100.1"}};
    FakeAdapterTable changed{ERROR_BUFFER_OVERFLOW, NO_ERROR, {"203.0.113.1"}};

    std::string current;  // empty at the start of a switch
    current = Query(noAdapter, current);
    EXPECT_EQ(current, "");
    current = Query(first, current);
    EXPECT_EQ(current, "198.51.100.1");
    current = Query(failing, current);
    EXPECT_EQ(current, "198.51.100.1");
    current = Query(changed, current);
    EXPECT_EQ(current, "203.0.113.1");
}
