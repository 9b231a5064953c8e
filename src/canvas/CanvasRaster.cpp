/*
 * Works out which pixels ellipses, rounded rectangles and lines cover. The span functions answer
 * for one row at a time, by pixel centres, and return half-open ranges that fit SetSpan. Thin
 * lines are stepped in integers with an optional dash pattern, while wide lines are painted by
 * QPainter into a scratch image and copied over. Writes to the mask are clipped to its bounds.
 */
#include "canvas/CanvasRaster.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The pixels whose centres lie in [lo, hi] on one axis.
std::optional<Span> CentreSpan(double lo, double hi)
{
    // Pixel n has its centre at n + 0.5. For lo 2.3 and hi 5.5, first is ceil(1.8) = 2 and last is
    // floor(5.0) = 5, so the span is 2 to 6 with 6 left out.
    const double first = std::ceil(lo - 0.5);
    const double last = std::floor(hi - 0.5);
    if (last < first)
        return std::nullopt;
    return Span{TruncToInt(first), TruncToInt(last) + 1};
}

}  // namespace

std::optional<Span> EllipseSpan(const CRect& boxIn, int y)
{
    const CRect box = Normalised(boxIn);
    const double a = (double(box.right) - box.left) / 2.0;
    const double b = (double(box.bottom) - box.top) / 2.0;
    if (a <= 0 || b <= 0)
        return std::nullopt;
    const double cx = (double(box.left) + box.right) / 2.0;
    const double cy = (double(box.top) + box.bottom) / 2.0;
    // The row's height above or below the centre, as a fraction of the half height. In a 10 x 10
    // box at 0, row 0 gives -0.9, half is about 2.18 and pixels 3 to 6 are covered.
    const double dy = (y + 0.5 - cy) / b;
    if (dy * dy > 1.0)
        return std::nullopt;
    const double half = a * std::sqrt(1.0 - dy * dy);
    return CentreSpan(cx - half, cx + half);
}

std::optional<Span> RoundRectSpan(const CRect& boxIn, int cornerWidth, int cornerHeight, int y)
{
    const CRect box = Normalised(boxIn);
    if (box.right <= box.left || box.bottom <= box.top || y < box.top || y >= box.bottom)
        return std::nullopt;
    // A corner larger than the box is cut to the box before halving: width 20 in a box 10 wide
    // gives a radius of 5. Radii under one pixel count as square corners.
    const double rx = std::min<double>(std::abs(double(cornerWidth)), double(box.right) - box.left) / 2.0;
    const double ry = std::min<double>(std::abs(double(cornerHeight)), double(box.bottom) - box.top) / 2.0;
    if (rx < 1.0 || ry < 1.0)
        return Span{box.left, box.right};
    const double yc = y + 0.5;
    // Stays 0 for rows between the corner arcs, which makes the inset 0 and the row full width.
    double dy = 0;
    if (yc < box.top + ry)
        dy = (box.top + ry - yc) / ry;
    else if (yc > box.bottom - ry)
        dy = (yc - (box.bottom - ry)) / ry;
    if (dy > 1.0)
        return std::nullopt;
    const double inset = rx * (1.0 - std::sqrt(1.0 - dy * dy));
    return CentreSpan(box.left + inset, box.right - inset);
}

const std::vector<int>& PenPattern(int penStyle)
{
    // An empty pattern means no gaps. Being static, the vectors outlive the returned reference.
    static const std::vector<int> solid;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (penStyle) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return solid;
    }
}

PixelMask::PixelMask(const QRect& bounds)
    : m_bounds(bounds.isValid() ? bounds : QRect())
    , m_pixels(size_t(std::max(0, m_bounds.width())) * size_t(std::max(0, m_bounds.height())), MaskNone)
{
}

uint8_t PixelMask::At(int x, int y) const
{
    if (!m_bounds.contains(x, y))
        return MaskNone;
    return m_pixels[size_t(y - m_bounds.top()) * size_t(m_bounds.width()) + size_t(x - m_bounds.left())];
}

void PixelMask::Set(int x, int y, uint8_t value)
{
    if (m_bounds.contains(x, y))
        m_pixels[size_t(y - m_bounds.top()) * size_t(m_bounds.width()) + size_t(x - m_bounds.left())] = value;
}

