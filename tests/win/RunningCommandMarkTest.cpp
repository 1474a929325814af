// The mark a command holds while it runs: held past the time limit until the command ends, and the wait for it,
// with a window or without one.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "ProcessLauncher.h"
#include "RunningCommandMark.h"
#include "SwitchLock.h"
#include "TestFolders.h"
#include "WindowTestSupport.h"

using namespace linepick;
using namespace linepick::test;

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A command that runs for runMs, started marked and given up after a tenth of a second; true when it was given up.
bool StartGivenUpCommand(const RunningCommandMark& mark, DWORD runMs, const std::string& endedFile) {
    const UniqueHandle held = mark.ForCommand();
    if (!held) return false;
    const CommandResult result = RunCapturingOutput("RunFor.exe " + std::to_string(runMs) + " " + Quoted(endedFile),
                                                    HelpersDir(), nullptr, 100);
    return result.started && result.timedOut;
}

// Commands of earlier tests have ended.
bool NoMarkedCommandRuns(const RunningCommandMark& mark) {
    return PumpUntil([&] { return !mark.HeldByACommand(); }, std::chrono::seconds(60));
}

}  // namespace

TEST(RunningCommandMark, AGivenUpCommandHoldsTheMarkUntilItEnds) {
    SwitchLock lock;
    const RunningCommandMark mark(lock);
    ASSERT_TRUE(NoMarkedCommandRuns(mark));
    ScratchFolder scratch("mark-held");
    const std::string ended = scratch.File("ended.txt");

    // An unmarked command leaves no mark.
    ASSERT_TRUE(
        RunCapturingOutput("RunFor.exe 1500 " + Quoted(scratch.File("unmarked.txt")), HelpersDir(), nullptr, 100)
            .timedOut);
    EXPECT_FALSE(mark.HeldByACommand());

    ASSERT_TRUE(StartGivenUpCommand(mark, 3000, ended));
    EXPECT_TRUE(mark.HeldByACommand()) << "this program's handle is closed; the command still holds the mark";
    EXPECT_FALSE(FileExists(ended));
    EXPECT_TRUE(NoMarkedCommandRuns(mark));
    EXPECT_TRUE(FileExists(ended)) << "the mark went before the command ended";
    EXPECT_TRUE(PumpUntil([&] { return FileExists(scratch.File("unmarked.txt")); }, std::chrono::seconds(60)));
}

TEST(WaitForGivenUpCommands, WaitsUntilTheCommandEndsWithAWindowOrWithout) {
    linepick::test::TestWindowClass windowClass(L"LinepickGivenUpWaitTest");
    ASSERT_TRUE(windowClass.Registered());
    const HWND window = windowClass.NewWindow(false);
    ASSERT_NE(window, nullptr);
    SwitchLock lock;
    const RunningCommandMark mark(lock);
    for (const HWND pumped : {window, HWND{nullptr}}) {
        SCOPED_TRACE(pumped ? "with a window" : "without a window");
        ASSERT_TRUE(NoMarkedCommandRuns(mark));
        // Nothing to wait for: over at once, nothing said.
        std::vector<std::uint64_t> waited;
        const auto record = [&](std::uint64_t waitedMs) { waited.push_back(waitedMs); };
        EXPECT_EQ(WaitForGivenUpCommands(mark, pumped, {}, record), GivenUpWait::Over);
        EXPECT_TRUE(waited.empty());

        ScratchFolder scratch("given-up-wait");
        const std::string ended = scratch.File("ended.txt");
        ASSERT_TRUE(StartGivenUpCommand(mark, 2500, ended));
        // A message posted to the window is handled while it waits.
        if (pumped) ::PostMessageW(pumped, WM_NULL, 0, 0);
        EXPECT_EQ(WaitForGivenUpCommands(
                      mark, pumped, [&] { return true; }, record),
                  GivenUpWait::Over);
        EXPECT_TRUE(FileExists(ended)) << "the wait ended before the command";
        ASSERT_GE(waited.size(), 2u);
        EXPECT_EQ(waited.front(), 0u) << "the wait is told at once";
        EXPECT_TRUE(std::is_sorted(waited.begin(), waited.end()));
        EXPECT_GE(waited.back(), 1000u);
        if (pumped) {
            MSG left;
            EXPECT_FALSE(::PeekMessageW(&left, pumped, WM_NULL, WM_NULL, PM_NOREMOVE))
                << "the window's message waited through the whole wait";
        }
    }
}

TEST(WaitForGivenUpCommands, EndsAfterASliceWhenToldToStopWaiting) {
    SwitchLock lock;
    const RunningCommandMark mark(lock);
    ASSERT_TRUE(NoMarkedCommandRuns(mark));
    ScratchFolder scratch("given-up-stop");
    const std::string ended = scratch.File("ended.txt");
    ASSERT_TRUE(StartGivenUpCommand(mark, 8000, ended));
    int asked = 0;
    EXPECT_EQ(WaitForGivenUpCommands(mark, nullptr, [&] { return ++asked < 3; }, {}), GivenUpWait::GaveUp);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(FileExists(ended)) << "the wait went on until the command ended";
    EXPECT_TRUE(NoMarkedCommandRuns(mark));
}
