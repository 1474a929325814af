// The switch's host inside the service: a word to the client before every command, every command marked, and the
// service's stop asked before each one.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "Handles.h"
#include "RunningCommandMark.h"
#include "ScratchFolder.h"
#include "ServiceSwitchHost.h"
#include "SwitchLock.h"
#include "TestFolders.h"

using namespace linepick;

namespace {

constexpr DWORD Generous = 30000;

struct Recorded {
    std::vector<SwitchAnswer> sent;
    ServiceSwitchContext Context(HANDLE stop = nullptr, const RunningCommandMark* mark = nullptr) {
        ServiceSwitchContext context{test::HelpersDir(), stop,
                                     [this](const SwitchAnswer& answer) { sent.push_back(answer); }};
        context.commandMark = mark;
        return context;
    }
};

}  // namespace

// Five slow gateway attempts must not read as a service fallen silent: each command is preceded by a word.
TEST(ServiceSwitchHost, SaysItsLastStatusAgainBeforeACommandThatFollowsAnother) {
    Recorded client;
    ServiceSwitchHost host(client.Context());
    const SwitchAnswer gateway = SwitchStatusAnswer{MsgSettingGateway, ""};
    host.ShowStatus(MsgSettingGateway, "");
    EXPECT_TRUE(host.Run("ExitWith.exe 0").started);
    EXPECT_EQ(client.sent, std::vector<SwitchAnswer>{gateway}) << "the status just sent is not sent twice";
    for (int attempt = 2; attempt <= 3; ++attempt) {
        EXPECT_TRUE(host.Run("ExitWith.exe 0").started);
        EXPECT_EQ(client.sent, std::vector<SwitchAnswer>(attempt, gateway)) << attempt;
    }
}

TEST(ServiceSwitchHost, EveryCommandHoldsTheMarkWhileItRuns) {
    SwitchLock lock;
    const RunningCommandMark mark(lock);
    ASSERT_EQ(mark.Look(), RunningCommandMark::State::Free) << "a command of an earlier test still runs";
    Recorded client;
    ServiceSwitchHost host(client.Context(nullptr, &mark));
    // Another thread looks for the mark while the command runs (1.5 s); it stops looking once the run is over.
    struct Watcher {
        const RunningCommandMark& mark;
        UniqueHandle over{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
        volatile bool seen = false;
        static DWORD WINAPI Run(void* self) {
            auto& watcher = *static_cast<Watcher*>(self);
            while (!watcher.seen && ::WaitForSingleObject(watcher.over.Get(), 10) == WAIT_TIMEOUT)
                watcher.seen = watcher.mark.Look() == RunningCommandMark::State::Held;
            return 0;
        }
    } watcher{mark};
    const UniqueHandle thread(::CreateThread(nullptr, 0, Watcher::Run, &watcher, 0, nullptr));
    ASSERT_TRUE(thread);
    test::ScratchFolder scratch("service-host-mark");
    const CommandResult result = host.Run("RunFor.exe 1500 \"" + scratch.File("ended.txt") + "\"");
    ::SetEvent(watcher.over.Get());
    ASSERT_EQ(::WaitForSingleObject(thread.Get(), Generous), WAIT_OBJECT_0);
    EXPECT_TRUE(result.started && !result.timedOut);
    EXPECT_TRUE(watcher.seen) << "the command ran unmarked";
    EXPECT_EQ(mark.Look(), RunningCommandMark::State::Free);
}

TEST(ServiceSwitchHost, TheServicesStopIsAskedBeforeEachCommandAndCutsAPauseShort) {
    const UniqueHandle stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(stop);
    Recorded client;
    ServiceSwitchHost host(client.Context(stop.Get()));
    EXPECT_FALSE(host.StopRequested());
    ::SetEvent(stop.Get());
    EXPECT_TRUE(host.StopRequested());
    const ULONGLONG start = ::GetTickCount64();
    host.Pause(2 * Generous);
    EXPECT_LT(::GetTickCount64() - start, static_cast<ULONGLONG>(Generous));
}
