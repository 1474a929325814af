// Reading the gateway of the connection that the commands name, from the system's adapter table.
#pragma once
// Before <windows.h>, which would otherwise bring in the older socket header.
#include <winsock2.h>

#include <windows.h>

#include <iphlpapi.h>

#include <string>
#include <string_view>

#include "GatewayRead.h"

namespace linepick {

// The system's adapter-address call, replaceable in tests.
using GetAdaptersAddressesFunction = ULONG(WINAPI*)(ULONG, ULONG, PVOID, PIP_ADAPTER_ADDRESSES, PULONG);

// The adapter whose FriendlyName equals connection as Windows compares connection names (ordinal,
// ignoring case): its first IPv4 gateway as dotted decimal, "0.0.0.0" when it has none. current is
// written only when the result is Read.
linepick::GatewayRead ReadConnectionGateway(std::wstring_view connection, std::string& current,
                                            GetAdaptersAddressesFunction getAdaptersAddresses);

// The connection as the network shell receives it: the configured connectionName (UTF-8) with its
// environment references expanded, in wide characters.
std::wstring ConnectionNameAsCommandsGiveIt(std::string_view connectionName);

// The named connection's gateway. When the adapter-address table cannot be read at all, the first
// adapter's gateway (FirstAdapterGateway) stands in for it.
linepick::GatewayRead GetConnectionGateway(std::wstring_view connection, std::string& current);

}  // namespace linepick
