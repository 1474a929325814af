// The main window's frame, layout, captions and fonts, built for a given list of lines.
#include <gtest/gtest.h>

#include <optional>

#include "LineButtons.h"
#include "WideText.h"
#include "WindowTestSupport.h"

using namespace linepick;
using namespace linepick::test;

namespace {

std::vector<HWND> ChildrenOfClass(HWND parent, const std::string& className) {
    std::vector<HWND> found;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == className) found.push_back(child);
    }
    return found;
}

LOGFONTW FontOf(HWND wnd) {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(::SendMessageW(wnd, WM_GETFONT, 0, 0));
    ::GetObjectW(handle, sizeof font, &font);
    return font;
}

class MainWindowLayout : public ::testing::Test {
protected:
    void SetUp() override { UseEnglish(); }
};

}  // namespace

TEST_F(MainWindowLayout, ButtonsStackEdgeToEdgeAboveTheStatusBar) {
    const std::vector<std::vector<ConfiguredLine>> lineSets = {
        {},
        {{"Only line", "198.51.100.1", "", ""}},
        {{"Zeta", "", "", ""}, {"", "", "", ""}, {"  Line &3  ", "", "", ""}},
    };
    for (const auto& lines : lineSets) {
        SCOPED_TRACE(::testing::Message() << lines.size() << " lines");
        auto mainWindow = ShownWindow(SettingsWith(lines));
        ASSERT_TRUE(mainWindow);
        const HWND window = mainWindow->Handle();
        const int n = static_cast<int>(lines.size());

        const HWND bar = MainWindowTestView(*mainWindow).StatusBar();
        EXPECT_EQ(ClassOf(bar), "msctls_statusbar32");
        const RECT barRect = RectInParent(bar);
        const int barHeight = barRect.bottom - barRect.top;
        EXPECT_EQ(barHeight, MainWindow::DesignStatusBarHeight);

        const RECT client = ClientRectOf(window);
        EXPECT_EQ(client.right, 269);
        EXPECT_EQ(client.bottom, n * 46 + barHeight);
        EXPECT_EQ(barRect.left, 0);
        EXPECT_EQ(barRect.right, 269);
        EXPECT_EQ(barRect.top, n * 46);

        // Direct children of class Button, in line order, not sorted by caption.
        const auto buttons = ChildrenOfClass(window, "Button");
        ASSERT_EQ(buttons.size(), lines.size());
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const HWND button = buttons[i];
            EXPECT_EQ(mainWindow->LineButton(i), button);
            EXPECT_EQ(mainWindow->LineOfButton(button), std::optional<std::size_t>(i));
            EXPECT_EQ(::GetDlgCtrlID(button), 100 + i);
            const RECT rect = RectInParent(button);
            EXPECT_EQ(rect.left, 0);
            EXPECT_EQ(rect.top, i * 46);
            EXPECT_EQ(rect.right, 269);
            EXPECT_EQ(rect.bottom, i * 46 + 46);
            // The caption exactly as configured, blanks and "&" included.
            EXPECT_EQ(WindowText(button), Widen(lines[i].text));
            const LONG style = ::GetWindowLongW(button, GWL_STYLE);
            EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
            EXPECT_TRUE(style & WS_TABSTOP);
            EXPECT_TRUE(::IsWindowEnabled(button));
        }
        if (n > 0) {
            EXPECT_EQ(::GetNextDlgTabItem(window, nullptr, FALSE), buttons.front());
        }
        // Shown once per run: showing again builds no second set of buttons.
        MainWindowTestView::BuildAsShown(*mainWindow);
        EXPECT_EQ(ChildrenOfClass(window, "Button").size(), lines.size());
    }
}

TEST_F(MainWindowLayout, TwoWindowsAliveTogetherEachShowTheLinesOfTheirOwnSettings) {
    const std::vector<ConfiguredLine> firstLines{
        {"First A", "", "", ""}, {"First B", "", "", ""}, {"First C", "", "", ""}};
    const std::vector<ConfiguredLine> secondLines{{"Second A", "", "", ""}};
    auto first = ShownWindow(SettingsWith(firstLines));
    auto second = ShownWindow(SettingsWith(secondLines));
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // (case, window, the lines it was made from)
    const struct {
        const char* name;
        const MainWindow& mainWindow;
        const std::vector<ConfiguredLine>& lines;
    } cases[] = {{"first window", *first, firstLines}, {"second window", *second, secondLines}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.mainWindow.Lines().size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            ASSERT_NE(c.mainWindow.LineButton(i), nullptr) << "button " << i;
            EXPECT_EQ(WindowText(c.mainWindow.LineButton(i)), Widen(c.lines[i].text)) << "button " << i;
        }
        EXPECT_EQ(c.mainWindow.LineButton(c.lines.size()), nullptr);
        EXPECT_EQ(ChildrenOfClass(c.mainWindow.Handle(), "Button").size(), c.lines.size());
        EXPECT_EQ(ClientRectOf(c.mainWindow.Handle()).bottom,
                  static_cast<LONG>(c.lines.size()) * 46 + MainWindow::DesignStatusBarHeight);
    }
}

