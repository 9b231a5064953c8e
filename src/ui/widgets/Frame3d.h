#pragma once
// The one-pixel three-dimensional frame that bars and tab pages draw around
// themselves: topLeft along the top and left edges, bottomRight along the right and
// bottom, both inside r.
#include <QColor>
#include <QPainter>
#include <QRect>

inline void Draw3dRect(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    const int x = r.x(), y = r.y(), cx = r.width(), cy = r.height();
    if (cx <= 0 || cy <= 0)
        return;
    p.fillRect(QRect(x, y, cx - 1, 1), topLeft);
    p.fillRect(QRect(x, y, 1, cy - 1), topLeft);
    p.fillRect(QRect(x + cx - 1, y, 1, cy), bottomRight);
    p.fillRect(QRect(x, y + cy - 1, cx, 1), bottomRight);
}
