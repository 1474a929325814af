// The DNS question of the internet check: one UDP socket per question, connected to the server so that only its
// replies arrive, each reply read by the rules' strict reader.
// rand_s: the system's random numbers, without the C++ runtime's generator and its error throwers.
#define _CRT_RAND_S  // NOLINT(bugprone-reserved-identifier): the runtime's switch that declares rand_s
#include <stdlib.h>

#include "DnsAsk.h"

#include <array>

#include "DnsMessage.h"
#include "WideText.h"

namespace linepick {

namespace {

constexpr std::uint16_t DnsPort = 53;

std::uint16_t NewQueryId() {
    // An id a stray or forged reply cannot guess easily.
    unsigned int random = 0;
    if (rand_s(&random) != 0) random = static_cast<unsigned int>(::GetTickCount64() * 2654435761u);
    return static_cast<std::uint16_t>(random);
}

}  // namespace

DnsAsk::DnsAsk() : library_(LoadSystemLibrary("ws2_32.dll")) {
    const HMODULE module = library_.Get();
    calls_.startup = LINEPICK_FIND_SYSTEM_FUNCTION(module, WSAStartup);
    calls_.cleanup = LINEPICK_FIND_SYSTEM_FUNCTION(module, WSACleanup);
    calls_.openSocket = LINEPICK_FIND_SYSTEM_FUNCTION(module, socket);
    calls_.closeSocket = LINEPICK_FIND_SYSTEM_FUNCTION(module, closesocket);
    calls_.connectSocket = LINEPICK_FIND_SYSTEM_FUNCTION(module, connect);
    calls_.sendOn = LINEPICK_FIND_SYSTEM_FUNCTION(module, send);
    calls_.receiveOn = LINEPICK_FIND_SYSTEM_FUNCTION(module, recv);
    calls_.setOption = LINEPICK_FIND_SYSTEM_FUNCTION(module, setsockopt);
    calls_.getAddrInfo = LINEPICK_FIND_SYSTEM_FUNCTION(module, GetAddrInfoW);
    calls_.freeAddrInfo = LINEPICK_FIND_SYSTEM_FUNCTION(module, FreeAddrInfoW);
    WSADATA data{};
    started_ = calls_.startup && calls_.cleanup && calls_.startup(MAKEWORD(2, 2), &data) == 0;
}

DnsAsk::~DnsAsk() {
    if (started_) calls_.cleanup();
}

bool DnsAsk::AskServer(std::uint32_t server, const std::string& name, std::uint32_t limitMs) const {
    if (!started_ || !calls_.openSocket || !calls_.closeSocket || !calls_.connectSocket || !calls_.sendOn ||
        !calls_.receiveOn || !calls_.setOption) {
        return false;
    }
    const std::uint16_t id = NewQueryId();
    const auto query = BuildDnsQuery(id, name);
    if (!query) return false;
    const SOCKET socket = calls_.openSocket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (socket == INVALID_SOCKET) return false;
    // The socket is closed on every path below.
    struct SocketCloser {
        const Calls& calls;
        SOCKET socket;
        ~SocketCloser() { calls.closeSocket(socket); }
    } closer{calls_, socket};

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = static_cast<USHORT>((DnsPort >> 8) | ((DnsPort & 0xFF) << 8));
    address.sin_addr.S_un.S_un_b = {static_cast<UCHAR>(server >> 24), static_cast<UCHAR>(server >> 16),
                                    static_cast<UCHAR>(server >> 8), static_cast<UCHAR>(server)};
    if (calls_.connectSocket(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return false;
    if (calls_.sendOn(socket, reinterpret_cast<const char*>(query->data()), static_cast<int>(query->size()), 0) !=
        static_cast<int>(query->size())) {
        return false;
    }
    const DWORD start = ::GetTickCount();
    std::array<std::uint8_t, MaxDnsReplyBytes> reply{};
    for (;;) {
        const DWORD elapsed = ::GetTickCount() - start;  // unsigned difference: safe across the wrap
        if (elapsed >= limitMs) return false;
        const DWORD remaining = limitMs - elapsed;
        calls_.setOption(socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&remaining), sizeof remaining);
        const int received = calls_.receiveOn(socket, reinterpret_cast<char*>(reply.data()),
                                              static_cast<int>(reply.size()), 0);
        // Time-out, or the server's port is closed (the system reports the ICMP error on the next receive).
        if (received == SOCKET_ERROR) return false;
        const auto answer = ReadDnsReply(std::span(reply.data(), static_cast<std::size_t>(received)), id, name);
        if (answer == DnsReply::Answered) return true;
        if (answer == DnsReply::Failed) return false;
        // Not the reply to this question, or broken: wait on for the real one.
    }
}

bool DnsAsk::AskSystem(const std::string& name) const {
    if (!started_ || !calls_.getAddrInfo || !calls_.freeAddrInfo) return false;
    ADDRINFOW hints{};
    hints.ai_family = AF_INET;
    ADDRINFOW* found = nullptr;
    if (calls_.getAddrInfo(Utf8ToWide(name).c_str(), nullptr, &hints, &found) != 0) return false;
    calls_.freeAddrInfo(found);
    return true;
}

}  // namespace linepick
