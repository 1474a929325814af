// The switch sequence over a host that records every call and plays back the system's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AsciiCase.h"
#include "Ipv4Address.h"
#include "StepCommand.h"
#include "SwitchSequence.h"

using namespace linepick;

namespace {

// A gateway reading that finds the table but no adapter with the connection's name.
const std::optional<std::string> NoConnection = std::string("<no adapter of that name>");
const std::string Connection = "LAN";

CommandResult Ended(unsigned long exitCode, std::string output = {}) { return {true, exitCode, false, output}; }
const CommandResult NotStarted{};
CommandResult GivenUp(std::string output = {}) { return {true, 0, true, output}; }

class RecordingHost : public SwitchHost {
public:
    // What Linepick.ini gives: a named connection, which the adapter of each reading carries.
    ConnectionSetting setting{Connection, true};
    // What successive readings of the network find: the connection's adapter reporting that gateway, with a
    // default route through it; nothing means the tables cannot be read, NoConnection that only another
    // adapter is listed. When the list runs out, every further reading fails.
    std::deque<std::optional<std::string>> gatewayReads;
    // When given, successive readings give these networks instead, the last one again and again.
    std::deque<NetworkSnapshot> networks;
    // Results of successive commands. Default: ended with exit code 0, printing nothing.
    std::deque<CommandResult> runResults;
    std::map<std::string, std::string, std::less<>> environment{{"LINE_GATEWAY", "198.51.100.1"}};
    std::vector<std::string> calls;

    void SetLineButtonsEnabled(bool enabled) override { calls.push_back(enabled ? "buttons on" : "buttons off"); }
    void ShowStatus(MessageIndex message, std::string argument) override {
        calls.push_back("status " + std::to_string(message) + (argument.empty() ? "" : " " + argument));
    }
    void ShowFailure(MessageIndex step, std::optional<MessageIndex> reason, std::string shellOutput) override {
        calls.push_back("failure " + std::to_string(step) + (reason ? " then " + std::to_string(*reason) : "") +
                        (shellOutput.empty() ? "" : " | " + shellOutput));
    }
    void ProcessMessages() override { calls.push_back("messages"); }
    // The clock moves only while the switch pauses: no real time passes in these tests.
    std::uint64_t now = 1000;

    NetworkSnapshot ReadNetwork() override {
        calls.push_back("query");
        if (!networks.empty()) {
            NetworkSnapshot next = networks.front();
            if (networks.size() > 1) networks.pop_front();
            return next;
        }
        if (gatewayReads.empty()) return {};
        const auto read = gatewayReads.front();
        gatewayReads.pop_front();
        if (!read) return {};
        NetworkAdapter adapter;
        adapter.connected = true;
        adapter.addresses = {{*ParseIpv4("203.0.113.2"), 24}};
        adapter.interfaceIndex = 7;
        NetworkSnapshot snapshot{NetworkAdapters{}, Ipv4Routes{}, std::nullopt};
        if (read == NoConnection) {
            adapter.name = "Another";
        } else {
            adapter.name = setting.name;
            adapter.gateway = *read;
            if (const auto gateway = ParseIpv4(*read)) snapshot.routes->push_back({0, 0, *gateway, 7, 0});
        }
        snapshot.adapters->push_back(adapter);
        return snapshot;
    }
    bool SameConnectionName(std::string_view configured, std::string_view adapter) override {
        return AsciiUpper(configured) == AsciiUpper(adapter);
    }
    std::optional<std::string> LookUpEnvironmentVariable(std::string_view name) override {
        const auto found = environment.find(name);
        return found == environment.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::uint64_t MillisecondsNow() override { return now; }
    void Pause(unsigned milliseconds) override {
        calls.push_back("pause " + std::to_string(milliseconds));
        now += milliseconds;
    }
    // After this many commands, a stop is asked for.
    std::optional<int> stopAfterRuns;
    int runs = 0;
    bool StopRequested() override { return stopAfterRuns && runs >= *stopAfterRuns; }
    CommandResult Run(const std::string& commandLine) override {
        ++runs;
        calls.push_back("run " + commandLine);
        if (runResults.empty()) return Ended(0);
        auto result = runResults.front();
        runResults.pop_front();
        return result;
    }
};

const std::string GatewayRun =
    "run netsh.exe interface ip set address \"LAN\" source=static gateway=198.51.100.1 gwmetric=1";
const std::string Dns1Run = "run netsh.exe interface ip set dns name=\"LAN\" static 203.0.113.53";
const std::string Dns2Run = "run netsh.exe -c interface ip add dns name=\"LAN\" 203.0.113.54";

std::string Status(MessageIndex message) { return "status " + std::to_string(message); }
const std::string GatewayText = Status(MsgSettingGateway);
const std::string Dns1Text = Status(MsgSettingDns1);
const std::string Dns2Text = Status(MsgSettingDns2);
const std::string FinishedText = Status(MsgFinished);
const std::string GatewayFailedText = "failure " + std::to_string(MsgGatewayFailed);
const std::string DnsFailedText = "failure " + std::to_string(MsgDnsFailed);
const std::string NoConnectionText = Status(MsgNoConnection) + " " + Connection;
const std::string Pause = "pause " + std::to_string(GatewayReadIntervalMs);
// Readings after one command until the settle time has passed: one at once, one after each pause.
constexpr int ReadsPerAttempt = GatewaySettleMs / GatewayReadIntervalMs + 1;

using Calls = std::vector<std::string>;

SwitchOutcome Switch(const ConfiguredLine& line, RecordingHost& host) { return RunSwitch(line, host.setting, host); }

bool RanAnything(const Calls& calls) {
    return std::any_of(calls.begin(), calls.end(), [](const std::string& call) { return call.starts_with("run "); });
}

}  // namespace

TEST(RunSwitch, LinesThatNeedNoCommandStillPassThroughTheirSteps) {
    struct Case {
        const char* what;
        ConfiguredLine line;
        Calls expected;
    } cases[] = {
        {"nothing set",
         {"Empty", "", "", ""},
         {"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", FinishedText, "buttons on"}},
        {"gateway already in place",
         {"A", "198.51.100.1", "", ""},
         {"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", FinishedText, "buttons on"}},
        // The alternate server depends on the preferred one: alone it changes nothing, and its text never shows.
        {"Dns2 without Dns1",
         {"A", "", "", "203.0.113.54"},
         {"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", FinishedText, "buttons on"}},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        host.gatewayReads = {"198.51.100.1"};
        EXPECT_EQ(Switch(c.line, host), SwitchOutcome::Finished) << c.what;
        EXPECT_EQ(host.calls, c.expected) << c.what;
    }
}

TEST(RunSwitch, AllThreeStepsInOrderWithTheExactCommandLines) {
    RecordingHost host;
    host.gatewayReads = {"192.0.2.1", "198.51.100.1"};
    EXPECT_EQ(Switch(ConfiguredLine{"A", "198.51.100.1", "203.0.113.53", "203.0.113.54"}, host),
              SwitchOutcome::Finished);
    EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", GatewayRun, "query", Dns1Text,
                                 "messages", Dns1Run, Dns2Text, "messages", Dns2Run, FinishedText, "buttons on"}));
}

