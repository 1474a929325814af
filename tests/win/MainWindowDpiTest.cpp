// The main window at another pixel density: told of it (WM_DPICHANGED), every size follows.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

using namespace linepick;
using namespace linepick::test;

namespace {

class MainWindowDpi : public ::testing::Test {
protected:
    void SetUp() override { UseEnglish(); }
};

}  // namespace

TEST_F(MainWindowDpi, EverySizeFollowsTheDensityItIsToldOf) {
    auto mainWindow = ShownWindow(
        SettingsWith({{"Line A", "203.0.113.1", "", ""}, {"Line B", "198.51.100.1", "", ""}, {"Line C", "", "", ""}}));
    ASSERT_TRUE(mainWindow);
    ASSERT_EQ(MainWindowTestView(*mainWindow).Dpi(), 96u) << "the test bed runs at the design density";
    // (case, density, client width, row height, status bar height, font height)
    const struct {
        const char* name;
        UINT dpi;
        int width, row, status;
        LONG font;
    } cases[] = {
        {"twice the design density", 192, 538, 92, 52, -32},
        {"one and a half times", 144, 404, 69, 39, -24},
        {"back at the design density: exactly the design sizes", 96, 269, 46, 26, -16},
        {"one and a quarter times, rounded as MulDiv rounds", 120, 336, 58, 33, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RECT before{};
        ::GetWindowRect(mainWindow->Handle(), &before);
        TellDensity(*mainWindow, c.dpi);
        EXPECT_EQ(MainWindowTestView(*mainWindow).Dpi(), c.dpi);
        RECT frame{};
        ::GetWindowRect(mainWindow->Handle(), &frame);
        EXPECT_EQ(frame.left, before.left + 10) << "the suggested place is taken";
        EXPECT_EQ(frame.top, before.top + 20);
        const RECT client = ClientRectOf(mainWindow->Handle());
        EXPECT_EQ(client.right, c.width);
        EXPECT_EQ(client.bottom, 3 * c.row + c.status);
        const RECT bar = RectInParent(MainWindowTestView(*mainWindow).StatusBar());
        EXPECT_EQ(bar.top, 3 * c.row);
        EXPECT_EQ(bar.bottom - bar.top, c.status);
        EXPECT_EQ(bar.right, c.width);
        EXPECT_EQ(FontHeightOf(MainWindowTestView(*mainWindow).StatusBar()), c.font);
        for (std::size_t i = 0; i < mainWindow->Lines().size(); ++i) {
            const RECT button = RectInParent(mainWindow->LineButton(i));
            const int top = static_cast<int>(i) * c.row;
            EXPECT_EQ(button.left, 0) << "button " << i;
            EXPECT_EQ(button.top, top) << "button " << i;
            EXPECT_EQ(button.right, c.width) << "button " << i;
            EXPECT_EQ(button.bottom, top + c.row) << "button " << i;
            EXPECT_EQ(FontHeightOf(mainWindow->LineButton(i)), c.font) << "button " << i;
        }
    }
}

TEST_F(MainWindowDpi, ADensityOfZeroChangesNothing) {
    auto mainWindow = ShownWindow(SettingsWith({{"Line A", "203.0.113.1", "", ""}}));
    ASSERT_TRUE(mainWindow);
    const RECT before = ClientRectOf(mainWindow->Handle());
    ::SendMessageW(mainWindow->Handle(), WM_DPICHANGED, 0, 0);
    EXPECT_EQ(MainWindowTestView(*mainWindow).Dpi(), 96u);
    const RECT after = ClientRectOf(mainWindow->Handle());
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_EQ(FontHeightOf(mainWindow->LineButton(0)), -16);
}

TEST_F(MainWindowDpi, TheMarkIsMadeForTheWindowsDensity) {
    auto mainWindow = ShownWindow(SettingsWith({{"Line A", "203.0.113.1", "", ""}}));
    ASSERT_TRUE(mainWindow);
    // (case, density, icon size in pixels)
    const struct {
        const char* name;
        UINT dpi;
        int size;
    } cases[] = {
        {"at the design density", 96, 16},    {"twice the design density", 192, 32},  {"one and a half times", 144, 24},
        {"one and a quarter times", 120, 20}, {"back at the design density", 96, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dpi != MainWindowTestView(*mainWindow).Dpi()) TellDensity(*mainWindow, c.dpi);
        const HICON icon = MainWindowTestView(*mainWindow).MarkIcon();
        ASSERT_TRUE(icon);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(icon, &info));
        BITMAP colour{};
        ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof colour, &colour);
        if (info.hbmColor) ::DeleteObject(info.hbmColor);
        if (info.hbmMask) ::DeleteObject(info.hbmMask);
        EXPECT_EQ(colour.bmWidth, c.size);
        EXPECT_EQ(colour.bmHeight, info.hbmColor ? c.size : 2 * c.size);
    }
}
