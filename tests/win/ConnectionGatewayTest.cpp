// Finding the named connection in the adapter-address table, through a stand-in for the system's call.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ConnectionGateway.h"

using namespace linepick;

namespace {

struct FakeAdapter {
    std::wstring name;
    std::vector<std::string> gateways;  // dotted IPv4, or "v6" for an IPv6 gateway, in the system's order
};

struct FakeAddressTable {
    ULONG result = NO_ERROR;  // what a call with a block large enough answers
    std::vector<FakeAdapter> adapters;
    int growBy = 0;  // bytes the table grows after each call that asked for more room

    int calls = 0;
    ULONG family = 0;
    ULONG flags = 0;
};
FakeAddressTable* table = nullptr;

// Lays the adapters out in the caller's block as the system does: records, gateways, addresses, names.
ULONG WINAPI FakeGetAdaptersAddresses(ULONG family, ULONG flags, PVOID, PIP_ADAPTER_ADDRESSES block, PULONG size) {
    FakeAddressTable& t = *table;
    ++t.calls;
    t.family = family;
    t.flags = flags;
    if (t.result != NO_ERROR) return t.result;
    ULONG needed = t.growBy * t.calls;
    for (const auto& adapter : t.adapters) {
        needed += sizeof(IP_ADAPTER_ADDRESSES) + (adapter.name.size() + 1) * sizeof(wchar_t) +
                  adapter.gateways.size() * (sizeof(IP_ADAPTER_GATEWAY_ADDRESS) + sizeof(sockaddr_in6));
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_BUFFER_OVERFLOW;
    }
    auto* at = reinterpret_cast<unsigned char*>(block);
    IP_ADAPTER_ADDRESSES* previous = nullptr;
    for (const auto& adapter : t.adapters) {
        auto* record = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(at);
        at += sizeof *record;
        if (previous) previous->Next = record;
        previous = record;
        IP_ADAPTER_GATEWAY_ADDRESS* previousGateway = nullptr;
        for (const auto& text : adapter.gateways) {
            auto* gateway = reinterpret_cast<IP_ADAPTER_GATEWAY_ADDRESS*>(at);
            at += sizeof *gateway;
            auto* address = reinterpret_cast<sockaddr_in6*>(at);
            at += sizeof *address;
            if (text == "v6") {
                address->sin6_family = AF_INET6;
                gateway->Address.iSockaddrLength = sizeof(sockaddr_in6);
            } else {
                auto* v4 = reinterpret_cast<sockaddr_in*>(address);
                v4->sin_family = AF_INET;
                unsigned parts[4] = {};
                std::sscanf(text.c_str(), "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]);
                auto* bytes = reinterpret_cast<unsigned char*>(&v4->sin_addr);
                for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(parts[i]);
                gateway->Address.iSockaddrLength = sizeof(sockaddr_in);
            }
            gateway->Address.lpSockaddr = reinterpret_cast<sockaddr*>(address);
            if (previousGateway)
                previousGateway->Next = gateway;
            else
                record->FirstGatewayAddress = gateway;
            previousGateway = gateway;
        }
        record->FriendlyName = reinterpret_cast<wchar_t*>(at);
        std::memcpy(at, adapter.name.c_str(), (adapter.name.size() + 1) * sizeof(wchar_t));
        at += (adapter.name.size() + 1) * sizeof(wchar_t);
        at += (8 - reinterpret_cast<std::uintptr_t>(at) % 8) % 8;
    }
    return NO_ERROR;
}

linepick::GatewayRead Read(FakeAddressTable& fake, std::wstring_view connection, std::string& current) {
    table = &fake;
    const auto read = ReadConnectionGateway(connection, current, FakeGetAdaptersAddresses);
    table = nullptr;
    EXPECT_EQ(fake.family, static_cast<ULONG>(AF_INET));
    EXPECT_TRUE(fake.flags & GAA_FLAG_INCLUDE_GATEWAYS);
    return read;
}

const std::vector<FakeAdapter> TwoAdapters = {{L"WLAN", {"198.51.100.1"}}, {L"Ethernet", {"203.0.113.1"}}};

}  // namespace

TEST(ReadConnectionGateway, FindsTheAdapterByItsNameAsWindowsComparesConnectionNames) {
    using linepick::GatewayRead;
    struct Case {
        const char* what;
        std::vector<FakeAdapter> adapters;
        std::wstring connection;
        GatewayRead read;
        std::string expected;
    } cases[] = {
        {"the second adapter by name", TwoAdapters, L"Ethernet", GatewayRead::Read, "203.0.113.1"},
        {"the first adapter by name", TwoAdapters, L"WLAN", GatewayRead::Read, "198.51.100.1"},
        {"letter case ignored", TwoAdapters, L"eTHERNET", GatewayRead::Read, "203.0.113.1"},
        {"letter case ignored beyond ASCII",
         {{L"R\u00c9SEAU", {"198.51.100.7"}}},
         L"r\u00e9seau",
         GatewayRead::Read,
         "198.51.100.7"},
        {"a Chinese name",
         {{L"WLAN", {"198.51.100.1"}}, {L"\u672c\u5730\u8fde\u63a5", {"203.0.113.9"}}},
         L"\u672c\u5730\u8fde\u63a5",
         GatewayRead::Read,
         "203.0.113.9"},
        {"a name with a blank",
         {{L"Ethernet 2", {"203.0.113.2"}}, {L"Ethernet", {"203.0.113.1"}}},
         L"Ethernet 2",
         GatewayRead::Read,
         "203.0.113.2"},
        {"the first IPv4 gateway of several",
         {{L"LAN", {"v6", "203.0.113.5", "203.0.113.6"}}},
         L"LAN",
         GatewayRead::Read,
         "203.0.113.5"},
        {"an adapter without gateway", {{L"LAN", {}}}, L"LAN", GatewayRead::Read, "0.0.0.0"},
        {"only an IPv6 gateway", {{L"LAN", {"v6"}}}, L"LAN", GatewayRead::Read, "0.0.0.0"},
        {"no adapter of that name", TwoAdapters, L"LAN", GatewayRead::NoSuchConnection, "previous"},
        {"a longer name is another", TwoAdapters, L"Ethernet 2", GatewayRead::NoSuchConnection, "previous"},
        {"a shorter name is another", TwoAdapters, L"Ether", GatewayRead::NoSuchConnection, "previous"},
        {"trailing blank", TwoAdapters, L"WLAN ", GatewayRead::NoSuchConnection, "previous"},
        {"empty name", TwoAdapters, L"", GatewayRead::NoSuchConnection, "previous"},
        {"no adapter at all", {}, L"Ethernet", GatewayRead::NoSuchConnection, "previous"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeAddressTable fake{NO_ERROR, c.adapters};
        std::string current = "previous";
        EXPECT_EQ(Read(fake, c.connection, current), c.read);
        EXPECT_EQ(current, c.expected);
    }
}

TEST(ReadConnectionGateway, AnUnreadableTableLeavesTheTextAndSaysSo) {
    using linepick::GatewayRead;
    struct Case {
        const char* what;
        ULONG result;
        int growBy;
        GatewayRead read;
    } cases[] = {
        {"no IPv4 adapter: the table is empty", ERROR_NO_DATA, 0, GatewayRead::NoSuchConnection},
        {"call not supported", ERROR_NOT_SUPPORTED, 0, GatewayRead::Unreadable},
        {"bad parameter", ERROR_INVALID_PARAMETER, 0, GatewayRead::Unreadable},
        {"the table outgrows every block", NO_ERROR, 64 * 1024, GatewayRead::Unreadable},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeAddressTable fake{c.result, TwoAdapters, c.growBy};
        std::string current = "previous";
        EXPECT_EQ(Read(fake, L"Ethernet", current), c.read);
        EXPECT_EQ(current, "previous");
        EXPECT_LE(fake.calls, 4) << "a bounded number of rounds";
    }
}

TEST(ReadConnectionGateway, ATableThatGrewOnceIsReadWithALargerBlock) {
    std::vector<FakeAdapter> many;
    for (int i = 0; i < 200; ++i) many.push_back({L"Adapter " + std::to_wstring(i), {"198.51.100.1"}});
    many.push_back({L"Ethernet", {"203.0.113.1"}});
    FakeAddressTable fake{NO_ERROR, many};
    std::string current;
    EXPECT_EQ(Read(fake, L"ethernet", current), linepick::GatewayRead::Read);
    EXPECT_EQ(current, "203.0.113.1");
    EXPECT_EQ(fake.calls, 2);
}

TEST(ConnectionNameAsCommandsGiveIt, ExpandsReferencesAndConvertsFromTheAnsiCodePage) {
    ::SetEnvironmentVariableA("LP_TEST_LINK_NUMBER", "2");
    EXPECT_EQ(ConnectionNameAsCommandsGiveIt("Ethernet %LP_TEST_LINK_NUMBER%"), L"Ethernet 2");
    ::SetEnvironmentVariableA("LP_TEST_LINK_NUMBER", nullptr);
}
