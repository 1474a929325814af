// The status bar: the control, its height and font, its text cut to the panel, the start text and the link's click.
#include "StatusBar.h"

#include <algorithm>
#include <utility>

#include "BuildSettings.h"
#include "LongTexts.h"
#include "MessageArgument.h"
#include "WideText.h"
#include "WindowDpi.h"

namespace linepick {

namespace {

int HeightOf(HWND wnd) {
    RECT rect{};
    ::GetWindowRect(wnd, &rect);
    return rect.bottom - rect.top;
}

// The room the bar's panel leaves for its text.
int PanelTextWidth(HWND bar) {
    RECT part{};
    if (!::SendMessageW(bar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part))) return 0;
    return (part.right - part.left) - 2 * TextMargin(part.bottom - part.top);
}

HFONT FontOf(HWND wnd) { return reinterpret_cast<HFONT>(::SendMessageW(wnd, WM_GETFONT, 0, 0)); }

}  // namespace

StartText StartTextOf(LineConfigLoad load, ServiceLookup service, bool webLinkAttached) {
    // A file that gives no line would leave a window with nothing to click: the bar says why.
    if (load == LineConfigLoad::Unreadable) return StartText::ConfigUnreadable;
    if (load == LineConfigLoad::NoLines) return StartText::NoLines;
    // A pipe whose server is not the service was left unheard: the user learns why the service's lines are missing.
    if (service == ServiceLookup::NotVerified) return StartText::ServiceNotVerified;
    return webLinkAttached ? StartText::WebLinkCaption : StartText::CreditLine;
}

bool StatusBar::Create(HWND window, LongTexts& tips, ClickServices click) {
    window_ = window;
    tips_ = &tips;
    click_ = std::move(click);
    // No size grip: the window cannot be resized. One panel, spanning the whole bar.
    bar_ = ::CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window, nullptr,
                             reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window, GWLP_HINSTANCE)), nullptr);
    if (!bar_) return false;
    int panelEdges[] = {-1};
    ::SendMessageW(bar_, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(panelEdges));
    ::SetWindowLongPtrW(bar_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    barProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(bar_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StatusBar::BarProc)));
    ShowText(AnsiToWide(LINEPICK_CREDIT_TEXT), {});
    return true;
}

void StatusBar::ShowStartText(LineConfigLoad load, ServiceLookup service) {
    if (!bar_) return;
    if (!companionChecked_) {
        companionChecked_ = true;
        webLink_.CheckCompanion();
    } else if (!showsStartText_) {
        return;
    }
    const LanguageTexts* language = click_.language;
    const bool messages = language && language->messages;
    switch (StartTextOf(load, service, webLink_.Attached())) {
    case StartText::ConfigUnreadable:
        if (messages) ShowText(language->Message(MsgCannotReadConfig), {});
        break;
    case StartText::NoLines:
        if (messages) ShowText(language->Message(MsgNoLines), {});
        break;
    case StartText::ServiceNotVerified:
        if (messages) ShowText(language->Message(MsgServiceNotVerified), {});
        break;
    case StartText::WebLinkCaption:
        ShowText(AnsiToWide(webLink_.Caption()), {});
        break;
    case StartText::CreditLine:
        ShowText(AnsiToWide(LINEPICK_CREDIT_TEXT), {});
        break;
    }
    showsStartText_ = true;
}

void StatusBar::SetText(const std::wstring& text, const std::wstring& detail) {
    showsStartText_ = false;
    ShowText(text, detail);
}

