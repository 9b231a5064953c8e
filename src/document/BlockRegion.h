#pragma once
// The editor's block selection: a defined flag and the inclusive cell rectangle
// (x0, y0)-(x1, y1). x0 is -1 while a new region is being drawn. The hand panel owns
// it; every reader asks UsableBlockRegion(), which treats a region being drawn or
// lying off the grid as undefined (the whole grid).
#include <QRect>
#include <optional>

struct BlockRegion
{
    bool m_defined = false;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    // Defined and inside a grid of rows x cols: 0 <= x0 <= x1 < cols, 0 <= y0 <= y1 < rows.
    bool IsUsable(int rows, int cols) const
    {
        return m_defined && x0 >= 0 && x0 <= x1 && x1 < cols && y0 >= 0 && y0 <= y1 && y1 < rows;
    }
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
    QRect Cells() const { return QRect(QPoint(x0, y0), QPoint(x1, y1)); }
};

// The hand panel's region when it is usable on the current grid, else nothing.
std::optional<BlockRegion> UsableBlockRegion();
// The cells to work on: the usable region, or the whole grid.
QRect BlockOrWholeGrid();
