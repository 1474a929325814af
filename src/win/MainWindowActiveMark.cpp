// The check mark beside the text of each line the connection is on now.
#include <optional>
#include <string>
#include <vector>

#include "ActiveLineMark.h"
#include "ConnectionGateway.h"
#include "MainWindow.h"
#include "SystemEnvironment.h"

namespace linepick {

namespace {

constexpr wchar_t MarkIconResource[] = L"LINEMARK";

}  // namespace

void MainWindow::MarkActiveLines() {
    // Read the way the switch reads it, and compared the way the switch compares it.
    std::string current;
    const bool read = GetConnectionGateway(ConnectionNameAsCommandsGiveIt(settings.configured.connectionName),
                                           current) == linepick::GatewayRead::Read;
    std::vector<linepick::LineGatewayTexts> lines;
    lines.reserve(Lines().size());
    for (const ConfiguredLine& record : Lines()) {
        std::string expanded = record.gateway;
        if (!expanded.empty()) ExpandSystemEnvironment(expanded);
        lines.push_back({record.gateway, std::move(expanded)});
    }
    marked_ = linepick::MarkedLines(lines, read ? std::optional<std::string>(current) : std::nullopt);
    ShowMarks();
}

void MainWindow::ShowMarks() {
    // An icon of another density is destroyed only once no button shows it any more.
    linepick::UniqueIcon previous;
    if (markIconDpi_ != dpi_) {
        // The size the window's density asks for; the resource holds 16, 20, 24 and 32 pixels.
        const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(handle_, GWLP_HINSTANCE));
        const int size = Scaled(MarkSize);
        previous = std::move(markIcon_);
        markIcon_.Reset(
            static_cast<HICON>(::LoadImageW(instance, MarkIconResource, IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
        markIconDpi_ = dpi_;
    }
    for (std::size_t index = 0; index < Lines().size(); ++index) {
        const HWND button = LineButton(index);
        if (!button) continue;
        const bool marked = index < marked_.size() && marked_[index];
        ::SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(marked ? markIcon_.Get() : nullptr));
    }
}

}  // namespace linepick
