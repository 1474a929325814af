// Running a command hidden in a folder and waiting for it, with small helper programs as the commands.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <sstream>
#include <string>

#include "Handles.h"
#include "ProcessHandleCount.h"
#include "ProcessLauncher.h"
#include "TestFolders.h"
#include "WindowTestSupport.h"

using namespace linepick;
using namespace linepick::test;

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The key=value lines that ReportStartup writes.
std::map<std::string, std::string> ReadReport(const std::string& path) {
    std::map<std::string, std::string> report;
    std::istringstream lines(ReadWholeFile(path));
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) report[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return report;
}

double Milliseconds(LONGLONG counts) {
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counts) / static_cast<double>(frequency.QuadPart);
}

LONGLONG Now() {
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// True once the file holds something (its writer has closed it), false after boundMs.
bool WaitForWrittenFile(const std::string& path, DWORD boundMs) {
    const ULONGLONG start = ::GetTickCount64();
    while (ReadWholeFile(path).empty()) {
        if (::GetTickCount64() - start > boundMs) return false;
        ::Sleep(20);
    }
    return true;
}

}  // namespace

TEST(RunCapturingOutput, StartsThatFailReturnAtOnceAndStartNothing) {
    ScratchFolder scratch("fail");
    const std::string report = scratch.File("report.txt");
    struct Case {
        const char* what;
        std::string commandLine, folder;
    } cases[] = {
        {"no such program", "NoSuchProgram.exe " + Quoted(report), HelpersDir()},
        {"no such folder", Quoted(HelperPath("ReportStartup")) + " " + Quoted(report), "C:\\no\\such\\folder"},
        {"program not in the given folder", "ReportStartup.exe " + Quoted(report), scratch.Path()},
        {"empty command line", "", HelpersDir()},
        {"empty folder", Quoted(HelperPath("ReportStartup")) + " " + Quoted(report), ""},
    };
    for (const auto& c : cases) {
        const LONGLONG start = Now();
        const CommandResult result = RunCapturingOutput(c.commandLine, c.folder, nullptr, CommandTimeLimitMs);
        EXPECT_FALSE(result.started) << c.what;
        EXPECT_LT(Milliseconds(Now() - start), 10000.0) << c.what;
        EXPECT_FALSE(FileExists(report)) << c.what << ": something was started";
    }
}

TEST(RunCapturingOutput, AChildThatFailsStillCountsAsRunAndReportsItsCode) {
    struct Case {
        std::string commandLine;
        unsigned long code;
    } cases[] = {
        {"ExitWith.exe 7", 7},
        {"ExitWith 0", 0},  // ".exe" is added as the system would
        {"ExitWith.exe 1", 1},
    };
    for (const auto& c : cases) {
        const CommandResult result = RunCapturingOutput(c.commandLine, HelpersDir(), nullptr, CommandTimeLimitMs);
        // Nothing after a failed start sets the thread's last error again: it says why the start failed.
        const DWORD startError = ::GetLastError();
        EXPECT_TRUE(result.started) << c.commandLine << " (not started, system error " << startError << ")";
        EXPECT_EQ(result.exitCode, c.code) << c.commandLine;
    }
}

TEST(RunCapturingOutput, TheChildRunsHiddenInTheFolderWithTheCallersEnvironmentAndThePipeAsItsOutput) {
    ASSERT_TRUE(::SetEnvironmentVariableA("LINEPICK_TEST_VARIABLE", "set by the caller"));
    ScratchFolder scratch("startup");
    const std::string report = scratch.File("report.txt");
    const std::string commandLine = Quoted(HelperPath("ReportStartup")) + " " + Quoted(report);
    ASSERT_TRUE(RunCapturingOutput(commandLine, scratch.Path(), nullptr, CommandTimeLimitMs).started);
    const auto seen = ReadReport(report);
    EXPECT_EQ(seen.at("flags"), "0x101");
    EXPECT_EQ(seen.at("show"), std::to_string(SW_HIDE));
    EXPECT_EQ(seen.at("stdhandles"), "set");
    EXPECT_EQ(Lower(seen.at("cwd")), Lower(scratch.Path()));
    EXPECT_EQ(seen.at("variable"), "set by the caller");
    EXPECT_EQ(seen.at("commandline"), commandLine);  // handed over exactly as built
    ::SetEnvironmentVariableA("LINEPICK_TEST_VARIABLE", nullptr);
}

