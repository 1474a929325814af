// The ICMP echo to a line's router through IP Helper (loaded from the system folder on first use): needs no
// administrator rights. Used off the UI thread only: each echo waits up to its limit.
#pragma once
#include <winsock2.h>

#include <windows.h>

// icmpapi.h needs the IP Helper types first.
#include <iphlpapi.h>

#include <icmpapi.h>

#include <cstdint>

#include "Handles.h"
#include "RouterHealth.h"
#include "SystemLibrary.h"

namespace linepick {

class GatewayEcho {
public:
    GatewayEcho();
    GatewayEcho(const GatewayEcho&) = delete;
    GatewayEcho& operator=(const GatewayEcho&) = delete;
    ~GatewayEcho();

    // Whether the system has the echo functions (else every echo is NoEchoCalls).
    bool Available() const { return icmp_ != INVALID_HANDLE_VALUE && sendEcho_ != nullptr; }

    // One echo to address (host order), given up after limitMs. Replied (with its round trip) only for a reply of
    // status success: a reply of another status, as an unreachable host's from this PC's own address, is none.
    EchoOutcome Ask(std::uint32_t address, std::uint32_t limitMs, std::uint32_t& roundTripMs) const;

private:
    UniqueModule library_;
    HANDLE icmp_ = INVALID_HANDLE_VALUE;  // closed with the library's own IcmpCloseHandle
    LINEPICK_SYSTEM_FUNCTION(IcmpSendEcho2) sendEcho_ = nullptr;
    LINEPICK_SYSTEM_FUNCTION(IcmpCloseHandle) closeHandle_ = nullptr;
};

}  // namespace linepick