void PixelMask::SetSpan(int y, int x0, int x1, uint8_t value)
{
    if (y < m_bounds.top() || y > m_bounds.bottom())
        return;
    const int from = std::max(x0, m_bounds.left());
    // QRect::right() is the last pixel inside, while x1 is one past the end, hence the + 1.
    const int to = std::min(x1, m_bounds.right() + 1);
    for (int x = from; x < to; ++x)
        Set(x, y, value);
}

void PixelMask::ThinLine(QPoint a, QPoint b, const std::vector<int>* pattern)
{
    if (m_bounds.isEmpty())
        return;
    // The difference of two ints may not fit an int, so the stepping is done in 64 bits.
    const int64_t dx = int64_t(b.x()) - a.x();
    const int64_t dy = int64_t(b.y()) - a.y();
    const int64_t adx = dx < 0 ? -dx : dx;
    const int64_t ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const int64_t steps = xMajor ? adx : ady;
    if (steps == 0)
        return;
    const int64_t minor = xMajor ? ady : adx;
    const int majorStart = xMajor ? a.x() : a.y();
    const int minorStart = xMajor ? a.y() : a.x();
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t lo = xMajor ? m_bounds.left() : m_bounds.top();
    const int64_t hi = xMajor ? m_bounds.right() : m_bounds.bottom();
    // The steps whose major coordinate lies inside the mask.
    int64_t first = majorSign > 0 ? lo - majorStart : majorStart - hi;
    int64_t last = majorSign > 0 ? hi - majorStart : majorStart - lo;
    first = std::max<int64_t>(first, 0);
    // Stopping at steps - 1 leaves out the end pixel, so joined segments do not both claim their
    // common point.
    last = std::min<int64_t>(last, steps - 1);
    int64_t patternLength = 0;
    if (pattern)
        for (int run : *pattern)
            patternLength += run;
    for (int64_t i = first; i <= last; ++i) {
        // i * minor / steps rounded to nearest, halves up; the doubled product can exceed 64 bits.
        // From (0,0) to (4,2) the offsets are 0, 1, 1, 2.
        const __int128 offset = (__int128(2) * i * minor + steps) / (__int128(2) * steps);
        const int64_t major = int64_t(majorStart) + majorSign * i;
        const int64_t minorPos = int64_t(minorStart) + minorSign * int64_t(offset);
        uint8_t value = MaskPen;
        if (patternLength > 0) {
            // The phase counts from a and not from the first visible pixel, so clipping does not
            // shift the dashes. With 18 on and 6 off, step 20 leaves 2 in run 1, a gap.
            int64_t at = i % patternLength;
            size_t run = 0;
            while (at >= (*pattern)[run]) {
                at -= (*pattern)[run];
                ++run;
            }
            value = run % 2 == 0 ? MaskPen : MaskGap;
        }
        const int64_t x = xMajor ? major : minorPos;
        const int64_t y = xMajor ? minorPos : major;
        // Only the major axis was clipped above. The test comes before the casts because the
        // 64-bit values may lie outside the int range.
        if (x >= m_bounds.left() && x <= m_bounds.right() && y >= m_bounds.top() && y <= m_bounds.bottom())
            Set(int(x), int(y), value);
    }
}

void PixelMask::WideLine(QPoint a, QPoint b, int width)
{
    if (m_bounds.isEmpty())
        return;
    QImage ink(m_bounds.size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter p(&ink);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The half pixel puts points on pixel centres: with left 10, x = 12 becomes 2.5, the
        // middle of column 2.
        const QPointF origin(m_bounds.left() - 0.5, m_bounds.top() - 0.5);
        const QPointF from = QPointF(a) - origin;
        const QPointF to = QPointF(b) - origin;
        if (from == to)
            p.drawPoint(from);
        else
            p.drawLine(from, to);
    }
    for (int y = 0; y < ink.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        for (int x = 0; x < ink.width(); ++x)
            if (qAlpha(row[x]) != 0)
                Set(m_bounds.left() + x, m_bounds.top() + y, MaskPen);
    }
}
