#pragma once
// The largest grid the editor makes, reads, samples or writes: the files keep rows
// and columns in 16 bits, and no grid holds more cells than kMaxGridCells.
#include <cstdint>

constexpr int kMaxGridSide = 32767;
constexpr int kMaxGridCells = 4194304;
// Width and height of one cell on screen, in pixels.
constexpr int kMaxCellSize = 1000;

// 1..kMaxGridSide rows and columns, at most kMaxGridCells cells.
constexpr bool IsValidGridSize(int rows, int cols)
{
    return rows >= 1 && cols >= 1 && rows <= kMaxGridSide && cols <= kMaxGridSide &&
           int64_t(rows) * cols <= kMaxGridCells;
}
