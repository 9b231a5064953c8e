/*
 * Turns polygons, ellipses and pie sectors into sets of canvas pixels by testing pixel centres one
 * row at a time. Each row's horizontal ranges go to a RowSpans collector from left to right,
 * EndRow closes the row, and Region hands over the result at the end. Pie sectors are first turned
 * into polygons, so they share the polygon path. Rows must be closed from top to bottom, because
 * the collector joins equal neighbouring rows into one band.
 */
#include "effects/stunt/StuntRegion.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Span
{
    int first;
    int last;  // inclusive
};

// Collects the spans of each pixel row and builds the region from them, rows with
// the same spans joined into one band as QRegion::setRects asks.
class RowSpans
{
public:
    explicit RowSpans(QSize canvas) : m_canvas(canvas) {}

    // The closed centre range [left, right] of row y becomes pixels.
    void Add(double left, double right)
    {
        // Pixel x has its centre at x + 0.5, so it counts when left <= x + 0.5 <= right. The range
        // 2.5 to 4.5 gives pixels 2 to 4, while 2.6 to 3.4 holds no centre: first becomes 3, last
        // 2, and nothing is added.
        int first = int(std::ceil(left - 0.5));
        int last = int(std::floor(right - 0.5));
        first = std::max(first, 0);
        last = std::min(last, m_canvas.width() - 1);
        if (first > last)
            return;
        // Only the row's last span is compared, so ranges must arrive in order of their left ends.
        // One that overlaps or touches it is merged, which keeps a gap between the spans of a row.
        if (!m_row.empty() && first <= m_row.back().last + 1) {
            m_row.back().last = std::max(m_row.back().last, last);
            return;
        }
        m_row.push_back({first, last});
    }

    // Has to be called after the ranges of row y, also when there were none, because it empties
    // m_row for the next row.
    void EndRow(int y)
    {
        // The band grows only if this row lies directly below it with the same spans; otherwise
        // the old band is written out and this row starts a new one.
        if (!m_row.empty() && y == m_bandTop + m_bandHeight && SameSpans(m_row, m_band)) {
            ++m_bandHeight;
        } else {
            FlushBand();
            m_band = m_row;
            m_bandTop = y;
            m_bandHeight = m_band.empty() ? 0 : 1;
        }
        m_row.clear();
    }

    // The last band is still open when the rows end, so it is flushed before the rectangles are
    // used.
    QRegion Region()
    {
        FlushBand();
        QRegion region;
        if (!m_rects.empty())
            region.setRects(m_rects.data(), int(m_rects.size()));
        return region;
    }

private:
    static bool SameSpans(const std::vector<Span>& a, const std::vector<Span>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const Span& s, const Span& t) { return s.first == t.first && s.last == t.last; });
    }

    void FlushBand()
    {
        for (const Span& s : m_band)
            m_rects.emplace_back(s.first, m_bandTop, s.last - s.first + 1, m_bandHeight);
        m_band.clear();
        m_bandHeight = 0;
    }

    QSize m_canvas;
    std::vector<Span> m_row;
    std::vector<Span> m_band;
    int m_bandTop = 0;
    int m_bandHeight = 0;
    std::vector<QRect> m_rects;
};

}  // namespace

