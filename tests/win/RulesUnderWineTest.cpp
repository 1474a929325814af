// The rules behave the same when built for Windows and run under Wine.
#include <gtest/gtest.h>

#include "TrimControl.h"

TEST(RulesUnderWine, TrimmingMatchesTheHostBuild) {
    EXPECT_EQ(linepick::TrimControlBytes(" \t192.0.2.1 \r\n"), "192.0.2.1");
}
