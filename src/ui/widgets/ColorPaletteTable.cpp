/*
 * Converts between grid positions, cell indexes and colours by arithmetic alone, so no colour
 * table is stored.
 */
#include "ui/widgets/ColorPaletteTable.h"

namespace ColorPalette {

COLORREF CellColor(int index)
{
    if (index < 0 || index >= kCellCount)
        return 0;
    const int column = index % kColumns;
    const int row = index / kColumns;
    if (column == 0) {
        // Rows 0 to 9 step down from 255 to 48; the last two are 23 and 0.
        const int level = row < 10 ? 255 - 23 * row : (row == 10 ? 23 : 0);
        return RGB(level, level, level);
    }
    // Index 20 is column 1, row 1, which gives red 0, green 0, blue 51.
    const int blue = 51 * (row % 6);
    const int green = 51 * ((column - 1) % 6);
    const int red = 51 * ((row < 6 ? 0 : 3) + (column - 1) / 6);
    return RGB(red, green, blue);
}

int CellAt(const QPoint& p)
{
    if (p.x() < 0 || p.y() < 0 || p.y() >= kGridHeight)
        return -1;
    if (p.x() % kCellPitch == 0 || p.y() % kCellPitch == 0)
        return -1;
    const int column = p.x() / kCellPitch;
    if (column >= kColumns)
        return -1;
    return column + (p.y() / kCellPitch) * kColumns;
}

QRect CellFocusRect(int index)
{
    return QRect(kCellPitch * (index % kColumns), kCellPitch * (index / kColumns), kCellPitch, kCellPitch);
}

}  // namespace ColorPalette