QRegion PolygonsRegion(const QList<QPolygonF>& polygons, QSize canvas)
{
    struct Edge
    {
        QPointF top;
        QPointF bottom;
    };
    std::vector<Edge> edges;
    double minY = 1e300;
    double maxY = -1e300;
    for (const QPolygonF& polygon : polygons) {
        const qsizetype count = polygon.size();
        for (qsizetype k = 0; k < count; ++k) {
            QPointF p = polygon[k];
            // The modulo adds the edge from the last point back to the first, so polygons need not
            // repeat their first point.
            QPointF q = polygon[(k + 1) % count];
            if (p.y() == q.y())
                continue;  // horizontal edges cross no pixel centre row
            if (p.y() > q.y())
                std::swap(p, q);
            edges.push_back({p, q});
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, q.y());
        }
    }
    RowSpans spans(canvas);
    if (edges.empty())
        return QRegion();
    const int firstRow = std::max(0, int(std::floor(minY)));
    const int lastRow = std::min(canvas.height() - 1, int(std::ceil(maxY)));
    std::vector<double> crossings;
    for (int y = firstRow; y <= lastRow; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (const Edge& e : edges) {
            // The top end counts and the bottom end does not, so a vertex exactly on a centre row
            // where two edges follow on is crossed once, not twice. This keeps the crossings of
            // closed outlines even in number.
            if (yc < e.top.y() || yc >= e.bottom.y())
                continue;
            const double t = (yc - e.top.y()) / (e.bottom.y() - e.top.y());
            crossings.push_back(e.top.x() + t * (e.bottom.x() - e.top.x()));
        }
        std::sort(crossings.begin(), crossings.end());
        // After sorting, the inside lies between crossings 0 and 1, 2 and 3, and so on: the
        // odd-even rule.
        for (size_t k = 0; k + 1 < crossings.size(); k += 2)
            spans.Add(crossings[k], crossings[k + 1]);
        spans.EndRow(y);
    }
    return spans.Region();
}

QRegion PolygonRegion(const QPolygonF& polygon, QSize canvas)
{
    return PolygonsRegion(QList<QPolygonF>{polygon}, canvas);
}

QRegion EllipseRegion(const QRect& bounds, QSize canvas)
{
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return QRegion();
    const double a = bounds.width() / 2.0;
    const double b = bounds.height() / 2.0;
    const double cx = bounds.x() + a;
    const double cy = bounds.y() + b;
    RowSpans spans(canvas);
    const int firstRow = std::max(0, bounds.y());
    const int lastRow = std::min(canvas.height() - 1, bounds.y() + bounds.height());
    for (int y = firstRow; y <= lastRow; ++y) {
        const double t = (y + 0.5 - cy) / b;
        if (t >= -1.0 && t <= 1.0) {
            // Half the ellipse's width at this centre row. For bounds of 4 x 4 at the origin, row
            // 0 has t = -0.75 and half = 1.32, so the range 0.68 to 3.32 gives pixels 1 and 2.
            const double half = a * std::sqrt(1.0 - t * t);
            spans.Add(cx - half, cx + half);
        }
        spans.EndRow(y);
    }
    return spans.Region();
}

QRegion PieSectorsRegion(const QRectF& ellipse, const QList<int>& startAngles, int sweep,
                         QSize canvas)
{
    if (sweep == 0 || ellipse.width() <= 0 || ellipse.height() <= 0)
        return QRegion();
    // Angles are taken as directions from the centre (not as the ellipse's
    // parameter): each sector is the centre and its arc, sampled every degree or less.
    const QPointF c = ellipse.center();
    const double a = ellipse.width() / 2.0;
    const double b = ellipse.height() / 2.0;
    auto onEllipse = [&](double degrees) {
        const double t = qDegreesToRadians(degrees);
        const double dx = std::cos(t), dy = std::sin(t);
        // Distance from the centre to the ellipse in direction t; using a and b as plain cosine
        // and sine factors would shift the angles when a and b differ.
        const double r = a * b / std::sqrt(b * b * dx * dx + a * a * dy * dy);
        return QPointF(c.x() + r * dx, c.y() + r * dy);
    };
    const int steps = std::max(1, std::abs(sweep));
    QList<QPolygonF> sectors;
    for (int start : startAngles) {
        QPolygonF sector;
        sector.reserve(steps + 2);
        sector << c;
        for (int k = 0; k <= steps; ++k)
            sector << onEllipse(start + double(sweep) * k / steps);
        sectors << sector;
    }
    return PolygonsRegion(sectors, canvas);
}
