// The line buttons in columns when they do not fit the work area's height, and the scroll over the columns when
// those do not fit its width: owns the plan of the columns, the first column in view and the scroll bar.
#pragma once
#include <windows.h>

#include <cstddef>
#include <span>

#include "ConfiguredLines.h"
#include "LineGrid.h"

namespace linepick {

class ButtonColumns {
public:
    ButtonColumns() = default;
    ButtonColumns(const ButtonColumns&) = delete;
    ButtonColumns& operator=(const ButtonColumns&) = delete;

    // Plans the columns of the buttons for input, with the first column in view; the window is sized to the plan.
    const LineGrid& Plan(const LineGridInput& input);
    // Puts the line buttons (one per line, in line order; children of window) in their cells of rowHeight, and shows the scroll bar (of
    // scrollBarHeight) just when the plan scrolls. Buttons hidden in scrolled-away columns report their focus
    // (BS_NOTIFY), so they come into view.
    void Place(HWND window, std::span<const HWND> buttons, int rowHeight, int scrollBarHeight);

    // What the scroll bar, the wheel and the keyboard ask for.
    void ScrollTo(std::span<const HWND> buttons, int firstVisible);
    void OnScrollRequest(std::span<const HWND> buttons, WORD request, WORD thumb);
    void OnWheel(std::span<const HWND> buttons, bool onward);
    void BringIntoView(std::span<const HWND> buttons, std::size_t index);

    // Only while the columns are wider than the work area.
    HWND ScrollBar() const { return scrollBar_; }

private:
    friend class MainWindowTestView;
    void PlaceButtons(std::span<const HWND> buttons) const;
    void UpdateScrollBar() const;

    LineGrid grid_;
    int rowHeight_ = 0;
    int firstVisible_ = 0;
    HWND scrollBar_ = nullptr;
};

}  // namespace linepick
