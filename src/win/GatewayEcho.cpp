// The router echo over IcmpSendEcho2, called without event or APC so that it returns when the reply or the time-out
// is there.
#include "GatewayEcho.h"

#include <array>

namespace linepick {

namespace {

// IPAddr is in network byte order.
IPAddr NetworkOrder(std::uint32_t hostOrder) {
    const std::array<std::uint8_t, 4> bytes{
        static_cast<std::uint8_t>(hostOrder >> 24), static_cast<std::uint8_t>(hostOrder >> 16),
        static_cast<std::uint8_t>(hostOrder >> 8), static_cast<std::uint8_t>(hostOrder)};
    IPAddr address = 0;
    static_assert(sizeof address == bytes.size());
    ::CopyMemory(&address, bytes.data(), sizeof address);
    return address;
}

}  // namespace

GatewayEcho::GatewayEcho() : library_(LoadSystemLibrary("iphlpapi.dll")) {
    const auto createFile = LINEPICK_FIND_SYSTEM_FUNCTION(library_.Get(), IcmpCreateFile);
    const auto sendEcho = LINEPICK_FIND_SYSTEM_FUNCTION(library_.Get(), IcmpSendEcho2);
    const auto closeHandle = LINEPICK_FIND_SYSTEM_FUNCTION(library_.Get(), IcmpCloseHandle);
    if (!createFile || !sendEcho || !closeHandle) return;
    icmp_ = createFile();
    sendEcho_ = sendEcho;
    closeHandle_ = closeHandle;
}

GatewayEcho::~GatewayEcho() {
    if (icmp_ != INVALID_HANDLE_VALUE) closeHandle_(icmp_);
}

EchoOutcome GatewayEcho::Ask(std::uint32_t address, std::uint32_t limitMs, std::uint32_t& roundTripMs) const {
    if (!Available()) return EchoOutcome::NoEchoCalls;
    char payload[32] = "Linepick router check";
    // Room for several replies, their data and the status block the call may write after them.
    alignas(ICMP_ECHO_REPLY) std::array<unsigned char, 4 * (sizeof(ICMP_ECHO_REPLY) + sizeof payload + 8) + 64>
        replies{};
    const DWORD count = sendEcho_(icmp_, nullptr, nullptr, nullptr, NetworkOrder(address), payload,
                                  static_cast<WORD>(sizeof payload), nullptr, replies.data(),
                                  static_cast<DWORD>(replies.size()), limitMs);
    const auto* reply = reinterpret_cast<const ICMP_ECHO_REPLY*>(replies.data());
    const DWORD fits = static_cast<DWORD>(replies.size() / sizeof(ICMP_ECHO_REPLY));
    for (DWORD index = 0; index < count && index < fits; ++index) {
        if (reply[index].Status == IP_SUCCESS) {
            roundTripMs = reply[index].RoundTripTime;
            return EchoOutcome::Replied;
        }
    }
    return EchoOutcome::NoReply;
}

}  // namespace linepick