TEST_F(MainWindowLayout, ACaptionInTheAnsiCodePageReachesTheButtonConverted) {
    // A byte above 127: its character depends on the ANSI code page, as the system reads it; the
    // loader holds captions in UTF-8.
    auto mainWindow = ShownWindow(SettingsWith({{AnsiToUtf8("Linie \xC4"), "", "", ""}}));
    ASSERT_TRUE(mainWindow);
    wchar_t expected[16] = L"";
    ::MultiByteToWideChar(CP_ACP, 0, "Linie \xC4", -1, expected, 16);
    EXPECT_EQ(WindowText(mainWindow->LineButton(0)), expected);
}

TEST_F(MainWindowLayout, FixedFrameTitleAndOneFontForEveryText) {
    auto mainWindow = ShownWindow(SettingsWith({{"One", "", "", ""}, {"Two", "", "", ""}}));
    ASSERT_TRUE(mainWindow);
    const HWND window = mainWindow->Handle();
    EXPECT_EQ(ClassOf(window), "TForm1");
    EXPECT_EQ(WindowText(window), TestLanguage().Message(MsgCaption));

    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(::GetWindowLongW(MainWindowTestView(*mainWindow).StatusBar(), GWL_STYLE) & SBARS_SIZEGRIP);

    for (HWND control :
         {mainWindow->LineButton(0), mainWindow->LineButton(1), MainWindowTestView(*mainWindow).StatusBar()}) {
        const LOGFONTW font = FontOf(control);
        EXPECT_EQ(std::wstring(font.lfFaceName), TestLanguage().fontFace) << ClassOf(control);
        EXPECT_EQ(font.lfHeight, -16) << ClassOf(control);
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET) << ClassOf(control);
    }
}

TEST_F(MainWindowLayout, TheFaceFollowsTheChosenLanguage) {
    TestLanguage() = TextsFor(linepick::Language::SimplifiedChinese);
    auto mainWindow = ShownWindow(SettingsWith({{"One", "", "", ""}}));
    ASSERT_TRUE(mainWindow);
    EXPECT_EQ(std::wstring(FontOf(mainWindow->LineButton(0)).lfFaceName), TestLanguage().fontFace);
    EXPECT_EQ(WindowText(mainWindow->Handle()), TestLanguage().Message(MsgCaption));
}

TEST_F(MainWindowLayout, ShownCentredOnTheScreenWithTheFirstButtonFocused) {
    auto mainWindow = TestWindow(SettingsWith({{"One", "", "", ""}, {"Two", "", "", ""}}));
    ASSERT_TRUE(mainWindow);
    mainWindow->ShowCentred(SW_SHOWNORMAL);
    const HWND window = mainWindow->Handle();
    EXPECT_TRUE(::IsWindowVisible(window));
    RECT rect{};
    ::GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, std::max(0L, (::GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2));
    EXPECT_EQ(rect.top, std::max(0L, (::GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2));
    EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == mainWindow->LineButton(0); }));
}

TEST_F(MainWindowLayout, EnableLineButtonsReachesEveryButton) {
    auto mainWindow = ShownWindow(SettingsWith({{"One", "", "", ""}, {"Two", "", "", ""}, {"Three", "", "", ""}}));
    ASSERT_TRUE(mainWindow);
    mainWindow->EnableLineButtons(false);
    for (std::size_t i = 0; i < mainWindow->Lines().size(); ++i)
        EXPECT_FALSE(::IsWindowEnabled(mainWindow->LineButton(i))) << i;
    mainWindow->EnableLineButtons(true);
    for (std::size_t i = 0; i < mainWindow->Lines().size(); ++i)
        EXPECT_TRUE(::IsWindowEnabled(mainWindow->LineButton(i))) << i;
    // Only the line buttons count as lines: not the status bar, and no index past the last line.
    EXPECT_FALSE(mainWindow->LineOfButton(MainWindowTestView(*mainWindow).StatusBar()));
    EXPECT_EQ(mainWindow->LineButton(mainWindow->Lines().size()), nullptr);
}

TEST_F(MainWindowLayout, AChildWithALineButtonsIdIsNoLine) {
    auto mainWindow = ShownWindow(SettingsWith({{"One", "", "", ""}, {"Two", "", "", ""}}));
    ASSERT_TRUE(mainWindow);
    // The first line's control ID, and the ID a third line would have: neither makes a stranger a line's button.
    for (const int id : {100, 102}) {
        const HWND stranger = ::CreateWindowExW(0, L"Button", L"Stranger", WS_CHILD, 0, 0, 10, 10, mainWindow->Handle(),
                                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        ASSERT_NE(stranger, nullptr);
        EXPECT_FALSE(mainWindow->LineOfButton(stranger)) << id;
        ::DestroyWindow(stranger);
    }
    EXPECT_EQ(mainWindow->LineOfButton(mainWindow->LineButton(1)), std::optional<std::size_t>(1));
}

TEST_F(MainWindowLayout, ClosingTheWindowLeavesNoButtonToReach) {
    auto mainWindow = ShownWindow(SettingsWith({{"One", "", "", ""}}));
    ASSERT_TRUE(mainWindow);
    ::SendMessageW(mainWindow->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(mainWindow->Handle(), nullptr);
    EXPECT_EQ(mainWindow->LineButton(0), nullptr);
    mainWindow->EnableLineButtons(false);  // nothing left to reach, and nothing breaks
}
