#pragma once
// Drawing and resizing the block selection with the mouse, as a press / move /
// release state machine: a rubber band from the press point, or one handle of the
// tracker dragged while the opposite sides stay. The rectangle never gets smaller
// than the minimum size; at the release it is normalised. SnapToCells turns it into
// the inclusive cells of a block region on the grid.
#include "document/BlockRegion.h"
#include "render/GridGeometry.h"
#include "ui/view/RectTracker.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class TrackerDrag
{
public:
    enum Mode { Idle, RubberBand, Resize };

    // A rubber band anchored at point.
    void BeginRubberBand(const QPoint& point, const QSize& minSize);
    // Starts resizing tracker when point lies on one of its handles; false (and
    // nothing starts) elsewhere.
    bool BeginResize(const RectTracker& tracker, const QPoint& point);
    void Move(const QPoint& point);
    // Ends the drag at point: the normalised rectangle when it differs from the one
    // the drag started with, else nothing.
    std::optional<QRect> End(const QPoint& point);
    // Drops the drag without a result.
    void Cancel() { m_mode = Idle; }

    bool Active() const { return m_mode != Idle; }
    Mode CurrentMode() const { return m_mode; }
    // The rectangle as it stands now, normalised.
    QRect Current() const;

private:
    // Side positions of the rectangle; right and bottom lie just outside it.
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    // Which sides follow the mouse, and how far the press lay from them.
    bool m_moveLeft = false, m_moveTop = false, m_moveRight = false, m_moveBottom = false;
    QPoint m_pressOffset;
    QPoint m_press;
    QRect m_start;
    QSize m_minSize{1, 1};
    Mode m_mode = Idle;
};

// The cells a tracked rectangle stands for: each edge snaps to the nearest cell
// boundary, then the cells are clamped into the grid (x1 >= x0, y1 >= y0). The
// result is defined.
BlockRegion SnapToCells(const QRect& rect, const GridGeometry& g);
