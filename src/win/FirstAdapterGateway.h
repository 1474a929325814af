// The gateway of the first adapter of the system's older adapter table: what is left to read when the
// adapter-address table cannot be read.
#pragma once
// Before <windows.h>: the adapter records of <iphlpapi.h> need the newer socket header.
#include <winsock2.h>

#include <windows.h>

#include <iphlpapi.h>

#include <string>

#include "SystemLibrary.h"

namespace linepick {

// The system's adapter-table call (see AdapterTable.h for where it comes from).
using GetAdaptersInfoFunction = LINEPICK_SYSTEM_FUNCTION(GetAdaptersInfo);
// Replaces current by the first adapter's first gateway; leaves it unchanged on any failure (false).
bool FirstAdapterGateway(std::string& current, GetAdaptersInfoFunction getAdaptersInfo);

}  // namespace linepick
