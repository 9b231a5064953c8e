#pragma once
// Hit-test regions of the drawing objects in logical units: a polygon with
// alternate filling, or the ellipse inscribed in a box. A point is in the region
// when the centre of its pixel is, so a polygon of two points holds nothing.
#include "canvas/CanvasTypes.h"

#include <cstdint>
#include <vector>

struct Point64
{
    int64_t x = 0;
    int64_t y = 0;
};

class CanvasRegion
{
public:
    CanvasRegion() = default;
    static CanvasRegion Polygon(std::vector<Point64> corners);
    // The ellipse inscribed in the box given by two corners (right and bottom out).
    static CanvasRegion Ellipse(const CRect& box);

    bool Contains(QPoint p) const;

private:
    enum class Kind { Empty, Polygon, Ellipse };
    Kind m_kind = Kind::Empty;
    std::vector<Point64> m_corners;
    CRect m_box;
};
