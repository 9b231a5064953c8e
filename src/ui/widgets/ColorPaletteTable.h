#pragma once
// The cells of the colour button's popup palette: a column of 12 greys and a
// 6x6x6 colour cube, 19 columns by 12 rows of 10-pixel cells.
#include "app/ColorRef.h"

#include <QPoint>
#include <QRect>

namespace ColorPalette {

constexpr int kCellPitch = 10;       // a 9-pixel cell and its grid line
constexpr int kColumns = 19;         // the grey column and 18 cube columns
constexpr int kRows = 12;
constexpr int kCellCount = kColumns * kRows;  // 228
constexpr int kGridHeight = kRows * kCellPitch;  // 120: the bottom band starts here
constexpr int kWidth = 191;
constexpr int kHeight = 150;

// The colour of cell index (0..227): column index % 19, row index / 19.
COLORREF CellColor(int index);
// The cell under a point of the popup's grid area, or -1 on a grid line (x or y a
// multiple of 10) or outside the 19 x 12 cells.
int CellAt(const QPoint& popupPoint);
// The focus rectangle of a highlighted cell: the cell and its grid lines.
QRect CellFocusRect(int index);

}  // namespace ColorPalette
