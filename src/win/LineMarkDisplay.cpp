// The check mark beside the text of the line the PC's traffic takes now.
#include "LineMarkDisplay.h"

#include "ActiveLineMark.h"
#include "AdapterTable.h"
#include "ConnectionNameCompare.h"
#include "SystemEnvironment.h"
#include "WindowDpi.h"

namespace linepick {

namespace {

constexpr wchar_t MarkIconResource[] = L"LINEMARK";

}  // namespace

void LineMarkDisplay::Update(HWND window, std::span<const ConfiguredLine> lines, std::span<const HWND> buttons,
                             const ConnectionSetting& connection, UINT dpi) {
    marked_ = MarkedLines(lines, connection, AdapterTable().Read(), VariableLookup(SystemEnvironmentVariable),
                          SameConnectionName);
    Show(window, buttons, dpi);
}

void LineMarkDisplay::Show(HWND window, std::span<const HWND> buttons, UINT dpi) {
    // An icon of another density is destroyed only once no button shows it any more.
    UniqueIcon previous;
    if (iconDpi_ != dpi) {
        // The size the density asks for; the resource holds 16, 20, 24 and 32 pixels.
        const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window, GWLP_HINSTANCE));
        const int size = ScaleToDpi(DesignSize, dpi);
        previous = std::move(icon_);
        icon_.Reset(
            static_cast<HICON>(::LoadImageW(instance, MarkIconResource, IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
        iconDpi_ = dpi;
    }
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const HWND button = buttons[index];
        if (!button) continue;
        const bool marked = index < marked_.size() && marked_[index];
        const HICON wanted = marked ? icon_.Get() : nullptr;
        // A button already showing what it should is left alone: each new image repaints its button.
        if (reinterpret_cast<HICON>(::SendMessageW(button, BM_GETIMAGE, IMAGE_ICON, 0)) == wanted) continue;
        ::SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(wanted));
    }
}

}  // namespace linepick
