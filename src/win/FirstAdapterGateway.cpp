// The gateway of the first adapter of the system's older adapter table.
#include <cstddef>
#include <cstring>
#include <memory>

#include "FirstAdapterGateway.h"

namespace linepick {

bool FirstAdapterGateway(std::string& current, GetAdaptersInfoFunction getAdaptersInfo) {
    ULONG size = 0;
    if (getAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW) return false;

    // Value-initialised, so zero-filled; new[] aligns it for the records the system writes into it.
    const ULONG blockSize = size;
    auto block = std::make_unique<std::byte[]>(blockSize);
    auto* first = reinterpret_cast<IP_ADAPTER_INFO*>(block.get());
    if (getAdaptersInfo(first, &size) != NO_ERROR) return false;
    // A block too small for one record holds no gateway to read.
    if (blockSize < sizeof(IP_ADAPTER_INFO)) return false;

    const char* field = first->GatewayList.IpAddress.String;
    const std::size_t fieldSize = sizeof first->GatewayList.IpAddress.String;
    const void* nul = std::memchr(field, '\0', fieldSize);
    current.assign(field, nul ? static_cast<const char*>(nul) - field : fieldSize);
    return true;
}

}  // namespace linepick
