// The line buttons in columns, and the scroll over the columns.
#include "ButtonColumns.h"

namespace linepick {

namespace {

constexpr wchar_t ScrollBarClass[] = L"ScrollBar";

}  // namespace

const LineGrid& ButtonColumns::Plan(const LineGridInput& input) {
    grid_ = PlanLineGrid(input);
    rowHeight_ = input.rowHeight;
    firstVisible_ = 0;
    return grid_;
}

void ButtonColumns::Place(HWND window, std::span<const HWND> buttons, int rowHeight, int scrollBarHeight) {
    rowHeight_ = rowHeight;
    const LONG_PTR notify = grid_.scrolls ? BS_NOTIFY : 0;
    for (const HWND button : buttons) {
        if (!button) continue;
        const LONG_PTR style = ::GetWindowLongPtrW(button, GWL_STYLE);
        const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(BS_NOTIFY)) | notify;
        if (wanted != style) ::SetWindowLongPtrW(button, GWL_STYLE, wanted);
    }
    PlaceButtons(buttons);
    if (scrollBar_) {
        ::DestroyWindow(scrollBar_);
        scrollBar_ = nullptr;
    }
    if (!grid_.scrolls) return;
    const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window, GWLP_HINSTANCE));
    scrollBar_ = ::CreateWindowExW(0, ScrollBarClass, nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, grid_.buttonsHeight,
                                   grid_.clientWidth, scrollBarHeight, window, nullptr, instance, nullptr);
    UpdateScrollBar();
}

void ButtonColumns::PlaceButtons(std::span<const HWND> buttons) const {
    const int columnWidth = grid_.visibleColumns > 0 ? grid_.clientWidth / grid_.visibleColumns : 0;
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const HWND button = buttons[index];
        if (!button) continue;
        const GridCell cell = CellOf(grid_, static_cast<int>(index));
        ::SetWindowPos(button, nullptr, (cell.column - firstVisible_) * columnWidth, cell.row * rowHeight_, columnWidth,
                       rowHeight_, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void ButtonColumns::UpdateScrollBar() const {
    if (!scrollBar_) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = grid_.columns - 1;
    info.nPage = static_cast<UINT>(grid_.visibleColumns);
    info.nPos = firstVisible_;
    ::SetScrollInfo(scrollBar_, SB_CTL, &info, TRUE);
}

void ButtonColumns::ScrollTo(std::span<const HWND> buttons, int firstVisible) {
    firstVisible = ClampFirstVisibleColumn(grid_, firstVisible);
    const bool moved = firstVisible != firstVisible_;
    firstVisible_ = firstVisible;
    // Also unmoved: a thumb dragged past the end springs back.
    UpdateScrollBar();
    if (moved) PlaceButtons(buttons);
}

void ButtonColumns::OnScrollRequest(std::span<const HWND> buttons, WORD request, WORD thumb) {
    switch (request) {
    case SB_LINELEFT:
        ScrollTo(buttons, firstVisible_ - 1);
        break;
    case SB_LINERIGHT:
        ScrollTo(buttons, firstVisible_ + 1);
        break;
    case SB_PAGELEFT:
        ScrollTo(buttons, firstVisible_ - grid_.visibleColumns);
        break;
    case SB_PAGERIGHT:
        ScrollTo(buttons, firstVisible_ + grid_.visibleColumns);
        break;
    case SB_LEFT:
        ScrollTo(buttons, 0);
        break;
    case SB_RIGHT:
        ScrollTo(buttons, grid_.columns);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollTo(buttons, static_cast<int>(thumb));
        break;
    default:
        break;
    }
}

void ButtonColumns::OnWheel(std::span<const HWND> buttons, bool onward) {
    ScrollTo(buttons, firstVisible_ + (onward ? 1 : -1));
}

void ButtonColumns::BringIntoView(std::span<const HWND> buttons, std::size_t index) {
    if (!grid_.scrolls) return;
    const int column = CellOf(grid_, static_cast<int>(index)).column;
    ScrollTo(buttons, FirstVisibleColumnShowing(grid_, firstVisible_, column));
}

}  // namespace linepick
