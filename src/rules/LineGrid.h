// Where the line buttons go: one column while the rows fit the screen's height, further columns of
// the same width when they do not, and a horizontal scroll over the columns when those are too wide.
#pragma once

namespace linepick {

// What the layout is given, in client pixels.
struct LineGridInput {
    int lineCount = 0;
    int rowHeight = 0;
    int columnWidth = 0;      // every column, and the whole client width with one column
    int statusHeight = 0;     // the status bar, always under the buttons across the whole width
    int scrollBarHeight = 0;  // the horizontal scroll bar, above the status bar, when columns scroll
    int maxClientWidth = 0;   // the most the work area leaves for the client area
    int maxClientHeight = 0;
};

struct LineGrid {
    int rowsPerColumn = 0;  // the buttons fill a column top to bottom before the next one starts
    int columns = 1;
    int visibleColumns = 1;  // fewer than columns when they scroll
    bool scrolls = false;
    int clientWidth = 0;
    int clientHeight = 0;
    int buttonsHeight = 0;  // the height of the columns, from the top of the client area
};

// With every row fitting in maxClientHeight the result is the single column of rowHeight rows,
// columnWidth wide. Bad input (negative counts, sizes below 1) gets the single column too.
LineGrid PlanLineGrid(const LineGridInput& input);

struct GridCell {
    int column = 0;
    int row = 0;
};

// The column and row of the button at index (0 = first line).
GridCell CellOf(const LineGrid& grid, int index);

// The first visible column once column is scrolled into view, firstVisible being the current one.
int FirstVisibleColumnShowing(const LineGrid& grid, int firstVisible, int column);

// The first visible column kept within range (0 to columns - visibleColumns).
int ClampFirstVisibleColumn(const LineGrid& grid, int firstVisible);

}  // namespace linepick
