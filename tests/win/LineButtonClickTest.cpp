// A click on a line button: the switch over the real window, and whether the window closes after it.
#include <gtest/gtest.h>

#include "StartOptions.h"
#include "StepCommandLine.h"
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
        settings.systemDir = systemDir;
        return ShownWindow(std::move(settings));
    }

    static std::wstring Message(MessageIndex index) { return TestLanguage().Message(index); }
    // Handles messages as the program's loop does (keyboard included) until the switch has finished.
    static bool PumpUntilFinished(const MainWindow& mainWindow) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (WindowText(mainWindow.StatusBar()) != Message(MsgFinished)) {
            if (std::chrono::steady_clock::now() > end) return false;
            ProcessWaitingMessages(mainWindow.Handle());
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        return true;
    }
    static bool AllButtonsEnabled(const MainWindow& mainWindow) {
        for (std::size_t index = 0; index < mainWindow.Lines().size(); ++index) {
            if (!::IsWindowEnabled(mainWindow.LineButton(index))) return false;
        }
        return true;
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

TEST_F(SwitchClick, AConnectionNoAdapterCarriesRunsNothingAndSaysSoWithTheWindowOpen) {
    connection = "Linepick no such %LP_TEST_CONNECTION_SUFFIX%";
    ::SetEnvironmentVariableA("LP_TEST_CONNECTION_SUFFIX", "connection");
    // Commands could not start from here, which would show as a failed step instead.
    systemDir = "C:\\linepick-no-such-folder";
    auto mainWindow = Window({{"Line", "198.51.100.1", "203.0.113.53", ""}}, "Linepick.exe");
    ASSERT_TRUE(mainWindow);
    ::SendMessageW(mainWindow->LineButton(0), BM_CLICK, 0, 0);
    ProcessWaitingMessages(mainWindow->Handle());
    ::SetEnvironmentVariableA("LP_TEST_CONNECTION_SUFFIX", nullptr);
    ASSERT_NE(mainWindow->Handle(), nullptr) << "the window stays open";
    EXPECT_EQ(WindowText(mainWindow->StatusBar()), L"No connection \"Linepick no such connection\"!");
    EXPECT_TRUE(AllButtonsEnabled(*mainWindow));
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
        MainWindow& mainWindow;
        std::wstring status;
    } cases[] = {
        {"first window", *first, L"No connection \"Linepick no such connection one\"!"},
        {"second window", *second, L"No connection \"Linepick no such connection two\"!"},
        {"first window again", *first, L"No connection \"Linepick no such connection one\"!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.mainWindow.SetStatusText(L"before");
        ::SendMessageW(c.mainWindow.LineButton(0), BM_CLICK, 0, 0);
        ProcessWaitingMessages(c.mainWindow.Handle());
        ASSERT_NE(c.mainWindow.Handle(), nullptr) << "the window stays open";
        EXPECT_EQ(WindowText(c.mainWindow.StatusBar()), c.status);
    }
}

TEST_F(SwitchClick, AFinishedSwitchClosesTheWindowOnceTheClickHasBeenHandled) {
    auto mainWindow = Window({NothingToSet}, "\"C:\\Tools\\Linepick.exe\"");
    ASSERT_TRUE(mainWindow);
    ::SendMessageW(mainWindow->LineButton(0), BM_CLICK, 0, 0);
    EXPECT_EQ(WindowText(mainWindow->StatusBar()), Message(MsgFinished));
    EXPECT_TRUE(PumpUntil([&] { return mainWindow->Handle() == nullptr; }));
}

TEST_F(SwitchClick, NoAutoExitKeepsTheWindowOpenAndReadyForAnotherSwitch) {
    auto mainWindow = Window({{"First", "", "", ""}, NothingToSet}, "Linepick.exe /noautoexit");
    ASSERT_TRUE(mainWindow);
    for (HWND button : {mainWindow->LineButton(1), mainWindow->LineButton(0)}) {
        mainWindow->SetStatusText(L"before");
        ::SendMessageW(button, BM_CLICK, 0, 0);
        ProcessWaitingMessages(mainWindow->Handle());
        ASSERT_NE(mainWindow->Handle(), nullptr);
        EXPECT_EQ(WindowText(mainWindow->StatusBar()), Message(MsgFinished));
        EXPECT_TRUE(AllButtonsEnabled(*mainWindow));
    }
}

TEST_F(SwitchClick, ACloseDuringTheSwitchWaitsForItsEndAndThenClosesDespiteNoAutoExit) {
    auto mainWindow = Window({NothingToSet}, "Linepick.exe /NOAUTOEXIT");
    ASSERT_TRUE(mainWindow);
    // Waiting in the queue, so it arrives at the first point where the switch lets messages through.
    ::PostMessageW(mainWindow->Handle(), WM_CLOSE, 0, 0);
    ::SendMessageW(mainWindow->LineButton(0), BM_CLICK, 0, 0);
    ASSERT_NE(mainWindow->Handle(), nullptr) << "the close must not cut the switch short";
    EXPECT_EQ(WindowText(mainWindow->StatusBar()), Message(MsgFinished));
    EXPECT_TRUE(PumpUntil([&] { return mainWindow->Handle() == nullptr; }));
}

TEST_F(SwitchClick, AFailedGatewayStepKeepsTheWindowOpenWithItsMessage) {
    // No command can start from a folder that does not exist.
    systemDir = "C:\\linepick-no-such-folder";
    auto mainWindow = Window({{"Line", "198.51.100.1", "203.0.113.53", ""}}, "Linepick.exe");
    ASSERT_TRUE(mainWindow);
    ::SendMessageW(mainWindow->LineButton(0), BM_CLICK, 0, 0);
    ProcessWaitingMessages(mainWindow->Handle());
    ASSERT_NE(mainWindow->Handle(), nullptr);
    EXPECT_EQ(WindowText(mainWindow->StatusBar()), Message(MsgGatewayFailed));
    EXPECT_TRUE(AllButtonsEnabled(*mainWindow));
}

TEST_F(SwitchClick, EnterOrSpaceOnTheFocusedButtonSwitchesItsLine) {
    auto mainWindow = Window({NothingToSet, NothingToSet}, "Linepick.exe /NOAUTOEXIT");
    ASSERT_TRUE(mainWindow);
    mainWindow->ShowCentred(SW_SHOWNORMAL);
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == mainWindow->LineButton(0); }));

    const HWND focused = mainWindow->LineButton(0);
    ::PostMessageW(focused, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(PumpUntilFinished(*mainWindow));

    mainWindow->SetStatusText(L"before");
    ::PostMessageW(focused, WM_KEYDOWN, VK_SPACE, 0);
    ::PostMessageW(focused, WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_TRUE(PumpUntilFinished(*mainWindow));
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
        auto mainWindow = Window({{"Line", "", "203.0.113.53", "203.0.113.54"}}, "Linepick.exe");
        ASSERT_TRUE(mainWindow);
        ::SendMessageW(mainWindow->LineButton(0), BM_CLICK, 0, 0);
        if (c.windowStays) {
            ProcessWaitingMessages(mainWindow->Handle());
            ASSERT_NE(mainWindow->Handle(), nullptr);
            EXPECT_EQ(WindowText(mainWindow->StatusBar()), Message(c.shown));
            EXPECT_TRUE(AllButtonsEnabled(*mainWindow));
        } else {
            EXPECT_EQ(WindowText(mainWindow->StatusBar()), Message(c.shown));
            EXPECT_TRUE(PumpUntil([&] { return mainWindow->Handle() == nullptr; }));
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
        {"line 0", {NothingToSet}, "Linepick.exe /LINE:0", Setting::AsGiven, L"No line 0!", false, 4},
        // Line 1 would fail here: only line 2 finishes.
        {"lower case",
         {gatewayLine, NothingToSet},
         "Linepick.exe /line:2",
         Setting::CommandsCannotStart,
         Message(MsgFinished),
         false,
         0},
        {"leading zero",
         {gatewayLine, NothingToSet},
         "Linepick.exe /LINE:02",
         Setting::CommandsCannotStart,
         Message(MsgFinished),
         false,
         0},
        {"after another argument",
         {gatewayLine, NothingToSet},
         "Linepick.exe other /LINE:2",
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
        auto mainWindow = Window(c.lines, c.commandLine);
        ASSERT_TRUE(mainWindow);
        mainWindow->SetStatusText(L"before");
        StatusTexts status;
        ASSERT_TRUE(status.Hooked());
        mainWindow->RequestLineFromCommandLine();

        if (c.stays) {
            // Settled: the status shows the outcome with every button enabled; the window then stays.
            EXPECT_TRUE(PumpUntil(
                [&] { return WindowText(mainWindow->StatusBar()) == c.status && AllButtonsEnabled(*mainWindow); },
                std::chrono::seconds(60)));
            ProcessWaitingMessages(nullptr);
            ASSERT_NE(mainWindow->Handle(), nullptr) << "the window stays open";
            ::SendMessageW(mainWindow->Handle(), WM_CLOSE, 0, 0);
        } else {
            EXPECT_TRUE(PumpUntil([&] { return mainWindow->Handle() == nullptr; }, std::chrono::seconds(60)))
                << "the window closes";
            EXPECT_EQ(status.Last(), c.status);
        }
        EXPECT_EQ(mainWindow->ProcessExitCode(), c.exitCode);
        connection = connectionBefore;
        systemDir = systemDirBefore;
    }
}

namespace {

// Another copy of the program in the middle of its switch: holds the machine-wide lock until told to end.
struct SwitchingCopy {
    HANDLE taken = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE finish = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);

    static DWORD WINAPI Run(void* self) {
        auto& copy = *static_cast<SwitchingCopy*>(self);
        const HANDLE mutex = ::CreateMutexW(nullptr, TRUE, SwitchLock::Name);
        ::SetEvent(copy.taken);
        ::WaitForSingleObject(copy.finish, 120000);
        ::ReleaseMutex(mutex);
        ::CloseHandle(mutex);
        return 0;
    }
};

}  // namespace

TEST_F(SwitchClick, ALineRequestClosedWhileWaitingForAnotherCopyEndsAsNotRun) {
    auto mainWindow = Window({NothingToSet}, "Linepick.exe /LINE:1");
    ASSERT_TRUE(mainWindow);
    SwitchingCopy other;
    const HANDLE thread = ::CreateThread(nullptr, 0, SwitchingCopy::Run, &other, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(::WaitForSingleObject(other.taken, 60000), WAIT_OBJECT_0);

    // The wait runs inside the request's handler: the close comes in as soon as the window says it waits.
    StatusTexts status;
    ASSERT_TRUE(status.Hooked());
    const std::wstring waiting = Message(linepick::MsgWaitingForOtherCopy);
    status.onText = [&](const std::wstring& text) {
        if (text == waiting) ::PostMessageW(mainWindow->Handle(), WM_CLOSE, 0, 0);
    };
    mainWindow->RequestLineFromCommandLine();
    EXPECT_TRUE(PumpUntil([&] { return mainWindow->Handle() == nullptr; })) << "the close ends the wait";
    EXPECT_EQ(status.texts, std::vector<std::wstring>{waiting});
    EXPECT_EQ(mainWindow->ProcessExitCode(), 5);

    ::SetEvent(other.finish);
    ::WaitForSingleObject(thread, 60000);
    ::CloseHandle(thread);
    ::CloseHandle(other.taken);
    ::CloseHandle(other.finish);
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
