// A click on a line button: the switch over the real window, and whether the window closes after it.
#include <gtest/gtest.h>

#include <optional>

#include "AdministratorsObject.h"
#include "ClosesAfterSwitch.h"
#include "CommandStartFolder.h"
#include "ProcessLauncher.h"
#include "RunningCommandMark.h"
#include "StartOptions.h"
#include "SwitchLock.h"
#include "TestFolders.h"
#include "WindowTestSupport.h"

using namespace linepick;
using namespace linepick::test;

namespace {

class SwitchClick : public ::testing::Test {
protected:
    void SetUp() override {
        UseEnglish();
        connection = AnExistingConnection();
        ASSERT_FALSE(connection.empty()) << "this system lists no adapter";
    }

    // A window of these lines, started with this command line, for the connection and start folder set here.
    std::unique_ptr<MainWindow> Window(const std::vector<ConfiguredLine>& lines, const std::string& commandLine) {
        ProgramSettings settings = SettingsWith(lines, connection);
        settings.startOptions = ReadStartOptions(commandLine);
        settings.commandStartFolder = systemDir;
        return ShownWindow(std::move(settings));
    }

    static std::wstring Message(MessageIndex index) { return TestLanguage().Message(index); }
    // Handles messages as the program's loop does (keyboard included) until the switch has finished.
    static bool PumpUntilFinished(const MainWindow& window) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (WindowText(MainWindowTestView(window).StatusBar()) != Message(MsgFinished)) {
            if (std::chrono::steady_clock::now() > end) return false;
            ProcessWaitingMessages(window.Handle());
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        return true;
    }
    static bool AllButtonsEnabled(const MainWindow& window) {
        for (std::size_t index = 0; index < window.Lines().size(); ++index) {
            if (!::IsWindowEnabled(window.LineButton(index))) return false;
        }
        return true;
    }

    // What a click left once its messages went through: whether the window is still open, the status it shows and
    // whether every button is enabled again.
    struct AfterClick {
        bool open = false;
        std::wstring status;
        bool buttonsEnabled = false;
    };
    // Writes "before" in the status bar, clicks the button of line index and lets the messages through.
    static AfterClick ClickAndLetMessagesThrough(MainWindow& window, std::size_t index) {
        window.SetStatusText(L"before");
        ::SendMessageW(window.LineButton(index), BM_CLICK, 0, 0);
        ProcessWaitingMessages(window.Handle());
        if (!window.Handle()) return {};
        return {true, WindowText(MainWindowTestView(window).StatusBar()), AllButtonsEnabled(window)};
    }

