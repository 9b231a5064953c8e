/*
 * Tracks a rectangle as four side positions plus flags for the sides that follow the mouse. Either
 * Begin call sets the sides, the flags and the press offset; Move recomputes the flagged sides;
 * End applies a last Move, returns to Idle and hands out the rectangle if it changed. A moving
 * side may cross its opposite, so left can exceed right until Current sorts them. SnapToCells uses
 * none of this state: it maps a pixel rectangle to inclusive cells.
 */
#include "ui/view/TrackerDrag.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The moving side at least minSize away from the fixed one, on the mouse's side.
int KeepMinimum(int fixed, int moving, int minSize)
{
    // With fixed 100 and minSize 10, moving 95 becomes 90 and 103 becomes 110. At d == 0 the right
    // or lower side wins, giving 110.
    const int d = moving - fixed;
    if (std::abs(d) >= minSize)
        return moving;
    return d < 0 ? fixed - minSize : fixed + minSize;
}

}  // namespace

void TrackerDrag::BeginRubberBand(const QPoint& point, const QSize& minSize)
{
    m_mode = RubberBand;
    m_minSize = minSize.expandedTo(QSize(1, 1));
    m_press = point;
    m_left = m_right = point.x();
    m_top = m_bottom = point.y();
    m_moveLeft = m_moveTop = false;
    m_moveRight = m_moveBottom = true;
    m_pressOffset = QPoint();
    // A null start differs from any band at least one pixel wide, so End returns a rectangle even
    // for a plain click.
    m_start = QRect();
    // Opens the band to its minimum size right and below the press at once, since the distance is
    // still 0.
    Move(point);
}

bool TrackerDrag::BeginResize(const RectTracker& tracker, const QPoint& point)
{
    const int hit = tracker.HitTest(point);
    // Refused before any member is written, so a miss leaves the state as it was.
    if (hit < RectTracker::HitTopLeft || hit > RectTracker::HitLeft)
        return false;
    m_mode = Resize;
    m_minSize = tracker.m_minSize.expandedTo(QSize(1, 1));
    m_press = point;
    const QRect r = tracker.m_rect;
    m_start = r;
    m_left = r.left();
    m_top = r.top();
    // QRect::right() would be one pixel less; the sides here are exclusive.
    m_right = r.left() + r.width();
    m_bottom = r.top() + r.height();
    m_moveLeft = hit == RectTracker::HitTopLeft || hit == RectTracker::HitBottomLeft || hit == RectTracker::HitLeft;
    m_moveRight = hit == RectTracker::HitTopRight || hit == RectTracker::HitBottomRight || hit == RectTracker::HitRight;
    m_moveTop = hit == RectTracker::HitTopLeft || hit == RectTracker::HitTopRight || hit == RectTracker::HitTop;
    m_moveBottom = hit == RectTracker::HitBottomLeft || hit == RectTracker::HitBottomRight || hit == RectTracker::HitBottom;
    // The side keeps its distance to the mouse, so a press on a handle moves nothing.
    m_pressOffset = QPoint(m_moveLeft ? m_left - point.x() : m_moveRight ? m_right - point.x() : 0,
                           m_moveTop ? m_top - point.y() : m_moveBottom ? m_bottom - point.y() : 0);
    return true;
}

void TrackerDrag::Move(const QPoint& point)
{
    if (m_mode == Idle)
        return;
    const int x = point.x() + m_pressOffset.x();
    const int y = point.y() + m_pressOffset.y();
    if (m_moveLeft)
        m_left = KeepMinimum(m_right, x, m_minSize.width());
    if (m_moveRight)
        m_right = KeepMinimum(m_left, x, m_minSize.width());
    if (m_moveTop)
        m_top = KeepMinimum(m_bottom, y, m_minSize.height());
    if (m_moveBottom)
        m_bottom = KeepMinimum(m_top, y, m_minSize.height());
}

QRect TrackerDrag::Current() const
{
    const int l = std::min(m_left, m_right), r = std::max(m_left, m_right);
    const int t = std::min(m_top, m_bottom), b = std::max(m_top, m_bottom);
    return QRect(l, t, r - l, b - t);
}

std::optional<QRect> TrackerDrag::End(const QPoint& point)
{
    if (m_mode == Idle)
        return std::nullopt;
    Move(point);
    m_mode = Idle;
    const QRect r = Current();
    // A resize that ends where it began reports nothing, so the caller does not snap the cells
    // again.
    if (r == m_start)
        return std::nullopt;
    return r;
}

BlockRegion SnapToCells(const QRect& rect, const GridGeometry& g)
{
    const double zw = g.ZoomedCellWidth();
    const double zh = g.ZoomedCellHeight();
    const int L = g.Left(), T = g.Top();
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    BlockRegion r;
    r.m_defined = true;
    // Written as a negation so that a NaN size is caught too, before the divisions below.
    if (!(zw > 0) || !(zh > 0))
        return r;
    // With L = 0 and cells 10 wide, a rectangle from 14 to 36 gives x0 = trunc(1.9) = 1 and x1 =
    // trunc(3.1) = 3: the edges snap to 10 and 40, and the last cell is the one before 40.
    r.x0 = TruncToInt((rect.left() - L + zw / 2) / zw);
    r.x1 = TruncToInt((right - L - zw / 2) / zw);
    r.y0 = TruncToInt((rect.top() - T + zh / 2) / zh);
    r.y1 = TruncToInt((bottom - T - zh / 2) / zh);
    r.x0 = std::clamp(r.x0, 0, std::max(0, g.cols - 1));
    r.y0 = std::clamp(r.y0, 0, std::max(0, g.rows - 1));
    // Needs the clamped x0: a right edge that falls before it, or a grid without columns, yields
    // the single cell x0.
    r.x1 = std::max(std::min(r.x1, g.cols - 1), r.x0);
    r.y1 = std::max(std::min(r.y1, g.rows - 1), r.y0);
    return r;
}
