// What the status says while a copy waits for another copy's switch to end.
#include "LockWaitStatus.h"

namespace linepick {

StatusMessage LockWaitStatus(std::uint64_t waitedMs) {
    if (waitedMs < ShowWaitedTimeFromMs) return {MsgWaitingForOtherCopy, {}};
    return {MsgWaitingForOtherCopyFor, std::to_string(waitedMs / 1000)};
}

}  // namespace linepick