    // The connection the windows made here name (an adapter of this system unless a test says otherwise), and the
    // folder their commands start in.
    std::string connection;
    std::string systemDir;
};

const ConfiguredLine NothingToSet{"Nothing", "", "", ""};

// Every text written into a status bar's first panel on this thread, even one that stood there only a
// moment (a whole switch can run inside one pass of the message pump).
class StatusTexts {
public:
    StatusTexts() {
        current_ = this;
        hook_ = ::SetWindowsHookExW(WH_CALLWNDPROC, Record, nullptr, ::GetCurrentThreadId());
    }
    ~StatusTexts() {
        if (hook_) ::UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    StatusTexts(const StatusTexts&) = delete;
    StatusTexts& operator=(const StatusTexts&) = delete;

    bool Hooked() const { return hook_ != nullptr; }
    std::wstring Last() const { return texts.empty() ? std::wstring() : texts.back(); }

    std::vector<std::wstring> texts;
    // Runs for each text as it is written.
    std::function<void(const std::wstring&)> onText;

private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && current_ && message->message == SB_SETTEXTW && LOBYTE(message->wParam) == 0 &&
            message->lParam) {
            current_->texts.emplace_back(reinterpret_cast<const wchar_t*>(message->lParam));
            if (current_->onText) current_->onText(current_->texts.back());
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline StatusTexts* current_ = nullptr;
    HHOOK hook_ = nullptr;
};

}  // namespace

// Click, let the messages through: the window stays, the status says how it ended, the buttons are back.
TEST_F(SwitchClick, ASwitchThatLeavesTheWindowOpenSaysWhyAndGivesTheButtonsBack) {
    ::SetEnvironmentVariableA("LP_TEST_CONNECTION_SUFFIX", "connection");
    ::SetEnvironmentVariableA("LP_TEST_SPLIT", "198.51.100.1 -r 192.0.2.99");
    // No command can start from a folder that does not exist: a step that needs one fails.
    const std::string noCommands = "C:\\linepick-no-such-folder";
    struct Case {
        const char* what;
        std::string connection;  // empty: an adapter of this system
        std::vector<ConfiguredLine> lines;
        const char* commandLine;
        std::size_t clicked;
        std::wstring status;
    } cases[] = {
        {"a connection no adapter carries runs nothing",
         "Linepick no such %LP_TEST_CONNECTION_SUFFIX%",
         {{"Line", "198.51.100.1", "203.0.113.53", ""}},
         "Linepick.exe",
         0,
         L"No connection \"Linepick no such connection\"!"},
        {"a failed gateway step",
         "",
         {{"Line", "198.51.100.1", "203.0.113.53", ""}},
         "Linepick.exe",
         0,
         Message(MsgGatewayFailed)},
        // Which values are refused is the rules' own table; here, that the window runs nothing and shows the
        // value as expanded.
        {"a refused value runs nothing",
         "",
         {{"Line", "%LP_TEST_SPLIT%", "", ""}},
         "Linepick.exe",
         0,
         L"Value refused in Linepick.ini: Gateway=198.51.100.1 -r 192.0.2.99"},
    };
    const std::string connectionBefore = connection;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        connection = c.connection.empty() ? connectionBefore : c.connection;
        systemDir = noCommands;
        auto window = Window(c.lines, c.commandLine);
        ASSERT_TRUE(window);
        const AfterClick after = ClickAndLetMessagesThrough(*window, c.clicked);
        ASSERT_TRUE(after.open) << "the window stays open";
        EXPECT_EQ(after.status, c.status);
        EXPECT_TRUE(after.buttonsEnabled);
    }
    connection = connectionBefore;
    ::SetEnvironmentVariableA("LP_TEST_CONNECTION_SUFFIX", nullptr);
    ::SetEnvironmentVariableA("LP_TEST_SPLIT", nullptr);
}