TEST(RunSwitch, CommandsNameTheConnectionAsFoundAndExpandTheEnvironment) {
    RecordingHost host;
    host.setting.name = "Ethernet 2";
    host.environment["DNS_A"] = "203.0.113.53";
    host.gatewayReads = {"192.0.2.1", "198.51.100.1"};
    EXPECT_EQ(Switch(ConfiguredLine{"A", "%LINE_GATEWAY%", "%DNS_A%", ""}, host), SwitchOutcome::Finished);
    // The gateway written as a reference is confirmed by its value.
    EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query",
                                 "run netsh.exe interface ip set address \"Ethernet 2\" source=static "
                                 "gateway=198.51.100.1 gwmetric=1",
                                 "query", Dns1Text, "messages",
                                 "run netsh.exe interface ip set dns name=\"Ethernet 2\" static 203.0.113.53", Dns2Text,
                                 "messages", FinishedText, "buttons on"}));
}

TEST(RunSwitch, AfterEachCommandTheGatewayIsReadAgainUntilItSettlesWithoutAnotherRun) {
    RecordingHost host;
    // A failed query in between keeps the address read before it.
    host.gatewayReads = {"192.0.2.1", "192.0.2.1", std::nullopt, "198.51.100.1"};
    EXPECT_EQ(Switch(ConfiguredLine{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::Finished);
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
        EXPECT_EQ(Switch(ConfiguredLine{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::Finished) << c.what;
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
        CommandResult Run(const std::string& commandLine) override {
            now += 5000;
            return RecordingHost::Run(commandLine);
        }
    } host;
    host.gatewayReads = {"192.0.2.1", "192.0.2.1", "198.51.100.1"};
    EXPECT_EQ(Switch(ConfiguredLine{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::Finished);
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
        host.gatewayReads = {NoConnection};
        EXPECT_EQ(Switch(c.line, host), SwitchOutcome::NoConnectionToChange) << c.what;
        EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", NoConnectionText, "buttons on"}))
            << c.what;
    }
}

// The two-connection PC: ETH (index 2) with a default route via 192.0.2.1 of metric 25, WIFI (index 3) with one
// via 198.51.100.1 of metric 50.
NetworkAdapter Adapter(std::string name, const char* address, std::uint32_t index, std::string gateway = "0.0.0.0",
                       bool up = true) {
    NetworkAdapter adapter;
    adapter.name = std::move(name);
    adapter.connected = up;
    adapter.addresses = {{*ParseIpv4(address), 24}};
    adapter.gateway = std::move(gateway);
    adapter.carriesDefaultRoute = adapter.gateway != NoGatewayReported;
    adapter.interfaceIndex = index;
    return adapter;
}

Ipv4Route Route(const char* destination, unsigned prefix, const char* nextHop, std::uint32_t index,
                std::uint32_t metric) {
    return {*ParseIpv4(destination), prefix, *ParseIpv4(nextHop), index, metric};
}

NetworkSnapshot TwoConnections(std::uint32_t wifiMetric = 50, Ipv4Routes extra = {}) {
    NetworkSnapshot network{
        NetworkAdapters{Adapter("ETH", "192.0.2.20", 2, "192.0.2.1"),
                        Adapter("WIFI", "198.51.100.10", 3, "198.51.100.1")},
        Ipv4Routes{Route("0.0.0.0", 0, "192.0.2.1", 2, 25), Route("0.0.0.0", 0, "198.51.100.1", 3, wifiMetric)},
        std::nullopt};
    network.routes->insert(network.routes->end(), extra.begin(), extra.end());
    return network;
}

const ConnectionSetting Unnamed{"LAN", false};

TEST(RunSwitch, EachReasonForNoConnectionHasItsMessageNamingWhatWasLookedForAndRunsNothing) {
    NetworkSnapshot ethDown = TwoConnections();
    ethDown.adapters->at(0).connected = false;
    NetworkSnapshot linkLocalOnly{NetworkAdapters{Adapter("ETH", "169.254.7.9", 2)}, Ipv4Routes{}, std::nullopt};
    NetworkSnapshot nothingUp = ethDown;
    nothingUp.adapters->at(1).connected = false;
    struct Case {
        ConnectionSetting setting;
        NetworkSnapshot network;
        ConfiguredLine line;
        std::string status;
    } cases[] = {
        {{"LAN", true}, TwoConnections(), {"A", "192.0.2.1", "203.0.113.53", ""}, Status(MsgNoConnection) + " LAN"},
        {{"eth", true}, ethDown, {"A", "192.0.2.1", "203.0.113.53", ""}, Status(MsgNotConnected) + " eth"},
        {Unnamed, TwoConnections(), {"A", "203.0.113.1", "", ""}, Status(MsgNoneReachesGateway) + " 203.0.113.1"},
        {Unnamed, nothingUp, {"A", "", "203.0.113.53", ""}, Status(MsgNoneConnected)},
        // A DNS-only line takes the connection of the default route: a link-local adapter has none.
        {Unnamed, linkLocalOnly, {"A", "", "203.0.113.53", ""}, Status(MsgNoDefaultRoute)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        RecordingHost host;
        host.setting = c.setting;
        host.networks = {c.network};
        EXPECT_EQ(Switch(c.line, host), SwitchOutcome::NoConnectionToChange);
        EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", c.status, "buttons on"}));
    }
}

TEST(RunSwitch, AGatewayThatIsTheConnectionsOwnAddressIsRefusedBeforeAnyCommand) {
    for (const ConnectionSetting& setting : {Unnamed, ConnectionSetting{"WIFI", true}}) {
        RecordingHost host;
        host.setting = setting;
        host.networks = {TwoConnections()};
        EXPECT_EQ(Switch(ConfiguredLine{"A", "198.51.100.10", "203.0.113.53", ""}, host), SwitchOutcome::ValueRefused);
        EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query",
                                     Status(MsgGatewayIsOwnAddress) + " 198.51.100.10", "buttons on"}));
    }
}

const std::string WifiMetricRun = "run netsh.exe interface ipv4 set interface interface=\"WIFI\" metric=1";
const std::string WifiDnsRun = "run netsh.exe interface ip set dns name=\"WIFI\" static 203.0.113.53";

TEST(RunSwitch, FinishedOnlyWhenTheRouteToTheInternetGoesThroughTheLinesGateway) {
    const std::string elsewhere = Status(MsgTrafficElsewhere);
    // A full-tunnel VPN's half of the address space: longer than any default route, whatever the metric.
    const Ipv4Routes vpn{Route("0.0.0.0", 1, "10.8.0.1", 9, 500)};
    NetworkSnapshot withVpn = TwoConnections(50, vpn);
    withVpn.adapters->push_back(Adapter("TUN", "10.8.0.2", 9));
    NetworkSnapshot withoutRoutes = TwoConnections();
    withoutRoutes.routes.reset();
    NetworkSnapshot withSplitTunnel = TwoConnections(10, {Route("8.8.8.0", 24, "10.8.0.1", 9, 1)});
    withSplitTunnel.adapters->push_back(Adapter("TUN", "10.8.0.2", 9));
    NetworkSnapshot withFullTunnel = TwoConnections(
        10, {Route("0.0.0.0", 1, "10.8.0.1", 9, 500), Route("128.0.0.0", 1, "10.8.0.1", 9, 500)});
    withFullTunnel.adapters->push_back(Adapter("TUN", "10.8.0.2", 9));
    // Two default routes on the line's own connection: the one via another router wins.
    NetworkSnapshot otherRouterOnWifi = TwoConnections(50, {Route("0.0.0.0", 0, "198.51.100.254", 3, 1)});
    NetworkSnapshot wifiRouteNotYetShown = TwoConnections();
    wifiRouteNotYetShown.routes->pop_back();
    NetworkSnapshot noRouteAtAll = TwoConnections();
    noRouteAtAll.routes->clear();
    struct Case {
        const char* what;
        std::deque<NetworkSnapshot> networks;
        std::deque<CommandResult> runResults;
        SwitchOutcome outcome;
        Calls runs;
        std::string last;  // the last status
    } cases[] = {
        {"the line's route already wins",
         {TwoConnections(10)},
         {},
         SwitchOutcome::Finished,
         {WifiDnsRun},
         FinishedText},
        {"the metric puts it first",
         {TwoConnections(), TwoConnections(2)},
         {},
         SwitchOutcome::Finished,
         {WifiMetricRun, WifiDnsRun},
         FinishedText},
        {"the metric changes nothing",
         {TwoConnections()},
         {},
         SwitchOutcome::TrafficElsewhere,
         {WifiMetricRun},
         elsewhere + " ETH (192.0.2.1)"},
        {"a longer prefix wins whatever the metric: nothing is changed",
         {withVpn},
         {},
         SwitchOutcome::TrafficElsewhere,
         {},
         elsewhere + " TUN (10.8.0.1)"},
        {"another router on the same connection: no metric helps",
         {otherRouterOnWifi},
         {},
         SwitchOutcome::TrafficElsewhere,
         {},
         elsewhere + " WIFI (198.51.100.254)"},
        {"the route shows a moment after the gateway",
         {wifiRouteNotYetShown, TwoConnections(10)},
         {},
         SwitchOutcome::Finished,
         {WifiDnsRun},
         FinishedText},
        {"no route leads anywhere: the gateway read back stands",
         {noRouteAtAll},
         {},
         SwitchOutcome::Finished,
         {WifiDnsRun},
         FinishedText},
        {"without a route table the gateway read back stands",
         {withoutRoutes},
         {},
         SwitchOutcome::Finished,
         {WifiDnsRun},
         FinishedText},
        {"the metric command cannot start",
         {TwoConnections()},
         {NotStarted},
         SwitchOutcome::GatewayFailed,
         {WifiMetricRun},
         GatewayFailedText},
        // What a command given up did is not known: not "traffic elsewhere", but "did not finish".
        {"the metric command is given up",
         {TwoConnections()},
         {GivenUp()},
         SwitchOutcome::ShellDidNotFinish,
         {WifiMetricRun},
         "failure " + std::to_string(MsgSettingGateway) + " then " + std::to_string(MsgShellDidNotFinish)},
        // Only the way the traffic goes in general counts, not the route to one address.
        {"a split tunnel's route for 8.8.8.0/24 does not count",
         {withSplitTunnel},
         {},
         SwitchOutcome::Finished,
         {WifiDnsRun},
         FinishedText},
        {"nor does a host route for 8.8.8.8",
         {TwoConnections(10, {Route("8.8.8.8", 32, "192.0.2.1", 2, 0)})},
         {},
         SwitchOutcome::Finished,
         {WifiDnsRun},
         FinishedText},
        {"a full tunnel's two halves carry the traffic",
         {withFullTunnel},
         {},
         SwitchOutcome::TrafficElsewhere,
         {},
         elsewhere + " TUN (10.8.0.1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingHost host;
        host.setting = Unnamed;
        host.networks = c.networks;
        host.runResults = c.runResults;
        EXPECT_EQ(Switch(ConfiguredLine{"A", "198.51.100.1", "203.0.113.53", ""}, host), c.outcome);
        Calls runs;
        std::copy_if(host.calls.begin(), host.calls.end(), std::back_inserter(runs),
                     [](const std::string& call) { return call.starts_with("run "); });
        EXPECT_EQ(runs, c.runs);
        ASSERT_GE(host.calls.size(), 2u);
        EXPECT_EQ(host.calls[host.calls.size() - 2], c.last);
        EXPECT_EQ(host.calls.back(), "buttons on");
    }
}

TEST(RunSwitch, AConnectionThatDisappearsBetweenAttemptsIsNotYetConfirmed) {
    RecordingHost host;
    host.gatewayReads = {"192.0.2.1"};
    for (int i = 0; i < ReadsPerAttempt; ++i) host.gatewayReads.push_back(NoConnection);
    host.gatewayReads.push_back("198.51.100.1");
    EXPECT_EQ(Switch(ConfiguredLine{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::Finished);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), GatewayRun), 2);
}

TEST(RunSwitch, AnUnreadableTableAtTheFirstReadingStillRunsTheCommand) {
    RecordingHost host;
    host.gatewayReads = {std::nullopt, "198.51.100.1"};
    EXPECT_EQ(Switch(ConfiguredLine{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::Finished);
    EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", GatewayRun, "query", Dns1Text,
                                 "messages", FinishedText, "buttons on"}));
}

TEST(RunSwitch, AGatewayNeverReportedStopsTheSwitchAfterTheLastAttempt) {
    RecordingHost host;
    host.gatewayReads.assign(1 + MaxGatewayAttempts * ReadsPerAttempt, std::string("192.0.2.1"));
    // Only the last command's words are shown.
    host.runResults.assign(MaxGatewayAttempts - 1, Ended(0, "earlier"));
    host.runResults.push_back(Ended(0, "Ok.\r\n"));
    EXPECT_EQ(Switch(ConfiguredLine{"A", "198.51.100.1", "203.0.113.53", "203.0.113.54"}, host),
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
    expected.insert(expected.end(), {GatewayFailedText + " | Ok.\r\n", "buttons on"});
    EXPECT_EQ(host.calls, expected);
}

TEST(RunSwitch, ANetworkShellThatCannotStartStopsTheSwitchAtOnce) {
    RecordingHost host;
    host.runResults = {NotStarted};
    EXPECT_EQ(Switch(ConfiguredLine{"A", "198.51.100.1", "203.0.113.53", ""}, host), SwitchOutcome::GatewayFailed);
    EXPECT_EQ(host.calls,
              (Calls{"buttons off", GatewayText, "messages", "query", GatewayRun, GatewayFailedText, "buttons on"}));
}

TEST(RunSwitch, TheGatewayCommandsExitCodeDoesNotCountOnlyTheGatewayReadBack) {
    RecordingHost host;
    host.gatewayReads = {"", "198.51.100.1"};
    host.runResults = {Ended(1)};
    EXPECT_EQ(Switch(ConfiguredLine{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::Finished);
}

TEST(RunSwitch, Dns1AloneShowsTheAlternateStepButRunsOnlyThePreferredCommand) {
    RecordingHost host;
    EXPECT_EQ(Switch(ConfiguredLine{"A", "", "203.0.113.53", ""}, host), SwitchOutcome::Finished);
    EXPECT_EQ(host.calls, (Calls{"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", Dns1Run,
                                 Dns2Text, "messages", FinishedText, "buttons on"}));
}

TEST(RunSwitch, AFailedDnsCommandStopsTheSwitchAndShowsWhatTheShellSaid) {
    const Calls toDns1{"buttons off", GatewayText, "messages", "query", Dns1Text, "messages", Dns1Run};
    const Calls toDns2{"buttons off", GatewayText, "messages", "query",    Dns1Text,
                       "messages",    Dns1Run,     Dns2Text,   "messages", Dns2Run};
    struct Case {
        const char* what;
        std::deque<CommandResult> runResults;
        Calls before;
        std::string shown;
    } cases[] = {
        {"preferred cannot start", {NotStarted}, toDns1, DnsFailedText},
        {"preferred exits with 1",
         {Ended(1, "The parameter is incorrect.\r\n")},
         toDns1,
         DnsFailedText + " | The parameter is incorrect.\r\n"},
        {"alternate exits with 5", {Ended(0), Ended(5, "Access denied.")}, toDns2, DnsFailedText + " | Access denied."},
        {"alternate cannot start", {Ended(0), NotStarted}, toDns2, DnsFailedText},
    };
    for (auto& c : cases) {
        RecordingHost host;
        host.runResults = c.runResults;
        EXPECT_EQ(Switch(ConfiguredLine{"A", "", "203.0.113.53", "203.0.113.54"}, host), SwitchOutcome::DnsFailed)
            << c.what;
        Calls expected = c.before;
        expected.insert(expected.end(), {c.shown, "buttons on"});
        EXPECT_EQ(host.calls, expected) << c.what;
    }
}

TEST(RunSwitch, ACommandGivenUpEndsTheSwitchAtItsStepWithNothingAfterIt) {
    const Calls toGateway{"buttons off", GatewayText, "messages", "query", GatewayRun};
    const Calls toDns1{"buttons off", GatewayText, "messages", "query", GatewayRun,
                       "query",       Dns1Text,    "messages", Dns1Run};
    const Calls toDns2{"buttons off", GatewayText, "messages", "query",  GatewayRun, "query",
                       Dns1Text,      "messages",  Dns1Run,    Dns2Text, "messages", Dns2Run};
    const std::string notFinished = " then " + std::to_string(MsgShellDidNotFinish);
    struct Case {
        const char* what;
        std::deque<CommandResult> runResults;
        Calls before;
        std::string shown;
    } cases[] = {
        // What a command given up did is not known: its step's progress text stands, not a failure text.
        {"gateway",
         {GivenUp("working...")},
         toGateway,
         "failure " + std::to_string(MsgSettingGateway) + notFinished + " | working..."},
        {"preferred DNS", {Ended(0), GivenUp()}, toDns1, "failure " + std::to_string(MsgSettingDns1) + notFinished},
        {"alternate DNS",
         {Ended(0), Ended(0), GivenUp()},
         toDns2,
         "failure " + std::to_string(MsgSettingDns2) + notFinished},
    };
    for (auto& c : cases) {
        RecordingHost host;
        host.gatewayReads = {"192.0.2.1", "198.51.100.1"};
        host.runResults = c.runResults;
        EXPECT_EQ(Switch(ConfiguredLine{"A", "198.51.100.1", "203.0.113.53", "203.0.113.54"}, host),
                  SwitchOutcome::ShellDidNotFinish)
            << c.what;
        Calls expected = c.before;
        expected.insert(expected.end(), {c.shown, "buttons on"});
        EXPECT_EQ(host.calls, expected) << c.what;
    }
}

TEST(RunSwitch, AStopAskedForLetsTheRunningCommandEndAndStartsNoFurtherOne) {
    struct Case {
        const char* what;
        int stopAfterRuns;
        std::deque<std::optional<std::string>> gatewayReads;
        std::vector<std::string> runs;
    } cases[] = {
        {"before the first command", 0, {"192.0.2.1"}, {}},
        // The gateway is never confirmed: a second attempt would follow, but the stop comes first.
        {"between two gateway attempts", 1, {"192.0.2.1"}, {GatewayRun}},
        {"after the gateway, before the DNS server", 1, {"192.0.2.1", "198.51.100.1"}, {GatewayRun}},
        {"between the two DNS servers", 2, {"192.0.2.1", "198.51.100.1"}, {GatewayRun, Dns1Run}},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        host.gatewayReads = c.gatewayReads;
        host.stopAfterRuns = c.stopAfterRuns;
        EXPECT_EQ(Switch(ConfiguredLine{"A", "198.51.100.1", "203.0.113.53", "203.0.113.54"}, host),
                  SwitchOutcome::StoppedByClose)
            << c.what;
        Calls runs;
        std::copy_if(host.calls.begin(), host.calls.end(), std::back_inserter(runs),
                     [](const std::string& call) { return call.starts_with("run "); });
        EXPECT_EQ(runs, c.runs) << c.what;
        EXPECT_EQ(host.calls.back(), "buttons on") << c.what;
        EXPECT_FALSE(std::any_of(host.calls.begin(), host.calls.end(), [](const std::string& call) {
            return call.starts_with("failure");
        })) << c.what;
    }
}

TEST(RunSwitch, ARefusedValueStopsTheWholeLineBeforeAnyCommand) {
    struct Case {
        const char* what;
        ConfiguredLine line;
        std::string refused;  // the status's argument
    } cases[] = {
        {"gateway with leading zeros", {"A", "198.051.100.1", "203.0.113.53", ""}, "Gateway=198.051.100.1"},
        {"gateway as a name", {"A", "router", "", ""}, "Gateway=router"},
        {"gateway with an option behind it",
         {"A", "198.51.100.1 -r 192.0.2.99", "", ""},
         "Gateway=198.51.100.1 -r 192.0.2.99"},
        {"gateway reference that expands to words", {"A", "%SPLIT%", "", ""}, "Gateway=198.51.100.1 x"},
        {"gateway reference that is not defined", {"A", "%NO_SUCH%", "", ""}, "Gateway=%NO_SUCH%"},
        {"preferred DNS that is an option", {"A", "198.51.100.1", "-f", ""}, "Dns1=-f"},
        {"alternate DNS with a quote", {"A", "", "203.0.113.53", "x\" y"}, "Dns2=x\" y"},
        {"alternate DNS with a tab, shown as '?'", {"A", "", "203.0.113.53", "1\t2"}, "Dns2=1?2"},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        host.environment["SPLIT"] = "198.51.100.1 x";
        host.gatewayReads = {"192.0.2.1"};
        EXPECT_EQ(Switch(c.line, host), SwitchOutcome::ValueRefused) << c.what;
        EXPECT_EQ(host.calls, (Calls{"buttons off", Status(MsgValueRefused) + " " + c.refused, "buttons on"}))
            << c.what;
    }
}

TEST(RunSwitch, ValuesTheSwitchDoesNotUseOrThatStayOneWordAreNotRefused) {
    struct Case {
        const char* what;
        ConfiguredLine line;
    } cases[] = {
        // Dns2 is used only with Dns1.
        {"alternate DNS without a preferred one", {"A", "", "", "-f x"}},
        // The shell reports its own error for a word that is no address.
        {"DNS server as a name", {"A", "", "dns.example", ""}},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        EXPECT_EQ(Switch(c.line, host), SwitchOutcome::Finished) << c.what;
    }
}

TEST(RunSwitch, AConnectionNameThatWouldEndItsQuotesIsRefusedBeforeAnyCommand) {
    for (const std::string name : {"LAN\" source=dhcp \"", "LAN\\"}) {
        RecordingHost host;
        host.setting.name = name;
        EXPECT_EQ(Switch(ConfiguredLine{"A", "198.51.100.1", "", ""}, host), SwitchOutcome::ValueRefused) << name;
        EXPECT_FALSE(RanAnything(host.calls)) << name;
        EXPECT_EQ(host.calls.at(host.calls.size() - 2), Status(MsgValueRefused) + " ConnectionName=" + name) << name;
    }
}

TEST(RunSwitch, EverySwitchStartsWithNoGatewayRemembered) {
    RecordingHost host;
    host.gatewayReads = {"198.51.100.1"};
    const ConfiguredLine line{"A", "198.51.100.1", "", ""};
    EXPECT_EQ(Switch(line, host), SwitchOutcome::Finished);
    // The second switch's queries fail: the address read by the first switch must not count.
    host.calls.clear();
    EXPECT_EQ(Switch(line, host), SwitchOutcome::GatewayFailed);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), GatewayRun), MaxGatewayAttempts);
}

namespace {

// The docked laptop as Windows routes it: each connection's default route (DHCP, metric 0) plus its interface metric,
// which the metric commands change ("automatic" gives the one the system chose back). Each reading shows the state
// after the commands run so far.
class LaptopHost : public RecordingHost {
public:
    std::map<std::string, std::uint32_t, std::less<>> automaticMetric{{"ETH", 25}, {"WIFI", 50}, {"LAB", 5}};
    std::map<std::string, std::uint32_t, std::less<>> metric = automaticMetric;
    bool labConnected = false;  // a third connection, of no line, with its own default route

    NetworkSnapshot ReadNetwork() override {
        calls.push_back("query");
        NetworkSnapshot network{
            NetworkAdapters{Adapter("ETH", "192.0.2.20", 2, "192.0.2.1"),
                            Adapter("WIFI", "198.51.100.10", 3, "198.51.100.1")},
            Ipv4Routes{Route("0.0.0.0", 0, "192.0.2.1", 2, 0), Route("0.0.0.0", 0, "198.51.100.1", 3, 0)},
            std::nullopt};
        if (labConnected) {
            network.adapters->push_back(Adapter("LAB", "203.0.113.20", 4, "203.0.113.254"));
            network.routes->push_back(Route("0.0.0.0", 0, "203.0.113.254", 4, 0));
        }
        for (NetworkAdapter& adapter : *network.adapters) adapter.interfaceMetric = metric.at(adapter.name);
        return network;
    }
    CommandResult Run(const std::string& commandLine) override {
        const std::string prefix = "netsh.exe interface ipv4 set interface interface=\"";
        if (commandLine.starts_with(prefix)) {
            const std::size_t nameEnd = commandLine.find('"', prefix.size());
            const std::string name = commandLine.substr(prefix.size(), nameEnd - prefix.size());
            const std::string value = commandLine.substr(commandLine.find("metric=") + 7);
            metric.at(name) = value == "automatic" ? automaticMetric.at(name) : std::stoul(value);
        }
        return RecordingHost::Run(commandLine);
    }
    Calls TakeRuns() {
        Calls runs;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(runs),
                     [](const std::string& call) { return call.starts_with("run "); });
        calls.clear();
        return runs;
    }
};

const std::vector<ConfiguredLine> LaptopLines{{"ETH line", "192.0.2.1", "", ""}, {"WIFI line", "198.51.100.1", "", ""}};
const std::string EthMetricRun = "run netsh.exe interface ipv4 set interface interface=\"ETH\" metric=1";
const std::string WifiAutomaticRun = "run netsh.exe interface ipv4 set interface interface=\"WIFI\" metric=automatic";
const std::string EthAutomaticRun = "run netsh.exe interface ipv4 set interface interface=\"ETH\" metric=automatic";

}  // namespace

