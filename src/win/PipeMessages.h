// Whole messages over one connected pipe instance, each read and write bounded in time.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "Handles.h"

namespace linepick {

// How long a write may wait for a client that does not read before the client counts as gone.
inline constexpr DWORD PipeWriteWaitMs = 5000;

class PipeMessages {
public:
    // pipe: an overlapped instance, connected; stop (may be null) ends a wait for a message early.
    PipeMessages(HANDLE pipe, HANDLE stop);

    // The next message, at most maxBytes; nothing when none came whole within waitMs, stop was signalled, the
    // message was longer, or the client went away.
    std::optional<std::vector<std::uint8_t>> Read(std::size_t maxBytes, DWORD waitMs);
    // Writes one message; false (and from then on Gone()) when the client went away or did not take it in time.
    bool Write(std::span<const std::uint8_t> message);
    bool Gone() const { return gone_; }
    // Gives the client up to waitMs to read what was written and close its end (or send something); a stop does
    // not cut this short.
    void AwaitLeave(DWORD waitMs);
    // Whether the client still has its end open (asked of the pipe, without reading); false marks it gone.
    bool StillConnected();

private:
    // Waits for the operation begun on overlapped; cancels it when it does not end in time or stop comes.
    bool Finish(OVERLAPPED& overlapped, DWORD waitMs, HANDLE stop, DWORD& transferred);

    HANDLE pipe_;
    HANDLE stop_;
    UniqueHandle done_;
    bool gone_ = false;
};

}  // namespace linepick
