// The adapter and route tables as the rules see them, and a connection's gateway read back from them, through
// stand-ins for the system's calls.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AdapterTable.h"
#include "ConnectionChoice.h"
#include "ConnectionNameCompare.h"
#include "Ipv4Address.h"

using namespace linepick;

namespace {

struct FakeAddress {
    std::string text;  // dotted IPv4, or "v6" for an IPv6 address
    UINT8 prefixLength = 24;
};

struct FakeAdapter {
    std::wstring name;
    std::vector<std::string> gateways;  // dotted IPv4, or "v6" for an IPv6 gateway, in the system's order
    std::vector<FakeAddress> addresses = {};
    IF_OPER_STATUS status = IfOperStatusUp;
    IFTYPE type = IF_TYPE_ETHERNET_CSMACD;
    ULONG metric = 0;
    DWORD index = 0;
    std::vector<std::string> dnsServers = {};  // dotted IPv4, or "v6", in the order they are asked
};

struct FakeRoute {
    std::string destination;
    std::string mask;
    DWORD interfaceIndex;
    DWORD metric;
};

struct FakeTables {
    ULONG result = NO_ERROR;  // what a call with a block large enough answers
    std::vector<FakeAdapter> adapters;
    int growBy = 0;  // bytes the table grows after each call that asked for more room
    std::vector<FakeRoute> routes = {};
    DWORD routesResult = NO_ERROR;

    int calls = 0;
    ULONG family = 0;
    ULONG flags = 0;
};
FakeTables* tables = nullptr;

void WriteSocketAddress(const std::string& text, SOCKET_ADDRESS& target, unsigned char*& at) {
    auto* address = reinterpret_cast<sockaddr_in6*>(at);
    at += sizeof *address;
    if (text == "v6") {
        address->sin6_family = AF_INET6;
        target.iSockaddrLength = sizeof(sockaddr_in6);
    } else {
        auto* v4 = reinterpret_cast<sockaddr_in*>(address);
        v4->sin_family = AF_INET;
        const std::uint32_t value = *ParseIpv4(text);
        auto* bytes = reinterpret_cast<unsigned char*>(&v4->sin_addr);
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
        target.iSockaddrLength = sizeof(sockaddr_in);
    }
    target.lpSockaddr = reinterpret_cast<sockaddr*>(address);
}

// Lays the adapters out in the caller's block as the system does: records, addresses, gateways, names.
ULONG WINAPI FakeGetAdaptersAddresses(ULONG family, ULONG flags, PVOID, PIP_ADAPTER_ADDRESSES block, PULONG size) {
    FakeTables& t = *tables;
    ++t.calls;
    t.family = family;
    t.flags = flags;
    if (t.result != NO_ERROR) return t.result;
    ULONG needed = t.growBy * t.calls;
    for (const auto& adapter : t.adapters) {
        needed += sizeof(IP_ADAPTER_ADDRESSES) + (adapter.name.size() + 1) * sizeof(wchar_t) + 8 +
                  adapter.gateways.size() * (sizeof(IP_ADAPTER_GATEWAY_ADDRESS) + sizeof(sockaddr_in6)) +
                  adapter.addresses.size() * (sizeof(IP_ADAPTER_UNICAST_ADDRESS) + sizeof(sockaddr_in6)) +
                  adapter.dnsServers.size() * (sizeof(IP_ADAPTER_DNS_SERVER_ADDRESS) + sizeof(sockaddr_in6));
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
        record->OperStatus = adapter.status;
        record->IfType = adapter.type;
        record->Ipv4Metric = adapter.metric;
        record->IfIndex = adapter.index;
        IP_ADAPTER_UNICAST_ADDRESS** nextAddress = &record->FirstUnicastAddress;
        for (const auto& address : adapter.addresses) {
            auto* unicast = reinterpret_cast<IP_ADAPTER_UNICAST_ADDRESS*>(at);
            at += sizeof *unicast;
            WriteSocketAddress(address.text, unicast->Address, at);
            unicast->OnLinkPrefixLength = address.prefixLength;
            *nextAddress = unicast;
            nextAddress = &unicast->Next;
        }
        IP_ADAPTER_GATEWAY_ADDRESS** nextGateway = &record->FirstGatewayAddress;
        for (const auto& text : adapter.gateways) {
            auto* gateway = reinterpret_cast<IP_ADAPTER_GATEWAY_ADDRESS*>(at);
            at += sizeof *gateway;
            WriteSocketAddress(text, gateway->Address, at);
            *nextGateway = gateway;
            nextGateway = &gateway->Next;
        }
        // As the system does, no DNS server is listed when the caller asks to skip them.
        IP_ADAPTER_DNS_SERVER_ADDRESS** nextServer = &record->FirstDnsServerAddress;
        for (const auto& text : adapter.dnsServers) {
            if (flags & GAA_FLAG_SKIP_DNS_SERVER) break;
            auto* server = reinterpret_cast<IP_ADAPTER_DNS_SERVER_ADDRESS*>(at);
            at += sizeof *server;
            WriteSocketAddress(text, server->Address, at);
            *nextServer = server;
            nextServer = &server->Next;
        }
        record->FriendlyName = reinterpret_cast<wchar_t*>(at);
        std::memcpy(at, adapter.name.c_str(), (adapter.name.size() + 1) * sizeof(wchar_t));
        at += (adapter.name.size() + 1) * sizeof(wchar_t);
        at += (8 - reinterpret_cast<std::uintptr_t>(at) % 8) % 8;
    }
    return NO_ERROR;
}

// An address as the system's tables hold it: its bytes in network order.
DWORD NetworkOrder(const std::string& text) {
    const std::uint32_t value = *ParseIpv4(text);
    DWORD stored = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&stored);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    return stored;
}