TEST(RunLineSwitch, TheLaptopSwitchesBackAndForthBetweenItsTwoConnectionsEachTimeFinished) {
    LaptopHost host;
    host.setting = Unnamed;
    struct Step {
        std::size_t line;
        Calls runs;
        std::uint32_t ethMetric, wifiMetric;
    } steps[] = {
        // WIFI's line: ETH, the connection of line 1, has its automatic metric already; then WIFI goes first.
        {1, {EthAutomaticRun, WifiMetricRun}, 25, 1},
        // ETH's line: WIFI, the connection of a line whose metric was lowered, gets its own back; ETH is not changed.
        {0, {WifiAutomaticRun}, 25, 50},
        {1, {EthAutomaticRun, WifiMetricRun}, 25, 1},
        {0, {WifiAutomaticRun}, 25, 50},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("line " + std::to_string(step.line + 1));
        EXPECT_EQ(RunLineSwitch(LaptopLines, step.line, host.setting, host).outcome, SwitchOutcome::Finished);
        EXPECT_EQ(host.TakeRuns(), step.runs);
        EXPECT_EQ(host.metric.at("ETH"), step.ethMetric);
        EXPECT_EQ(host.metric.at("WIFI"), step.wifiMetric);
    }
}

TEST(RunLineSwitch, BothConnectionsLoweredBeforeTheOtherLinesOneGetsItsAutomaticMetricBack) {
    // An earlier version left ETH at 1 too: a tie that table order gives to ETH.
    LaptopHost host;
    host.setting = Unnamed;
    host.metric = {{"ETH", 1}, {"WIFI", 1}};
    EXPECT_EQ(RunLineSwitch(LaptopLines, 1, host.setting, host).outcome, SwitchOutcome::Finished);
    EXPECT_EQ(host.TakeRuns(), (Calls{EthAutomaticRun}));
    EXPECT_EQ(host.metric.at("ETH"), 25u);
}

