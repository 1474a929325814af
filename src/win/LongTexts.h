// Texts wider than their place: a line's caption or the status text is cut with an ellipsis at its end, and the
// whole text (or the status bar's detail) shows on hovering. Owns the tooltip control and the status text.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <span>
#include <string>
#include <vector>

#include "ConfiguredLines.h"

namespace linepick {

// The part of width that text, in font, shows; text itself when it fits, else its start and an ellipsis.
// prefixes: an "&" underlines the next character rather than showing (as in a button's caption).
std::wstring TextCutToWidth(HFONT font, const std::wstring& text, int width, bool prefixes);

class LongTexts {
public:
    LongTexts() = default;
    LongTexts(const LongTexts&) = delete;
    LongTexts& operator=(const LongTexts&) = delete;

    // The tooltip control of window, and the status bar whose text is watched; false when the tooltip cannot be made.
    bool Attach(HWND window, HWND statusBar);

    // The status bar's panel shows text, cut with an ellipsis when it is wider than the panel; hovering the bar shows
    // detail, or, with no detail, text when it is cut.
    void SetStatusText(const std::wstring& text, const std::wstring& detail);
    // Measures the status text again (after a new font or size).
    void RefitStatusText();
    // Hovering a line button of buttons shows its whole caption when the button cuts it.
    void UpdateButtonTips(std::span<const HWND> buttons);

    // A line button's custom draw: a caption the button would clip is drawn cut with an ellipsis, beside its image.
    LRESULT OnButtonCustomDraw(const NMCUSTOMDRAW& draw) const;

private:
    static LRESULT CALLBACK StatusBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);
    void SetTip(HWND control, const std::wstring& text);

    HWND tooltip_ = nullptr;
    std::vector<HWND> tools_;  // the controls the tooltip has a tool for
    HWND statusBar_ = nullptr;
    WNDPROC statusBarProc_ = nullptr;
    std::wstring statusText_;
    std::wstring statusDetail_;
    std::wstring statusShown_;  // statusText_ as the panel shows it: cut, or whole
};

// The room a button leaves for its caption: its width less its edges and, beside the caption, its image.
int ButtonCaptionWidth(HWND button);

}  // namespace linepick
