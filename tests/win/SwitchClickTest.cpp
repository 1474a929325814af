// A click on a line button: the switch over the real window, and whether the window closes after it.
#include <gtest/gtest.h>

#include "TestFolders.h"
#include "WindowTestSupport.h"

using namespace linepick::test;

namespace {

class SwitchClick : public ::testing::Test {
protected:
    void SetUp() override {
        UseEnglish();
        savedSystemDir_ = SystemDir;
        savedConnection_ = ConnectionName;
        ConnectionName = AnExistingConnection();
        ASSERT_FALSE(ConnectionName.empty()) << "this system lists no adapter";
    }
    void TearDown() override {
        LineList.clear();
        SystemDir = savedSystemDir_;
        ConnectionName = savedConnection_;
    }

    std::unique_ptr<TForm1> Window(const std::vector<LineSpec>& lines, const std::string& commandLine) {
        SetLines(lines);
        auto form = ShownWindow();
        if (form) form->commandLine = commandLine;
        return form;
    }

    static std::wstring Message(MessageIndex index) { return (*LangStrings)[index]; }
    // Handles messages as the program's loop does (keyboard included) until the switch has finished.
    static bool PumpUntilFinished(const TForm1& form) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (WindowText(form.StatusBar1()) != Message(MsgFinished)) {
            if (std::chrono::steady_clock::now() > end) return false;
            ProcessWaitingMessages(form.Handle());
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        return true;
    }
    static bool AllButtonsEnabled() {
        for (const auto& record : LineList) {
            if (!::IsWindowEnabled(record->Button)) return false;
        }
        return true;
    }

private:
    std::string savedSystemDir_;
    std::string savedConnection_;
};

const LineSpec NothingToSet{"Nothing", "", "", ""};

}  // namespace

TEST_F(SwitchClick, AConnectionNoAdapterCarriesRunsNothingAndSaysSoWithTheWindowOpen) {
    ConnectionName = "Linepick no such %LP_TEST_CONNECTION_SUFFIX%";
    ::SetEnvironmentVariableA("LP_TEST_CONNECTION_SUFFIX", "connection");
    // Commands could not start from here, which would show as a failed step instead.
    SystemDir = "C:\\linepick-no-such-folder";
    auto form = Window({{"Line", "198.51.100.1", "203.0.113.53", ""}}, "Linepick.exe");
    ASSERT_TRUE(form);
    ::SendMessageW(LineList[0]->Button, BM_CLICK, 0, 0);
    ProcessWaitingMessages(form->Handle());
    ::SetEnvironmentVariableA("LP_TEST_CONNECTION_SUFFIX", nullptr);
    ASSERT_NE(form->Handle(), nullptr) << "the window stays open";
    EXPECT_EQ(WindowText(form->StatusBar1()), L"No connection \"Linepick no such connection\"!");
    EXPECT_TRUE(AllButtonsEnabled());
}

TEST_F(SwitchClick, AFinishedSwitchClosesTheWindowOnceTheClickHasBeenHandled) {
    auto form = Window({NothingToSet}, "\"C:\\Tools\\Linepick.exe\"");
    ASSERT_TRUE(form);
    ::SendMessageW(LineList[0]->Button, BM_CLICK, 0, 0);
    EXPECT_EQ(WindowText(form->StatusBar1()), Message(MsgFinished));
    EXPECT_TRUE(PumpUntil([&] { return form->Handle() == nullptr; }));
}

TEST_F(SwitchClick, NoAutoExitKeepsTheWindowOpenAndReadyForAnotherSwitch) {
    auto form = Window({{"First", "", "", ""}, NothingToSet}, "Linepick.exe /noautoexit");
    ASSERT_TRUE(form);
    for (HWND button : {LineList[1]->Button, LineList[0]->Button}) {
        form->SetStatusText(L"before");
        ::SendMessageW(button, BM_CLICK, 0, 0);
        ProcessWaitingMessages(form->Handle());
        ASSERT_NE(form->Handle(), nullptr);
        EXPECT_EQ(WindowText(form->StatusBar1()), Message(MsgFinished));
        EXPECT_TRUE(AllButtonsEnabled());
    }
}

