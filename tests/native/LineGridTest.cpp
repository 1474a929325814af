// The columns of line buttons: one column while the rows fit, more columns, then a scroll over them.
#include <gtest/gtest.h>

#include <string>

#include "LineGrid.h"

using namespace linepick;

namespace {

// A 1024 x 768 work area less a frame of 6 x 32 pixels; 46-pixel rows of 269, a 26-pixel status bar.
LineGridInput OnScreen(int lines, int maxWidth = 1018, int maxHeight = 736) {
    return LineGridInput{lines, 46, 269, 26, 17, maxWidth, maxHeight};
}

}  // namespace

TEST(PlanLineGrid, FlowsIntoColumnsOnlyWhenTheRowsDoNotFit) {
    struct Case {
        std::string name;
        LineGridInput input;
        int rows, columns, visible;
        bool scrolls;
        int width, height;
    } cases[] = {
        {"no lines: the status bar alone", OnScreen(0), 0, 1, 1, false, 269, 26},
        {"three lines: one column as always", OnScreen(3), 3, 1, 1, false, 269, 3 * 46 + 26},
        {"fifteen lines: just fit", OnScreen(15), 15, 1, 1, false, 269, 15 * 46 + 26},
        {"rows that exactly reach the bottom, with a second column", OnScreen(30, 1018, 15 * 46 + 26), 15, 2, 2, false,
         538, 15 * 46 + 26},
        {"rows that exactly reach the scroll bar", OnScreen(100, 538, 15 * 46 + 17 + 26), 15, 7, 2, true, 538,
         15 * 46 + 17 + 26},
        {"sixteen lines: two even columns", OnScreen(16), 8, 2, 2, false, 538, 8 * 46 + 26},
        {"thirty lines: two columns", OnScreen(30), 15, 2, 2, false, 538, 15 * 46 + 26},
        {"forty-five lines: three columns", OnScreen(45), 15, 3, 3, false, 807, 15 * 46 + 26},
        {"forty-six lines: four columns, three in view", OnScreen(46), 12, 4, 3, true, 807, 12 * 46 + 17 + 26},
        {"a hundred lines: seven columns, three in view", OnScreen(100), 15, 7, 3, true, 807, 15 * 46 + 17 + 26},
        {"a scroll bar that costs a row", OnScreen(45, 538, 716), 12, 4, 2, true, 538, 12 * 46 + 17 + 26},
        {"no room for one row: one row each", OnScreen(3, 1018, 50), 1, 3, 3, false, 807, 46 + 26},
        {"narrower than a column: one in view", OnScreen(30, 100), 15, 2, 1, true, 269, 15 * 46 + 17 + 26},
        {"lines fit on a tall screen", OnScreen(30, 1018, 5000), 30, 1, 1, false, 269, 30 * 46 + 26},
        {"negative line count", OnScreen(-4), 0, 1, 1, false, 269, 26},
        {"zero row height", LineGridInput{5, 0, 269, 26, 17, 1018, 736}, 5, 1, 1, false, 269, 26},
        {"zero column width", LineGridInput{30, 46, 0, 26, 17, 1018, 736}, 30, 1, 1, false, 0, 30 * 46 + 26},
    };
    for (const auto& c : cases) {
        const LineGrid grid = PlanLineGrid(c.input);
        EXPECT_EQ(grid.rowsPerColumn, c.rows) << c.name;
        EXPECT_EQ(grid.columns, c.columns) << c.name;
        EXPECT_EQ(grid.visibleColumns, c.visible) << c.name;
        EXPECT_EQ(grid.scrolls, c.scrolls) << c.name;
        EXPECT_EQ(grid.clientWidth, c.width) << c.name;
        EXPECT_EQ(grid.clientHeight, c.height) << c.name;
        if (c.input.lineCount > 0 && c.input.rowHeight > 0) {
            EXPECT_EQ(grid.buttonsHeight, grid.rowsPerColumn * c.input.rowHeight) << c.name;
            // Every line has a cell, and no column is empty.
            EXPECT_GE(grid.rowsPerColumn * grid.columns, c.input.lineCount) << c.name;
            EXPECT_LT(grid.rowsPerColumn * (grid.columns - 1), c.input.lineCount) << c.name;
        }
        if (c.input.maxClientHeight >= c.input.statusHeight + c.input.rowHeight + c.input.scrollBarHeight &&
            c.input.rowHeight > 0 && c.input.columnWidth > 0) {
            EXPECT_LE(grid.clientHeight, c.input.maxClientHeight) << c.name;
        }
        if (c.input.maxClientWidth >= c.input.columnWidth) {
            EXPECT_LE(grid.clientWidth, c.input.maxClientWidth) << c.name;
        }
    }
}

TEST(CellOf, FillsEachColumnTopToBottomThenMovesRight) {
    const LineGrid grid = PlanLineGrid(OnScreen(30));
    struct Case {
        int index, column, row;
    } cases[] = {
        {0, 0, 0}, {1, 0, 1}, {14, 0, 14}, {15, 1, 0}, {29, 1, 14}, {-1, 0, 0},
    };
    for (const auto& c : cases) {
        const GridCell cell = CellOf(grid, c.index);
        EXPECT_EQ(cell.column, c.column) << "index " << c.index;
        EXPECT_EQ(cell.row, c.row) << "index " << c.index;
    }
    EXPECT_EQ(CellOf(PlanLineGrid(OnScreen(0)), 3).column, 0) << "no rows at all";
}

TEST(FirstVisibleColumnShowing, ScrollsOnlyAsFarAsNeeded) {
    const LineGrid grid = PlanLineGrid(OnScreen(100));  // seven columns, three in view
    struct Case {
        std::string name;
        int first, column, expected;
    } cases[] = {
        {"already in view", 2, 3, 2},      {"left of the view", 4, 1, 1}, {"right of the view", 0, 5, 3},
        {"last column", 0, 6, 4},          {"first column", 4, 0, 0},     {"current start out of range", 9, 6, 4},
        {"column out of range", 0, 40, 4}, {"negative column", 3, -2, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstVisibleColumnShowing(grid, c.first, c.column), c.expected) << c.name;

    const LineGrid single = PlanLineGrid(OnScreen(3));
    EXPECT_EQ(FirstVisibleColumnShowing(single, 0, 0), 0);
    EXPECT_EQ(ClampFirstVisibleColumn(single, 5), 0);
}
