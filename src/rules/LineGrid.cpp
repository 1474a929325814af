// The arithmetic of the line buttons' columns.
#include "LineGrid.h"

#include <algorithm>

namespace linepick {

namespace {

int CeilDiv(int value, int by) { return (value + by - 1) / by; }

// Rows that fit above the status bar (and the scroll bar, when there is one); at least one.
int RowsThatFit(const LineGridInput& input, int belowButtons) {
    return std::max(1, (input.maxClientHeight - belowButtons) / input.rowHeight);
}

LineGrid OneColumn(const LineGridInput& input) {
    LineGrid grid;
    grid.rowsPerColumn = std::max(0, input.lineCount);
    grid.clientWidth = std::max(0, input.columnWidth);
    grid.buttonsHeight = grid.rowsPerColumn * std::max(0, input.rowHeight);
    grid.clientHeight = grid.buttonsHeight + std::max(0, input.statusHeight);
    return grid;
}

}  // namespace

LineGrid PlanLineGrid(const LineGridInput& input) {
    if (input.lineCount <= 0 || input.rowHeight < 1 || input.columnWidth < 1 || input.statusHeight < 0 ||
        input.scrollBarHeight < 0) {
        return OneColumn(input);
    }
    const int n = input.lineCount;
    const int rowsFit = RowsThatFit(input, input.statusHeight);
    if (n <= rowsFit) return OneColumn(input);

    LineGrid grid;
    const int columnsFit = std::max(1, input.maxClientWidth / input.columnWidth);
    grid.columns = CeilDiv(n, rowsFit);
    if (grid.columns > columnsFit) {
        // The scroll bar takes height, so the columns are planned again without it.
        grid.scrolls = true;
        grid.columns = CeilDiv(n, RowsThatFit(input, input.statusHeight + input.scrollBarHeight));
    }
    // The rows are spread evenly over the columns, so the last one is not left nearly empty.
    grid.rowsPerColumn = CeilDiv(n, grid.columns);
    grid.columns = CeilDiv(n, grid.rowsPerColumn);
    grid.visibleColumns = grid.scrolls ? std::min(columnsFit, grid.columns) : grid.columns;
    grid.scrolls = grid.visibleColumns < grid.columns;
    grid.clientWidth = grid.visibleColumns * input.columnWidth;
    grid.buttonsHeight = grid.rowsPerColumn * input.rowHeight;
    grid.clientHeight = grid.buttonsHeight + (grid.scrolls ? input.scrollBarHeight : 0) + input.statusHeight;
    return grid;
}

GridCell CellOf(const LineGrid& grid, int index) {
    if (grid.rowsPerColumn <= 0 || index < 0) return {};
    return {index / grid.rowsPerColumn, index % grid.rowsPerColumn};
}

int ClampFirstVisibleColumn(const LineGrid& grid, int firstVisible) {
    return std::clamp(firstVisible, 0, std::max(0, grid.columns - grid.visibleColumns));
}

int FirstVisibleColumnShowing(const LineGrid& grid, int firstVisible, int column) {
    firstVisible = ClampFirstVisibleColumn(grid, firstVisible);
    if (column < firstVisible) return ClampFirstVisibleColumn(grid, column);
    if (column >= firstVisible + grid.visibleColumns) {
        return ClampFirstVisibleColumn(grid, column - grid.visibleColumns + 1);
    }
    return firstVisible;
}

}  // namespace linepick
