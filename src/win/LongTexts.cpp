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

int TextMargin(int height) { return std::max(4, height / 8); }

int ButtonCaptionWidth(HWND button) {
    RECT client{};
    ::GetClientRect(button, &client);
    int width = (client.right - client.left) - 2 * TextMargin(client.bottom - client.top);
    if (const HICON icon = ButtonIcon(button)) width -= IconSize(icon).cx + TextMargin(client.bottom - client.top);
    return std::max(0, width);
}

HWND LongTexts::Tooltip() {
    if (tooltip_ || !window_) return tooltip_;
    const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance,
                                 nullptr);
    // The status bar's detail may be the network shell's whole output: wrapped at half the screen, line ends kept.
    if (tooltip_) ::SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXSCREEN) / 2);
    return tooltip_;
}

void LongTexts::UpdateButtonTips(std::span<const HWND> buttons) {
    for (const HWND button : buttons) {
        if (!button) continue;
        if (const auto note = notes_.find(button); note != notes_.end()) {
            SetTip(button, note->second.fullText);
            continue;
        }
        const std::wstring caption = WindowTextOf(button);
        const bool cut = TextCutToWidth(FontOf(button), caption, ButtonCaptionWidth(button), true) != caption;
        SetTip(button, cut ? caption : L"");
    }
}

void LongTexts::SetButtonNote(HWND button, const std::wstring& shortNote, const std::wstring& fullText) {
    if (!button) return;
    const auto known = notes_.find(button);
    if (shortNote.empty() && fullText.empty()) {
        if (known == notes_.end()) return;
        notes_.erase(known);
    } else {
        if (known != notes_.end() && known->second.shortNote == shortNote && known->second.fullText == fullText) return;
        notes_[button] = ButtonNote{shortNote, fullText};
    }
    UpdateButtonTips(std::span<const HWND>(&button, 1));
    ::InvalidateRect(button, nullptr, FALSE);
}

void LongTexts::ForgetTips(std::span<const HWND> controls) {
    for (const HWND control : controls) {
        notes_.erase(control);
        const auto tool = std::find(tools_.begin(), tools_.end(), control);
        if (tool == tools_.end()) continue;
        TTTOOLINFOW info{};
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.hwnd = ::GetParent(control);
        info.uId = reinterpret_cast<UINT_PTR>(control);
        ::SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        tools_.erase(tool);
    }
}

void LongTexts::SetTip(HWND control, const std::wstring& text) {
    // Nothing to show needs no tooltip control yet.
    if (!tooltip_ && text.empty()) return;
    if (!Tooltip()) return;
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
    const auto note = notes_.find(button);
    const std::wstring shortNote = note == notes_.end() ? std::wstring() : note->second.shortNote;
    int noteWidth = 0;
    if (!shortNote.empty()) {
        const MeasuringDc measuring(font);
        if (measuring.Get()) noteWidth = TextWidth(measuring.Get(), shortNote, DT_NOPREFIX);
    }
    const int noteRoom = noteWidth > 0 ? noteWidth + TextMargin(draw.rc.bottom - draw.rc.top) : 0;
    const std::wstring cut = TextCutToWidth(font, caption, std::max(0, ButtonCaptionWidth(button) - noteRoom), true);
    // A caption that fits, with no note, is the button's own to draw.
    if (cut == caption && shortNote.empty()) return CDRF_DODEFAULT;

    const HDC dc = draw.hdc;
    const RECT rect = draw.rc;
    const int height = rect.bottom - rect.top;
    // The note takes the right edge; image and caption share the rest.
    const int width = rect.right - rect.left - noteRoom;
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
    if (noteWidth > 0) {
        const int margin = TextMargin(height);
        RECT noteRect{rect.right - margin - noteWidth, rect.top, rect.right - margin, rect.bottom};
        ::DrawTextW(dc, shortNote.c_str(), static_cast<int>(shortNote.size()), &noteRect,
                    DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    if ((draw.uItemState & CDIS_FOCUS) && !(uiState & UISF_HIDEFOCUS)) {
        RECT focus = rect;
        ::InflateRect(&focus, -3, -3);
        ::DrawFocusRect(dc, &focus);
    }
    if (previousFont) ::SelectObject(dc, previousFont);
    return CDRF_SKIPDEFAULT;
}

}  // namespace linepick