TEST(RunLineSwitch, AConnectionThatCarriesNoneOfTheLinesIsNeverChanged) {
    struct Case {
        const char* what;
        ConnectionSetting setting;
        bool labConnected;
        std::size_t line;
        Calls runs;
    } cases[] = {
        // LAB (interface metric 0) carries no line: only the line's own connection is lowered, and that is not
        // enough.
        {"a third connection wins", Unnamed, true, 0, {EthMetricRun}},
        // Every line names WIFI: ETH is no line's connection.
        {"a named connection", {"WIFI", true}, false, 1, {WifiMetricRun}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LaptopHost host;
        host.setting = c.setting;
        host.labConnected = c.labConnected;
        host.metric = {{"ETH", 25}, {"WIFI", 50}, {"LAB", 0}};
        if (!c.labConnected) host.metric.at("ETH") = 1;
        EXPECT_EQ(RunLineSwitch(LaptopLines, c.line, host.setting, host).outcome, SwitchOutcome::TrafficElsewhere);
        EXPECT_EQ(host.TakeRuns(), c.runs);
    }
}

TEST(RunLineSwitch, TheAutomaticMetricCommandIsGivenUpOrCannotStart) {
    struct Case {
        CommandResult result;
        SwitchOutcome outcome;
    } cases[] = {{GivenUp(), SwitchOutcome::ShellDidNotFinish}, {NotStarted, SwitchOutcome::GatewayFailed}};
    for (const auto& c : cases) {
        LaptopHost host;
        host.setting = Unnamed;
        host.metric.at("WIFI") = 1;
        host.runResults = {c.result};
        EXPECT_EQ(RunLineSwitch(LaptopLines, 0, host.setting, host).outcome, c.outcome);
        EXPECT_EQ(host.TakeRuns(), (Calls{WifiAutomaticRun}));
    }
}

TEST(RunLineSwitch, TheReadingThatDecidedTheOutcomeComesBackWithTheDnsServersSet) {
    RecordingHost host;
    host.setting = Unnamed;
    // ETH wins; after the first metric command WIFI does; then ETH's route flaps back before anyone reads again.
    host.networks = {TwoConnections(), TwoConnections(2), TwoConnections()};
    const std::vector<ConfiguredLine> lines{{"ETH line", "192.0.2.1", "", ""},
                                            {"WIFI line", "198.51.100.1", "203.0.113.53", "203.0.113.54"}};
    const SwitchResult result = RunLineSwitch(lines, 1, host.setting, host);
    EXPECT_EQ(result.outcome, SwitchOutcome::Finished);
    ASSERT_TRUE(result.network.has_value());
    NetworkSnapshot decided = TwoConnections(2);
    decided.adapters->at(1).dnsServers = {*ParseIpv4("203.0.113.53"), *ParseIpv4("203.0.113.54")};
    EXPECT_EQ(result.network->adapters, decided.adapters);
    EXPECT_EQ(result.network->routes, decided.routes);
    // A reading the switch did not take would tell otherwise.
    EXPECT_EQ(host.ReadNetwork().routes, TwoConnections().routes);
}

TEST(RunLineSwitch, ASwitchThatEndsBeforeReadingGivesNoReading) {
    RecordingHost host;
    const std::vector<ConfiguredLine> lines{{"A", "198.051.100.1", "", ""}};
    const SwitchResult result = RunLineSwitch(lines, 0, host.setting, host);
    EXPECT_EQ(result.outcome, SwitchOutcome::ValueRefused);
    EXPECT_FALSE(result.network.has_value());
}
