// The exit code a script reads after "/LINE:n", and whether the window closes after a switch.
#include <gtest/gtest.h>

#include "ClosesAfterSwitch.h"
#include "SwitchExitCode.h"

using namespace linepick;

TEST(ExitCodeOf, EachOutcomeHasItsOwnCode) {
    struct Case {
        const char* name;
        SwitchOutcome outcome;
        int code;
    } cases[] = {
        {"finished", SwitchOutcome::Finished, 0},
        {"gateway not confirmed", SwitchOutcome::GatewayFailed, 1},
        {"DNS command failed", SwitchOutcome::DnsFailed, 2},
        {"no connection to change", SwitchOutcome::NoConnectionToChange, 3},
        {"network shell did not finish", SwitchOutcome::ShellDidNotFinish, 6},
        {"value refused", SwitchOutcome::ValueRefused, 7},
        {"traffic elsewhere", SwitchOutcome::TrafficElsewhere, 8},
        {"stopped by a close", SwitchOutcome::StoppedByClose, 9},
    };
    for (const auto& c : cases) EXPECT_EQ(static_cast<int>(ExitCodeOf(c.outcome)), c.code) << c.name;
}

TEST(ExitCodeOf, RequestsThatRanNoSwitchHaveCodesNoOutcomeUses) {
    EXPECT_EQ(static_cast<int>(ExitCode::NoLine), 4);
    EXPECT_EQ(static_cast<int>(ExitCode::NotRun), 5);
}

TEST(ClosesAfterSwitch, ByOutcomeLineRequestAndNoAutoExit) {
    struct Case {
        const char* name;
        SwitchOutcome outcome;
        bool lineRequested;
        bool keepsWindowOpen;
        bool closes;
    } cases[] = {
        {"click, finished", SwitchOutcome::Finished, false, false, true},
        {"click, gateway failed", SwitchOutcome::GatewayFailed, false, false, false},
        {"click, DNS failed", SwitchOutcome::DnsFailed, false, false, false},
        {"click, no connection", SwitchOutcome::NoConnectionToChange, false, false, false},
        {"click, finished, /NOAUTOEXIT", SwitchOutcome::Finished, false, true, false},
        {"/LINE, finished", SwitchOutcome::Finished, true, false, true},
        {"/LINE, gateway failed", SwitchOutcome::GatewayFailed, true, false, true},
        {"/LINE, DNS failed", SwitchOutcome::DnsFailed, true, false, true},
        {"/LINE, no connection", SwitchOutcome::NoConnectionToChange, true, false, true},
        {"click, network shell did not finish", SwitchOutcome::ShellDidNotFinish, false, false, false},
        {"click, value refused", SwitchOutcome::ValueRefused, false, false, false},
        {"/LINE, network shell did not finish", SwitchOutcome::ShellDidNotFinish, true, false, true},
        {"/LINE, value refused", SwitchOutcome::ValueRefused, true, false, true},
        // The bar names the connection that carries the traffic: a click leaves it there to read.
        {"click, traffic elsewhere", SwitchOutcome::TrafficElsewhere, false, false, false},
        {"/LINE, traffic elsewhere", SwitchOutcome::TrafficElsewhere, true, false, true},
        {"/LINE, finished, /NOAUTOEXIT", SwitchOutcome::Finished, true, true, false},
        {"/LINE, gateway failed, /NOAUTOEXIT", SwitchOutcome::GatewayFailed, true, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClosesAfterSwitch(c.outcome, c.lineRequested, c.keepsWindowOpen), c.closes) << c.name;
    }
}