TEST_F(SwitchClick, TwoWindowsEachNameTheConnectionOfTheirOwnSettings) {
    // Commands could not start from here, which would show as a failed step instead.
    systemDir = "C:\\linepick-no-such-folder";
    connection = "Linepick no such connection one";
    auto first = Window({{"Line", "198.51.100.1", "", ""}}, "Linepick.exe");
    connection = "Linepick no such connection two";
    auto second = Window({{"Line", "203.0.113.1", "", ""}}, "Linepick.exe");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // (case, window, the status its switch ends with)
    const struct {
        const char* name;
        MainWindow& window;
        std::wstring status;
    } cases[] = {
        {"first window", *first, L"No connection \"Linepick no such connection one\"!"},
        {"second window", *second, L"No connection \"Linepick no such connection two\"!"},
        {"first window again", *first, L"No connection \"Linepick no such connection one\"!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AfterClick after = ClickAndLetMessagesThrough(c.window, 0);
        ASSERT_TRUE(after.open) << "the window stays open";
        EXPECT_EQ(after.status, c.status);
    }
}

TEST_F(SwitchClick, AFinishedSwitchClosesTheWindowOnceTheClickHasBeenHandled) {
    auto window = Window({NothingToSet}, "\"C:\\Tools\\Linepick.exe\"");
    ASSERT_TRUE(window);
    ::SendMessageW(window->LineButton(0), BM_CLICK, 0, 0);
    EXPECT_EQ(WindowText(MainWindowTestView(*window).StatusBar()), Message(MsgFinished));
    EXPECT_TRUE(PumpUntil([&] { return window->Handle() == nullptr; }));
}

TEST_F(SwitchClick, NoAutoExitKeepsTheWindowOpenAndReadyForAnotherSwitch) {
    auto window = Window({{"First", "", "", ""}, NothingToSet}, "Linepick.exe /noautoexit");
    ASSERT_TRUE(window);
    for (std::size_t clicked : {1u, 0u}) {
        const AfterClick after = ClickAndLetMessagesThrough(*window, clicked);
        ASSERT_TRUE(after.open);
        EXPECT_EQ(after.status, Message(MsgFinished));
        EXPECT_TRUE(after.buttonsEnabled);
    }
}

TEST_F(SwitchClick, ACloseDuringTheSwitchWaitsForItsEndAndThenClosesDespiteNoAutoExit) {
    auto window = Window({NothingToSet}, "Linepick.exe /NOAUTOEXIT");
    ASSERT_TRUE(window);
    // Waiting in the queue, so it arrives at the first point where the switch lets messages through.
    ::PostMessageW(window->Handle(), WM_CLOSE, 0, 0);
    ::SendMessageW(window->LineButton(0), BM_CLICK, 0, 0);
    ASSERT_NE(window->Handle(), nullptr) << "the close must not cut the switch short";
    EXPECT_EQ(WindowText(MainWindowTestView(*window).StatusBar()), Message(MsgFinished));
    EXPECT_TRUE(PumpUntil([&] { return window->Handle() == nullptr; }));
}

TEST_F(SwitchClick, EnterOrSpaceOnTheFocusedButtonSwitchesItsLine) {
    auto window = Window({NothingToSet, NothingToSet}, "Linepick.exe /NOAUTOEXIT");
    ASSERT_TRUE(window);
    window->ShowCentred(SW_SHOWNORMAL);
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == window->LineButton(0); }));

    const HWND focused = window->LineButton(0);
    ::PostMessageW(focused, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(PumpUntilFinished(*window));

    window->SetStatusText(L"before");
    ::PostMessageW(focused, WM_KEYDOWN, VK_SPACE, 0);
    ::PostMessageW(focused, WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_TRUE(PumpUntilFinished(*window));
}

TEST_F(SwitchClick, DnsCommandsAreCheckedByTheirExitCode) {
    struct Case {
        const char* standIn;  // the helper that plays netsh.exe
        MessageIndex shown;
        bool windowStays;
    } cases[] = {
        {"ExitWith", MsgFinished, false},       // ends with 0: the switch finishes and the window closes
        {"RefusingNetsh", MsgDnsFailed, true},  // ends with 1: the switch stops and says so
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standIn);
        ScratchFolder folder("switch-dns");
        ASSERT_TRUE(::CopyFileA(HelperPath(c.standIn).c_str(), folder.File("netsh.exe").c_str(), FALSE));
        systemDir = folder.Path();
        auto window = Window({{"Line", "", "203.0.113.53", "203.0.113.54"}}, "Linepick.exe");
        ASSERT_TRUE(window);
        if (c.windowStays) {
            const AfterClick after = ClickAndLetMessagesThrough(*window, 0);
            ASSERT_TRUE(after.open);
            EXPECT_EQ(after.status, Message(c.shown));
            EXPECT_TRUE(after.buttonsEnabled);
        } else {
            ::SendMessageW(window->LineButton(0), BM_CLICK, 0, 0);
            EXPECT_EQ(WindowText(MainWindowTestView(*window).StatusBar()), Message(c.shown));
            EXPECT_TRUE(PumpUntil([&] { return window->Handle() == nullptr; }));
        }
    }
}