TEST_F(SwitchClick, ACloseDuringTheSwitchWaitsForItsEndAndThenClosesDespiteNoAutoExit) {
    auto form = Window({NothingToSet}, "Linepick.exe /NOAUTOEXIT");
    ASSERT_TRUE(form);
    // Waiting in the queue, so it arrives at the first point where the switch lets messages through.
    ::PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    ::SendMessageW(LineList[0]->Button, BM_CLICK, 0, 0);
    ASSERT_NE(form->Handle(), nullptr) << "the close must not cut the switch short";
    EXPECT_EQ(WindowText(form->StatusBar1()), Message(MsgFinished));
    EXPECT_TRUE(PumpUntil([&] { return form->Handle() == nullptr; }));
}

TEST_F(SwitchClick, AFailedGatewayStepKeepsTheWindowOpenWithItsMessage) {
    // No command can start from a folder that does not exist.
    SystemDir = "C:\\linepick-no-such-folder";
    auto form = Window({{"Line", "198.51.100.1", "203.0.113.53", ""}}, "Linepick.exe");
    ASSERT_TRUE(form);
    ::SendMessageW(LineList[0]->Button, BM_CLICK, 0, 0);
    ProcessWaitingMessages(form->Handle());
    ASSERT_NE(form->Handle(), nullptr);
    EXPECT_EQ(WindowText(form->StatusBar1()), Message(MsgGatewayFailed));
    EXPECT_TRUE(AllButtonsEnabled());
}

TEST_F(SwitchClick, EnterOrSpaceOnTheFocusedButtonSwitchesItsLine) {
    auto form = Window({NothingToSet, NothingToSet}, "Linepick.exe /NOAUTOEXIT");
    ASSERT_TRUE(form);
    form->ShowCentred(SW_SHOWNORMAL);
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == LineList[0]->Button; }));

    const HWND focused = LineList[0]->Button;
    ::PostMessageW(focused, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(PumpUntilFinished(*form));

    form->SetStatusText(L"before");
    ::PostMessageW(focused, WM_KEYDOWN, VK_SPACE, 0);
    ::PostMessageW(focused, WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_TRUE(PumpUntilFinished(*form));
}

TEST_F(SwitchClick, DnsCommandsAreCheckedByTheirExitCode) {
    struct Case {
        const char* standIn;  // the helper that plays netsh.exe
        MessageIndex shown;
        bool windowStays;
    } cases[] = {
        {"ExitWith", MsgFinished, false},          // ends with 0: the switch finishes and the window closes
        {"RefusingNetsh", MsgDnsFailed, true},     // ends with 1: the switch stops and says so
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standIn);
        ScratchFolder folder("switch-dns");
        ASSERT_TRUE(::CopyFileA(HelperPath(c.standIn).c_str(), folder.File("netsh.exe").c_str(), FALSE));
        SystemDir = folder.Path();
        auto form = Window({{"Line", "", "203.0.113.53", "203.0.113.54"}}, "Linepick.exe");
        ASSERT_TRUE(form);
        ::SendMessageW(LineList[0]->Button, BM_CLICK, 0, 0);
        if (c.windowStays) {
            ProcessWaitingMessages(form->Handle());
            ASSERT_NE(form->Handle(), nullptr);
            EXPECT_EQ(WindowText(form->StatusBar1()), Message(c.shown));
            EXPECT_TRUE(AllButtonsEnabled());
        } else {
            EXPECT_EQ(WindowText(form->StatusBar1()), Message(c.shown));
            EXPECT_TRUE(PumpUntil([&] { return form->Handle() == nullptr; }));
        }
    }
}
