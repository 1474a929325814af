// The system's adapter and route tables, read through IP Helper (loaded from the system folder), as a
// snapshot that the rules can choose from.
#pragma once
// Before <windows.h>, which would otherwise bring in the older socket header.
#include <winsock2.h>

#include <windows.h>

#include <iphlpapi.h>

#include <optional>
#include <string>

#include "FirstAdapterGateway.h"
#include "Handles.h"
#include "NetworkAdapter.h"
#include "SystemLibrary.h"

namespace linepick {

// The calls of IP Helper that the table needs, replaceable in tests; a missing one is nullptr.
using GetAdaptersAddressesFunction = LINEPICK_SYSTEM_FUNCTION(GetAdaptersAddresses);
using GetIpForwardTableFunction = LINEPICK_SYSTEM_FUNCTION(GetIpForwardTable);
struct IpHelperCalls {
    GetAdaptersAddressesFunction getAdaptersAddresses = nullptr;
    GetIpForwardTableFunction getIpForwardTable = nullptr;
    GetAdaptersInfoFunction getAdaptersInfo = nullptr;
};

class AdapterTable {
public:
    // IP Helper from the system folder, held until the table goes.
    AdapterTable();
    explicit AdapterTable(const IpHelperCalls& calls) : calls_(calls) {}

    // The network now: the IPv4 adapters in the system's order (name, state, addresses with their on-link
    // prefixes, first gateway, IPv4 DNS servers, index and interface metric; an empty list when the system has
    // none), the IPv4 route table (every mask from /0 to /32), and, only when the adapters cannot be read, the
    // older table's first adapter's gateway.
    NetworkSnapshot Read() const;

    // The older table's first adapter's first gateway; nothing when it cannot be read.
    std::optional<std::string> ReadFirstAdapterGateway() const;

private:
    UniqueModule library_;
    IpHelperCalls calls_;
};

}  // namespace linepick
