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

TEST(WindowAfterSwitch, ByOutcomeLineRequestAndNoAutoExit) {
    constexpr auto Stays = AfterSwitch::StaysOpen;
    constexpr auto Closes = AfterSwitch::Closes;
    constexpr auto ShowsFailure = AfterSwitch::ClosesAfterShowingFailure;
    struct Case {
        const char* name;
        SwitchOutcome outcome;
        bool lineRequested;
        bool keepsWindowOpen;
        AfterSwitch after;
    } cases[] = {
        {"click, finished", SwitchOutcome::Finished, false, false, Closes},
        {"click, gateway failed", SwitchOutcome::GatewayFailed, false, false, Stays},
        {"click, DNS failed", SwitchOutcome::DnsFailed, false, false, Stays},
        {"click, no connection", SwitchOutcome::NoConnectionToChange, false, false, Stays},
        {"click, finished, /NOAUTOEXIT", SwitchOutcome::Finished, false, true, Stays},
        {"click, stopped by a close", SwitchOutcome::StoppedByClose, false, false, Closes},
        {"/LINE, finished", SwitchOutcome::Finished, true, false, Closes},
        {"/LINE, gateway failed", SwitchOutcome::GatewayFailed, true, false, ShowsFailure},
        {"/LINE, DNS failed", SwitchOutcome::DnsFailed, true, false, ShowsFailure},
        {"/LINE, no connection", SwitchOutcome::NoConnectionToChange, true, false, ShowsFailure},
        {"click, network shell did not finish", SwitchOutcome::ShellDidNotFinish, false, false, Stays},
        {"click, value refused", SwitchOutcome::ValueRefused, false, false, Stays},
        {"/LINE, network shell did not finish", SwitchOutcome::ShellDidNotFinish, true, false, ShowsFailure},
        {"/LINE, value refused", SwitchOutcome::ValueRefused, true, false, ShowsFailure},
        {"/LINE, stopped by a close", SwitchOutcome::StoppedByClose, true, false, Closes},
        // The bar names the connection that carries the traffic: a click leaves it there to read.
        {"click, traffic elsewhere", SwitchOutcome::TrafficElsewhere, false, false, Stays},
        {"/LINE, traffic elsewhere", SwitchOutcome::TrafficElsewhere, true, false, ShowsFailure},
        {"/LINE, finished, /NOAUTOEXIT", SwitchOutcome::Finished, true, true, Stays},
        {"/LINE, gateway failed, /NOAUTOEXIT", SwitchOutcome::GatewayFailed, true, true, Stays},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowAfterSwitch(c.outcome, c.lineRequested, c.keepsWindowOpen), c.after) << c.name;
    }
}
