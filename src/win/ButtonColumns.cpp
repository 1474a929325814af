// The line buttons in columns, and the scroll over the columns.
#include "ButtonColumns.h"

#include "LineButtons.h"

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

void ButtonColumns::Place(HWND window, std::span<const ConfiguredLine> lines, int rowHeight, int scrollBarHeight) {
    rowHeight_ = rowHeight;
    const LONG_PTR notify = grid_.scrolls ? BS_NOTIFY : 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const HWND button = LineButtonOf(window, lines, index);
        if (!button) continue;
        const LONG_PTR style = ::GetWindowLongPtrW(button, GWL_STYLE);
        ::SetWindowLongPtrW(button, GWL_STYLE, (style & ~static_cast<LONG_PTR>(BS_NOTIFY)) | notify);
    }
    PlaceButtons(window, lines);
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

void ButtonColumns::PlaceButtons(HWND window, std::span<const ConfiguredLine> lines) const {
    const int columnWidth = grid_.visibleColumns > 0 ? grid_.clientWidth / grid_.visibleColumns : 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const HWND button = LineButtonOf(window, lines, index);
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

void ButtonColumns::ScrollTo(HWND window, std::span<const ConfiguredLine> lines, int firstVisible) {
    firstVisible = ClampFirstVisibleColumn(grid_, firstVisible);
    const bool moved = firstVisible != firstVisible_;
    firstVisible_ = firstVisible;
    // Also unmoved: a thumb dragged past the end springs back.
    UpdateScrollBar();
    if (moved) PlaceButtons(window, lines);
}

void ButtonColumns::OnScrollRequest(HWND window, std::span<const ConfiguredLine> lines, WORD request, WORD thumb) {
    switch (request) {
    case SB_LINELEFT:
        ScrollTo(window, lines, firstVisible_ - 1);
        break;
    case SB_LINERIGHT:
        ScrollTo(window, lines, firstVisible_ + 1);
        break;
    case SB_PAGELEFT:
        ScrollTo(window, lines, firstVisible_ - grid_.visibleColumns);
        break;
    case SB_PAGERIGHT:
        ScrollTo(window, lines, firstVisible_ + grid_.visibleColumns);
        break;
    case SB_LEFT:
        ScrollTo(window, lines, 0);
        break;
    case SB_RIGHT:
        ScrollTo(window, lines, grid_.columns);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollTo(window, lines, static_cast<int>(thumb));
        break;
    default:
        break;
    }
}

void ButtonColumns::OnWheel(HWND window, std::span<const ConfiguredLine> lines, bool onward) {
    ScrollTo(window, lines, firstVisible_ + (onward ? 1 : -1));
}

void ButtonColumns::BringIntoView(HWND window, std::span<const ConfiguredLine> lines, std::size_t index) {
    if (!grid_.scrolls) return;
    const int column = CellOf(grid_, static_cast<int>(index)).column;
    ScrollTo(window, lines, FirstVisibleColumnShowing(grid_, firstVisible_, column));
}

}  // namespace linepick
