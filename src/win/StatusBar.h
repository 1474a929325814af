// The status bar: its control, height and font, its text (cut to its panel, whole in a tooltip), the text it starts
// with, and the web link's click.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "ConfiguredLines.h"
#include "Handles.h"
#include "MessageTable.h"
#include "StatusBarWebLink.h"
#include "SwitchRoute.h"

namespace linepick {

class LongTexts;

// What the bar starts with: a problem with the lines or the service first, else the web link's caption, else (the
// companion runs) the credit line.
enum class StartText { CreditLine, WebLinkCaption, ServiceNotVerified, ConfigUnreadable, NoLines };
StartText StartTextOf(LineConfigLoad load, ServiceLookup service, bool webLinkAttached);

class StatusBar {
public:
    // Pixels at 96 pixels per inch: the bar's height, and its font's (negative: the character height).
    static constexpr int DesignHeight = 26;
    static constexpr int DesignFontHeight = -16;

    // What a click on the bar needs of the window: the address's way to the browser, whether a switch runs (the bar
    // then shows its progress and the click does nothing) and the texts of the window's language.
    struct ClickServices {
        std::function<bool(HWND window, const std::string& address)> openWebAddress;
        std::function<bool()> switching;
        const LanguageTexts* language = nullptr;
    };

    StatusBar() = default;
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    // Makes the bar along the bottom of window, with the credit line; tips shows its whole text on hovering. False
    // when the system cannot make it.
    bool Create(HWND window, LongTexts& tips, ClickServices click);
    HWND Handle() const { return bar_; }
    // The bar went with its window.
    void Forget() { bar_ = nullptr; }

    // Decides what the bar starts with from how the lines loaded and what the look for the service found; the first
    // call also checks for the companion, which decides on the web link. A later call changes the bar only while it
    // still shows the start text (a status shown since stays).
    void ShowStartText(LineConfigLoad load, ServiceLookup service);

    // The panel shows text, cut with an ellipsis when it is wider than the panel; hovering the bar shows detail, or,
    // with no detail, text itself when it is cut.
    void SetText(const std::wstring& text, const std::wstring& detail = {});

    // The font of fontFace and the height for dpi; the window lays out its lines above the bar afterwards.
    void ApplyDensity(UINT dpi, const std::wstring& fontFace);
    int Height() const;
    // The window's client area changed: the bar keeps to its bottom strip.
    void FollowParentSize() const;

    // The window's WM_NOTIFY from the bar: a click opens the web link. True when header came from the bar.
    bool OnNotify(const NMHDR& header);
    // The window's WM_SETCURSOR: the hand over the bar while the link is attached. True when it set the cursor.
    bool OnSetCursor(HWND over, UINT hitTest) const { return webLink_.SetCursorOver(bar_, over, hitTest); }

private:
    friend class MainWindowTestView;
    static LRESULT CALLBACK BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);
    void ShowText(const std::wstring& text, const std::wstring& detail);
    void Refit();
    void FitHeight(int designHeight) const;
    void OnClick();

    HWND window_ = nullptr;
    HWND bar_ = nullptr;
    WNDPROC barProc_ = nullptr;
    LongTexts* tips_ = nullptr;
    ClickServices click_;
    UniqueFont font_;
    StatusBarWebLink webLink_;
    bool companionChecked_ = false;
    bool showsStartText_ = false;
    std::wstring text_;
    std::wstring detail_;
    std::wstring shown_;  // text_ as the panel shows it: cut, or whole
};

}  // namespace linepick
