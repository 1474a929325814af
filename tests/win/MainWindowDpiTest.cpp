// The main window at another pixel density: told of it (WM_DPICHANGED), every size follows.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

using namespace linepick;
using namespace linepick::test;

namespace {

// Tells the window its density is now dpi, suggesting its frame scaled from the current one.
void SendDpiChanged(MainWindow& form, UINT dpi) {
    RECT frame{};
    ::GetWindowRect(form.Handle(), &frame);
    const int to = static_cast<int>(dpi), from = static_cast<int>(form.Dpi());
    RECT suggested{frame.left + 10, frame.top + 20, frame.left + 10 + ::MulDiv(frame.right - frame.left, to, from),
                   frame.top + 20 + ::MulDiv(frame.bottom - frame.top, to, from)};
    ::SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

class MainWindowDpi : public ::testing::Test {
protected:
    void SetUp() override { UseEnglish(); }
};

}  // namespace

TEST_F(MainWindowDpi, EverySizeFollowsTheDensityItIsToldOf) {
    auto form = ShownWindow(
        SettingsWith({{"Line A", "203.0.113.1", "", ""}, {"Line B", "198.51.100.1", "", ""}, {"Line C", "", "", ""}}));
    ASSERT_TRUE(form);
    ASSERT_EQ(form->Dpi(), 96u) << "the test bed runs at the design density";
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
        ::GetWindowRect(form->Handle(), &before);
        SendDpiChanged(*form, c.dpi);
        EXPECT_EQ(form->Dpi(), c.dpi);
        RECT frame{};
        ::GetWindowRect(form->Handle(), &frame);
        EXPECT_EQ(frame.left, before.left + 10) << "the suggested place is taken";
        EXPECT_EQ(frame.top, before.top + 20);
        const RECT client = ClientRectOf(form->Handle());
        EXPECT_EQ(client.right, c.width);
        EXPECT_EQ(client.bottom, 3 * c.row + c.status);
        const RECT bar = RectInParent(form->StatusBar());
        EXPECT_EQ(bar.top, 3 * c.row);
        EXPECT_EQ(bar.bottom - bar.top, c.status);
        EXPECT_EQ(bar.right, c.width);
        EXPECT_EQ(FontHeightOf(form->StatusBar()), c.font);
        for (std::size_t i = 0; i < form->Lines().size(); ++i) {
            const RECT button = RectInParent(form->LineButton(i));
            const int top = static_cast<int>(i) * c.row;
            EXPECT_EQ(button.left, 0) << "button " << i;
            EXPECT_EQ(button.top, top) << "button " << i;
            EXPECT_EQ(button.right, c.width) << "button " << i;
            EXPECT_EQ(button.bottom, top + c.row) << "button " << i;
            EXPECT_EQ(FontHeightOf(form->LineButton(i)), c.font) << "button " << i;
        }
    }
}

TEST_F(MainWindowDpi, ADensityOfZeroChangesNothing) {
    auto form = ShownWindow(SettingsWith({{"Line A", "203.0.113.1", "", ""}}));
    ASSERT_TRUE(form);
    const RECT before = ClientRectOf(form->Handle());
    ::SendMessageW(form->Handle(), WM_DPICHANGED, 0, 0);
    EXPECT_EQ(form->Dpi(), 96u);
    const RECT after = ClientRectOf(form->Handle());
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_EQ(FontHeightOf(form->LineButton(0)), -16);
}

TEST_F(MainWindowDpi, TheMarkIsMadeForTheWindowsDensity) {
    auto form = ShownWindow(SettingsWith({{"Line A", "203.0.113.1", "", ""}}));
    ASSERT_TRUE(form);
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
        if (c.dpi != form->Dpi()) SendDpiChanged(*form, c.dpi);
        const HICON icon = form->MarkIcon();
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
