// Texts wider than their place: cut with an ellipsis where they show, and whole in the tooltip on hovering.
#include <gtest/gtest.h>

#include <vector>

#include "LongTexts.h"
#include "WindowTestSupport.h"

using namespace linepick;
using namespace linepick::test;

namespace {

const std::string LongCaption = "Line &Three - a rather long English caption here";
const std::wstring LongStatus = L"No connection \"Local Area Connection 2 of the second floor\"!";

class LongTextsTest : public ::testing::Test {
protected:
    void SetUp() override { UseEnglish(); }
};

// The width of text drawn in font on one line.
int WidthIn(HFONT font, const std::wstring& text, UINT flags) {
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(dc, font);
    RECT rect{};
    ::DrawTextW(dc, text.c_str(), -1, &rect, DT_SINGLELINE | DT_CALCRECT | flags);
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    return rect.right - rect.left;
}

}  // namespace

TEST_F(LongTextsTest, ATextIsCutAtItsEndWithAnEllipsisOnlyWhenItDoesNotFit) {
    const UniqueFont font(::CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                        DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif"));
    ASSERT_TRUE(font);
    const std::wstring caption = Widen(LongCaption);
    const int whole = WidthIn(font.Get(), caption, 0);
    // (case, text, width, with "&" prefixes, whether it is cut)
    const struct {
        const char* name;
        std::wstring text;
        int width;
        bool prefixes;
        bool cut;
    } cases[] = {
        {"fits exactly", caption, whole, true, false},
        {"one pixel too narrow", caption, whole - 1, true, true},
        {"half the width", caption, whole / 2, true, true},
        {"a status text, no prefixes", LongStatus, 200, false, true},
        {"an empty text", L"", 0, false, false},
        {"no room at all: the ellipsis alone", caption, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring shown = TextCutToWidth(font.Get(), c.text, c.width, c.prefixes);
        if (!c.cut) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.substr(shown.size() - 3), L"...");
        const std::wstring start = shown.substr(0, shown.size() - 3);
        EXPECT_EQ(c.text.substr(0, start.size()), start) << "the start of the text, never its end";
        EXPECT_NE(start.empty() ? L' ' : start.back(), L'&') << "no \"&\" left to underline the ellipsis";
        if (c.width >= WidthIn(font.Get(), L"...", 0)) {
            EXPECT_LE(WidthIn(font.Get(), shown, c.prefixes ? 0 : DT_NOPREFIX), c.width);
        }
    }
}

TEST_F(LongTextsTest, HoveringACutCaptionShowsItWholeAtEveryDensity) {
    auto window = ShownWindow(SettingsWith({{"Short", "", "", ""}, {LongCaption, "", "", ""}}));
    ASSERT_TRUE(window);
    ASSERT_NE(TooltipOf(window->Handle()), nullptr);
    for (const UINT dpi : {96u, 144u, 192u, 96u}) {
        SCOPED_TRACE(dpi);
        if (dpi != MainWindowTestView(*window).Dpi()) TellDensity(*window, dpi);
        EXPECT_EQ(TooltipTextOf(window->Handle(), window->LineButton(0)), L"") << "a caption that fits has no tip";
        EXPECT_EQ(TooltipTextOf(window->Handle(), window->LineButton(1)), Widen(LongCaption));
        // The button keeps its caption exactly as configured: only its drawing is cut.
        EXPECT_EQ(WindowText(window->LineButton(1)), Widen(LongCaption));
    }
}

TEST_F(LongTextsTest, ACutCaptionIsDrawnByTheWindowAndOneThatFitsByTheButton) {
    auto window = ShownWindow(SettingsWith({{"Short", "", "", ""}, {LongCaption, "", "", ""}}));
    ASSERT_TRUE(window);
    const HDC screen = ::GetDC(nullptr);
    const HDC dc = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 600, 100);
    const HGDIOBJ previous = ::SelectObject(dc, bitmap);
    // (case, button, drawing stage, what the window answers)
    const struct {
        const char* name;
        std::size_t line;
        DWORD stage;
        LRESULT answer;
    } cases[] = {
        {"a caption that fits", 0, CDDS_PREPAINT, CDRF_DODEFAULT},
        {"a caption that is cut", 1, CDDS_PREPAINT, CDRF_SKIPDEFAULT},
        {"the background of a cut caption's button", 1, CDDS_PREERASE, CDRF_DODEFAULT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND button = window->LineButton(c.line);
        NMCUSTOMDRAW draw{};
        draw.hdr.hwndFrom = button;
        draw.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(button));
        draw.hdr.code = NM_CUSTOMDRAW;
        draw.dwDrawStage = c.stage;
        draw.hdc = dc;
        ::GetClientRect(button, &draw.rc);
        EXPECT_EQ(::SendMessageW(window->Handle(), WM_NOTIFY, draw.hdr.idFrom, reinterpret_cast<LPARAM>(&draw)),
                  c.answer);
    }
    ::SelectObject(dc, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
}

TEST_F(LongTextsTest, ACutCaptionIsDrawnInTheTextColourOfItsButtonsState) {
    auto window = ShownWindow(SettingsWith({{"Short", "", "", ""}, {LongCaption, "", "", ""}}));
    ASSERT_TRUE(window);
    const HWND button = window->LineButton(1);
    RECT client{};
    ::GetClientRect(button, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    ASSERT_GT(width * height, 0);
    // The window's drawing of the cut caption, on white, with the button enabled or not: every pixel.
    const auto drawn = [&](bool enabled) {
        ::EnableWindow(button, enabled ? TRUE : FALSE);
        const HDC screen = ::GetDC(nullptr);
        const HDC dc = ::CreateCompatibleDC(screen);
        const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
        const HGDIOBJ previous = ::SelectObject(dc, bitmap);
        ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        NMCUSTOMDRAW draw{};
        draw.hdr.hwndFrom = button;
        draw.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(button));
        draw.hdr.code = NM_CUSTOMDRAW;
        draw.dwDrawStage = CDDS_PREPAINT;
        draw.hdc = dc;
        draw.rc = client;
        EXPECT_EQ(::SendMessageW(window->Handle(), WM_NOTIFY, draw.hdr.idFrom, reinterpret_cast<LPARAM>(&draw)),
                  CDRF_SKIPDEFAULT);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) pixels.push_back(::GetPixel(dc, x, y));
        }
        ::SelectObject(dc, previous);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
        return pixels;
    };
    const std::vector<COLORREF> enabled = drawn(true);
    const std::vector<COLORREF> disabled = drawn(false);
    ::EnableWindow(button, TRUE);
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
    ASSERT_NE(text, grey);
    // Where the two drawings differ, the text is: in its full colour only when enabled, in grey only when not
    // (pixels a smoothed edge blends may be neither).
    int textInEnabled = 0, greyInEnabled = 0, textInDisabled = 0, greyInDisabled = 0;
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        if (enabled[i] == disabled[i]) continue;
        textInEnabled += enabled[i] == text;
        greyInEnabled += enabled[i] == grey;
        textInDisabled += disabled[i] == text;
        greyInDisabled += disabled[i] == grey;
    }
    EXPECT_GT(textInEnabled, 0);
    EXPECT_EQ(greyInEnabled, 0);
    EXPECT_GT(greyInDisabled, 0);
    EXPECT_EQ(textInDisabled, 0);
}

