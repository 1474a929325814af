// The line buttons: made from the configured lines, found by control ID, enabled and disabled together.
#include "LineButtons.h"

#include "WideText.h"

namespace linepick {

namespace {
constexpr wchar_t LineButtonClass[] = L"Button";

int ControlIdOf(std::size_t index) { return FirstLineButtonId + static_cast<int>(index); }
}  // namespace

void CreateLineButtons(HWND parent, std::span<const ConfiguredLine> lines, HFONT font, int width, int rowHeight,
                       DWORD extraStyle) {
    const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const ConfiguredLine& record = lines[index];
        const int row = static_cast<int>(index);
        // The caption exactly as configured: an "&" underlines the next character, as in any button.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | extraStyle;
        const HWND button = ::CreateWindowExW(
            0, LineButtonClass, Utf8ToWide(record.text).c_str(), style, 0, row * rowHeight, width, rowHeight, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlIdOf(index))), instance, nullptr);
        if (!button) continue;
        ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

HWND LineButtonOf(HWND parent, std::span<const ConfiguredLine> lines, std::size_t index) {
    if (!parent || index >= lines.size()) return nullptr;
    return ::GetDlgItem(parent, ControlIdOf(index));
}

std::optional<std::size_t> LineIndexOfButton(HWND parent, std::span<const ConfiguredLine> lines, HWND button) {
    if (!parent || !button || ::GetParent(button) != parent) return std::nullopt;
    const int id = ::GetDlgCtrlID(button);
    if (id < FirstLineButtonId) return std::nullopt;
    const auto index = static_cast<std::size_t>(id - FirstLineButtonId);
    // The ID alone could be any child's: the button must be the one that ID finds.
    if (LineButtonOf(parent, lines, index) != button) return std::nullopt;
    return index;
}

void EnableLineButtons(HWND parent, std::span<const ConfiguredLine> lines, bool enabled) {
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (const HWND button = LineButtonOf(parent, lines, index)) ::EnableWindow(button, enabled ? TRUE : FALSE);
    }
}

}  // namespace linepick
