// The status while a switch waits: for another copy (the plain text, then the seconds waited), or for a given-up
// command (the seconds from the start).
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

TEST(GivenUpWaitStatus, SaysTheWholeSecondsWaitedFromTheStart) {
    struct Case {
        std::uint64_t waitedMs;
        StatusMessage status;
    } cases[] = {
        {0, {MsgWaitingForGivenUpCommand, "0"}},        {999, {MsgWaitingForGivenUpCommand, "0"}},
        {1000, {MsgWaitingForGivenUpCommand, "1"}},     {59999, {MsgWaitingForGivenUpCommand, "59"}},
        {600500, {MsgWaitingForGivenUpCommand, "600"}},
    };
    for (const auto& c : cases) EXPECT_EQ(GivenUpWaitStatus(c.waitedMs), c.status) << c.waitedMs;
}
