#pragma once
// The drawing vocabulary of the canvas: rectangles with the platform's edge rule,
// the raster operations, pen, brush and hatch styles, tool and mouse-operation
// numbers, and the integer helpers every drawing object shares.
#include "app/ColorRef.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// A rectangle given by its edges; drawing excludes the right and bottom edge.
struct CRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const CRect&) const = default;
};

// The same rectangle with left <= right and top <= bottom.
inline CRect Normalised(const CRect& r)
{
    return CRect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                 std::max(r.top, r.bottom)};
}

// Raster operations: how a pen or brush colour p combines with a pixel d.
enum Rop2 : int {
    R2_BLACK = 1,
    R2_NOTMERGEPEN = 2,
    R2_MASKNOTPEN = 3,
    R2_NOTCOPYPEN = 4,
    R2_MASKPENNOT = 5,
    R2_NOT = 6,
    R2_XORPEN = 7,
    R2_NOTMASKPEN = 8,
    R2_MASKPEN = 9,
    R2_NOTXORPEN = 10,
    R2_NOP = 11,
    R2_MERGENOTPEN = 12,
    R2_COPYPEN = 13,
    R2_MERGEPENNOT = 14,
    R2_MERGEPEN = 15,
    R2_WHITE = 16,
};

enum PenStyle : int {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
};

enum BrushStyle : int { BS_SOLID = 0, BS_HOLLOW = 1, BS_HATCHED = 2 };

enum HatchStyle : int {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};

enum BackgroundMode : int { TRANSPARENT = 1, OPAQUE = 2 };

// The canvas view's tools, one per drawing class.
enum DrawTool : int {
    ToolNone = 0,
    ToolLine = 10,
    ToolCurve = 11,
    ToolRectangle = 12,
    ToolRoundRectangle = 13,
    ToolEllipse = 14,
    ToolCircle = 15,
    ToolPolygon = 16,
    ToolLiEllipse = 17,
    ToolRoundArc = 18,
    ToolEllipseArc = 19,
    ToolPolyBezier = 20,
    ToolText = 21,
};

// What the canvas view's mouse is doing.
enum MouseOp : int { OpIdle = 0, OpDraw = 1, OpMove = 2, OpSelect = 3, OpPickColor = 4, OpResize = 5 };

// A double truncated toward zero into an int; values beyond the int range stop at
// its ends and NaN gives 0, so far-off points never overflow.
inline int TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return int(v);
}

// An int64 brought into the int range.
inline int ClampToInt(int64_t v)
{
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(v);
}

// p lies in the box from (left, top) to (right, bottom) grown by by on every side
// (a negative by shrinks it); left and top edges in, right and bottom edges out.
inline bool InGrownBox(QPoint p, int64_t left, int64_t top, int64_t right, int64_t bottom, int64_t by)
{
    return left - by <= p.x() && p.x() < right + by && top - by <= p.y() && p.y() < bottom + by;
}

// p lies within t of q: q - t <= p < q + t on both axes (left and top edges in,
// right and bottom edges out).
inline bool PointWithin(QPoint p, QPoint q, int64_t t)
{
    return InGrownBox(p, q.x(), q.y(), q.x(), q.y(), t);
}

// The point halfway between two points, each half truncated toward zero.
inline QPoint Midpoint(QPoint a, QPoint b)
{
    return QPoint(int((int64_t(a.x()) + b.x()) / 2), int((int64_t(a.y()) + b.y()) / 2));
}

// The distance between two points truncated toward zero.
inline int TruncatedDistance(int x1, int y1, int x2, int y2)
{
    const double dx = double(x1) - double(x2);
    const double dy = double(y1) - double(y2);
    return TruncToInt(std::sqrt(dx * dx + dy * dy));
}
