// Lines that do not fit the screen's height flow into columns; columns too wide for it scroll. The
// work area is given to the window (1024 x 768 at the origin), whatever the test display is.
#include <gtest/gtest.h>

#include <string>

#include "WindowTestSupport.h"

using namespace linepick;
using namespace linepick::test;

namespace {

constexpr RECT WorkArea{0, 0, 1024, 768};

std::vector<ConfiguredLine> NumberedLines(int count) {
    std::vector<ConfiguredLine> lines;
    for (int i = 1; i <= count; ++i) lines.push_back({"Line " + std::to_string(i), "", "", ""});
    return lines;
}

std::unique_ptr<MainWindow> ShownOnWorkArea(int lineCount) {
    WindowServices services = SystemWindowServices();
    services.workAreaOf = [](HWND) { return WorkArea; };
    auto mainWindow = TestWindow(SettingsWith(NumberedLines(lineCount)), services);
    if (mainWindow) mainWindow->ShowCentred(SW_SHOWNORMAL);
    return mainWindow;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The client area above the scroll bar and the status bar, where buttons can be seen.
RECT ButtonArea(MainWindow& mainWindow) {
    RECT client{};
    ::GetClientRect(mainWindow.Handle(), &client);
    return RECT{0, 0, client.right, MainWindowTestView(mainWindow).Grid().buttonsHeight};
}

class MainWindowColumns : public ::testing::Test {
protected:
    void SetUp() override { UseEnglish(); }
};

}  // namespace

TEST_F(MainWindowColumns, RowsThatDoNotFitFlowIntoFurtherColumns) {
    struct Case {
        int lines, columns;
        bool scrolls;
    } cases[] = {{3, 1, false}, {30, 2, false}, {45, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lines << " lines");
        auto mainWindow = ShownOnWorkArea(c.lines);
        ASSERT_TRUE(mainWindow);
        const auto& grid = MainWindowTestView(*mainWindow).Grid();
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.scrolls, c.scrolls);
        EXPECT_EQ(MainWindowTestView(*mainWindow).ColumnScrollBar(), nullptr);

        RECT client{};
        ::GetClientRect(mainWindow->Handle(), &client);
        EXPECT_EQ(client.right, c.columns * 269);
        EXPECT_EQ(client.bottom, grid.rowsPerColumn * 46 + MainWindow::DesignStatusBarHeight);
        const RECT bar = RectInParent(MainWindowTestView(*mainWindow).StatusBar());
        EXPECT_EQ(bar.left, 0);
        EXPECT_EQ(bar.right, client.right) << "the status bar spans every column";
        EXPECT_EQ(bar.top, grid.rowsPerColumn * 46);

        // Top to bottom, then left to right, every button 269 by 46.
        for (int i = 0; i < c.lines; ++i) {
            const RECT rect = RectInParent(mainWindow->LineButton(i));
            const int column = i / grid.rowsPerColumn, row = i % grid.rowsPerColumn;
            EXPECT_EQ(rect.left, column * 269) << "button " << i;
            EXPECT_EQ(rect.top, row * 46) << "button " << i;
            EXPECT_EQ(rect.right - rect.left, 269) << "button " << i;
            EXPECT_EQ(rect.bottom - rect.top, 46) << "button " << i;
        }
        RECT frame{};
        ::GetWindowRect(mainWindow->Handle(), &frame);
        EXPECT_TRUE(Inside(frame, WorkArea))
            << frame.left << "," << frame.top << "," << frame.right << "," << frame.bottom;
    }
}

TEST_F(MainWindowColumns, AHundredLinesScrollAndTabBringsEachButtonIntoView) {
    auto mainWindow = ShownOnWorkArea(100);
    ASSERT_TRUE(mainWindow);
    const HWND window = mainWindow->Handle();
    const auto& grid = MainWindowTestView(*mainWindow).Grid();
    ASSERT_TRUE(grid.scrolls);
    ASSERT_NE(MainWindowTestView(*mainWindow).ColumnScrollBar(), nullptr);

    RECT frame{};
    ::GetWindowRect(window, &frame);
    EXPECT_TRUE(Inside(frame, WorkArea));
    RECT client{};
    ::GetClientRect(window, &client);
    const RECT bar = RectInParent(MainWindowTestView(*mainWindow).StatusBar());
    EXPECT_EQ(bar.bottom, client.bottom) << "the status bar stays at the bottom, in view";
    EXPECT_EQ(bar.right, client.right);
    const RECT scroll = RectInParent(MainWindowTestView(*mainWindow).ColumnScrollBar());
    EXPECT_EQ(scroll.top, grid.buttonsHeight);
    EXPECT_EQ(scroll.bottom, bar.top);

    // The keyboard: Tab from the first button reaches every one, each shown when it has the focus.
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == mainWindow->LineButton(0); }));
    for (int i = 1; i < 100; ++i) {
        ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        ::PostMessageW(::GetFocus(), WM_KEYUP, VK_TAB, 0);
        ASSERT_TRUE(PumpUntil([&] {
            ProcessWaitingMessages(window);
            return ::GetFocus() == mainWindow->LineButton(i);
        })) << "Tab to button "
            << i;
        EXPECT_TRUE(Inside(RectInParent(mainWindow->LineButton(i)), ButtonArea(*mainWindow))) << "button " << i;
    }
    // The arrow keys move on too: from the last button, down wraps to the first, in view again.
    ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_TRUE(PumpUntil([&] {
        ProcessWaitingMessages(window);
        return ::GetFocus() == mainWindow->LineButton(0);
    })) << "the arrow key wraps to the first button";
    EXPECT_EQ(MainWindowTestView(*mainWindow).FirstVisibleColumn(), 0);
    EXPECT_TRUE(Inside(RectInParent(mainWindow->LineButton(0)), ButtonArea(*mainWindow)));
}

