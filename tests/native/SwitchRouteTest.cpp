// Who runs a switch, the exe a service's command names, and what a copy started through the rights prompt tells.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PromptedLineOutcome.h"
#include "PromptedStart.h"
#include "StartOptions.h"
#include "SwitchRoute.h"

using namespace linepick;

TEST(ChooseSwitchRoute, ByServiceGroupAndEarlierPrompt) {
    struct Case {
        const char* what;
        ServiceLookup service;
        bool serviceBusy;
        bool administrators;
        bool prompted;
        SwitchRoute route;
    } cases[] = {
        {"verified service, standard user", ServiceLookup::Verified, false, false, false, SwitchRoute::ThroughService},
        {"verified service, administrator", ServiceLookup::Verified, false, true, false, SwitchRoute::ThroughService},
        {"verified service, prompted copy", ServiceLookup::Verified, false, false, true, SwitchRoute::ThroughService},
        {"no service, administrator", ServiceLookup::NotThere, false, true, false, SwitchRoute::Itself},
        {"no service, prompted administrator", ServiceLookup::NotThere, false, true, true, SwitchRoute::Itself},
        {"no service, standard user", ServiceLookup::NotThere, false, false, false, SwitchRoute::RightsPrompt},
        {"no service, prompted standard user", ServiceLookup::NotThere, false, false, true, SwitchRoute::NeedsRights},
        {"impostor, administrator", ServiceLookup::NotVerified, false, true, false, SwitchRoute::Itself},
        {"impostor, standard user", ServiceLookup::NotVerified, false, false, false, SwitchRoute::RightsPrompt},
        {"impostor, prompted standard user", ServiceLookup::NotVerified, false, false, true, SwitchRoute::NeedsRights},
        // Its lines never came: the lines shown are the file's, and a number of theirs may name another line.
        {"busy service, standard user", ServiceLookup::NotThere, true, false, false, SwitchRoute::ServiceBusy},
        {"busy service, administrator", ServiceLookup::NotThere, true, true, false, SwitchRoute::ServiceBusy},
        {"busy service, prompted copy", ServiceLookup::NotThere, true, false, true, SwitchRoute::ServiceBusy},
        {"busy at start, its lines came since", ServiceLookup::Verified, true, false, false,
         SwitchRoute::ThroughService},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseSwitchRoute(c.service, c.serviceBusy, c.administrators, c.prompted), c.route) << c.what;
}

