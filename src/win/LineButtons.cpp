// The line buttons: made from LineList, tied to their records, enabled and disabled together.
#include "LineButtons.h"

#include "LineRecord.h"
#include "WideText.h"

namespace linepick {

namespace {
constexpr wchar_t LineButtonClass[] = L"Button";
}  // namespace

void CreateLineButtons(HWND parent, HFONT font, int width, int rowHeight, int firstId, DWORD extraStyle) {
    const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    for (std::size_t index = 0; index < LineList.size(); ++index) {
        LineRecord& record = *LineList[index];
        const int row = static_cast<int>(index);
        // The caption exactly as configured: an "&" underlines the next character, as in any button.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | extraStyle;
        const HWND button = ::CreateWindowExW(
            0, LineButtonClass, Utf8ToWide(record.Text).c_str(), style, 0, row * rowHeight, width, rowHeight, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstId + row)), instance, nullptr);
        if (!button) continue;
        ::SetWindowLongPtrW(button, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&record));
        record.Button = button;
        ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

LineRecord* LineRecordOf(HWND button) {
    if (!button) return nullptr;
    // The button's tag, trusted only when it names a record that names this button back.
    const auto* tagged = reinterpret_cast<const LineRecord*>(::GetWindowLongPtrW(button, GWLP_USERDATA));
    for (const auto& record : LineList) {
        if (record.get() == tagged && record->Button == button) return record.get();
    }
    return nullptr;
}

void EnableLineButtons(bool enabled) {
    for (const auto& record : LineList) {
        if (record->Button) ::EnableWindow(record->Button, enabled ? TRUE : FALSE);
    }
}

void ForgetLineButtonsOf(HWND parent) {
    for (const auto& record : LineList) {
        if (record->Button && ::GetParent(record->Button) == parent) record->Button = nullptr;
    }
}

}  // namespace linepick