DWORD WINAPI FakeGetIpForwardTable(PMIB_IPFORWARDTABLE table, PULONG size, BOOL) {
    const FakeTables& t = *tables;
    if (t.routesResult != NO_ERROR) return t.routesResult;
    const ULONG needed = sizeof(MIB_IPFORWARDTABLE) + t.routes.size() * sizeof(MIB_IPFORWARDROW);
    if (*size < needed) {
        *size = needed;
        return ERROR_INSUFFICIENT_BUFFER;
    }
    table->dwNumEntries = static_cast<DWORD>(t.routes.size());
    for (std::size_t i = 0; i < t.routes.size(); ++i) {
        MIB_IPFORWARDROW& row = table->table[i];
        row = {};
        row.dwForwardDest = NetworkOrder(t.routes[i].destination);
        row.dwForwardMask = NetworkOrder(t.routes[i].mask);
        row.dwForwardIfIndex = t.routes[i].interfaceIndex;
        row.dwForwardMetric1 = t.routes[i].metric;
    }
    return NO_ERROR;
}

// The first adapter's gateway of the older table, which stands in when the newer one cannot be read.
ULONG WINAPI FakeGetAdaptersInfo(PIP_ADAPTER_INFO info, PULONG size) {
    if (*size < sizeof(IP_ADAPTER_INFO)) {
        *size = sizeof(IP_ADAPTER_INFO);
        return ERROR_BUFFER_OVERFLOW;
    }
    std::strcpy(info->GatewayList.IpAddress.String, "192.0.2.254");
    return NO_ERROR;
}

// A table over the stand-ins, set up for the life of one check.
class FakeTable {
public:
    explicit FakeTable(FakeTables& fake, bool olderTable = true)
        : table_({FakeGetAdaptersAddresses, FakeGetIpForwardTable, olderTable ? FakeGetAdaptersInfo : nullptr}) {
        tables = &fake;
    }
    FakeTable(const FakeTable&) = delete;
    FakeTable& operator=(const FakeTable&) = delete;
    ~FakeTable() { tables = nullptr; }
    const AdapterTable& Table() const { return table_; }

private:
    AdapterTable table_;
};

// The gateway connection reports, as the switch reads it back.
std::optional<std::string> Read(FakeTables& fake, std::string_view connection, bool olderTable = false) {
    const FakeTable table(fake, olderTable);
    const auto read = ReportedGateway(connection, table.Table().Read(), SameConnectionName);
    if (fake.calls > 0) {
        EXPECT_EQ(fake.family, static_cast<ULONG>(AF_INET));
        EXPECT_TRUE(fake.flags & GAA_FLAG_INCLUDE_GATEWAYS);
    }
    return read;
}

const std::vector<FakeAdapter> TwoAdapters = {
    {L"WLAN", {"198.51.100.1"}, {{"198.51.100.2", 24}}, IfOperStatusUp, IF_TYPE_IEEE80211, 0, 7},
    {L"Ethernet", {"203.0.113.1"}, {{"203.0.113.2", 24}}, IfOperStatusUp, IF_TYPE_ETHERNET_CSMACD, 0, 9},
};

}  // namespace

