// The system's adapter table as a snapshot for the rules.
#include "AdapterTable.h"

#include <cstddef>
#include <map>
#include <memory>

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

// The lowest metric of the default routes of each interface (by its IPv4 index); empty when the route
// table cannot be read.
std::map<DWORD, std::uint32_t> DefaultRouteMetrics(GetIpForwardTableFunction getIpForwardTable) {
    std::map<DWORD, std::uint32_t> metrics;
    if (getIpForwardTable == nullptr) return metrics;
    ULONG result = NO_ERROR;
    const auto block = ReadGrowingBlock(16 * 1024, result, [&](std::byte* data, ULONG* size) {
        return getIpForwardTable(reinterpret_cast<PMIB_IPFORWARDTABLE>(data), size, FALSE);
    });
    if (!block) return metrics;
    const auto* table = reinterpret_cast<const MIB_IPFORWARDTABLE*>(block.get());
    for (DWORD index = 0; index < table->dwNumEntries; ++index) {
        const MIB_IPFORWARDROW& row = table->table[index];
        if (row.dwForwardDest != 0 || row.dwForwardMask != 0) continue;
        const auto [at, added] = metrics.emplace(row.dwForwardIfIndex, row.dwForwardMetric1);
        if (!added && row.dwForwardMetric1 < at->second) at->second = row.dwForwardMetric1;
    }
    return metrics;
}

NetworkAdapter SnapshotOf(const IP_ADAPTER_ADDRESSES& record, const std::map<DWORD, std::uint32_t>& routeMetrics) {
    NetworkAdapter adapter;
    adapter.name = record.FriendlyName ? WideToUtf8(record.FriendlyName) : std::string();
    adapter.connected = record.OperStatus == IfOperStatusUp;
    adapter.loopback = record.IfType == IF_TYPE_SOFTWARE_LOOPBACK;
    for (auto* unicast = record.FirstUnicastAddress; unicast; unicast = unicast->Next) {
        if (const auto address = Ipv4Of(unicast->Address))
            adapter.addresses.push_back({*address, unicast->OnLinkPrefixLength});
    }
    adapter.gateway = "0.0.0.0";
    for (auto* gateway = record.FirstGatewayAddress; gateway; gateway = gateway->Next) {
        if (const auto address = Ipv4Of(gateway->Address)) {
            adapter.gateway = FormatIpv4(*address);
            adapter.carriesDefaultRoute = true;
            break;
        }
    }
    if (const auto metric = routeMetrics.find(record.IfIndex); metric != routeMetrics.end())
        adapter.defaultRouteMetric = metric->second;
    adapter.interfaceMetric = record.Ipv4Metric;
    return adapter;
}

}  // namespace

AdapterTable::AdapterTable() {
    // iphlpapi.dll is not one of the system's known DLLs: imported by name, a copy planted beside the
    // program would be loaded instead.
    library_ = LoadSystemLibrary("iphlpapi.dll");
    if (!library_) return;
    calls_.getAdaptersAddresses = FindLibraryFunction<GetAdaptersAddressesFunction>(library_.Get(),
                                                                                    "GetAdaptersAddresses");
    calls_.getIpForwardTable = FindLibraryFunction<GetIpForwardTableFunction>(library_.Get(), "GetIpForwardTable");
    calls_.getAdaptersInfo = FindLibraryFunction<GetAdaptersInfoFunction>(library_.Get(), "GetAdaptersInfo");
}

std::optional<NetworkAdapters> AdapterTable::Read() const {
    if (calls_.getAdaptersAddresses == nullptr) return std::nullopt;
    constexpr ULONG Flags = GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST |
                            GAA_FLAG_SKIP_DNS_SERVER;
    ULONG result = NO_ERROR;
    const auto block = ReadGrowingBlock(16 * 1024, result, [&](std::byte* data, ULONG* size) {
        return calls_.getAdaptersAddresses(AF_INET, Flags, nullptr, reinterpret_cast<PIP_ADAPTER_ADDRESSES>(data),
                                           size);
    });
    // No IPv4 adapter at all: the table was read, and it is empty.
    if (!block) return result == ERROR_NO_DATA ? std::optional<NetworkAdapters>(NetworkAdapters{}) : std::nullopt;
    const auto routeMetrics = DefaultRouteMetrics(calls_.getIpForwardTable);
    NetworkAdapters adapters;
    for (auto* record = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(block.get()); record; record = record->Next)
        adapters.push_back(SnapshotOf(*record, routeMetrics));
    return adapters;
}

bool AdapterTable::ReadFirstAdapterGateway(std::string& current) const {
    return calls_.getAdaptersInfo != nullptr && FirstAdapterGateway(current, calls_.getAdaptersInfo);
}

}  // namespace linepick
