// What the status says while a copy waits for another copy's switch to end.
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

}  // namespace linepick
