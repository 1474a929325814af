// The switch sequence over a host that records every call and plays back the system's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "StepCommand.h"
#include "SwitchSequence.h"

using namespace linepick;

namespace {

class RecordingHost : public SwitchHost {
public:
    // What successive gateway queries find; nothing means the query fails. When the list runs
    // out, every further query fails.
    std::deque<std::optional<std::string>> gatewayReads;
    // Exit codes of successive commands; nothing means it cannot start. Default: exit code 0.
    std::deque<std::optional<unsigned long>> runResults;
    std::vector<std::string> calls;

    void SetLineButtonsEnabled(bool enabled) override { calls.push_back(enabled ? "buttons on" : "buttons off"); }
    void ShowStatus(MessageIndex message) override { calls.push_back("status " + std::to_string(message)); }
    void ProcessMessages() override { calls.push_back("messages"); }
    void GetCurrentGateway(std::string& current) override {
        calls.push_back("query");
        if (gatewayReads.empty()) return;
        if (gatewayReads.front()) current = *gatewayReads.front();
        gatewayReads.pop_front();
    }
    std::string BuildStepCommand(std::string_view commandTemplate, std::string_view placeholder,
                                 std::string_view value) override {
        return "[" + std::string(commandTemplate) + "|" + std::string(placeholder) + "|" + std::string(value) + "]";
    }
    // Expands the one reference %LINE_GATEWAY% the tests use.
    std::string ExpandValue(std::string_view value) override {
        return value == "%LINE_GATEWAY%" ? "198.51.100.1" : std::string(value);
    }
    std::optional<unsigned long> RunHidden(const std::string& commandLine) override {
        calls.push_back("run " + commandLine);
        if (runResults.empty()) return 0;
        auto result = runResults.front();
        runResults.pop_front();
        return result;
    }
};

std::string Command(std::string_view commandTemplate, std::string_view placeholder, std::string_view value) {
    return "run [" + std::string(commandTemplate) + "|" + std::string(placeholder) + "|" + std::string(value) + "]";
}

const std::string GatewayRun = Command(GatewayTemplate, GatewayPlaceholder, "198.51.100.1");
const std::string Dns1Run = Command(Dns1Template, Dns1Placeholder, "203.0.113.53");
const std::string Dns2Run = Command(Dns2Template, Dns2Placeholder, "203.0.113.54");

const std::string GatewayText = "status " + std::to_string(MsgSettingGateway);
const std::string Dns1Text = "status " + std::to_string(MsgSettingDns1);
const std::string Dns2Text = "status " + std::to_string(MsgSettingDns2);
const std::string FinishedText = "status " + std::to_string(MsgFinished);
const std::string GatewayFailedText = "status " + std::to_string(MsgGatewayFailed);
const std::string DnsFailedText = "status " + std::to_string(MsgDnsFailed);

using Calls = std::vector<std::string>;

}  // namespace

TEST(RunSwitch, LinesThatNeedNoCommandStillPassThroughTheirSteps) {
    struct Case {
        const char* what;
        LineFields line;
    } cases[] = {
        {"nothing set", {"Empty", "", "", ""}},
        {"gateway already in place", {"A", "198.51.100.1", "", ""}},
        // The alternate server depends on the preferred one: alone it changes nothing, and its text never shows.
        {"Dns2 without Dns1", {"A", "", "", "203.0.113.54"}},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        host.gatewayReads = {"198.51.100.1"};
        EXPECT_EQ(RunSwitch(c.line, host), SwitchOutcome::Finished) << c.what;
        EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", Dns1Text, "messages",
                                     FinishedText, "buttons on"}))
            << c.what;
    }
}

TEST(RunSwitch, AllThreeStepsInOrderWithTheExactCommandLines) {
    RecordingHost host;
    host.gatewayReads = {"192.0.2.1", "198.51.100.1"};
    EXPECT_EQ(RunSwitch(LineFields{"A", "198.51.100.1", "203.0.113.53", "203.0.113.54"}, host),
              SwitchOutcome::Finished);
    EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", GatewayRun, "query", Dns1Text,
                                 "messages", Dns1Run, Dns2Text, "messages", Dns2Run, FinishedText, "buttons on"}));
}

TEST(RunSwitch, TheGatewayCommandRepeatsUntilTheSystemReportsItWithoutHandlingMessages) {
    RecordingHost host;
    // A failed query in between keeps the address read before it.
    host.gatewayReads = {"192.0.2.1", std::nullopt, "198.51.100.1"};
    EXPECT_EQ(RunSwitch(LineFields{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::Finished);
    EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", GatewayRun, "query", GatewayRun,
                                 "query", Dns1Text, "messages", FinishedText, "buttons on"}));
}

