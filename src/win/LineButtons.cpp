// The line buttons: made from the configured lines, kept by their handles, enabled and disabled together. The
// handles are kept rather than looked up by control ID: a lookup walks every child, so the layout, the mark and the
// tips would take time growing with the square of the lines.
#include "LineButtons.h"

#include "WideText.h"

namespace linepick {

namespace {
constexpr wchar_t LineButtonClass[] = L"Button";
}  // namespace

void LineButtons::Create(HWND parent, std::span<const ConfiguredLine> lines, HFONT font, int width, int rowHeight) {
    const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    buttons_.assign(lines.size(), nullptr);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const ConfiguredLine& record = lines[index];
        const int row = static_cast<int>(index);
        // The caption exactly as configured: an "&" underlines the next character, as in any button.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
        const HWND button = ::CreateWindowExW(
            0, LineButtonClass, Utf8ToWide(record.text).c_str(), style, 0, row * rowHeight, width, rowHeight, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(FirstLineButtonId + row)), instance, nullptr);
        if (!button) continue;
        ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        buttons_[index] = button;
    }
}

std::optional<std::size_t> LineButtons::IndexOf(HWND button) const {
    if (!button) return std::nullopt;
    const int id = ::GetDlgCtrlID(button);
    if (id < FirstLineButtonId) return std::nullopt;
    const auto index = static_cast<std::size_t>(id - FirstLineButtonId);
    // The ID alone could be any child's: the button must be the one kept for that line.
    if (Of(index) != button) return std::nullopt;
    return index;
}

void LineButtons::EnableAll(bool enabled) const {
    for (const HWND button : buttons_) {
        if (button) ::EnableWindow(button, enabled ? TRUE : FALSE);
    }
}

}  // namespace linepick