TEST(RunCapturingOutput, RunsTheProgramInTheGivenFolderNeverOnePlantedBesideTheCaller) {
    ScratchFolder scratch("planted");
    const std::string report = scratch.File("report.txt");
    const std::string plantedPath = OwnFolder() + "\\netsh.exe";
    const PlacedCopy planted(HelperPath("ReportStartup"), plantedPath);
    ASSERT_TRUE(planted.Placed());

    // With no netsh.exe in the given folder nothing runs, not even the planted one.
    EXPECT_FALSE(
        RunCapturingOutput("netsh.exe " + Quoted(report), scratch.Path(), nullptr, CommandTimeLimitMs).started);
    EXPECT_FALSE(FileExists(report));

    const std::string genuinePath = scratch.File("netsh.exe");
    const PlacedCopy genuine(HelperPath("ReportStartup"), genuinePath);
    ASSERT_TRUE(genuine.Placed());
    for (const std::string& commandLine : {"netsh.exe " + Quoted(report), "netsh " + Quoted(report)}) {
        ::DeleteFileA(report.c_str());
        ASSERT_TRUE(RunCapturingOutput(commandLine, scratch.Path(), nullptr, CommandTimeLimitMs).started)
            << commandLine;
        EXPECT_EQ(Lower(ReadReport(report).at("module")), Lower(genuinePath)) << commandLine;
    }
}

TEST(RunCapturingOutput, HoldsTheCallUntilTheChildEndsAndNoLonger) {
    ScratchFolder scratch("wait");
    const std::string ended = scratch.File("ended.txt");
    const LONGLONG start = Now();
    ASSERT_TRUE(
        RunCapturingOutput("RunFor.exe 2000 " + Quoted(ended), HelpersDir(), nullptr, CommandTimeLimitMs).started);
    const LONGLONG returned = Now();

    EXPECT_GE(Milliseconds(returned - start), 2000.0);
    EXPECT_LT(Milliseconds(returned - start), 15000.0);
    const LONGLONG childEnd = std::stoll(ReadWholeFile(ended));
    EXPECT_LT(childEnd, returned);
    EXPECT_LT(Milliseconds(returned - childEnd), 1500.0) << "the call returned long after the child ended";
}

