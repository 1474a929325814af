// The status while a copy waits for another's switch: the plain text, then the seconds waited.
#include <gtest/gtest.h>

#include "LockWaitStatus.h"

using namespace linepick;

TEST(LockWaitStatus, SaysHowLongOnlyFromTenSecondsOn) {
    struct Case {
        std::uint64_t waitedMs;
        StatusMessage status;
    } cases[] = {
        {0, {MsgWaitingForOtherCopy, ""}},          {9999, {MsgWaitingForOtherCopy, ""}},
        {10000, {MsgWaitingForOtherCopyFor, "10"}}, {10999, {MsgWaitingForOtherCopyFor, "10"}},
        {61500, {MsgWaitingForOtherCopyFor, "61"}},
    };
    for (const auto& c : cases) EXPECT_EQ(LockWaitStatus(c.waitedMs), c.status) << c.waitedMs;
}