TEST_F(MainWindowColumns, TheScrollBarAndTheWheelMoveTheColumns) {
    auto mainWindow = ShownOnWorkArea(100);
    ASSERT_TRUE(mainWindow);
    const HWND window = mainWindow->Handle();
    const HWND scroll = MainWindowTestView(*mainWindow).ColumnScrollBar();
    ASSERT_NE(scroll, nullptr);
    const int last = MainWindowTestView(*mainWindow).Grid().columns -
                     MainWindowTestView(*mainWindow).Grid().visibleColumns;
    struct Step {
        std::string name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        int first;
    } steps[] = {
        {"line right", WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(scroll), 1},
        {"page right", WM_HSCROLL, SB_PAGERIGHT, reinterpret_cast<LPARAM>(scroll), std::min(last, 1 + 3)},
        {"far right", WM_HSCROLL, SB_RIGHT, reinterpret_cast<LPARAM>(scroll), last},
        {"line right at the end", WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(scroll), last},
        {"thumb to 2", WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), reinterpret_cast<LPARAM>(scroll), 2},
        {"wheel towards the user", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0, 3},
        {"wheel away", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0, 2},
        {"far left", WM_HSCROLL, SB_LEFT, reinterpret_cast<LPARAM>(scroll), 0},
        {"line left at the start", WM_HSCROLL, SB_LINELEFT, reinterpret_cast<LPARAM>(scroll), 0},
    };
    for (const auto& step : steps) {
        ::SendMessageW(window, step.message, step.wParam, step.lParam);
        EXPECT_EQ(MainWindowTestView(*mainWindow).FirstVisibleColumn(), step.first) << step.name;
        const int firstShown = step.first * MainWindowTestView(*mainWindow).Grid().rowsPerColumn;
        EXPECT_EQ(RectInParent(mainWindow->LineButton(firstShown)).left, 0) << step.name;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        ::GetScrollInfo(scroll, SB_CTL, &info);
        EXPECT_EQ(info.nPos, step.first) << step.name;
    }
}

TEST_F(MainWindowColumns, ADensityChangeLaysTheColumnsOutAgain) {
    // Twelve lines fit one column at 96 pixels per inch; at 192 their rows do not, and two columns
    // of twice the width do not fit the work area's width either: they scroll.
    auto mainWindow = ShownOnWorkArea(12);
    ASSERT_TRUE(mainWindow);
    // (case, density, columns, scrolls, row height, column width)
    const struct {
        const char* name;
        UINT dpi;
        int columns;
        bool scrolls;
        int row, width;
    } cases[] = {
        {"at the design density: one column", 96, 1, false, 46, 269},
        {"at twice the density: columns that scroll", 192, 2, true, 92, 538},
        {"back at the design density: one column again", 96, 1, false, 46, 269},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dpi != MainWindowTestView(*mainWindow).Dpi()) TellDensity(*mainWindow, c.dpi);
        const auto& grid = MainWindowTestView(*mainWindow).Grid();
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.scrolls, c.scrolls);
        EXPECT_EQ(MainWindowTestView(*mainWindow).ColumnScrollBar() != nullptr, c.scrolls);
        if (MainWindowTestView(*mainWindow).ColumnScrollBar()) {
            EXPECT_EQ(RectInParent(MainWindowTestView(*mainWindow).ColumnScrollBar()).top, grid.buttonsHeight);
        }
        for (std::size_t i = 0; i < mainWindow->Lines().size(); ++i) {
            const RECT rect = RectInParent(mainWindow->LineButton(i));
            const auto cell = linepick::CellOf(grid, static_cast<int>(i));
            EXPECT_EQ(rect.top, cell.row * c.row) << "button " << i;
            EXPECT_EQ(rect.bottom - rect.top, c.row) << "button " << i;
            EXPECT_EQ(rect.right - rect.left, c.width) << "button " << i;
            if (cell.column == 0) {
                EXPECT_EQ(rect.left, 0) << "button " << i;
            }
        }
    }
}
