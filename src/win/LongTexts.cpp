// Texts wider than their place: cut with an ellipsis where they show, whole in a tooltip.
#include "LongTexts.h"

#include <algorithm>
#include <vector>

#include "Handles.h"

namespace linepick {

namespace {

constexpr wchar_t Ellipsis[] = L"...";

// The width of text drawn on one line in the font selected into dc.
int TextWidth(HDC dc, const std::wstring& text, UINT prefixFlag) {
    RECT rect{0, 0, 0, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_SINGLELINE | DT_CALCRECT | prefixFlag);
    return rect.right - rect.left;
}

// A screen-compatible device context with font selected, released on every path.
class MeasuringDc {
public:
    explicit MeasuringDc(HFONT font) : dc_(::CreateCompatibleDC(nullptr)) {
        if (dc_ && font) previous_ = ::SelectObject(dc_.Get(), font);
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    // The font goes back out before the context is deleted.
    ~MeasuringDc() {
        if (dc_ && previous_) ::SelectObject(dc_.Get(), previous_);
    }
    HDC Get() const { return dc_.Get(); }

private:
    UniqueMemoryDc dc_;
    HGDIOBJ previous_ = nullptr;
};

std::wstring WindowTextOf(HWND wnd) {
    const int length = ::GetWindowTextLengthW(wnd);
    std::wstring text(static_cast<std::size_t>(std::max(0, length)) + 1, L'\0');
    const int copied = ::GetWindowTextW(wnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(0, copied)));
    return text;
}

SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!icon || !::GetIconInfo(icon, &info)) return SIZE{0, 0};
    BITMAP bitmap{};
    ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    return SIZE{bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

HICON ButtonIcon(HWND button) { return reinterpret_cast<HICON>(::SendMessageW(button, BM_GETIMAGE, IMAGE_ICON, 0)); }

// The margin a control keeps between its edge and its text: a little more than its border, growing with its size.
int TextMargin(int height) { return std::max(4, height / 8); }

// The room the status bar's first panel leaves for its text.
int StatusTextWidth(HWND bar) {
    RECT part{};
    if (!::SendMessageW(bar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part))) return 0;
    return (part.right - part.left) - 2 * TextMargin(part.bottom - part.top);
}

HFONT FontOf(HWND wnd) { return reinterpret_cast<HFONT>(::SendMessageW(wnd, WM_GETFONT, 0, 0)); }

}  // namespace

std::wstring TextCutToWidth(HFONT font, const std::wstring& text, int width, bool prefixes) {
    const MeasuringDc dc(font);
    if (!dc.Get()) return text;
    const UINT prefixFlag = prefixes ? 0 : DT_NOPREFIX;
    if (TextWidth(dc.Get(), text, prefixFlag) <= width) return text;
    // The longest start that fits with the ellipsis; at least the ellipsis itself.
    std::size_t fits = 0;
    std::size_t tooLong = text.size();
    while (tooLong - fits > 1) {
        const std::size_t middle = (fits + tooLong) / 2;
        if (TextWidth(dc.Get(), text.substr(0, middle) + Ellipsis, prefixFlag) <= width) {
            fits = middle;
        } else {
            tooLong = middle;
        }
    }
    std::wstring start = text.substr(0, fits);
    // Neither half of a surrogate pair, nor an "&" that would underline the ellipsis.
    if (!start.empty() && start.back() >= 0xD800 && start.back() <= 0xDBFF) start.pop_back();
    if (prefixes && !start.empty() && start.back() == L'&') start.pop_back();
    return start + Ellipsis;
}

int ButtonCaptionWidth(HWND button) {
    RECT client{};
    ::GetClientRect(button, &client);
    int width = (client.right - client.left) - 2 * TextMargin(client.bottom - client.top);
    if (const HICON icon = ButtonIcon(button)) width -= IconSize(icon).cx + TextMargin(client.bottom - client.top);
    return std::max(0, width);
}

bool LongTexts::Attach(HWND window, HWND statusBar) {
    const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window, GWLP_HINSTANCE));
    tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance,
                                 nullptr);
    if (!tooltip_) return false;
    // The detail may be the network shell's whole output: wrapped at half the screen, line ends kept.
    ::SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXSCREEN) / 2);
    statusBar_ = statusBar;
    statusText_ = WindowTextOf(statusBar);
    ::SetWindowLongPtrW(statusBar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    statusBarProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(statusBar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LongTexts::StatusBarProc)));
    RefitStatusText();
    return true;
}

