// Connecting to the service's pipe, verifying its server, and the client's half of the conversation.
#include "ServiceClient.h"

#include <algorithm>
#include <vector>

#include "LinepickService.h"
#include "MessagePump.h"
#include "ServicePipe.h"
#include "ServiceVerification.h"

namespace linepick {

namespace {

// A wait for a place at a busy pipe is asked in slices of this many milliseconds, the window answering between.
constexpr DWORD BusyPipeSliceMs = 250;
// How long one wait lasts before the time spent is looked at again.
constexpr DWORD WaitSliceMs = 100;

// Waits for an overlapped operation on pipe while window (may be null) handles its messages. True with the bytes
// moved when it completed within limitMs; false otherwise, the operation then cancelled.
bool FinishOperation(HANDLE pipe, OVERLAPPED& overlapped, HWND window, DWORD limitMs, DWORD& transferred,
                     bool& moreData) {
    moreData = false;
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        if (::GetOverlappedResult(pipe, &overlapped, &transferred, FALSE)) return true;
        const DWORD error = ::GetLastError();
        if (error == ERROR_MORE_DATA) {
            moreData = true;
            return true;
        }
        if (error != ERROR_IO_INCOMPLETE) return false;
        if (::GetTickCount64() - start >= limitMs) break;
        if (!window || !WaitHandlingMessages(window, overlapped.hEvent, WaitSliceMs)) {
            ::WaitForSingleObject(overlapped.hEvent, WaitSliceMs);
        }
    }
    ::CancelIoEx(pipe, &overlapped);
    ::GetOverlappedResult(pipe, &overlapped, &transferred, TRUE);
    return false;
}

bool WriteMessage(HANDLE pipe, const std::vector<std::uint8_t>& message, HWND window) {
    const UniqueHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!event) return false;
    OVERLAPPED overlapped{};
    overlapped.hEvent = event.Get();
    DWORD written = 0;
    if (!::WriteFile(pipe, message.data(), static_cast<DWORD>(message.size()), nullptr, &overlapped) &&
        ::GetLastError() != ERROR_IO_PENDING) {
        return false;
    }
    bool moreData = false;
    return FinishOperation(pipe, overlapped, window, ServiceLinesLimitMs, written, moreData) &&
           written == message.size();
}

// One whole message of at most MaxAnswerBytes; nothing for a broken pipe, silence past limitMs or a longer one.
std::optional<std::vector<std::uint8_t>> ReadMessage(HANDLE pipe, HWND window, DWORD limitMs) {
    const UniqueHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!event) return std::nullopt;
    std::vector<std::uint8_t> message(MaxAnswerBytes);
    OVERLAPPED overlapped{};
    overlapped.hEvent = event.Get();
    if (!::ReadFile(pipe, message.data(), static_cast<DWORD>(message.size()), nullptr, &overlapped)) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_IO_PENDING && error != ERROR_MORE_DATA) return std::nullopt;
    }
    DWORD read = 0;
    bool moreData = false;
    if (!FinishOperation(pipe, overlapped, window, limitMs, read, moreData) || moreData) return std::nullopt;
    message.resize(read);
    return message;
}

// The pipe, opened; busy says why not when it is there with every instance taken for the whole wait.
UniqueHandle OpenPipe(const wchar_t* pipeName, DWORD busyWaitMs, HWND window, bool& busy) {
    busy = false;
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        UniqueHandle pipe(::CreateFileW(pipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                                        nullptr));
        if (pipe) return pipe;
        // Only a pipe that is there but busy is waited for; a missing one ends the look at once.
        if (::GetLastError() != ERROR_PIPE_BUSY) return UniqueHandle();
        const ULONGLONG waited = ::GetTickCount64() - start;
        if (waited >= busyWaitMs) {
            busy = true;
            return UniqueHandle();
        }
        const DWORD slice = static_cast<DWORD>(std::min<ULONGLONG>(busyWaitMs - waited, BusyPipeSliceMs));
        // A place came free, or the slice passed: the next open tells; a pipe gone meanwhile ends the look.
        if (!::WaitNamedPipeW(pipeName, slice) && ::GetLastError() == ERROR_FILE_NOT_FOUND) return UniqueHandle();
        if (window) WaitHandlingMessages(window, nullptr, 0);
    }
}

}  // namespace

ServiceConnection ConnectToService(const wchar_t* pipeName, const wchar_t* serviceName,
                                   bool (*verify)(HANDLE pipe, const wchar_t* serviceName), DWORD busyWaitMs,
                                   HWND window) {
    ServiceConnection connection;
    UniqueHandle pipe = OpenPipe(pipeName, busyWaitMs, window, connection.busy);
    if (!pipe) return connection;
    if (!verify || !verify(pipe.Get(), serviceName)) {
        connection.lookup = ServiceLookup::NotVerified;
        return connection;
    }
    DWORD mode = PIPE_READMODE_MESSAGE;
    if (!::SetNamedPipeHandleState(pipe.Get(), &mode, nullptr, nullptr)) return connection;
    connection.lookup = ServiceLookup::Verified;
    connection.pipe = std::move(pipe);
    return connection;
}

ServiceConnection ConnectToLinepickService(DWORD busyWaitMs, HWND window) {
    return ConnectToService(ServicePipeName, ServiceName, PipeServerIsService, busyWaitMs, window);
}

std::optional<LinesAnswer> AskServiceLines(HANDLE pipe, HWND window, DWORD limitMs) {
    if (!WriteMessage(pipe, EncodeRequest(ServiceRequest{RequestKind::Lines, 0}), window)) return std::nullopt;
    const std::optional<std::vector<std::uint8_t>> message = ReadMessage(pipe, window, limitMs);
    if (!message) return std::nullopt;
    return DecodeLinesAnswer(*message);
}

std::optional<SwitchEnd> SwitchThroughService(HANDLE pipe, HWND window, std::uint32_t lineNumber,
                                              const std::function<void(const SwitchAnswer&)>& onStatus,
                                              DWORD silenceLimitMs) {
    if (!WriteMessage(pipe, EncodeRequest(ServiceRequest{RequestKind::Switch, lineNumber}), window)) {
        return std::nullopt;
    }
    for (;;) {
        const std::optional<std::vector<std::uint8_t>> message = ReadMessage(pipe, window, silenceLimitMs);
        if (!message) return std::nullopt;
        const std::optional<SwitchAnswer> answer = DecodeSwitchAnswer(*message);
        if (!answer) return std::nullopt;
        if (const SwitchEnd* end = std::get_if<SwitchEnd>(&*answer)) return *end;
        if (onStatus) onStatus(*answer);
    }
}

}  // namespace linepick
