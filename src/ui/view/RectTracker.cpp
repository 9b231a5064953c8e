/*
 * Derives the handle squares from the rectangle, handle size and style, and uses the same squares
 * for hit testing and drawing, so what is painted and what answers the mouse agree. It keeps no
 * state beyond its public fields, which the owner sets before a call.
 */
#include "ui/view/RectTracker.h"

#include <QBrush>
#include <QPainter>
#include <QRegion>

QRect RectTracker::HandleRect(int handle) const
{
    const int s = m_handleSize;
    const QRect r = m_rect;
    // Outside handles sit just beyond the edges; inside ones just within them.
    const bool outside = m_style & ResizeOutside;
    // For a rectangle at x 10 with width 20 and handles of 4, the outside handles start at 6 and
    // 30, the inside ones at 10 and 26.
    const int left = outside ? r.left() - s : r.left();
    const int right = outside ? r.left() + r.width() : r.left() + r.width() - s;
    const int top = outside ? r.top() - s : r.top();
    const int bottom = outside ? r.top() + r.height() : r.top() + r.height() - s;
    const int midX = r.left() + (r.width() - s) / 2;
    const int midY = r.top() + (r.height() - s) / 2;
    switch (handle) {
    case HitTopLeft: return QRect(left, top, s, s);
    case HitTopRight: return QRect(right, top, s, s);
    case HitBottomRight: return QRect(right, bottom, s, s);
    case HitBottomLeft: return QRect(left, bottom, s, s);
    case HitTop: return QRect(midX, top, s, s);
    case HitRight: return QRect(right, midY, s, s);
    case HitBottom: return QRect(midX, bottom, s, s);
    case HitLeft: return QRect(left, midY, s, s);
    default: return QRect();
    }
}

int RectTracker::HitTest(const QPoint& point) const
{
    // Handles are tried before the middle, since inside handles overlap the rectangle.
    for (int h = HitTopLeft; h <= HitLeft; ++h)
        if (HandleRect(h).contains(point))
            return h;
    if (m_rect.contains(point))
        return HitMiddle;
    return HitNothing;
}

void RectTracker::Draw(QPainter& painter) const
{
    if (m_rect.isEmpty())
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    if (m_style & HatchedBorder) {
        const int s = m_handleSize;
        const QRegion band = QRegion(m_rect.adjusted(-s, -s, s, s)) - QRegion(m_rect);
        // The clip keeps the fill and hatch off the rectangle's own content.
        painter.setClipRegion(band);
        painter.fillRect(m_rect.adjusted(-s, -s, s, s), Qt::white);
        painter.fillRect(m_rect.adjusted(-s, -s, s, s), QBrush(Qt::black, Qt::BDiagPattern));
        painter.setClipping(false);
    }
    for (int h = HitTopLeft; h <= HitLeft; ++h)
        painter.fillRect(HandleRect(h), Qt::black);
    painter.restore();
}