LRESULT CALLBACK LongTexts::StatusBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<LongTexts*>(::GetWindowLongPtrW(bar, GWLP_USERDATA));
    const WNDPROC original = self->statusBarProc_;
    switch (message) {
    case WM_PAINT:
        // The panel holds the whole text, which everyone reading the bar gets; only while it paints does it hold
        // the text as cut, set past every hook straight to the bar's own procedure.
        if (wParam == 0 && self->statusShown_ != self->statusText_) {
            ::CallWindowProcW(original, bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(self->statusShown_.c_str()));
            const LRESULT painted = ::CallWindowProcW(original, bar, WM_PAINT, 0, 0);
            ::CallWindowProcW(original, bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(self->statusText_.c_str()));
            ::ValidateRect(bar, nullptr);
            return painted;
        }
        break;
    case SB_SETTEXTW:
        if (LOBYTE(LOWORD(wParam)) == 0 && !(LOWORD(wParam) & SBT_OWNERDRAW)) {
            // Known before the bar takes it: the bar may paint at once.
            self->statusText_ = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
            self->RefitStatusText();
            return ::CallWindowProcW(original, bar, message, wParam, lParam);
        }
        break;
    case WM_SIZE:
    case WM_SETFONT: {
        const LRESULT result = ::CallWindowProcW(original, bar, message, wParam, lParam);
        self->RefitStatusText();
        return result;
    }
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        ::SetWindowLongPtrW(bar, GWLP_USERDATA, 0);
        self->statusBar_ = nullptr;
        break;
    default:
        break;
    }
    return ::CallWindowProcW(original, bar, message, wParam, lParam);
}

void LongTexts::SetStatusText(const std::wstring& text, const std::wstring& detail) {
    if (!statusBar_) return;
    statusDetail_ = detail;
    ::SendMessageW(statusBar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void LongTexts::RefitStatusText() {
    if (!statusBar_) return;
    const std::wstring shown = TextCutToWidth(FontOf(statusBar_), statusText_, StatusTextWidth(statusBar_), false);
    if (shown != statusShown_) {
        statusShown_ = shown;
        ::InvalidateRect(statusBar_, nullptr, TRUE);
    }
    SetTip(statusBar_, !statusDetail_.empty() ? statusDetail_ : (shown != statusText_ ? statusText_ : L""));
}

void LongTexts::UpdateButtonTips(std::span<const HWND> buttons) {
    for (const HWND button : buttons) {
        if (!button) continue;
        const std::wstring caption = WindowTextOf(button);
        const bool cut = TextCutToWidth(FontOf(button), caption, ButtonCaptionWidth(button), true) != caption;
        SetTip(button, cut ? caption : L"");
    }
}

void LongTexts::SetTip(HWND control, const std::wstring& text) {
    if (!tooltip_) return;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    if (std::find(tools_.begin(), tools_.end(), control) != tools_.end()) {
        ::SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    } else if (text.empty()) {
        // Nothing to show needs no tool yet: with many lines whose captions fit, adding a tool per button would
        // cost the start more than the buttons themselves.
        return;
    } else if (::SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
        tools_.push_back(control);
    }
}

LRESULT LongTexts::OnButtonCustomDraw(const NMCUSTOMDRAW& draw) const {
    if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
    const HWND button = draw.hdr.hwndFrom;
    const HFONT font = FontOf(button);
    const std::wstring caption = WindowTextOf(button);
    const std::wstring cut = TextCutToWidth(font, caption, ButtonCaptionWidth(button), true);
    // A caption that fits is the button's own to draw.
    if (cut == caption) return CDRF_DODEFAULT;

    const HDC dc = draw.hdc;
    const RECT rect = draw.rc;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const LRESULT uiState = ::SendMessageW(button, WM_QUERYUISTATE, 0, 0);
    const UINT prefixFlag = (uiState & UISF_HIDEACCEL) ? DT_HIDEPREFIX : 0;
    const HGDIOBJ previousFont = ::SelectObject(dc, font);
    const int textWidth = TextWidth(dc, cut, prefixFlag);
    const HICON icon = ButtonIcon(button);
    const SIZE iconSize = IconSize(icon);
    const int gap = icon ? TextMargin(height) : 0;
    // Image and text together, centred, as the button places them.
    const int left = rect.left + std::max(0, (width - static_cast<int>(iconSize.cx) - gap - textWidth) / 2);
    if (icon) {
        ::DrawIconEx(dc, left, rect.top + (height - iconSize.cy) / 2, icon, iconSize.cx, iconSize.cy, 0, nullptr,
                     DI_NORMAL);
    }
    const int textLeft = left + static_cast<int>(iconSize.cx) + gap;
    RECT textRect{textLeft, rect.top, textLeft + textWidth, rect.bottom};
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(::IsWindowEnabled(button) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    ::DrawTextW(dc, cut.c_str(), static_cast<int>(cut.size()), &textRect, DT_SINGLELINE | DT_VCENTER | prefixFlag);
    if ((draw.uItemState & CDIS_FOCUS) && !(uiState & UISF_HIDEFOCUS)) {
        RECT focus = rect;
        ::InflateRect(&focus, -3, -3);
        ::DrawFocusRect(dc, &focus);
    }
    if (previousFont) ::SelectObject(dc, previousFont);
    return CDRF_SKIPDEFAULT;
}

}  // namespace linepick
