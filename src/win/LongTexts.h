// Texts wider than their place: a line's caption is cut with an ellipsis at its end and shows whole on hovering.
// Owns the window's tooltip control, which the status bar's cut text uses too.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <map>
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

    // The window whose tooltip control this is; the control is made when a first tip is needed (most starts need
    // none).
    void Attach(HWND window) { window_ = window; }

    // Hovering control, a child of the window, shows text; an empty text shows nothing.
    void SetTip(HWND control, const std::wstring& text);
    // The tips of controls go: the controls are about to.
    void ForgetTips(std::span<const HWND> controls);
    // Hovering a line button of buttons shows its health text when it has a note, else its whole caption when the
    // button cuts it.
    void UpdateButtonTips(std::span<const HWND> buttons);
    // The line's health beside button's caption (shortNote, drawn at its right edge) and in its tooltip (fullText);
    // empty texts take the note away.
    void SetButtonNote(HWND button, const std::wstring& shortNote, const std::wstring& fullText);

    // A line button's custom draw: a caption the button would clip is drawn cut with an ellipsis, beside its image;
    // a health note at the right edge.
    LRESULT OnButtonCustomDraw(const NMCUSTOMDRAW& draw) const;

private:
    // The tooltip control, made on the first call; nullptr when it cannot be made.
    HWND Tooltip();

    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    std::vector<HWND> tools_;  // the controls the tooltip has a tool for
    struct ButtonNote {
        std::wstring shortNote;
        std::wstring fullText;
    };
    std::map<HWND, ButtonNote> notes_;
};

// The margin a control keeps between its edge and its text: a little more than its border, growing with its height.
int TextMargin(int height);

// The room a button leaves for its caption: its width less its edges and, beside the caption, its image.
int ButtonCaptionWidth(HWND button);

}  // namespace linepick
