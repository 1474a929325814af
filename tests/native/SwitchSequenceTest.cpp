// The switch sequence over a host that records every call and plays back the system's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "StepCommand.h"
#include "SwitchSequence.h"

using namespace linepick;

namespace {

// A gateway reading that finds the table but no adapter with the connection's name.
const std::optional<std::string> NoConnection = std::string("<no adapter of that name>");

class RecordingHost : public SwitchHost {
public:
    // What successive gateway queries find; nothing means the query fails, NoConnection that the
    // connection is missing. When the list runs out, every further query fails.
    std::deque<std::optional<std::string>> gatewayReads;
    // Exit codes of successive commands; nothing means it cannot start. Default: exit code 0.
    std::deque<std::optional<unsigned long>> runResults;
    std::vector<std::string> calls;

    void SetLineButtonsEnabled(bool enabled) override { calls.push_back(enabled ? "buttons on" : "buttons off"); }
    void ShowStatus(MessageIndex message) override { calls.push_back("status " + std::to_string(message)); }
    void ProcessMessages() override { calls.push_back("messages"); }
    // The clock moves only while the switch pauses: no real time passes in these tests.
    std::uint64_t now = 1000;

    GatewayRead GetCurrentGateway(std::string& current) override {
        calls.push_back("query");
        if (gatewayReads.empty()) return GatewayRead::Unreadable;
        const auto read = gatewayReads.front();
        gatewayReads.pop_front();
        if (read == NoConnection) return GatewayRead::NoSuchConnection;
        if (!read) return GatewayRead::Unreadable;
        current = *read;
        return GatewayRead::Read;
    }
    std::uint64_t MillisecondsNow() override { return now; }
    void Pause(unsigned milliseconds) override {
        calls.push_back("pause " + std::to_string(milliseconds));
        now += milliseconds;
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
const std::string NoConnectionText = "status " + std::to_string(MsgNoConnection);
const std::string Pause = "pause " + std::to_string(GatewayReadIntervalMs);
// Readings after one command until the settle time has passed: one at once, one after each pause.
constexpr int ReadsPerAttempt = GatewaySettleMs / GatewayReadIntervalMs + 1;

using Calls = std::vector<std::string>;

}  // namespace

TEST(RunSwitch, LinesThatNeedNoCommandStillPassThroughTheirSteps) {
    struct Case {
        const char* what;
        ConfiguredLine line;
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
    EXPECT_EQ(RunSwitch(ConfiguredLine{"A", "198.51.100.1", "203.0.113.53", "203.0.113.54"}, host),
              SwitchOutcome::Finished);
    EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", GatewayRun, "query", Dns1Text,
                                 "messages", Dns1Run, Dns2Text, "messages", Dns2Run, FinishedText, "buttons on"}));
}

TEST(RunSwitch, AfterEachCommandTheGatewayIsReadAgainUntilItSettlesWithoutAnotherRun) {
    RecordingHost host;
    // A failed query in between keeps the address read before it.
    host.gatewayReads = {"192.0.2.1", "192.0.2.1", std::nullopt, "198.51.100.1"};
    EXPECT_EQ(RunSwitch(ConfiguredLine{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::Finished);
    EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", GatewayRun, "query", Pause, "query",
                                 Pause, "query", Dns1Text, "messages", FinishedText, "buttons on"}));
}

TEST(RunSwitch, HowManyCommandsRunDependsOnWhenTheSystemReportsTheGateway) {
    struct Case {
        const char* what;
        int oldReadsAfterFirstRun;  // readings that still show the old gateway after the first command
        int expectedRuns;
    } cases[] = {
        {"reported at once", 0, 1},
        {"reported after one second", 10, 1},
        {"reported at the last reading of the settle time", ReadsPerAttempt - 1, 1},
        {"not reported within the settle time", ReadsPerAttempt, 2},
        {"reported only after the fourth command", 3 * ReadsPerAttempt + 5, 4},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        host.gatewayReads.assign(1 + c.oldReadsAfterFirstRun, std::string("192.0.2.1"));
        host.gatewayReads.push_back("198.51.100.1");
        EXPECT_EQ(RunSwitch(ConfiguredLine{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::Finished) << c.what;
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), GatewayRun), c.expectedRuns) << c.what;
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "messages"), 2) << c.what;
        // Every reading that still shows the old gateway is followed by a pause, except the last of an attempt.
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), Pause),
                  c.oldReadsAfterFirstRun - (c.expectedRuns - 1))
            << c.what;
    }
}