TEST(ReportedGateway, FindsTheAdapterByItsNameAsWindowsComparesConnectionNames) {
    struct Case {
        const char* what;
        std::vector<FakeAdapter> adapters;
        std::string connection;
        std::optional<std::string> expected;
    } cases[] = {
        {"the second adapter by name", TwoAdapters, "Ethernet", "203.0.113.1"},
        {"the first adapter by name", TwoAdapters, "WLAN", "198.51.100.1"},
        {"letter case ignored", TwoAdapters, "eTHERNET", "203.0.113.1"},
        {"letter case ignored beyond ASCII", {{L"R\u00c9SEAU", {"198.51.100.7"}}}, "r\xc3\xa9seau", "198.51.100.7"},
        {"a Chinese name",
         {{L"WLAN", {"198.51.100.1"}}, {L"\u672c\u5730\u8fde\u63a5", {"203.0.113.9"}}},
         "\xe6\x9c\xac\xe5\x9c\xb0\xe8\xbf\x9e\xe6\x8e\xa5",
         "203.0.113.9"},
        {"a name with a blank",
         {{L"Ethernet 2", {"203.0.113.2"}}, {L"Ethernet", {"203.0.113.1"}}},
         "Ethernet 2",
         "203.0.113.2"},
        {"the first IPv4 gateway of several", {{L"LAN", {"v6", "203.0.113.5", "203.0.113.6"}}}, "LAN", "203.0.113.5"},
        {"an adapter without gateway", {{L"LAN", {}}}, "LAN", "0.0.0.0"},
        {"only an IPv6 gateway", {{L"LAN", {"v6"}}}, "LAN", "0.0.0.0"},
        {"no adapter of that name", TwoAdapters, "LAN", std::nullopt},
        {"a longer name is another", TwoAdapters, "Ethernet 2", std::nullopt},
        {"a shorter name is another", TwoAdapters, "Ether", std::nullopt},
        {"trailing blank", TwoAdapters, "WLAN ", std::nullopt},
        {"empty name", TwoAdapters, "", std::nullopt},
        {"no adapter at all", {}, "Ethernet", std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTables fake{NO_ERROR, c.adapters};
        EXPECT_EQ(Read(fake, c.connection), c.expected);
    }
}

TEST(AdapterTable, AnUnreadableTableGivesTheOlderTablesFirstAdapterInstead) {
    struct Case {
        const char* what;
        ULONG result;
        int growBy;
        bool olderTable;
        bool adaptersRead;
        std::optional<std::string> firstAdapterGateway;
    } cases[] = {
        {"no IPv4 adapter: the table is empty", ERROR_NO_DATA, 0, true, true, std::nullopt},
        {"call not supported", ERROR_NOT_SUPPORTED, 0, false, false, std::nullopt},
        {"bad parameter", ERROR_INVALID_PARAMETER, 0, false, false, std::nullopt},
        {"the table outgrows every block", NO_ERROR, 64 * 1024, false, false, std::nullopt},
        {"unreadable: the older table's first adapter", ERROR_NOT_SUPPORTED, 0, true, false, "192.0.2.254"},
        {"readable: the older table is not read", NO_ERROR, 0, true, true, std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTables fake{c.result, TwoAdapters, c.growBy};
        const FakeTable table(fake, c.olderTable);
        const NetworkSnapshot network = table.Table().Read();
        EXPECT_EQ(network.adapters.has_value(), c.adaptersRead);
        EXPECT_EQ(network.firstAdapterGateway, c.firstAdapterGateway);
        EXPECT_LE(fake.calls, 4) << "a bounded number of rounds";
    }
}

TEST(AdapterTable, ATableThatGrewOnceIsReadWithALargerBlock) {
    std::vector<FakeAdapter> many;
    for (int i = 0; i < 200; ++i) many.push_back({L"Adapter " + std::to_wstring(i), {"198.51.100.1"}});
    many.push_back({L"Ethernet", {"203.0.113.1"}});
    FakeTables fake{NO_ERROR, many};
    EXPECT_EQ(Read(fake, "ethernet"), "203.0.113.1");
    EXPECT_EQ(fake.calls, 2);
}

TEST(AdapterTable, GivesEachAdaptersStateAddressesGatewayDnsServersIndexMetricAndTheRoutes) {
    FakeTables fake{
        NO_ERROR,
        {
            {L"Loopback Pseudo-Interface 1", {}, {{"127.0.0.1", 8}}, IfOperStatusUp, IF_TYPE_SOFTWARE_LOOPBACK, 75, 1},
            {L"WLAN",
             {"v6", "198.51.100.1"},
             {{"v6", 64}, {"198.51.100.2", 24}, {"192.0.2.9", 28}},
             IfOperStatusUp,
             IF_TYPE_IEEE80211,
             35,
             7,
             {"v6", "198.51.100.53", "192.0.2.53"}},
            {L"Ethernet", {}, {{"203.0.113.2", 24}}, IfOperStatusDown, IF_TYPE_ETHERNET_CSMACD, 25, 9},
        },
        0,
        // The table's metric holds the interface's: 35 for WLAN, 25 for Ethernet.
        {
            {"0.0.0.0", "0.0.0.0", 7, 75},
            {"0.0.0.0", "128.0.0.0", 7, 65},
            {"198.51.100.0", "255.255.255.0", 7, 36},
            {"10.0.0.0", "255.0.255.0", 7, 36},     // a mask with a gap: no route
            {"8.8.8.8", "255.255.255.255", 7, 36},  // a host route
            {"0.0.0.0", "0.0.0.0", 9, 30},
            {"0.0.0.0", "0.0.0.0", 12, 20},  // an interface the adapters do not list
        }};
    const FakeTable table(fake);
    const NetworkSnapshot network = table.Table().Read();
    ASSERT_TRUE(network.adapters.has_value());
    const NetworkAdapters& adapters = *network.adapters;
    ASSERT_EQ(adapters.size(), 3u);
    const auto on = [](const char* address, unsigned length) { return Ipv4OnLink{*ParseIpv4(address), length}; };

    const NetworkAdapter& loopback = adapters[0];
    EXPECT_EQ(loopback.name, "Loopback Pseudo-Interface 1");
    EXPECT_TRUE(loopback.loopback);
    EXPECT_FALSE(loopback.carriesDefaultRoute);
    EXPECT_EQ(loopback.gateway, "0.0.0.0");
    EXPECT_EQ(loopback.interfaceMetric, 75u);

    const NetworkAdapter& wlan = adapters[1];
    EXPECT_EQ(wlan.name, "WLAN");
    EXPECT_TRUE(wlan.connected);
    EXPECT_FALSE(wlan.loopback);
    EXPECT_EQ(wlan.addresses, (std::vector<Ipv4OnLink>{on("198.51.100.2", 24), on("192.0.2.9", 28)}));
    EXPECT_EQ(wlan.gateway, "198.51.100.1");
    EXPECT_TRUE(wlan.carriesDefaultRoute);
    EXPECT_EQ(wlan.interfaceIndex, 7u);
    EXPECT_EQ(wlan.interfaceMetric, 35u);
    EXPECT_EQ(wlan.dnsServers, (std::vector<std::uint32_t>{*ParseIpv4("198.51.100.53"), *ParseIpv4("192.0.2.53")}));

    const NetworkAdapter& ethernet = adapters[2];
    EXPECT_FALSE(ethernet.connected);
    EXPECT_EQ(ethernet.addresses, (std::vector<Ipv4OnLink>{on("203.0.113.2", 24)}));
    EXPECT_FALSE(ethernet.carriesDefaultRoute);
    EXPECT_EQ(ethernet.interfaceIndex, 9u);

    // Next hops are not given by the stand-in: 0.0.0.0.
    EXPECT_EQ(network.routes, (Ipv4Routes{{0, 0, 0, 7, 40},
                                          {0, 1, 0, 7, 30},
                                          {*ParseIpv4("198.51.100.0"), 24, 0, 7, 1},
                                          {*ParseIpv4("8.8.8.8"), 32, 0, 7, 1},
                                          {0, 0, 0, 9, 5},
                                          {0, 0, 0, 12, 20}}));
}

TEST(AdapterTable, WithoutTheRouteTableTheAdaptersStillCome) {
    FakeTables fake{NO_ERROR, TwoAdapters, 0, {{"0.0.0.0", "0.0.0.0", 7, 40}}, ERROR_NOT_SUPPORTED};
    const FakeTable table(fake);
    const NetworkSnapshot network = table.Table().Read();
    ASSERT_TRUE(network.adapters.has_value());
    EXPECT_EQ(network.adapters->size(), 2u);
    EXPECT_FALSE(network.routes.has_value());
}
