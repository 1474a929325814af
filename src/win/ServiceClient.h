// The window's side of the conversation with the Linepick service: connect, verify, ask.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "Handles.h"
#include "ServiceProtocol.h"
#include "ServiceVerification.h"
#include "SwitchRoute.h"

namespace linepick {

struct ServiceConnection {
    ServiceLookup lookup = ServiceLookup::NotThere;
    // Open (for overlapped use, in message mode) only when the server was verified.
    UniqueHandle pipe;
    // NotThere because the pipe is there but all its instances stayed taken for the whole wait: the service runs, but
    // every place it serves is taken (or someone holds them all).
    bool busy = false;
};

// How long a look at start waits for a place at a pipe whose instances are all taken.
inline constexpr DWORD ServiceBusyWaitAtStartMs = 2000;
// How long a switch waits for a place: longer than a client that asks no switch can keep one (its request, its
// answer and its leave, each bounded by 5 s), so only a service busy with switches, or a flood, makes it wait in vain.
inline constexpr DWORD ServiceBusyWaitMs = 16000;

// Opens pipeName at once when it is there (never waits for a pipe that does not exist; an existing one whose
// instances are all busy is waited for up to busyWaitMs, window's messages handled meanwhile when it is given) and
// checks that its server is the service the service manager runs for serviceName. Nothing is sent: an unverified
// server is closed unheard.
// verify is the check of the server (PipeServerIsService; tests give one over a stand-in service manager).
ServiceConnection ConnectToService(const wchar_t* pipeName, const wchar_t* serviceName,
                                   bool (*verify)(HANDLE pipe, const wchar_t* serviceName) = PipeServerIsService,
                                   DWORD busyWaitMs = ServiceBusyWaitAtStartMs, HWND window = nullptr);
// The Linepick service's own pipe and name.
ServiceConnection ConnectToLinepickService(DWORD busyWaitMs = ServiceBusyWaitAtStartMs, HWND window = nullptr);

// How long the service may stay silent before the client takes it for gone. The service speaks before every command
// (ServiceSwitchHost) and at least every second while it waits for the lock or a given-up command, so its longest
// silence is one command given up at its limit, then the read of the network that follows: bounded with room to spare.
inline constexpr DWORD ServiceSilenceLimitMs = CommandTimeLimitMs + 30000;
// How long the answer to "the lines" may take (it reads one small file).
inline constexpr DWORD ServiceLinesLimitMs = 5000;

// Asks "the lines"; nothing when the service does not answer with them in time. window, when given, handles its
// messages meanwhile.
std::optional<LinesAnswer> AskServiceLines(HANDLE pipe, HWND window = nullptr, DWORD limitMs = ServiceLinesLimitMs);

// Asks for the switch of line lineNumber (1-based) and hands each status to onStatus while window handles its
// messages; the end the service tells, or nothing when it went away, stayed silent past silenceLimitMs or said
// something that is no answer.
std::optional<SwitchEnd> SwitchThroughService(HANDLE pipe, HWND window, std::uint32_t lineNumber,
                                              const std::function<void(const SwitchAnswer&)>& onStatus,
                                              DWORD silenceLimitMs = ServiceSilenceLimitMs);

}  // namespace linepick
