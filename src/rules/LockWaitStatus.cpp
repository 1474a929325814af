// What the status says while a switch waits: for another copy's switch, or for a command an earlier switch gave up.
#include "LockWaitStatus.h"

namespace linepick {

StatusMessage LockWaitStatus(std::uint64_t waitedMs) {
    if (waitedMs < ShowWaitedTimeFromMs) return {MsgWaitingForOtherCopy, {}};
    return {MsgWaitingForOtherCopyFor, std::to_string(waitedMs / 1000)};
}

StatusMessage GivenUpWaitStatus(std::uint64_t waitedMs) {
    return {MsgWaitingForGivenUpCommand, std::to_string(waitedMs / 1000)};
}

}  // namespace linepick
