// The check mark beside the text of the line the PC's traffic takes now: owns which lines carry it and its icon.
#pragma once
#include <windows.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ConfiguredLines.h"
#include "Handles.h"

namespace linepick {

class LineMarkDisplay {
public:
    // The mark's size in pixels at 96 pixels per inch.
    static constexpr int DesignSize = 16;

    // Reads the network now and marks the line that carries the traffic (the rules' MarkedLines, the environment
    // and connection names as the switch sees them); then shows the marks on buttons (one per line).
    void Update(HWND window, std::span<const ConfiguredLine> lines, std::span<const HWND> buttons,
                const ConnectionSetting& connection, UINT dpi);
    // Marks the lines that marked says (the service's marks, one per line), then shows them on buttons.
    void UpdateFrom(HWND window, std::vector<bool> marked, std::span<const HWND> buttons, UINT dpi) {
        marked_ = std::move(marked);
        Show(window, buttons, dpi);
    }
    // Shows the marks on buttons (one per line, in line order), with an icon made for dpi.
    void Show(HWND window, std::span<const HWND> buttons, UINT dpi);
    // The lines marked now, one per line (empty before the first marks).
    const std::vector<bool>& Marked() const { return marked_; }

private:
    friend class MainWindowTestView;
    // The icon stays while a button shows it: the window's buttons go before the icon does.
    UniqueIcon icon_;
    UINT iconDpi_ = 0;
    std::vector<bool> marked_;  // per line, in the order of the lines
};

}  // namespace linepick