TEST(PromptedStart, ArgumentsNameTheLineAndTheMarkIsReadBack) {
    EXPECT_EQ(PromptedLineArguments(0), "/LINE:1 /PROMPTED");
    EXPECT_EQ(PromptedLineArguments(11), "/LINE:12 /PROMPTED");

    struct Case {
        const char* what;
        std::string commandLine;
        bool prompted;
        std::optional<std::string> line;
    } cases[] = {
        {"as the prompt starts it", "\"C:\\A\\Linepick.exe\" /LINE:3 /PROMPTED", true, "3"},
        {"any letter case", "Linepick.exe /line:3 /prompted", true, "3"},
        {"mark first", "Linepick.exe /PROMPTED /LINE:2", true, "2"},
        {"no mark", "Linepick.exe /LINE:3", false, "3"},
        {"mark as part of another argument", "Linepick.exe /LINE:3 /PROMPTEDX", false, "3"},
        {"program path that looks like the mark", "/PROMPTED /LINE:1", false, "1"},
        {"program alone", "Linepick.exe", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const StartOptions options = ReadStartOptions(c.commandLine);
        EXPECT_EQ(options.startedThroughPrompt, c.prompted) << c.what;
        EXPECT_EQ(options.requestedLine, c.line) << c.what;
    }
}

TEST(OutcomeOfPromptedLine, EachExitCodeOfTheCopyTellsItsText) {
    struct Case {
        const char* what;
        unsigned long code;
        std::optional<StatusMessage> status;
    } cases[] = {
        {"finished", 0, StatusMessage{MsgFinished, ""}},
        {"gateway failed", 1, StatusMessage{MsgGatewayFailed, ""}},
        {"DNS failed", 2, StatusMessage{MsgDnsFailed, ""}},
        {"no connection: this window's connection", 3, StatusMessage{MsgNoConnection, "Ethernet 2"}},
        {"no line: the number asked for", 4, StatusMessage{MsgNoLine, "7"}},
        {"closed while waiting: nothing ran", 5, std::nullopt},
        {"netsh given up", 6, StatusMessage{MsgShellDidNotFinish, ""}},
        {"value refused", 7, StatusMessage{MsgValueRefused, ""}},
        {"traffic elsewhere", 8, StatusMessage{MsgTrafficElsewhere, ""}},
        {"stopped by a close", 9, std::nullopt},
        {"the copy had no rights either", 10, StatusMessage{MsgNeedsRights, ""}},
        {"the service went away", 11, StatusMessage{MsgServiceStoppedAnswering, ""}},
        {"the service was stopped mid-switch", 12, StatusMessage{MsgServiceStoppedMidSwitch, ""}},
        {"the service was busy", 13, StatusMessage{MsgServiceBusy, ""}},
        {"the switch's names were taken", 14, StatusMessage{MsgSwitchNamesTaken, ""}},
        {"no code of this program", 15, std::nullopt},
        {"a crash", 0xC0000005ul, std::nullopt},
    };
    for (const Case& c : cases) {
        const RoutedSwitchOutcome outcome = OutcomeOfPromptedLine(c.code, "7", "Ethernet 2");
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_EQ(static_cast<unsigned long>(static_cast<unsigned>(outcome.exitCode)), c.code) << c.what;
    }
}

TEST(OutcomeOfPromptedLine, ARefusedPromptSaysRightsAreNeededWithItsOwnCode) {
    const RoutedSwitchOutcome refused = PromptRefused();
    EXPECT_EQ(refused.status, (StatusMessage{MsgNeedsRights, ""}));
    EXPECT_EQ(refused.exitCode, 10);
}

TEST(OutcomeOfServiceSwitch, TheServicesEndGivesTheSameCodesAsTheWindowsOwnSwitch) {
    struct Case {
        const char* what;
        std::optional<SwitchEnd> end;
        std::optional<StatusMessage> status;
        int code;
    } cases[] = {
        {"finished: its statuses told it", SwitchEnd::Finished, std::nullopt, 0},
        {"gateway failed", SwitchEnd::GatewayFailed, std::nullopt, 1},
        {"DNS failed", SwitchEnd::DnsFailed, std::nullopt, 2},
        {"no connection", SwitchEnd::NoConnectionToChange, std::nullopt, 3},
        {"netsh given up", SwitchEnd::ShellDidNotFinish, std::nullopt, 6},
        {"value refused", SwitchEnd::ValueRefused, std::nullopt, 7},
        {"service stopped mid-switch", SwitchEnd::ServiceStopped, StatusMessage{MsgServiceStoppedMidSwitch, ""}, 12},
        {"traffic elsewhere: its statuses told it", SwitchEnd::TrafficElsewhere, std::nullopt, 8},
        {"no such line in the service's file", SwitchEnd::NoSuchLine, StatusMessage{MsgNoLine, "3"}, 4},
        {"service stopping before the switch", SwitchEnd::NotRun, StatusMessage{MsgServiceStoppedAnswering, ""}, 5},
        {"service gone mid-switch", std::nullopt, StatusMessage{MsgServiceStoppedAnswering, ""}, 11},
        {"the switch's names taken by another program", SwitchEnd::NamesTaken, StatusMessage{MsgSwitchNamesTaken, ""},
         14},
    };
    for (const Case& c : cases) {
        const RoutedSwitchOutcome outcome = OutcomeOfServiceSwitch(c.end, "3");
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_EQ(outcome.exitCode, c.code) << c.what;
    }
}
