/*
 * Answers whether a pixel centre lies in a polygon or an ellipse; a default region contains
 * nothing.
 */
#include "canvas/CanvasRegion.h"

#include "canvas/CanvasRaster.h"

CanvasRegion CanvasRegion::Polygon(std::vector<Point64> corners)
{
    CanvasRegion r;
    r.m_kind = Kind::Polygon;
    r.m_corners = std::move(corners);
    return r;
}

CanvasRegion CanvasRegion::Ellipse(const CRect& box)
{
    CanvasRegion r;
    r.m_kind = Kind::Ellipse;
    r.m_box = box;
    return r;
}

bool CanvasRegion::Contains(QPoint p) const
{
    switch (m_kind) {
    case Kind::Ellipse: {
        // Uses the rasteriser's row span, so hit-testing agrees with the pixels that function
        // yields.
        const auto span = EllipseSpan(m_box, p.y());
        return span && p.x() >= span->x0 && p.x() < span->x1;
    }
    case Kind::Polygon: {
        // Even-odd crossings of a ray from the pixel centre toward +x.
        const long double px = p.x() + 0.5L;
        const long double py = p.y() + 0.5L;
        bool inside = false;
        const size_t n = m_corners.size();
        // j trails i by one, starting at the last corner, which closes the polygon. With no
        // corners the loop body does not run.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point64& a = m_corners[i];
            const Point64& b = m_corners[j];
            // Skips edges that do not cross the row, including horizontal ones, so the division
            // below never has a zero divisor.
            if ((a.y > py) == (b.y > py))
                continue;
            const long double x = a.x + (py - a.y) * static_cast<long double>(b.x - a.x) / static_cast<long double>(b.y - a.y);
            if (px < x)
                inside = !inside;
        }
        return inside;
    }
    case Kind::Empty: break;
    }
    return false;
}