TEST(RunSwitch, TheSettleTimeCountsFromTheEndOfEachCommand) {
    // A command that itself takes longer than the settle time still gets its readings afterwards.
    struct SlowHost : RecordingHost {
        std::optional<unsigned long> RunHidden(const std::string& commandLine) override {
            now += 5000;
            return RecordingHost::RunHidden(commandLine);
        }
    } host;
    host.gatewayReads = {"192.0.2.1", "192.0.2.1", "198.51.100.1"};
    EXPECT_EQ(RunSwitch(ConfiguredLine{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::Finished);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), GatewayRun), 1);
}

TEST(RunSwitch, AConnectionThatNoAdapterCarriesStopsTheSwitchBeforeAnyCommand) {
    struct Case {
        const char* what;
        ConfiguredLine line;
    } cases[] = {
        {"all three values", {"A", "198.51.100.1", "203.0.113.53", "203.0.113.54"}},
        {"DNS only", {"A", "", "203.0.113.53", "203.0.113.54"}},
        {"gateway already in place would not matter", {"A", "198.51.100.1", "", ""}},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        host.gatewayReads = {NoConnection, "198.51.100.1"};
        EXPECT_EQ(RunSwitch(c.line, host), SwitchOutcome::ConnectionNotFound) << c.what;
        EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", NoConnectionText, "buttons on"}))
            << c.what;
    }
}

TEST(RunSwitch, AConnectionThatDisappearsBetweenAttemptsIsNotYetConfirmed) {
    RecordingHost host;
    host.gatewayReads = {"192.0.2.1"};
    for (int i = 0; i < ReadsPerAttempt; ++i) host.gatewayReads.push_back(NoConnection);
    host.gatewayReads.push_back("198.51.100.1");
    EXPECT_EQ(RunSwitch(ConfiguredLine{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::Finished);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), GatewayRun), 2);
}

TEST(RunSwitch, AnUnreadableTableAtTheFirstReadingStillRunsTheCommand) {
    RecordingHost host;
    host.gatewayReads = {std::nullopt, "198.51.100.1"};
    EXPECT_EQ(RunSwitch(ConfiguredLine{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::Finished);
    EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", GatewayRun, "query", Dns1Text,
                                 "messages", FinishedText, "buttons on"}));
}

TEST(RunSwitch, TheGatewayMustMatchByteForByte) {
    RecordingHost host;
    host.gatewayReads = {"198.51.100.1", "198.51.100.1"};
    // Written with a leading zero and in another case: never the form the system reports.
    RunSwitch(ConfiguredLine{"A", "198.51.100.01", "", ""}, host);
    EXPECT_EQ(
        std::count(host.calls.begin(), host.calls.end(), Command(GatewayTemplate, GatewayPlaceholder, "198.51.100.01")),
        MaxGatewayAttempts);
}

TEST(RunSwitch, AGatewayNeverReportedStopsTheSwitchAfterTheLastAttempt) {
    RecordingHost host;
    host.gatewayReads.assign(1 + MaxGatewayAttempts * ReadsPerAttempt, std::string("192.0.2.1"));
    EXPECT_EQ(RunSwitch(ConfiguredLine{"A", "198.51.100.1", "203.0.113.53", "203.0.113.54"}, host),
              SwitchOutcome::GatewayFailed);
    Calls expected{"buttons off", GatewayText, "messages", "query"};
    for (int i = 0; i < MaxGatewayAttempts; ++i) {
        expected.push_back(GatewayRun);
        for (int read = 0; read < ReadsPerAttempt; ++read) {
            if (read > 0) expected.push_back(Pause);
            expected.push_back("query");
        }
    }
    // No DNS step: the line is not half applied with the wrong servers.
    expected.insert(expected.end(), {GatewayFailedText, "buttons on"});
    EXPECT_EQ(host.calls, expected);
}

