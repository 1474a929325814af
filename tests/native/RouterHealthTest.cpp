// The router's state over successive echoes.
#include <gtest/gtest.h>

#include "RouterHealth.h"

using namespace linepick;

TEST(RouterHealthTest, SilenceCountsFromTheFirstUnansweredEcho) {
    RouterHealth health;
    health = AfterEcho(health, EchoOutcome::Replied, 1000, 4);
    EXPECT_EQ(health.state, RouterState::Answers);
    EXPECT_EQ(health.roundTripMs, 4u);
    health = AfterEcho(health, EchoOutcome::NoReply, 6000, 0);
    health = AfterEcho(health, EchoOutcome::NoReply, 11000, 0);
    EXPECT_EQ(health.state, RouterState::Silent);
    EXPECT_EQ(health.silentSinceMs, 6000u);
    // An answer ends the silence; the next one starts anew.
    health = AfterEcho(health, EchoOutcome::Replied, 16000, 2);
    health = AfterEcho(health, EchoOutcome::NoReply, 21000, 0);
    EXPECT_EQ(health.silentSinceMs, 21000u);
}

TEST(RouterHealthTest, NotReachableAndUnknownCarryNoTimes) {
    const RouterHealth silent = AfterEcho({}, EchoOutcome::NoReply, 5, 0);
    EXPECT_EQ(AfterEcho(silent, EchoOutcome::NotOnLink, 10, 0),
              (RouterHealth{RouterState::NotReachable, 0, std::nullopt}));
    EXPECT_EQ(AfterEcho(silent, EchoOutcome::NoEchoCalls, 10, 0),
              (RouterHealth{RouterState::Unknown, 0, std::nullopt}));
}

TEST(RouterHealthTest, ProbesOnlyWhileShown) {
    EXPECT_TRUE(ProbesWanted(true, false));
    EXPECT_FALSE(ProbesWanted(true, true));
    EXPECT_FALSE(ProbesWanted(false, false));
}