void StatusBar::ShowText(const std::wstring& text, const std::wstring& detail) {
    if (!bar_) return;
    detail_ = detail;
    ::SendMessageW(bar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT CALLBACK StatusBar::BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<StatusBar*>(::GetWindowLongPtrW(bar, GWLP_USERDATA));
    const WNDPROC original = self->barProc_;
    switch (message) {
    case WM_PAINT:
        // The panel holds the whole text, which everyone reading the bar gets; only while it paints does it hold
        // the text as cut, set past every hook straight to the bar's own procedure.
        if (wParam == 0 && self->shown_ != self->text_) {
            ::CallWindowProcW(original, bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(self->shown_.c_str()));
            const LRESULT painted = ::CallWindowProcW(original, bar, WM_PAINT, 0, 0);
            ::CallWindowProcW(original, bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(self->text_.c_str()));
            ::ValidateRect(bar, nullptr);
            return painted;
        }
        break;
    case SB_SETTEXTW:
        if (LOBYTE(LOWORD(wParam)) == 0 && !(LOWORD(wParam) & SBT_OWNERDRAW)) {
            // Known before the bar takes it: the bar may paint at once.
            self->text_ = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
            self->Refit();
            return ::CallWindowProcW(original, bar, message, wParam, lParam);
        }
        break;
    case WM_SIZE:
    case WM_SETFONT: {
        const LRESULT result = ::CallWindowProcW(original, bar, message, wParam, lParam);
        self->Refit();
        return result;
    }
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        ::SetWindowLongPtrW(bar, GWLP_USERDATA, 0);
        self->bar_ = nullptr;
        break;
    default:
        break;
    }
    return ::CallWindowProcW(original, bar, message, wParam, lParam);
}

void StatusBar::Refit() {
    if (!bar_) return;
    const std::wstring shown = TextCutToWidth(FontOf(bar_), text_, PanelTextWidth(bar_), false);
    if (shown != shown_) {
        shown_ = shown;
        ::InvalidateRect(bar_, nullptr, TRUE);
    }
    if (tips_) tips_->SetTip(bar_, !detail_.empty() ? detail_ : (shown != text_ ? text_ : L""));
}

void StatusBar::ApplyDensity(UINT dpi, const std::wstring& fontFace) {
    if (!bar_) return;
    UniqueFont font(::CreateFontW(ScaleToDpi(DesignFontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, fontFace.c_str()));
    // The bar lets go of the old font before it is deleted.
    ::SendMessageW(bar_, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    font_ = std::move(font);
    // The minimum from another density goes first: it may be more than this one needs.
    ::SendMessageW(bar_, SB_SETMINHEIGHT, 0, 0);
    FitHeight(ScaleToDpi(DesignHeight, dpi));
}

// The bar's own height follows its font. When that is less than the designed height, raise the
// bar's minimum: the minimum counts without the bar's borders, which are measured on the way.
void StatusBar::FitHeight(int designHeight) const {
    ::SendMessageW(bar_, WM_SIZE, 0, 0);
    if (HeightOf(bar_) >= designHeight) return;
    ::SendMessageW(bar_, SB_SETMINHEIGHT, static_cast<WPARAM>(designHeight), 0);
    ::SendMessageW(bar_, WM_SIZE, 0, 0);
    const int borders = HeightOf(bar_) - designHeight;
    if (borders <= 0 || borders >= designHeight) return;
    ::SendMessageW(bar_, SB_SETMINHEIGHT, static_cast<WPARAM>(designHeight - borders), 0);
    ::SendMessageW(bar_, WM_SIZE, 0, 0);
}

int StatusBar::Height() const { return bar_ ? HeightOf(bar_) : 0; }

void StatusBar::FollowParentSize() const {
    if (bar_) ::SendMessageW(bar_, WM_SIZE, 0, 0);
}

bool StatusBar::OnNotify(const NMHDR& header) {
    if (!bar_ || header.hwndFrom != bar_) return false;
    if (header.code == NM_CLICK) OnClick();
    return true;
}

void StatusBar::OnClick() {
    const auto switching = click_.switching ? click_.switching : [] { return false; };
    webLink_.OnClick(window_, click_.openWebAddress, switching, [this](const std::string& address) {
        const LanguageTexts* language = click_.language;
        if (language && language->messages) {
            SetText(WithArgument(language->Message(MsgWebAddressNotOpened), AnsiToWide(address)));
        }
    });
}

}  // namespace linepick
