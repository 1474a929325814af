// Reading the gateway of the connection that the commands name, from the system's adapter table.
#include "ConnectionGateway.h"

#include <cstdio>
#include <memory>

#include "GatewayQuery.h"
#include "Handles.h"
#include "SystemEnvironment.h"
#include "SystemLibrary.h"
#include "WideText.h"

namespace linepick {

namespace {

// The table for IPv4 with gateways, in a block that owns it; empty when the call keeps failing.
// The table may grow between two calls, so a few rounds are allowed before giving up.
std::unique_ptr<std::byte[]> ReadAdapterTable(GetAdaptersAddressesFunction getAdaptersAddresses, ULONG& result) {
    constexpr ULONG Flags = GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST |
                            GAA_FLAG_SKIP_DNS_SERVER;
    ULONG size = 16 * 1024;
    for (int round = 0; round < 4; ++round) {
        // Value-initialised and allocated by new[], so zero-filled and aligned for the system's records.
        auto block = std::make_unique<std::byte[]>(size);
        result = getAdaptersAddresses(AF_INET, Flags, nullptr, reinterpret_cast<PIP_ADAPTER_ADDRESSES>(block.get()),
                                      &size);
        if (result == NO_ERROR) return block;
        if (result != ERROR_BUFFER_OVERFLOW || size == 0) return nullptr;
    }
    return nullptr;
}

bool SameConnectionName(const wchar_t* friendlyName, std::wstring_view connection) {
    if (friendlyName == nullptr) return false;
    const std::wstring_view name(friendlyName);
    if (name.size() != connection.size()) return false;
    // The empty name is not told apart by the system's compare; equal lengths of zero are equal.
    if (name.empty()) return true;
    return ::CompareStringOrdinal(name.data(), static_cast<int>(name.size()), connection.data(),
                                  static_cast<int>(connection.size()), TRUE) == CSTR_EQUAL;
}

// Dotted decimal, as GetAdaptersInfo writes a gateway.
std::string FirstIpv4Gateway(const IP_ADAPTER_ADDRESSES& adapter) {
    for (auto* gateway = adapter.FirstGatewayAddress; gateway; gateway = gateway->Next) {
        const SOCKET_ADDRESS& address = gateway->Address;
        if (!address.lpSockaddr || address.lpSockaddr->sa_family != AF_INET ||
            address.iSockaddrLength < static_cast<INT>(sizeof(sockaddr_in))) {
            continue;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(
            &reinterpret_cast<const sockaddr_in*>(address.lpSockaddr)->sin_addr);
        char text[16];
        std::snprintf(text, sizeof text, "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
        return text;
    }
    return "0.0.0.0";
}

}  // namespace

linepick::GatewayRead ReadConnectionGateway(std::wstring_view connection, std::string& current,
                                            GetAdaptersAddressesFunction getAdaptersAddresses) {
    ULONG result = NO_ERROR;
    const auto block = ReadAdapterTable(getAdaptersAddresses, result);
    // No IPv4 adapter at all: the table was read, and it holds no such connection.
    if (!block)
        return result == ERROR_NO_DATA ? linepick::GatewayRead::NoSuchConnection : linepick::GatewayRead::Unreadable;
    for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(block.get()); adapter; adapter = adapter->Next) {
        if (!SameConnectionName(adapter->FriendlyName, connection)) continue;
        current = FirstIpv4Gateway(*adapter);
        return linepick::GatewayRead::Read;
    }
    return linepick::GatewayRead::NoSuchConnection;
}

std::wstring ConnectionNameAsCommandsGiveIt(std::string_view connectionName) {
    std::string name(connectionName);
    ExpandSystemEnvironment(name);
    return Utf8ToWide(name);
}

linepick::GatewayRead GetConnectionGateway(std::wstring_view connection, std::string& current) {
    const linepick::UniqueModule ipHelper = linepick::LoadSystemLibrary("iphlpapi.dll");
    const auto getAdaptersAddresses = ipHelper ? linepick::FindLibraryFunction<GetAdaptersAddressesFunction>(
                                                     ipHelper.Get(), "GetAdaptersAddresses")
                                               : nullptr;
    if (getAdaptersAddresses != nullptr) {
        const auto read = ReadConnectionGateway(connection, current, getAdaptersAddresses);
        if (read != linepick::GatewayRead::Unreadable) return read;
    }
    // Without the table the first adapter is all there is to go by, as before there was a choice.
    return FirstAdapterGateway(current) ? linepick::GatewayRead::Read : linepick::GatewayRead::Unreadable;
}

}  // namespace linepick
