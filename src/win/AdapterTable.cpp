// The system's adapter and route tables as a snapshot for the rules.
#include "AdapterTable.h"

#include <cstddef>
#include <memory>
#include <string>

#include "InternetRoute.h"
#include "Ipv4Address.h"
#include "SystemLibrary.h"
#include "WideText.h"

namespace linepick {

namespace {

// A block that the system's call filled, owned here; empty when the call keeps failing. A table may
// grow between two calls, so a few rounds are allowed before giving up.
template <typename Call>
std::unique_ptr<std::byte[]> ReadGrowingBlock(ULONG size, ULONG& result, Call call) {
    for (int round = 0; round < 4; ++round) {
        // Value-initialised and allocated by new[], so zero-filled and aligned for the system's records.
        auto block = std::make_unique<std::byte[]>(size);
        result = call(block.get(), &size);
        if (result == NO_ERROR) return block;
        if ((result != ERROR_BUFFER_OVERFLOW && result != ERROR_INSUFFICIENT_BUFFER) || size == 0) return nullptr;
    }
    return nullptr;
}

std::uint32_t HostOrder(const in_addr& address) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&address);
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

// The IPv4 address a socket address holds, when it holds one.
std::optional<std::uint32_t> Ipv4Of(const SOCKET_ADDRESS& address) {
    if (!address.lpSockaddr || address.lpSockaddr->sa_family != AF_INET ||
        address.iSockaddrLength < static_cast<INT>(sizeof(sockaddr_in))) {
        return std::nullopt;
    }
    return HostOrder(reinterpret_cast<const sockaddr_in*>(address.lpSockaddr)->sin_addr);
}

std::uint32_t HostOrder(DWORD networkOrder) {
    in_addr address{};
    address.S_un.S_addr = networkOrder;
    return HostOrder(address);
}

// The IPv4 route table; nothing when it cannot be read. The older table's metric holds the interface's
// metric too, which the snapshot keeps apart.
std::optional<Ipv4Routes> RoutesOf(GetIpForwardTableFunction getIpForwardTable, const NetworkAdapters& adapters) {
    if (getIpForwardTable == nullptr) return std::nullopt;
    ULONG result = NO_ERROR;
    const auto block = ReadGrowingBlock(16 * 1024, result, [&](std::byte* data, ULONG* size) {
        return getIpForwardTable(reinterpret_cast<PMIB_IPFORWARDTABLE>(data), size, FALSE);
    });
    if (!block) return result == ERROR_NO_DATA ? std::optional<Ipv4Routes>(Ipv4Routes{}) : std::nullopt;
    const auto* table = reinterpret_cast<const MIB_IPFORWARDTABLE*>(block.get());
    Ipv4Routes routes;
    for (DWORD index = 0; index < table->dwNumEntries; ++index) {
        const MIB_IPFORWARDROW& row = table->table[index];
        const std::optional<unsigned> prefixLength = PrefixLengthOfMask(HostOrder(row.dwForwardMask));
        if (!prefixLength) continue;
        const NetworkAdapter* adapter = AdapterOfIndex(adapters, row.dwForwardIfIndex);
        const std::uint32_t interfaceMetric = adapter ? adapter->interfaceMetric : 0u;
        const std::uint32_t metric = row.dwForwardMetric1 > interfaceMetric ? row.dwForwardMetric1 - interfaceMetric
                                                                            : 0u;
        routes.push_back({HostOrder(row.dwForwardDest), *prefixLength, HostOrder(row.dwForwardNextHop),
                          row.dwForwardIfIndex, metric});
    }
    return routes;
}

NetworkAdapter SnapshotOf(const IP_ADAPTER_ADDRESSES& record) {
    NetworkAdapter adapter;
    adapter.name = record.FriendlyName ? WideToUtf8(record.FriendlyName) : std::string();
    adapter.connected = record.OperStatus == IfOperStatusUp;
    adapter.loopback = record.IfType == IF_TYPE_SOFTWARE_LOOPBACK;
    for (auto* unicast = record.FirstUnicastAddress; unicast; unicast = unicast->Next) {
        if (const auto address = Ipv4Of(unicast->Address))
            adapter.addresses.push_back({*address, unicast->OnLinkPrefixLength});
    }
    adapter.gateway = std::string(NoGatewayReported);
    for (auto* gateway = record.FirstGatewayAddress; gateway; gateway = gateway->Next) {
        if (const auto address = Ipv4Of(gateway->Address)) {
            adapter.gateway = FormatIpv4(*address);
            adapter.carriesDefaultRoute = true;
            break;
        }
    }
    for (auto* server = record.FirstDnsServerAddress; server; server = server->Next) {
        if (const auto address = Ipv4Of(server->Address)) adapter.dnsServers.push_back(*address);
    }
    adapter.interfaceIndex = record.IfIndex;
    adapter.interfaceMetric = record.Ipv4Metric;
    return adapter;
}

}  // namespace

AdapterTable::AdapterTable() {
    // iphlpapi.dll is not one of the system's known DLLs: imported by name, a copy planted beside the
    // program would be loaded instead.
    library_ = LoadSystemLibrary("iphlpapi.dll");
    if (!library_) return;
    calls_.getAdaptersAddresses = LINEPICK_FIND_SYSTEM_FUNCTION(library_.Get(), GetAdaptersAddresses);
    calls_.getIpForwardTable = LINEPICK_FIND_SYSTEM_FUNCTION(library_.Get(), GetIpForwardTable);
    calls_.getAdaptersInfo = LINEPICK_FIND_SYSTEM_FUNCTION(library_.Get(), GetAdaptersInfo);
}

NetworkSnapshot AdapterTable::Read() const {
    NetworkSnapshot network;
    if (calls_.getAdaptersAddresses != nullptr) {
        constexpr ULONG Flags = GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST;
        ULONG result = NO_ERROR;
        const auto block = ReadGrowingBlock(16 * 1024, result, [&](std::byte* data, ULONG* size) {
            return calls_.getAdaptersAddresses(AF_INET, Flags, nullptr, reinterpret_cast<PIP_ADAPTER_ADDRESSES>(data),
                                               size);
        });
        if (block) {
            network.adapters.emplace();
            for (auto* record = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(block.get()); record;
                 record = record->Next)
                network.adapters->push_back(SnapshotOf(*record));
        } else if (result == ERROR_NO_DATA) {
            // No IPv4 adapter at all: the table was read, and it is empty.
            network.adapters.emplace();
        }
    }
    network.routes = RoutesOf(calls_.getIpForwardTable, network.adapters.value_or(NetworkAdapters{}));
    if (!network.adapters) network.firstAdapterGateway = ReadFirstAdapterGateway();
    return network;
}

std::optional<std::string> AdapterTable::ReadFirstAdapterGateway() const {
    std::string current;
    if (calls_.getAdaptersInfo == nullptr || !FirstAdapterGateway(current, calls_.getAdaptersInfo)) return std::nullopt;
    return current;
}

}  // namespace linepick
