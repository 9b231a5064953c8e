#pragma once
// Geometry of the line panel's port palette: 4 rows of 8 cells, cell (r, c) showing
// port r * 8 + c + 1 in its port colour.
#include <QPoint>
#include <QRect>

constexpr int kPaletteRows = 4;
constexpr int kPaletteCols = 8;

// The cell's rectangle: edges at left + c * width / 8 and top + r * height / 4.
QRect PaletteCellRect(const QRect& palette, int r, int c);
// The 1-based port of the cell under pt, or 0 when pt lies outside the palette.
int PalettePortAt(const QRect& palette, const QPoint& pt);