TEST(RunSwitch, ANetworkShellThatCannotStartStopsTheSwitchAtOnce) {
    RecordingHost host;
    host.runResults = {std::nullopt};
    EXPECT_EQ(RunSwitch(ConfiguredLine{"A", "198.51.100.1", "203.0.113.53", ""}, host), SwitchOutcome::GatewayFailed);
    EXPECT_EQ(host.calls,
              (Calls{"buttons off", GatewayText, "messages", "query", GatewayRun, GatewayFailedText, "buttons on"}));
}

TEST(RunSwitch, TheGatewayCommandsExitCodeDoesNotCountOnlyTheGatewayReadBack) {
    RecordingHost host;
    host.gatewayReads = {"", "198.51.100.1"};
    host.runResults = {1};
    EXPECT_EQ(RunSwitch(ConfiguredLine{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::Finished);
}

TEST(RunSwitch, Dns1AloneShowsTheAlternateStepButRunsOnlyThePreferredCommand) {
    RecordingHost host;
    EXPECT_EQ(RunSwitch(ConfiguredLine{"A", "", "203.0.113.53", ""}, host), SwitchOutcome::Finished);
    EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", Dns1Run,
                                 Dns2Text, "messages", FinishedText, "buttons on"}));
}

TEST(RunSwitch, AFailedDnsCommandStopsTheSwitchAndSaysSo) {
    struct Case {
        const char* what;
        std::deque<std::optional<unsigned long>> runResults;
        Calls expected;
    } cases[] = {
        {"preferred cannot start",
         {std::nullopt},
         {"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", Dns1Run, DnsFailedText, "buttons on"}},
        {"preferred exits with 1",
         {1},
         {"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", Dns1Run, DnsFailedText, "buttons on"}},
        {"alternate exits with 5",
         {0, 5},
         {"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", Dns1Run, Dns2Text, "messages", Dns2Run,
          DnsFailedText, "buttons on"}},
        {"alternate cannot start",
         {0, std::nullopt},
         {"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", Dns1Run, Dns2Text, "messages", Dns2Run,
          DnsFailedText, "buttons on"}},
    };
    for (auto& c : cases) {
        RecordingHost host;
        host.runResults = c.runResults;
        EXPECT_EQ(RunSwitch(ConfiguredLine{"A", "", "203.0.113.53", "203.0.113.54"}, host), SwitchOutcome::DnsFailed)
            << c.what;
        EXPECT_EQ(host.calls, c.expected) << c.what;
    }
}

TEST(RunSwitch, EverySwitchStartsWithNoGatewayRemembered) {
    RecordingHost host;
    host.gatewayReads = {"198.51.100.1"};
    const ConfiguredLine line{"A", "198.51.100.1", "", ""};
    EXPECT_EQ(RunSwitch(line, host), SwitchOutcome::Finished);
    // The second switch's queries fail: the address read by the first switch must not count.
    host.calls.clear();
    EXPECT_EQ(RunSwitch(line, host), SwitchOutcome::GatewayFailed);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), GatewayRun), MaxGatewayAttempts);
}

TEST(RunSwitch, AGatewayGivenAsAnEnvironmentReferenceIsConfirmedByItsValue) {
    RecordingHost host;
    host.gatewayReads = {"192.0.2.1", "198.51.100.1"};
    EXPECT_EQ(RunSwitch(ConfiguredLine{"A", "%LINE_GATEWAY%", "", ""}, host), SwitchOutcome::Finished);
    // The command is built from the value as configured; it expands the reference itself.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(),
                         Command(GatewayTemplate, GatewayPlaceholder, "%LINE_GATEWAY%")),
              1);
}
