// Whole messages over one connected pipe instance, each read and write bounded in time.
#include "PipeMessages.h"

namespace linepick {

namespace {
// What a leaving client may still send is read and dropped.
constexpr std::size_t MaxLeaveMessageBytes = 64;
}  // namespace

PipeMessages::PipeMessages(HANDLE pipe, HANDLE stop)
    : pipe_(pipe), stop_(stop), done_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (!done_) gone_ = true;
}

bool PipeMessages::Finish(OVERLAPPED& overlapped, DWORD waitMs, HANDLE stop, DWORD& transferred) {
    const HANDLE events[] = {done_.Get(), stop};
    const DWORD waited = ::WaitForMultipleObjects(stop ? 2 : 1, events, FALSE, waitMs);
    if (waited != WAIT_OBJECT_0) {
        // The operation must be over before its OVERLAPPED goes: cancel it and wait for that.
        ::CancelIoEx(pipe_, &overlapped);
        ::GetOverlappedResult(pipe_, &overlapped, &transferred, TRUE);
        return false;
    }
    return ::GetOverlappedResult(pipe_, &overlapped, &transferred, FALSE) != FALSE;
}

std::optional<std::vector<std::uint8_t>> PipeMessages::Read(std::size_t maxBytes, DWORD waitMs) {
    if (gone_) return std::nullopt;
    // One byte more than allowed shows a longer message as too long, not as a cut one.
    std::vector<std::uint8_t> buffer(maxBytes + 1);
    OVERLAPPED overlapped{};
    overlapped.hEvent = done_.Get();
    ::ResetEvent(done_.Get());
    DWORD transferred = 0;
    const BOOL started = ::ReadFile(pipe_, buffer.data(), static_cast<DWORD>(buffer.size()), nullptr, &overlapped);
    if (!started && ::GetLastError() != ERROR_IO_PENDING) {
        // A message longer than the buffer, a closed client: either way this conversation is over.
        gone_ = true;
        return std::nullopt;
    }
    if (!Finish(overlapped, waitMs, stop_, transferred)) {
        gone_ = true;
        return std::nullopt;
    }
    if (transferred > maxBytes) {
        gone_ = true;
        return std::nullopt;
    }
    buffer.resize(transferred);
    return buffer;
}

void PipeMessages::AwaitLeave(DWORD waitMs) {
    const HANDLE stop = stop_;
    stop_ = nullptr;
    Read(MaxLeaveMessageBytes, waitMs);
    stop_ = stop;
}

bool PipeMessages::StillConnected() {
    if (gone_) return false;
    DWORD available = 0;
    if (!::PeekNamedPipe(pipe_, nullptr, 0, nullptr, &available, nullptr)) gone_ = true;
    return !gone_;
}

bool PipeMessages::Write(std::span<const std::uint8_t> message) {
    if (gone_) return false;
    OVERLAPPED overlapped{};
    overlapped.hEvent = done_.Get();
    ::ResetEvent(done_.Get());
    DWORD transferred = 0;
    const BOOL started = ::WriteFile(pipe_, message.data(), static_cast<DWORD>(message.size()), nullptr, &overlapped);
    // A stop does not cut a write short: the client hears how its switch ended.
    if ((!started && ::GetLastError() != ERROR_IO_PENDING) ||
        !Finish(overlapped, PipeWriteWaitMs, nullptr, transferred) || transferred != message.size()) {
        gone_ = true;
        return false;
    }
    return true;
}

}  // namespace linepick