TEST_F(SwitchClick, LineOnTheCommandLineSwitchesAtStartAndTellsTheOutcomeByExitCode) {
    enum class Setting { AsGiven, CommandsCannotStart, DnsRefused, NoSuchConnection };
    const ConfiguredLine gatewayLine{"Gateway", "198.51.100.1", "", ""};
    const ConfiguredLine dnsLine{"Dns", "", "203.0.113.53", ""};
    struct Case {
        const char* name;
        std::vector<ConfiguredLine> lines;
        const char* commandLine;
        Setting setting;
        std::wstring status;
        bool stays;
        int exitCode;
    } cases[] = {
        {"finished", {NothingToSet}, "Linepick.exe /LINE:1", Setting::AsGiven, Message(MsgFinished), false, 0},
        {"finished, /NOAUTOEXIT first",
         {NothingToSet},
         "Linepick.exe /NOAUTOEXIT /LINE:1",
         Setting::AsGiven,
         Message(MsgFinished),
         true,
         0},
        {"gateway not confirmed",
         {gatewayLine},
         "Linepick.exe /LINE:1",
         Setting::CommandsCannotStart,
         Message(MsgGatewayFailed),
         false,
         1},
        {"DNS command failed", {dnsLine}, "Linepick.exe /LINE:1", Setting::DnsRefused, Message(MsgDnsFailed), false, 2},
        {"connection not found",
         {gatewayLine},
         "Linepick.exe /LINE:1",
         Setting::NoSuchConnection,
         L"No connection \"Linepick no such connection\"!",
         false,
         3},
        {"value refused",
         {{"Refused", "192.000.002.001", "", ""}},
         "Linepick.exe /LINE:1",
         Setting::AsGiven,
         L"Value refused in Linepick.ini: Gateway=192.000.002.001",
         false,
         7},
        {"no such line",
         {NothingToSet, NothingToSet},
         "Linepick.exe /LINE:9",
         Setting::AsGiven,
         L"No line 9!",
         false,
         4},
        {"no such line, /NOAUTOEXIT first",
         {NothingToSet},
         "Linepick.exe /NOAUTOEXIT /LINE:x",
         Setting::AsGiven,
         L"No line x!",
         true,
         4},
        {"no lines at all", {}, "Linepick.exe /LINE:1", Setting::AsGiven, L"No line 1!", false, 4},
        // Which argument asks for which line is the rules' own table; here, that a line asked for is the one
        // that runs: line 1 would fail, only line 2 finishes.
        {"the line asked for runs",
         {gatewayLine, NothingToSet},
         "Linepick.exe other /line:02",
         Setting::CommandsCannotStart,
         Message(MsgFinished),
         false,
         0},
        {"without /LINE nothing runs", {NothingToSet}, "Linepick.exe /LINE2", Setting::AsGiven, L"before", true, 0},
    };
    const std::string systemDirBefore = systemDir;
    const std::string connectionBefore = connection;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("switch-line-request");
        if (c.setting == Setting::CommandsCannotStart) systemDir = "C:\\linepick-no-such-folder";
        if (c.setting == Setting::DnsRefused) {
            ASSERT_TRUE(::CopyFileA(HelperPath("RefusingNetsh").c_str(), folder.File("netsh.exe").c_str(), FALSE));
            systemDir = folder.Path();
        }
        if (c.setting == Setting::NoSuchConnection) connection = "Linepick no such connection";
        auto window = Window(c.lines, c.commandLine);
        ASSERT_TRUE(window);
        window->SetStatusText(L"before");
        StatusTexts status;
        ASSERT_TRUE(status.Hooked());
        window->RequestLineFromCommandLine();

        if (c.stays || c.exitCode != 0) {
            // Settled: the status shows the outcome with every button enabled; the window then stays (a failed
            // request for a while, see FailedLineRequestStaysReadable...).
            EXPECT_TRUE(PumpUntil(
                [&] {
                    return WindowText(MainWindowTestView(*window).StatusBar()) == c.status &&
                           AllButtonsEnabled(*window);
                },
                std::chrono::seconds(60)));
            ProcessWaitingMessages(nullptr);
            ASSERT_NE(window->Handle(), nullptr) << "the window stays open";
            ::SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
        } else {
            EXPECT_TRUE(PumpUntil([&] { return window->Handle() == nullptr; }, std::chrono::seconds(60)))
                << "the window closes";
            EXPECT_EQ(status.Last(), c.status);
        }
        EXPECT_EQ(window->ProcessExitCode(), c.exitCode);
        connection = connectionBefore;
        systemDir = systemDirBefore;
    }
}

