#include "controller/PortPalette.h"

#include <algorithm>

QRect PaletteCellRect(const QRect& palette, int r, int c)
{
    const int w = palette.width();
    const int h = palette.height();
    const int x0 = palette.left() + c * w / kPaletteCols;
    const int x1 = palette.left() + (c + 1) * w / kPaletteCols;
    const int y0 = palette.top() + r * h / kPaletteRows;
    const int y1 = palette.top() + (r + 1) * h / kPaletteRows;
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

int PalettePortAt(const QRect& palette, const QPoint& pt)
{
    if (!palette.contains(pt))
        return 0;
    // Whole-pixel cell sizes, as the palette is hit-tested; the slivers left over at
    // the right and bottom belong to the last column and row.
    const int cellW = std::max(1, palette.width() / kPaletteCols);
    const int cellH = std::max(1, palette.height() / kPaletteRows);
    const int row = std::min((pt.y() - palette.top()) / cellH, kPaletteRows - 1);
    const int col = std::min((pt.x() - palette.left()) / cellW, kPaletteCols - 1);
    return row * kPaletteCols + col + 1;
}
