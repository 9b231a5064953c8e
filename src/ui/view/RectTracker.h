#pragma once
// The frame drawn around the block selection: a hatched border just outside the
// rectangle and eight square handles outside its corners and edge middles. It also
// answers which handle a point lies on, for resizing with the mouse.
#include <QRect>
#include <QSize>

class QPainter;

class RectTracker
{
public:
    enum Style { HatchedBorder = 1, ResizeOutside = 2 };
    enum Hit {
        HitNothing = -1,
        HitTopLeft = 0,
        HitTopRight = 1,
        HitBottomRight = 2,
        HitBottomLeft = 3,
        HitTop = 4,
        HitRight = 5,
        HitBottom = 6,
        HitLeft = 7,
        HitMiddle = 8,
    };

    // The tracked rectangle; its right and bottom edges lie outside it.
    QRect m_rect;
    int m_style = HatchedBorder | ResizeOutside;
    int m_handleSize = 4;
    // The smallest size a resize may leave.
    QSize m_minSize{1, 1};

    // The square of a handle (HitTopLeft .. HitLeft).
    QRect HandleRect(int handle) const;
    // The handle under point, HitMiddle inside the rectangle, else HitNothing.
    int HitTest(const QPoint& point) const;
    void Draw(QPainter& painter) const;
};
