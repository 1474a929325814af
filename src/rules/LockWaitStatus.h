// What the status says while a switch waits: for another copy's switch, or for a command an earlier switch gave up.
#pragma once
#include <cstdint>
#include <string>

#include "LanguageChoice.h"

namespace linepick {

// From this long on, the waiting text also says how long it has waited.
inline constexpr std::uint64_t ShowWaitedTimeFromMs = 10000;

struct StatusMessage {
    MessageIndex message;
    std::string argument;
    bool operator==(const StatusMessage&) const = default;
};

// "Waiting for another Linepick...", and from ShowWaitedTimeFromMs on the whole seconds waited so far.
StatusMessage LockWaitStatus(std::uint64_t waitedMs);

// "Waiting for a given-up netsh to end... %s s" with the whole seconds waited so far, from the start: such a
// command may run for minutes, and the count shows that the wait is alive.
StatusMessage GivenUpWaitStatus(std::uint64_t waitedMs);

}  // namespace linepick
