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
};

// Opens pipeName at once when it is there (never waits for a pipe that does not exist; an existing one whose
// instances are all busy is waited for briefly) and checks that its server runs the exe registered for serviceName.
// Nothing is sent: an unverified server is closed unheard.
// verify is the check of the server (PipeServerIsService; tests without a running service give the exe check).
ServiceConnection ConnectToService(const wchar_t* pipeName, const wchar_t* serviceName,
                                   bool (*verify)(HANDLE pipe, const wchar_t* serviceName) = PipeServerIsService);
// The Linepick service's own pipe and name.
ServiceConnection ConnectToLinepickService();

// How long the service may stay silent before the client takes it for gone: longer than any step of a switch.
inline constexpr DWORD ServiceSilenceLimitMs = 3 * CommandTimeLimitMs;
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
