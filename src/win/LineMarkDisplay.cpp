// The check mark beside the text of each line the connection is on now.
#include "LineMarkDisplay.h"

#include <optional>

#include "ActiveLineMark.h"
#include "ConnectionGateway.h"
#include "LineValues.h"
#include "SystemEnvironment.h"
#include "WindowDpi.h"

namespace linepick {

namespace {

constexpr wchar_t MarkIconResource[] = L"LINEMARK";

}  // namespace

void LineMarkDisplay::Update(HWND window, std::span<const ConfiguredLine> lines, std::span<const HWND> buttons,
                             const std::string& connectionName, UINT dpi) {
    // Each line is read the way its switch reads it, from its own connection, and compared the way the
    // switch compares it.
    std::vector<LineGatewayTexts> gateways;
    std::vector<std::string> expandedGateways;
    gateways.reserve(lines.size());
    for (const ConfiguredLine& line : lines) {
        std::string expanded = ExpandedGateway(line, SystemEnvLookup);
        expandedGateways.push_back(expanded);
        gateways.push_back({line.gateway, std::move(expanded)});
    }
    marked_ = MarkedLines(
        gateways,
        ReadLineConnectionGateways(AdapterTable(), ExpandedValue(connectionName, SystemEnvLookup), expandedGateways));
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
