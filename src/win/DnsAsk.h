// The internet check's DNS question over UDP to a line's DNS server, or through the system's resolver. Winsock is
// loaded from the system folder on first use, so a window that never checks never loads it. Off the UI thread only.
#pragma once
#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <cstdint>
#include <string>

#include "Handles.h"
#include "SystemLibrary.h"

namespace linepick {

class DnsAsk {
public:
    DnsAsk();
    DnsAsk(const DnsAsk&) = delete;
    DnsAsk& operator=(const DnsAsk&) = delete;
    ~DnsAsk();

    // Whether server (host order) answered the question for name within limitMs: a reply with the name's address
    // or the word that it does not exist. A server that answers only that it cannot resolve has no internet.
    bool AskServer(std::uint32_t server, const std::string& name, std::uint32_t limitMs) const;
    // Whether the system's resolver finds name (its own time limits apply).
    bool AskSystem(const std::string& name) const;

private:
    struct Calls {
        LINEPICK_SYSTEM_FUNCTION(WSAStartup) startup = nullptr;
        LINEPICK_SYSTEM_FUNCTION(WSACleanup) cleanup = nullptr;
        LINEPICK_SYSTEM_FUNCTION(socket) openSocket = nullptr;
        LINEPICK_SYSTEM_FUNCTION(closesocket) closeSocket = nullptr;
        LINEPICK_SYSTEM_FUNCTION(connect) connectSocket = nullptr;
        LINEPICK_SYSTEM_FUNCTION(send) sendOn = nullptr;
        LINEPICK_SYSTEM_FUNCTION(recv) receiveOn = nullptr;
        LINEPICK_SYSTEM_FUNCTION(setsockopt) setOption = nullptr;
        LINEPICK_SYSTEM_FUNCTION(GetAddrInfoW) getAddrInfo = nullptr;
        LINEPICK_SYSTEM_FUNCTION(FreeAddrInfoW) freeAddrInfo = nullptr;
    };
    UniqueModule library_;
    Calls calls_;
    bool started_ = false;
};

}  // namespace linepick
