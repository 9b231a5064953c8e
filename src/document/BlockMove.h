#pragma once
// Editing the block region by numbers: redefine it from a 1-based place and a size,
// or move it by an offset. The result always lies inside the grid of rows x cols:
// 0 <= x0 <= x1 < cols and 0 <= y0 <= y1 < rows.
#include "document/BlockRegion.h"

#include <QtGlobal>

// The block at column x, row y (1-based) of width x height cells, cut at the grid's
// far edges; a place beyond the grid is brought to its last cell and a size below 1
// counts as 1. The region becomes defined.
void RedefineBlock(BlockRegion& region, qint64 x, qint64 y, qint64 width, qint64 height, int rows, int cols);
// Moves the block by (dx, dy); it stops at the grid's edges with its size kept (a
// block larger than the grid is cut to it). The defined flag stays as it is.
void MoveBlock(BlockRegion& region, qint64 dx, qint64 dy, int rows, int cols);