TEST(RunSwitch, TheGatewayMustMatchByteForByte) {
    RecordingHost host;
    host.gatewayReads = {"198.51.100.1", "198.51.100.1"};
    // Written with a leading zero and in another case: never the form the system reports.
    RunSwitch(LineFields{"A", "198.51.100.01", "", ""}, host);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), Command(GatewayTemplate, GatewayPlaceholder,
                                                                       "198.51.100.01")),
              MaxGatewayAttempts);
}

TEST(RunSwitch, AGatewayNeverReportedStopsTheSwitchAfterTheLastAttempt) {
    RecordingHost host;
    host.gatewayReads.assign(20, std::string("192.0.2.1"));
    EXPECT_EQ(RunSwitch(LineFields{"A", "198.51.100.1", "203.0.113.53", "203.0.113.54"}, host),
              SwitchOutcome::GatewayFailed);
    Calls expected{"buttons off", GatewayText, "messages", "query"};
    for (int i = 0; i < MaxGatewayAttempts; ++i) {
        expected.push_back(GatewayRun);
        expected.push_back("query");
    }
    // No DNS step: the line is not half applied with the wrong servers.
    expected.insert(expected.end(), {GatewayFailedText, "buttons on"});
    EXPECT_EQ(host.calls, expected);
}

TEST(RunSwitch, ANetworkShellThatCannotStartStopsTheSwitchAtOnce) {
    RecordingHost host;
    host.runResults = {std::nullopt};
    EXPECT_EQ(RunSwitch(LineFields{"A", "198.51.100.1", "203.0.113.53", ""}, host), SwitchOutcome::GatewayFailed);
    EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", GatewayRun, GatewayFailedText,
                                 "buttons on"}));
}

TEST(RunSwitch, TheGatewayCommandsExitCodeDoesNotCountOnlyTheGatewayReadBack) {
    RecordingHost host;
    host.gatewayReads = {"", "198.51.100.1"};
    host.runResults = {1};
    EXPECT_EQ(RunSwitch(LineFields{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::Finished);
}

TEST(RunSwitch, Dns1AloneShowsTheAlternateStepButRunsOnlyThePreferredCommand) {
    RecordingHost host;
    EXPECT_EQ(RunSwitch(LineFields{"A", "", "203.0.113.53", ""}, host), SwitchOutcome::Finished);
    EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", Dns1Run,
                                 Dns2Text, "messages", FinishedText, "buttons on"}));
}

TEST(RunSwitch, AFailedDnsCommandStopsTheSwitchAndSaysSo) {
    struct Case {
        const char* what;
        std::deque<std::optional<unsigned long>> runResults;
        Calls expected;
    } cases[] = {
        {"preferred cannot start", {std::nullopt},
         {"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", Dns1Run, DnsFailedText, "buttons on"}},
        {"preferred exits with 1", {1},
         {"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", Dns1Run, DnsFailedText, "buttons on"}},
        {"alternate exits with 5", {0, 5},
         {"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", Dns1Run, Dns2Text, "messages", Dns2Run,
          DnsFailedText, "buttons on"}},
        {"alternate cannot start", {0, std::nullopt},
         {"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", Dns1Run, Dns2Text, "messages", Dns2Run,
          DnsFailedText, "buttons on"}},
    };
    for (auto& c : cases) {
        RecordingHost host;
        host.runResults = c.runResults;
        EXPECT_EQ(RunSwitch(LineFields{"A", "", "203.0.113.53", "203.0.113.54"}, host), SwitchOutcome::DnsFailed)
            << c.what;
        EXPECT_EQ(host.calls, c.expected) << c.what;
    }
}

TEST(RunSwitch, EverySwitchStartsWithNoGatewayRemembered) {
    RecordingHost host;
    host.gatewayReads = {"198.51.100.1"};
    const LineFields line{"A", "198.51.100.1", "", ""};
    EXPECT_EQ(RunSwitch(line, host), SwitchOutcome::Finished);
    // The second switch's queries fail: the address read by the first switch must not count.
    host.calls.clear();
    EXPECT_EQ(RunSwitch(line, host), SwitchOutcome::GatewayFailed);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), GatewayRun), MaxGatewayAttempts);
}

TEST(RunSwitch, AGatewayGivenAsAnEnvironmentReferenceIsConfirmedByItsValue) {
    RecordingHost host;
    host.gatewayReads = {"192.0.2.1", "198.51.100.1"};
    EXPECT_EQ(RunSwitch(LineFields{"A", "%LINE_GATEWAY%", "", ""}, host), SwitchOutcome::Finished);
    // The command is built from the value as configured; it expands the reference itself.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(),
                         Command(GatewayTemplate, GatewayPlaceholder, "%LINE_GATEWAY%")),
              1);
}