TEST_F(LongTextsTest, TheStatusBarKeepsTheWholeTextAndShowsItOrItsDetailOnHovering) {
    auto window = ShownWindow(SettingsWith({{"One", "", "", ""}}));
    ASSERT_TRUE(window);
    ::ShowWindow(window->Handle(), SW_SHOWNA);
    const HWND bar = MainWindowTestView(*window).StatusBar();
    // (case, text, detail, what hovering the bar shows)
    const struct {
        const char* name;
        std::wstring text, detail, tip;
    } cases[] = {
        {"a text that fits: no tip", L"Finished!", L"", L""},
        {"a text that is cut: the whole text", LongStatus, L"", LongStatus},
        {"a detail: the detail, cut or not", L"Failed to set dns!",
         L"The filename, directory name, or volume label syntax is incorrect.\r\n",
         L"The filename, directory name, "
         L"or volume label syntax is "
         L"incorrect.\r\n"},
        {"a cut text with a detail: the detail", LongStatus, L"Element not found.", L"Element not found."},
        {"back to a text that fits: no tip", L"Finished!", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->SetStatusText(c.text, c.detail);
        // Painted cut, read whole: every reader of the bar gets the text as it was set.
        ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(WindowText(bar), c.text);
        EXPECT_EQ(TooltipTextOf(window->Handle(), bar), c.tip);
    }
}

TEST_F(LongTextsTest, ACaptionBeyondTheBasicPlaneIsNeverCutBetweenTheHalvesOfACharacter) {
    const UniqueFont font(::CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                        DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif"));
    ASSERT_TRUE(font);
    // "A" and U+20000 by turns: two UTF-16 units for each character beyond U+FFFF.
    std::wstring caption;
    for (int i = 0; i < 12; ++i) caption += L"A\U00020000";
    const int whole = WidthIn(font.Get(), caption, 0);
    ASSERT_GT(whole, 0);
    // Every width: the cut falls at each place of the caption in turn.
    for (int width = 0; width < whole; ++width) {
        const std::wstring shown = TextCutToWidth(font.Get(), caption, width, true);
        ASSERT_GE(shown.size(), 3u);
        const std::wstring start = shown.substr(0, shown.size() - 3);
        ASSERT_EQ(caption.substr(0, start.size()), start) << width;
        EXPECT_FALSE(!start.empty() && start.back() >= 0xD800 && start.back() <= 0xDBFF)
            << "cut between the halves of a character at width " << width;
    }
}