namespace {

// Asks a window, from another thread, to answer WM_NULL within a bound, again and again until stopped.
class WindowPinger {
public:
    WindowPinger(HWND window, UINT boundMs) : window_(window), boundMs_(boundMs) {
        thread_ = ::CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    WindowPinger(const WindowPinger&) = delete;
    WindowPinger& operator=(const WindowPinger&) = delete;
    ~WindowPinger() { Stop(); }

    bool Started() const { return thread_ != nullptr; }
    // The last ping may wait for the calling thread: it keeps answering until the pinger has stopped.
    void Stop() {
        if (!thread_) return;
        ::InterlockedExchange(&stop_, 1);
        while (::MsgWaitForMultipleObjects(1, &thread_, FALSE, 60000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
            MSG message;
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        }
        ::CloseHandle(thread_);
        thread_ = nullptr;
    }
    LONG Answered() const { return answered_; }
    LONG Missed() const { return missed_; }

private:
    static DWORD WINAPI Run(void* self) {
        auto& pinger = *static_cast<WindowPinger*>(self);
        while (::InterlockedCompareExchange(&pinger.stop_, 0, 0) == 0) {
            DWORD_PTR ignored = 0;
            if (::SendMessageTimeoutW(pinger.window_, WM_NULL, 0, 0, SMTO_NORMAL, pinger.boundMs_, &ignored)) {
                ::InterlockedIncrement(&pinger.answered_);
            } else {
                ::InterlockedIncrement(&pinger.missed_);
            }
            ::Sleep(20);
        }
        return 0;
    }

    HWND window_;
    UINT boundMs_;
    HANDLE thread_ = nullptr;
    volatile LONG stop_ = 0;
    LONG answered_ = 0;
    LONG missed_ = 0;
};

}  // namespace

TEST(RunCapturingOutput, WithAWindowTheWaitKeepsAnsweringItAndStillEndsWithTheChild) {
    linepick::test::TestWindowClass windowClass(L"LinepickRunProcessPumpTest");
    ASSERT_TRUE(windowClass.Registered());
    const HWND window = windowClass.NewWindow(true);
    ASSERT_NE(window, nullptr);
    ScratchFolder scratch("pump");
    const std::string ended = scratch.File("ended.txt");

    WindowPinger pinger(window, 500);
    ASSERT_TRUE(pinger.Started());
    const CommandResult result = RunCapturingOutput("RunFor.exe 2000 " + Quoted(ended), HelpersDir(), window,
                                                    CommandTimeLimitMs);
    const LONGLONG returned = Now();
    pinger.Stop();

    ASSERT_TRUE(result.started);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(pinger.Missed(), 0) << "the window did not answer while the child ran";
    EXPECT_GT(pinger.Answered(), 20) << "asked all along the two seconds";
    const LONGLONG childEnd = std::stoll(ReadWholeFile(ended));
    EXPECT_LT(Milliseconds(returned - childEnd), 1500.0) << "the call returned long after the child ended";
}

TEST(RunCapturingOutput, ACommandPrintingWithoutEndKeepsTheWindowAnsweringAndIsGivenUpAtTheLimit) {
    linepick::test::TestWindowClass windowClass(L"LinepickEndlessOutputTest");
    ASSERT_TRUE(windowClass.Registered());
    const HWND window = windowClass.NewWindow(true);
    ASSERT_NE(window, nullptr);

    // The command would print for a minute; the limit is three seconds.
    WindowPinger pinger(window, 2000);
    ASSERT_TRUE(pinger.Started());
    const LONGLONG start = Now();
    const CommandResult result = RunCapturingOutput("PrintWithoutPause.exe 60000", HelpersDir(), window, 3000);
    const double took = Milliseconds(Now() - start);
    pinger.Stop();

    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut) << "the limit was lost while the output kept coming";
    EXPECT_LT(took, 30000.0) << "the limit was lost while the output kept coming";
    EXPECT_EQ(pinger.Missed(), 0) << "the window stopped answering while the output kept coming";
    EXPECT_GT(pinger.Answered(), 0);
    EXPECT_GT(result.output.size(), 0u);
    EXPECT_LE(result.output.size(), CommandOutputKeptBytes);
}

TEST(RunCapturingOutput, KeepsWhatTheCommandPrintedAndItsExitCode) {
    // The bed's OEM code page: 0x82 is "é" there.
    ASSERT_EQ(::GetOEMCP(), 437u);
    struct Case {
        const char* what;
        std::string arguments;
        unsigned long exitCode;
        std::string output;
    } cases[] = {
        {"output and error in the order printed", "1 0 First \"The parameter is incorrect.\"", 1,
         "First\r\nThe parameter is incorrect.\r\n"},
        {"nothing printed", "0 0", 0, ""},
        {"decoded from the OEM code page", "0 0 caf\\x82", 0, "caf\xC3\xA9\r\n"},
    };
    for (const auto& c : cases) {
        const CommandResult result = RunCapturingOutput("PrintAndExit.exe " + c.arguments, HelpersDir(), nullptr,
                                                        CommandTimeLimitMs);
        EXPECT_TRUE(result.started) << c.what;
        EXPECT_FALSE(result.timedOut) << c.what;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(result.output, c.output) << c.what;
    }
}

TEST(RunCapturingOutput, ATalkativeCommandNeverStallsAndOnlyTheEndOfItIsKept) {
    // Far more than a pipe holds: the command could not end unless the pipe is read while it runs.
    const CommandResult result = RunCapturingOutput("PrintAndExit.exe 0 400000 \"last words\"", HelpersDir(), nullptr,
                                                    CommandTimeLimitMs);
    ASSERT_TRUE(result.started);
    EXPECT_FALSE(result.timedOut);
    EXPECT_LE(result.output.size(), CommandOutputKeptBytes);
    EXPECT_GT(result.output.size(), CommandOutputKeptBytes / 2);
    EXPECT_TRUE(result.output.ends_with("...\nlast words\r\n"));
}

TEST(RunCapturingOutput, ACommandThatRunsTooLongIsGivenUpAndLeftToEnd) {
    ScratchFolder scratch("given-up");
    const std::string ended = scratch.File("ended.txt");
    const CommandResult result = RunCapturingOutput("RunFor.exe 4000 " + Quoted(ended), HelpersDir(), nullptr, 500);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(FileExists(ended)) << "the call waited for the end";
    // Not killed: it ends on its own.
    EXPECT_TRUE(WaitForWrittenFile(ended, 60000));
}

TEST(RunCapturingOutput, AProgramThatCannotStartIsNotStarted) {
    const CommandResult result = RunCapturingOutput("NoSuchProgram.exe", HelpersDir(), nullptr, CommandTimeLimitMs);
    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.output, "");
}

