// The line buttons in columns when they do not fit the screen's height, and the scroll over the
// columns when those do not fit its width.
#include <windows.h>

#include <algorithm>
#include <climits>

#include "LineButtons.h"
#include "MainWindow.h"
#include "WindowDpi.h"

namespace linepick {

namespace {

constexpr wchar_t ScrollBarClass[] = L"ScrollBar";

int HeightOf(HWND wnd) {
    RECT rect{};
    ::GetWindowRect(wnd, &rect);
    return rect.bottom - rect.top;
}

}  // namespace

RECT PrimaryWorkArea(HWND) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    const HMONITOR monitor = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (!monitor || !::GetMonitorInfoW(monitor, &info)) return RECT{};
    return info.rcWork;
}

void MainWindow::LayOutLineButtons() {
    const int columnWidth = Scaled(DesignClientWidth);
    const int rowHeight = Scaled(RowHeight);
    const int statusHeight = HeightOf(statusBar_);

    // The room the frame leaves inside the work area. Without a work area the lines stay in one column.
    const RECT work = workAreaOf ? workAreaOf(handle_) : RECT{};
    RECT frame{0, 0, 0, 0};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongW(handle_, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongW(handle_, GWL_EXSTYLE)));
    const bool haveWork = work.right > work.left && work.bottom > work.top;
    linepick::LineGridInput input;
    input.lineCount = static_cast<int>(Lines().size());
    input.rowHeight = rowHeight;
    input.columnWidth = columnWidth;
    input.statusHeight = statusHeight;
    input.scrollBarHeight = SystemMetricAtDpi(SM_CYHSCROLL, dpi_);
    input.maxClientWidth = haveWork ? (work.right - work.left) - (frame.right - frame.left) : INT_MAX;
    input.maxClientHeight = haveWork ? (work.bottom - work.top) - (frame.bottom - frame.top) : INT_MAX;
    grid_ = linepick::PlanLineGrid(input);
    firstVisibleColumn_ = 0;

    SetClientSize(grid_.clientWidth, grid_.clientHeight);
    // Buttons hidden in scrolled-away columns say when they get the focus, so they come into view.
    const DWORD notify = grid_.scrolls ? BS_NOTIFY : 0;
    if (!buttonsMade_) {
        buttonsMade_ = true;
        CreateLineButtons(handle_, Lines(), font_.Get(), columnWidth, rowHeight, notify);
        if (grid_.columns > 1) PlaceLineButtons();
    } else {
        // Laid out again at another density: the same buttons, in their new places and sizes.
        for (std::size_t index = 0; index < Lines().size(); ++index) {
            const HWND button = LineButton(index);
            if (!button) continue;
            const LONG_PTR style = ::GetWindowLongPtrW(button, GWL_STYLE);
            ::SetWindowLongPtrW(button, GWL_STYLE, (style & ~static_cast<LONG_PTR>(BS_NOTIFY)) | notify);
        }
        PlaceLineButtons();
    }
    if (scrollBar_) {
        ::DestroyWindow(scrollBar_);
        scrollBar_ = nullptr;
    }
    if (!grid_.scrolls) return;

    const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(handle_, GWLP_HINSTANCE));
    scrollBar_ = ::CreateWindowExW(0, ScrollBarClass, nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, grid_.buttonsHeight,
                                   grid_.clientWidth, input.scrollBarHeight, handle_, nullptr, instance, nullptr);
    ScrollColumnsTo(0);
}

void MainWindow::PlaceLineButtons() {
    const int columnWidth = grid_.visibleColumns > 0 ? grid_.clientWidth / grid_.visibleColumns : 0;
    const int rowHeight = Scaled(RowHeight);
    for (std::size_t index = 0; index < Lines().size(); ++index) {
        const HWND button = LineButton(index);
        if (!button) continue;
        const auto cell = linepick::CellOf(grid_, static_cast<int>(index));
        ::SetWindowPos(button, nullptr, (cell.column - firstVisibleColumn_) * columnWidth, cell.row * rowHeight,
                       columnWidth, rowHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MainWindow::ScrollColumnsTo(int firstVisible) {
    firstVisible = linepick::ClampFirstVisibleColumn(grid_, firstVisible);
    const bool moved = firstVisible != firstVisibleColumn_;
    firstVisibleColumn_ = firstVisible;
    if (scrollBar_) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        info.nMin = 0;
        info.nMax = grid_.columns - 1;
        info.nPage = static_cast<UINT>(grid_.visibleColumns);
        info.nPos = firstVisibleColumn_;
        ::SetScrollInfo(scrollBar_, SB_CTL, &info, TRUE);
    }
    if (moved) PlaceLineButtons();
}

void MainWindow::OnColumnScroll(WORD request, WORD thumb) {
    switch (request) {
    case SB_LINELEFT:
        ScrollColumnsTo(firstVisibleColumn_ - 1);
        break;
    case SB_LINERIGHT:
        ScrollColumnsTo(firstVisibleColumn_ + 1);
        break;
    case SB_PAGELEFT:
        ScrollColumnsTo(firstVisibleColumn_ - grid_.visibleColumns);
        break;
    case SB_PAGERIGHT:
        ScrollColumnsTo(firstVisibleColumn_ + grid_.visibleColumns);
        break;
    case SB_LEFT:
        ScrollColumnsTo(0);
        break;
    case SB_RIGHT:
        ScrollColumnsTo(grid_.columns);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollColumnsTo(static_cast<int>(thumb));
        break;
    default:
        break;
    }
}

void MainWindow::ScrollToLineButton(HWND button) {
    const std::optional<std::size_t> index = LineOfButton(button);
    if (!index || !grid_.scrolls) return;
    const int column = linepick::CellOf(grid_, static_cast<int>(*index)).column;
    ScrollColumnsTo(linepick::FirstVisibleColumnShowing(grid_, firstVisibleColumn_, column));
}

void MainWindow::KeepOnWorkArea() {
    // Only a window that would stick out of the work area moves: a small one stays centred.
    const RECT work = workAreaOf ? workAreaOf(handle_) : RECT{};
    if (work.right <= work.left || work.bottom <= work.top) return;
    RECT window{};
    ::GetWindowRect(handle_, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int left = std::max(static_cast<int>(work.left),
                              std::min(static_cast<int>(window.left), static_cast<int>(work.right) - width));
    const int top = std::max(static_cast<int>(work.top),
                             std::min(static_cast<int>(window.top), static_cast<int>(work.bottom) - height));
    if (left != window.left || top != window.top) {
        ::SetWindowPos(handle_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace linepick