TEST_F(SwitchClick, AFailedLineRequestStaysReadableThenClosesByItselfOrAtOnceWhenAPersonActs) {
    enum class Act { Nothing, Esc, ClickOnALine, Close };
    struct Case {
        const char* what;
        Act act;
    } cases[] = {
        {"left alone, it closes by itself", Act::Nothing},
        {"Esc", Act::Esc},
        {"a click on a line runs no switch", Act::ClickOnALine},
        {"a close", Act::Close},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Line 9 does not exist: the request fails without a command.
        auto window = Window({NothingToSet}, "Linepick.exe /LINE:9");
        ASSERT_TRUE(window);
        StatusTexts status;
        ASSERT_TRUE(status.Hooked());
        window->RequestLineFromCommandLine();
        ASSERT_TRUE(PumpUntil([&] { return status.Last() == L"No line 9!"; }));
        const auto shown = std::chrono::steady_clock::now();
        ProcessWaitingMessages(nullptr);
        ASSERT_NE(window->Handle(), nullptr) << "the failure went by in a flash";

        switch (c.act) {
        case Act::Nothing:
            break;
        case Act::Esc:
            ::SetFocus(window->LineButton(0));
            ::PostMessageW(window->LineButton(0), WM_KEYDOWN, VK_ESCAPE, 0);
            break;
        case Act::ClickOnALine:
            ::SendMessageW(window->LineButton(0), BM_CLICK, 0, 0);
            break;
        case Act::Close:
            ::PostMessageW(window->Handle(), WM_CLOSE, 0, 0);
            break;
        }
        const auto bound = c.act == Act::Nothing
                               ? std::chrono::milliseconds(FailureShownForMs) + std::chrono::seconds(30)
                               : std::chrono::milliseconds(FailureShownForMs / 2);
        // As the program's loop does, with the keys of the dialog manager.
        const auto end = std::chrono::steady_clock::now() + bound;
        while (window->Handle() != nullptr && std::chrono::steady_clock::now() < end) {
            ProcessWaitingMessages(window->Handle());
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        EXPECT_EQ(window->Handle(), nullptr) << "the window stays";
        if (c.act == Act::Nothing) {
            EXPECT_GE(std::chrono::steady_clock::now() - shown, std::chrono::milliseconds(FailureShownForMs / 2))
                << "closed before the failure could be read";
        }
        EXPECT_EQ(status.texts, std::vector<std::wstring>{L"No line 9!"}) << "something ran after the failure";
        EXPECT_EQ(window->ProcessExitCode(), 4);
    }
}

namespace {

// Another copy of the program in the middle of its switch: holds the machine-wide lock until told to end.
// Holds it from construction (Holding() tells whether it took it) until Finish() or its end.
class SwitchingCopy {
public:
    SwitchingCopy() : thread_(::CreateThread(nullptr, 0, Run, this, 0, nullptr)) {}
    ~SwitchingCopy() {
        Finish();
        if (thread_) ::WaitForSingleObject(thread_, 60000);
        for (HANDLE handle : {thread_, taken_, finish_}) {
            if (handle) ::CloseHandle(handle);
        }
    }
    SwitchingCopy(const SwitchingCopy&) = delete;
    SwitchingCopy& operator=(const SwitchingCopy&) = delete;

    bool Holding() const { return thread_ && ::WaitForSingleObject(taken_, 60000) == WAIT_OBJECT_0; }
    void Finish() const { ::SetEvent(finish_); }

private:
    static DWORD WINAPI Run(void* self) {
        auto& copy = *static_cast<SwitchingCopy*>(self);
        // Made as every copy makes it: Administrators-only, owned by them (a mutex of another owner is refused).
        AdministratorsOnlySecurity security;
        const HANDLE mutex = ::CreateMutexW(security.Get(), TRUE, SwitchLock::Name);
        ::SetEvent(copy.taken_);
        ::WaitForSingleObject(copy.finish_, 120000);
        ::ReleaseMutex(mutex);
        ::CloseHandle(mutex);
        return 0;
    }
    HANDLE taken_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE finish_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread_;
};

}  // namespace

namespace {

// A command that an earlier switch gave up: it runs on for runMs, holding the program's command mark.
class GivenUpCommand {
public:
    explicit GivenUpCommand(DWORD runMs) : folder_("given-up-command"), ended_(folder_.File("ended.txt")) {
        const UniqueHandle held = mark_.ForCommand();
        givenUp_ = held && RunCapturingOutput("RunFor.exe " + std::to_string(runMs) + " \"" + ended_ + "\"",
                                              HelpersDir(), nullptr, 100)
                               .timedOut;
    }
    ~GivenUpCommand() {
        PumpUntil([&] { return !mark_.HeldByACommand(); }, std::chrono::seconds(60));
    }
    GivenUpCommand(const GivenUpCommand&) = delete;
    GivenUpCommand& operator=(const GivenUpCommand&) = delete;

    bool Running() const { return givenUp_ && mark_.HeldByACommand(); }
    bool Ended() const { return FileExists(ended_); }

private:
    ScratchFolder folder_;
    std::string ended_;
    SwitchLock lock_;
    RunningCommandMark mark_{lock_};
    bool givenUp_ = false;
};

}  // namespace

TEST_F(SwitchClick, ALineRequestClosedWhileItWaitsEndsAsNotRun) {
    for (const bool forAnotherCopy : {true, false}) {
        SCOPED_TRACE(forAnotherCopy ? "waiting for another copy" : "waiting for a given-up command");
        auto window = Window({NothingToSet}, "Linepick.exe /LINE:1");
        ASSERT_TRUE(window);
        std::optional<SwitchingCopy> other;
        std::optional<GivenUpCommand> givenUp;
        if (forAnotherCopy) {
            ASSERT_TRUE(other.emplace().Holding());
        } else {
            ASSERT_TRUE(givenUp.emplace(10000).Running());
        }

        // The wait runs inside the request's handler: the close comes in as soon as the window says it waits.
        StatusTexts status;
        ASSERT_TRUE(status.Hooked());
        const std::wstring waiting = forAnotherCopy ? Message(linepick::MsgWaitingForOtherCopy)
                                                    : L"Waiting for a given-up netsh to end... 0 s";
        status.onText = [&](const std::wstring& text) {
            if (text == waiting) ::PostMessageW(window->Handle(), WM_CLOSE, 0, 0);
        };
        window->RequestLineFromCommandLine();
        EXPECT_TRUE(PumpUntil([&] { return window->Handle() == nullptr; })) << "the close ends the wait";
        if (givenUp) {
            EXPECT_FALSE(givenUp->Ended()) << "the close waited for the given-up command";
        }
        EXPECT_EQ(status.texts, std::vector<std::wstring>{waiting});
        EXPECT_EQ(window->ProcessExitCode(), 5);
    }
}

TEST_F(SwitchClick, ASwitchStartsNoCommandWhileOneAnEarlierSwitchGaveUpStillRuns) {
    GivenUpCommand givenUp(2500);
    ASSERT_TRUE(givenUp.Running());
    auto window = Window({NothingToSet}, "Linepick.exe /NOAUTOEXIT");
    ASSERT_TRUE(window);
    StatusTexts status;
    ASSERT_TRUE(status.Hooked());
    bool endedAtFirstCommand = false;
    status.onText = [&](const std::wstring& text) {
        if (text == Message(MsgSettingGateway)) endedAtFirstCommand = givenUp.Ended();
    };
    ::SendMessageW(window->LineButton(0), BM_CLICK, 0, 0);
    ASSERT_NE(window->Handle(), nullptr);

    EXPECT_TRUE(endedAtFirstCommand) << "the first command started while the given-up one still ran";
    ASSERT_GE(status.texts.size(), 5u);
    // The seconds waited are told from the start, each once, counting up.
    const std::vector<std::wstring> waited(status.texts.begin(), status.texts.end() - 3);
    ASSERT_GE(waited.size(), 2u);
    const std::wstring prefix = L"Waiting for a given-up netsh to end... ";
    int previous = -1;
    for (const std::wstring& text : waited) {
        ASSERT_TRUE(text.starts_with(prefix) && text.ends_with(L" s")) << text;
        const int seconds = std::stoi(text.substr(prefix.size()));
        EXPECT_EQ(text, prefix + std::to_wstring(seconds) + L" s");
        EXPECT_GT(seconds, previous) << text;
        previous = seconds;
    }
    EXPECT_EQ(waited.front(), prefix + L"0 s");
    EXPECT_EQ(std::vector<std::wstring>(status.texts.end() - 3, status.texts.end()),
              (std::vector<std::wstring>{Message(MsgSettingGateway), Message(MsgSettingDns1), Message(MsgFinished)}));
}

namespace {

// Sets the stand-in network shell's orders for one test, and takes them back afterwards.
class StandInOrders {
public:
    StandInOrders(std::initializer_list<std::pair<const char*, std::string>> orders) {
        for (const auto& [name, value] : orders) {
            ::SetEnvironmentVariableA(name, value.c_str());
            names_.push_back(name);
        }
    }
    ~StandInOrders() {
        for (const char* name : names_) ::SetEnvironmentVariableA(name, nullptr);
    }
    StandInOrders(const StandInOrders&) = delete;
    StandInOrders& operator=(const StandInOrders&) = delete;

private:
    std::vector<const char*> names_;
};

}  // namespace

TEST_F(SwitchClick, AFailedStepShowsTheShellsLastWordsAndKeepsAllOfThemForTheWindow) {
    ScratchFolder folder("switch-shell-words");
    ASSERT_TRUE(::CopyFileA(HelperPath("StandInNetsh").c_str(), folder.File("netsh.exe").c_str(), FALSE));
    systemDir = folder.Path();
    const std::string said = "Setting DNS servers\r\n\r\n  The parameter is incorrect.  \r\n\r\n";
    StandInOrders orders{{"LINEPICK_STANDIN_SAYS", said}, {"LINEPICK_STANDIN_EXIT", "1"}};
    auto window = Window({{"Line", "", "203.0.113.53", ""}}, "Linepick.exe");
    ASSERT_TRUE(window);
    const std::wstring shown = Message(MsgDnsFailed) + L" The parameter is incorrect.";
    ::SendMessageW(window->LineButton(0), BM_CLICK, 0, 0);
    ProcessWaitingMessages(window->Handle());
    ASSERT_NE(window->Handle(), nullptr);
    EXPECT_EQ(WindowText(MainWindowTestView(*window).StatusBar()),
              Message(MsgDnsFailed) + L" The parameter is incorrect.");
    // Hovering the bar shows the whole of it.
    EXPECT_EQ(TooltipTextOf(window->Handle(), MainWindowTestView(*window).StatusBar()),
              std::wstring(said.begin(), said.end()));
    // The next status stands alone.
    window->SetStatusText(L"next");
    EXPECT_EQ(TooltipTextOf(window->Handle(), MainWindowTestView(*window).StatusBar()), L"");
}

TEST_F(SwitchClick, AfterTenSecondsOfWaitingForAnotherCopyTheStatusSaysHowLong) {
    auto window = Window({NothingToSet}, "Linepick.exe /NOAUTOEXIT");
    ASSERT_TRUE(window);
    const SwitchingCopy other;
    ASSERT_TRUE(other.Holding());

    StatusTexts status;
    ASSERT_TRUE(status.Hooked());
    const std::wstring eleven = L"Waiting for another Linepick... 11 s";
    // The other copy ends its switch once this one has said how long it waited.
    status.onText = [&](const std::wstring& text) {
        if (text == eleven) other.Finish();
    };
    ::SendMessageW(window->LineButton(0), BM_CLICK, 0, 0);
    ASSERT_NE(window->Handle(), nullptr);
    EXPECT_EQ(status.texts, (std::vector<std::wstring>{
                                Message(MsgWaitingForOtherCopy), L"Waiting for another Linepick... 10 s", eleven,
                                Message(MsgSettingGateway), Message(MsgSettingDns1), Message(MsgFinished)}));
}

TEST_F(SwitchClick, AfterMinimiseAndRestoreTheFocusIsOnTheClickedButton) {
    ScratchFolder folder("switch-focus");
    ASSERT_TRUE(::CopyFileA(HelperPath("ExitWith").c_str(), folder.File("netsh.exe").c_str(), FALSE));
    systemDir = folder.Path();
    // (case, minimised while the switch runs or once it has finished)
    for (const bool duringTheSwitch : {true, false}) {
        SCOPED_TRACE(duringTheSwitch ? "minimised during the switch" : "minimised after the switch");
        auto window = Window({NothingToSet, {"DNS", "", "203.0.113.53", ""}}, "Linepick.exe /NOAUTOEXIT");
        ASSERT_TRUE(window);
        window->ShowCentred(SW_SHOWNORMAL);
        ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == window->LineButton(0); }));

        const HWND clicked = window->LineButton(1);
        StatusTexts status;
        ASSERT_TRUE(status.Hooked());
        status.onText = [&](const std::wstring& text) {
            if (duringTheSwitch && text == Message(MsgSettingDns1)) ::ShowWindow(window->Handle(), SW_MINIMIZE);
        };
        ::SendMessageW(clicked, BM_CLICK, 0, 0);
        ASSERT_TRUE(PumpUntilFinished(*window));
        if (!duringTheSwitch) ::ShowWindow(window->Handle(), SW_MINIMIZE);
        ASSERT_TRUE(PumpUntil([&] { return ::IsIconic(window->Handle()) != FALSE; }));

        ::ShowWindow(window->Handle(), SW_RESTORE);
        ::SetForegroundWindow(window->Handle());
        EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == clicked; }));
    }
}