TEST(RunCapturingOutput, TheCommandLineArrivesWithEveryCharacterWhateverTheAnsiCodePage) {
    ASSERT_NE(::GetACP(), 936u) << "the ANSI code page here must not carry the Chinese characters";
    ScratchFolder scratch("unicode");
    const std::string report = scratch.File("report.txt");
    // "线路 ä": characters the ANSI code page of the bed cannot write.
    const std::string commandLine = Quoted(HelperPath("ReportStartup")) + " " + Quoted(report) +
                                    " \xE7\xBA\xBF\xE8\xB7\xAF \xC3\xA4";
    ASSERT_TRUE(RunCapturingOutput(commandLine, scratch.Path(), nullptr, CommandTimeLimitMs).started);
    EXPECT_EQ(ReadReport(report).at("commandline_utf8"), commandLine);
}

TEST(ReadOutputRound, TakesAtMostOneRoundOfWhatWaitsAndLeavesTheRest) {
    // A pipe that holds more than a round, filled before the round starts.
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, nullptr, 1 << 20));
    const UniqueHandle reading(readEnd);
    const UniqueHandle writing(writeEnd);
    const std::string block(3 * OutputRoundBytes + 100, 'x');
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(writing.Get(), block.data(), static_cast<DWORD>(block.size()), &written, nullptr));
    ASSERT_EQ(written, block.size());

    std::string raw;
    EXPECT_EQ(ReadOutputRound(reading.Get(), raw), OutputRoundBytes);
    EXPECT_EQ(raw.size(), OutputRoundBytes);
    DWORD waiting = 0;
    ASSERT_TRUE(::PeekNamedPipe(reading.Get(), nullptr, 0, nullptr, &waiting, nullptr));
    EXPECT_EQ(waiting, block.size() - OutputRoundBytes);
    // Nothing waiting: the round ends at once with nothing taken.
    while (ReadOutputRound(reading.Get(), raw) > 0) {}
    EXPECT_EQ(ReadOutputRound(reading.Get(), raw), 0u);
}

TEST(RunCapturingOutput, EachCommandLeavesNoHandleBehind) {
    // The first run may make what the system keeps for every later one.
    ASSERT_TRUE(RunCapturingOutput("PrintAndExit.exe 0 0 once", HelpersDir(), nullptr, CommandTimeLimitMs).started);
    const int before = CountProcessHandles(::GetCurrentProcessId());
    ASSERT_GT(before, 0);
    for (int run = 0; run < 5; ++run) {
        const CommandResult result = RunCapturingOutput("PrintAndExit.exe 0 0 again", HelpersDir(), nullptr,
                                                        CommandTimeLimitMs);
        ASSERT_TRUE(result.started);
        ASSERT_FALSE(result.timedOut);
    }
    // Process, thread and both ends of the pipe of every run are closed.
    EXPECT_EQ(CountProcessHandles(::GetCurrentProcessId()), before);
}

TEST(RunCapturingOutput, TheCommandDoesNotInheritTheReadingEndOfItsOutput) {
    // A command given up keeps printing; once the caller has stopped reading, its next write must fail, as nobody
    // else holds the reading end. Had the command inherited it, it would wait on a full pipe for ever.
    ScratchFolder scratch("read-end");
    const std::string broken = scratch.File("broken.txt");
    const CommandResult result = RunCapturingOutput("PrintWithoutPause.exe 120000 " + Quoted(broken), HelpersDir(),
                                                    nullptr, 1000);
    ASSERT_TRUE(result.started);
    ASSERT_TRUE(result.timedOut);
    EXPECT_TRUE(WaitForWrittenFile(broken, 30000)) << "the command still holds a reading end of its own output";
}
