/*
 * Draws lines, boxes, curves and text into a 32-bit image in the manner of a GDI device context.
 * Logical coordinates are moved to device pixels, and most shapes are then marked in a PixelMask
 * clipped to the picture, each pixel as pen, gap or fill. Apply finally colours the mask from the
 * selected pen, brush, background and raster operation. Because a shape is collected in one mask
 * first, a pixel covered by several of its segments is combined once, which matters for operations
 * such as R2_XORPEN. Focus rectangles, single pixels, solid fills and text write to the image
 * directly and ignore the raster operation.
 */
#include "canvas/CanvasDC.h"

#include "canvas/CanvasRaster.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr uint32_t kRgbMask = 0xFFFFFF;
constexpr int kWidestPen = 1 << 16;

// The raster operation on 0xRRGGBB values: pen p over destination d.
uint32_t Combine(int rop2, uint32_t p, uint32_t d)
{
    // The inverting cases also set the top byte, so the caller has to mask the result to 24 bits.
    // With R2_XORPEN, pen 0x0000FF over 0xFFFFFF gives 0xFFFF00, and drawing again restores
    // 0xFFFFFF.
    switch (rop2) {
    case R2_BLACK: return 0;
    case R2_NOTMERGEPEN: return ~(d | p);
    case R2_MASKNOTPEN: return d & ~p;
    case R2_NOTCOPYPEN: return ~p;
    case R2_MASKPENNOT: return p & ~d;
    case R2_NOT: return ~d;
    case R2_XORPEN: return d ^ p;
    case R2_NOTMASKPEN: return ~(d & p);
    case R2_MASKPEN: return d & p;
    case R2_NOTXORPEN: return ~(d ^ p);
    case R2_NOP: return d;
    case R2_MERGENOTPEN: return d | ~p;
    case R2_MERGEPEN: return d | p;
    case R2_MERGEPENNOT: return p | ~d;
    case R2_WHITE: return kRgbMask;
    default: return p;  // R2_COPYPEN
    }
}

// The 8 x 8 hatch patterns: is pixel (x, y) of the pattern cell a line pixel.
bool HatchBit(int hatch, int x, int y)
{
    switch (hatch) {
    case HS_HORIZONTAL: return y == 4;
    case HS_VERTICAL: return x == 4;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 4 || y == 4;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
    }
}

int Mod8(int v)
{
    // The remainder of a negative number is negative in C++, so it is shifted up to keep the hatch
    // continuous left of and above the brush origin: -3 gives 5.
    const int m = v % 8;
    return m < 0 ? m + 8 : m;
}

// c lies on the segment from a to b.
bool OnChord(QPoint a, QPoint b, QPoint c)
{
    // Coordinate differences can need 33 bits and their products more than 64, hence the 128-bit
    // arithmetic. A zero cross product only puts c on the endless line; the range tests keep it
    // between the ends. For a = (0,0) and b = (6,4), the point (3,2) passes and (9,6) does not.
    const __int128 cross = __int128(int64_t(b.x()) - a.x()) * (int64_t(c.y()) - a.y())
        - __int128(int64_t(b.y()) - a.y()) * (int64_t(c.x()) - a.x());
    return cross == 0 && c.x() >= std::min(a.x(), b.x()) && c.x() <= std::max(a.x(), b.x())
        && c.y() >= std::min(a.y(), b.y()) && c.y() <= std::max(a.y(), b.y());
}

CRect Deflated(const CRect& r, int by)
{
    const int64_t l = int64_t(r.left) + by;
    const int64_t t = int64_t(r.top) + by;
    const int64_t rr = int64_t(r.right) - by;
    const int64_t b = int64_t(r.bottom) - by;
    // Sides that meet or cross give the empty box, which callers recognise by right not exceeding
    // left. A box 10 wide deflated by 5 is already empty.
    if (rr <= l || b <= t)
        return CRect{};
    return CRect{ClampToInt(l), ClampToInt(t), ClampToInt(rr), ClampToInt(b)};
}

QRect Intersection(const QRect& image, int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    // All four limits are inclusive, as QRect's right() and bottom() are. The narrowing casts
    // below lose nothing because a non-empty result lies inside the image.
    const int64_t l = std::max<int64_t>(image.left(), x0);
    const int64_t t = std::max<int64_t>(image.top(), y0);
    const int64_t r = std::min<int64_t>(image.right(), x1);
    const int64_t b = std::min<int64_t>(image.bottom(), y1);
    if (r < l || b < t)
        return QRect();
    return QRect(QPoint(int(l), int(t)), QPoint(int(r), int(b)));
}

// The picture's pixels inside a device box, its right and bottom edge out.
QRect BoxArea(const QRect& image, const CRect& box)
{
    return Intersection(image, box.left, box.top, int64_t(box.right) - 1, int64_t(box.bottom) - 1);
}

}  // namespace

CCanvasDC::CCanvasDC(QImage& target) : m_image(target)
{
    // The drawing code casts scan lines to QRgb, so the image must hold 32 bits per pixel.
    if (m_image.format() != QImage::Format_RGB32)
        m_image = m_image.convertToFormat(QImage::Format_RGB32);
}

QPoint CCanvasDC::LPtoDP(QPoint logical) const
{
    // The sum is formed in 64 bits and clamped, so extreme coordinates stop at the int limits
    // instead of wrapping. Logical 100 with origin 10 and scroll 30 becomes device 60; DPtoLP adds
    // both back, an exact inverse unless a value was clamped.
    return QPoint(ClampToInt(int64_t(logical.x()) - m_windowOrg.x() - m_scroll.x()),
                  ClampToInt(int64_t(logical.y()) - m_windowOrg.y() - m_scroll.y()));
}

QPoint CCanvasDC::DPtoLP(QPoint device) const
{
    return QPoint(ClampToInt(int64_t(device.x()) + m_windowOrg.x() + m_scroll.x()),
                  ClampToInt(int64_t(device.y()) + m_windowOrg.y() + m_scroll.y()));
}

CRect CCanvasDC::LogicalBounds() const
{
    const QPoint a = DPtoLP(QPoint(0, 0));
    // The corner is one past the last pixel, so the right and bottom of the result are exclusive.
    const QPoint b = DPtoLP(QPoint(m_image.width(), m_image.height()));
    return CRect{a.x(), a.y(), b.x(), b.y()};
}

int CCanvasDC::SetROP2(int rop2)
{
    // An unknown mode leaves the state alone and returns 0. Otherwise the previous mode is
    // returned, for the caller to restore later.
    if (rop2 < R2_BLACK || rop2 > R2_WHITE)
        return 0;
    return std::exchange(m_state.rop2, rop2);
}

CanvasPen CCanvasDC::SelectPen(const CanvasPen& pen) { return std::exchange(m_state.pen, pen); }
CanvasBrush CCanvasDC::SelectBrush(const CanvasBrush& brush) { return std::exchange(m_state.brush, brush); }

int CCanvasDC::SetBkMode(int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_state.bkMode, mode);
}

COLORREF CCanvasDC::SetBkColor(COLORREF color) { return std::exchange(m_state.bkColor, color & kRgbMask); }
COLORREF CCanvasDC::SetTextColor(COLORREF color) { return std::exchange(m_state.textColor, color & kRgbMask); }
LogFont CCanvasDC::SelectFont(const LogFont& font) { return std::exchange(m_state.font, font); }
QPoint CCanvasDC::SetBrushOrg(QPoint deviceOrigin) { return std::exchange(m_state.brushOrg, deviceOrigin); }

CRect CCanvasDC::ToDevice(const CRect& box) const
{
    const QPoint a = LPtoDP(QPoint(box.left, box.top));
    const QPoint b = LPtoDP(QPoint(box.right, box.bottom));
    return Normalised(CRect{a.x(), a.y(), b.x(), b.y()});
}

QRect CCanvasDC::FigureBounds(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const
{
    // The margin leaves room for half the pen on each side plus two pixels: width 5 gives 4. The
    // upper limit matches the cap in StrokeSegment, so the mask fits the stroke drawn.
    const int64_t margin = int64_t(std::clamp(m_state.pen.width, 1, kWidestPen)) / 2 + 2;
    return Intersection(m_image.rect(), std::min(x0, x1) - margin, std::min(y0, y1) - margin,
                        std::max(x0, x1) + margin, std::max(y0, y1) + margin);
}

std::vector<QPoint> CCanvasDC::ToDevice(const std::vector<QPoint>& points) const
{
    std::vector<QPoint> device;
    device.reserve(points.size());
    for (const QPoint& p : points)
        device.push_back(LPtoDP(p));
    return device;
}

QRect CCanvasDC::FigureBounds(const std::vector<QPoint>& device) const
{
    int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    for (const QPoint& d : device) {
        x0 = std::min<int64_t>(x0, d.x());
        y0 = std::min<int64_t>(y0, d.y());
        x1 = std::max<int64_t>(x1, d.x());
        y1 = std::max<int64_t>(y1, d.y());
    }
    // An empty list must not reach the other overload: its limits would still be the extreme
    // 64-bit values, and subtracting the margin would overflow.
    return device.empty() ? QRect() : FigureBounds(x0, y0, x1, y1);
}

void CCanvasDC::Apply(const PixelMask& mask)
{
    // The callers build their masks from areas clipped to the picture, so the rows and columns
    // visited here exist in the image.
    const QRect bounds = mask.Bounds();
    if (bounds.isEmpty())
        return;
    const CanvasDCState& s = m_state;
    const uint32_t pen = ToQRgb(s.pen.color) & kRgbMask;
    const uint32_t brush = ToQRgb(s.brush.color) & kRgbMask;
    const uint32_t background = ToQRgb(s.bkColor) & kRgbMask;
    const bool opaque = s.bkMode == OPAQUE;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            uint32_t source = 0;
            switch (mask.At(x, y)) {
            case MaskPen: source = pen; break;
            // Gaps show the background colour in OPAQUE mode and otherwise leave the pixel
            // untouched. The background goes through the raster operation like the pen does.
            case MaskGap:
                if (!opaque)
                    continue;
                source = background;
                break;
            case MaskFill:
                if (s.brush.style == BS_HATCHED) {
                    // The pattern is anchored at the brush origin in device pixels, not at the
                    // shape, so neighbouring shapes with the same origin have hatches that line
                    // up.
                    if (HatchBit(s.brush.hatch, Mod8(x - s.brushOrg.x()), Mod8(y - s.brushOrg.y())))
                        source = brush;
                    else if (opaque)
                        source = background;
                    else
                        continue;
                } else {
                    source = brush;
                }
                break;
            default: continue;
            }
            // The raster operation works on the colour bits alone; the top byte is set again to
            // 0xFF, as Format_RGB32 expects.
            row[x] = 0xFF000000u | (Combine(s.rop2, source, row[x] & kRgbMask) & kRgbMask);
        }
    }
}

void CCanvasDC::StrokeSegment(PixelMask& mask, QPoint a, QPoint b) const
{
    const CanvasPen& pen = m_state.pen;
    if (pen.style == PS_NULL)
        return;
    // Dash styles apply only to one-pixel lines. A wider pen is drawn solid, and width 0 or less
    // counts as one pixel.
    if (pen.width > 1) {
        // Wider pens than any canvas cover the same pixels of it.
        mask.WideLine(a, b, std::min(pen.width, kWidestPen));
        return;
    }
    const bool styled = pen.style >= PS_DASH && pen.style <= PS_DASHDOTDOT;
    mask.ThinLine(a, b, styled ? &PenPattern(pen.style) : nullptr);
}

void CCanvasDC::LineTo(QPoint p)
{
    const QPoint a = LPtoDP(m_current);
    const QPoint b = LPtoDP(p);
    // The position advances even with a null pen. It is kept in logical units, so a scroll between
    // two calls does not displace the start of the next line.
    m_current = p;
    PixelMask mask(FigureBounds(a.x(), a.y(), b.x(), b.y()));
    StrokeSegment(mask, a, b);
    Apply(mask);
}

void CCanvasDC::Polyline(const std::vector<QPoint>& points)
{
    if (points.size() < 2)
        return;
    const std::vector<QPoint> device = ToDevice(points);
    // One mask serves all segments, so the joint shared by two of them is not combined twice.
    PixelMask mask(FigureBounds(device));
    for (size_t i = 1; i < device.size(); ++i)
        StrokeSegment(mask, device[i - 1], device[i]);
    Apply(mask);
}

template <class SpanOf>
void CCanvasDC::BoxShape(const CRect& box, SpanOf spanOf, int cornerWidth, int cornerHeight)
{
    // For each row, spanOf gives the pixels from x0 up to but not including x1, or nothing where
    // the shape misses the row. The border is the outer shape with the inner one laid over it. A
    // null pen has width 0, so the fill then reaches the edge of the box.
    const CanvasPen& pen = m_state.pen;
    const bool hollow = m_state.brush.style == BS_HOLLOW;
    const int width = pen.style == PS_NULL ? 0 : std::max(1, pen.width);
    CRect outer = box;
    // An ordinary wide pen is centred on the box's edge pixels, while PS_INSIDEFRAME stays within
    // the box. For a box from 10 to 20 and width 5, outer runs from 8 to 22 and inner from 13 to
    // 17, so the left border covers 8 to 12.
    if (width > 1 && pen.style != PS_INSIDEFRAME)
        outer = CRect{ClampToInt(int64_t(box.left) - width / 2), ClampToInt(int64_t(box.top) - width / 2),
                      ClampToInt(int64_t(box.right) + (width - 1) / 2),
                      ClampToInt(int64_t(box.bottom) + (width - 1) / 2)};
    const CRect inner = width == 0 ? outer : Deflated(outer, width);
    // The corner sizes are full widths and heights, so they lose the pen width on both sides: 20
    // with a pen of 3 becomes 14. They stop at 0, which gives square inner corners under a thick
    // pen.
    const int innerCornerWidth = ClampToInt(std::max<int64_t>(0, int64_t(cornerWidth) - 2 * int64_t(width)));
    const int innerCornerHeight = ClampToInt(std::max<int64_t>(0, int64_t(cornerHeight) - 2 * int64_t(width)));
    PixelMask mask(BoxArea(m_image.rect(), outer));
    const QRect bounds = mask.Bounds();
    if (bounds.isEmpty())
        return;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        if (width > 0)
            if (const auto s = spanOf(outer, cornerWidth, cornerHeight, y))
                mask.SetSpan(y, s->x0, s->x1, MaskPen);
        // This must follow the pen span, since it overwrites its middle. For a hollow brush,
        // writing MaskNone cuts the hole that leaves just the border.
        if (inner.right > inner.left)
            if (const auto s = spanOf(inner, innerCornerWidth, innerCornerHeight, y))
                mask.SetSpan(y, s->x0, s->x1, hollow ? MaskNone : MaskFill);
    }
    Apply(mask);
}

namespace {

std::optional<Span> RectSpan(const CRect& box, int, int, int y)
{
    // Right and bottom are exclusive, so a box with no width or height yields no span.
    if (y < box.top || y >= box.bottom || box.right <= box.left)
        return std::nullopt;
    return Span{box.left, box.right};
}

std::optional<Span> EllipseRowSpan(const CRect& box, int, int, int y) { return EllipseSpan(box, y); }

}  // namespace

void CCanvasDC::Rectangle(const CRect& logicalBox)
{
    const CRect box = ToDevice(logicalBox);
    const CanvasPen& pen = m_state.pen;
    const bool styled = pen.style >= PS_DASH && pen.style <= PS_DASHDOTDOT && pen.width <= 1;
    if (!styled) {
        BoxShape(box, RectSpan, 0, 0);
        return;
    }
    // A styled border: the inside filled, then the dashes along the four edges.
    PixelMask mask(BoxArea(m_image.rect(), box));
    const QRect bounds = mask.Bounds();
    if (bounds.isEmpty())
        return;
    const int left = box.left, top = box.top;
    // Lines are drawn through pixels, so the exclusive edges are moved back to the last column and
    // row.
    const int right = ClampToInt(int64_t(box.right) - 1), bottom = ClampToInt(int64_t(box.bottom) - 1);
    // The fill stops one pixel inside the border. Otherwise the brush colour could show through
    // the dash gaps, which should show the background or the picture.
    if (m_state.brush.style != BS_HOLLOW)
        for (int y = bounds.top(); y <= bounds.bottom(); ++y)
            if (y > top && y < bottom)
                mask.SetSpan(y, ClampToInt(int64_t(left) + 1), right, MaskFill);
    const QPoint corners[5] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    for (int i = 1; i < 5; ++i)
        StrokeSegment(mask, corners[i - 1], corners[i]);
    Apply(mask);
}

void CCanvasDC::Ellipse(const CRect& box) { BoxShape(ToDevice(box), EllipseRowSpan, 0, 0); }

void CCanvasDC::RoundRect(const CRect& box, int cornerWidth, int cornerHeight)
{
    BoxShape(ToDevice(box), RoundRectSpan, cornerWidth, cornerHeight);
}

void CCanvasDC::Arc(const CRect& logicalBox, QPoint start, QPoint end)
{
    const CanvasPen& pen = m_state.pen;
    if (pen.style == PS_NULL)
        return;
    const CRect box = ToDevice(logicalBox);
    const int width = std::max(1, pen.width);
    // The pen width is taken wholly inwards from the box, unlike in BoxShape, where an ordinary
    // wide pen straddles the edge.
    const CRect inner = Deflated(box, width);
    PixelMask mask(BoxArea(m_image.rect(), box));
    const QRect bounds = mask.Bounds();
    if (bounds.isEmpty())
        return;
    const double cx = (double(box.left) + box.right) / 2.0;
    const double cy = (double(box.top) + box.bottom) / 2.0;
    // Angles counter-clockwise on the screen (y grows downward).
    const auto angleOf = [&](double x, double y) { return std::atan2(cy - y, x - cx); };
    // The two points only give directions from the centre and need not lie on the ellipse.
    const QPoint s = LPtoDP(start);
    const QPoint e = LPtoDP(end);
    const double from = angleOf(s.x(), s.y());
    double sweep = angleOf(e.x(), e.y()) - from;
    // The sweep is made positive, so equal directions give a full turn and the whole ellipse.
    // Starting at the right and ending at the top gives a quarter turn; swapping the two gives the
    // other three quarters.
    while (sweep <= 0)
        sweep += 2 * std::numbers::pi;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        const auto outerSpan = EllipseSpan(box, y);
        if (!outerSpan)
            continue;
        const auto innerSpan = inner.right > inner.left ? EllipseSpan(inner, y) : std::nullopt;
        for (int x = std::max(outerSpan->x0, bounds.left()); x < std::min(outerSpan->x1, bounds.right() + 1); ++x) {
            if (innerSpan && x >= innerSpan->x0 && x < innerSpan->x1)
                continue;
            // Each pixel is judged at its centre, and its angle is measured from the start so that
            // a single comparison works even across the jump of atan2 at half a turn.
            double at = angleOf(x + 0.5, y + 0.5) - from;
            while (at < 0)
                at += 2 * std::numbers::pi;
            if (at <= sweep)
                mask.Set(x, y, MaskPen);
        }
    }
    Apply(mask);
}

bool CCanvasDC::PolyBezier(const std::vector<QPoint>& points)
{
    // The first curve takes four points and each further one adds three, starting at the previous
    // end, so 4, 7 and 10 are valid counts. Other counts draw nothing and return false.
    if (points.size() < 4 || (points.size() - 1) % 3 != 0)
        return false;
    const std::vector<QPoint> device = ToDevice(points);
    PixelMask mask(FigureBounds(device));
    for (size_t i = 0; i + 3 < device.size(); i += 3) {
        const QPoint* s = &device[i];
        // A segment lies inside the box of its control points: one off the picture
        // draws nothing.
        if (FigureBounds({s[0], s[1], s[2], s[3]}).isEmpty())
            continue;
        // A segment whose control points lie on its chord is that straight line, so
        // the same line given by other control points covers the same pixels.
        if (OnChord(s[0], s[3], s[1]) && OnChord(s[0], s[3], s[2])) {
            StrokeSegment(mask, s[0], s[3]);
            continue;
        }
        // Otherwise the curve in short straight pieces.
        const QPointF p0 = s[0], p1 = s[1], p2 = s[2], p3 = s[3];
        // The path through the control points is at least as long as the curve, so it gives a
        // cheap upper estimate. A length of 100 makes 34 steps; the limit of 256 bounds the work
        // for huge curves.
        const double length = std::hypot(p1.x() - p0.x(), p1.y() - p0.y())
            + std::hypot(p2.x() - p1.x(), p2.y() - p1.y()) + std::hypot(p3.x() - p2.x(), p3.y() - p2.y());
        const int steps = int(std::clamp(std::ceil(length / 3.0), 1.0, 256.0));
        QPoint from = s[0];
        for (int k = 1; k <= steps; ++k) {
            const double t = double(k) / steps;
            const double u = 1 - t;
            const QPointF q = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
            // The last piece ends on the exact control point, so rounding cannot open a gap to the
            // next segment.
            const QPoint to = k == steps ? s[3] : QPoint(TruncToInt(std::round(q.x())), TruncToInt(std::round(q.y())));
            // Steps that round to the same pixel are merged, so no zero-length pieces are stroked.
            if (to != from) {
                StrokeSegment(mask, from, to);
                from = to;
            }
        }
    }
    Apply(mask);
    return true;
}

void CCanvasDC::DrawFocusRect(const CRect& logicalBox)
{
    const CRect box = ToDevice(logicalBox);
    PixelMask mask(BoxArea(m_image.rect(), box));
    const QRect bounds = mask.Bounds();
    if (bounds.isEmpty())
        return;
    const auto dot = [&](int x, int y) {
        // The dots follow the parity of the device position, not the distance from the corner, so
        // overlapping focus rectangles keep the same pattern.
        if (((x + y) & 1) == 0)
            mask.Set(x, y, MaskPen);
    };
    for (int x = bounds.left(); x <= bounds.right(); ++x) {
        dot(x, box.top);
        dot(x, box.bottom - 1);
    }
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        dot(box.left, y);
        dot(box.right - 1, y);
    }
    // The dots are inverted in a separate pass because a corner is marked by both loops above and
    // would cancel itself if inverted twice. Drawing the same rectangle again restores the
    // picture.
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            if (mask.At(x, y) == MaskPen)
                row[x] ^= kRgbMask;
    }
}

void CCanvasDC::SetPixel(QPoint p, COLORREF color)
{
    const QPoint d = LPtoDP(p);
    if (m_image.rect().contains(d))
        reinterpret_cast<QRgb*>(m_image.scanLine(d.y()))[d.x()] = 0xFF000000u | ToQRgb(color);
}

COLORREF CCanvasDC::GetPixel(QPoint p) const
{
    const QPoint d = LPtoDP(p);
    // A point outside the picture gives 0xFFFFFFFF, which differs from any 24-bit colour.
    if (!m_image.rect().contains(d))
        return 0xFFFFFFFFu;
    return FromQRgb(reinterpret_cast<const QRgb*>(m_image.constScanLine(d.y()))[d.x()]);
}

void CCanvasDC::FillSolidRect(const CRect& logicalBox, COLORREF color)
{
    const CRect box = ToDevice(logicalBox);
    const QRect area = BoxArea(m_image.rect(), box);
    if (area.isEmpty())
        return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        // The area's right edge is inclusive and std::fill needs an end past it, hence the added
        // 1.
        std::fill(row + area.left(), row + area.right() + 1, 0xFF000000u | ToQRgb(color));
    }
}

void CCanvasDC::TextOut(QPoint p, const QString& text)
{
    if (text.isEmpty())
        return;
    const QPoint d = LPtoDP(p);
    const QFont font = ToQFont(m_state.font);
    const QFontMetrics metrics(font);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // The background box must be painted before the text. It spans the text's advance width and
    // the font's height.
    if (m_state.bkMode == OPAQUE)
        painter.fillRect(QRect(d.x(), d.y(), metrics.horizontalAdvance(text), metrics.height()), ToQColor(m_state.bkColor));
    painter.setFont(font);
    painter.setPen(ToQColor(m_state.textColor));
    // p is the top left corner of the text, while drawText expects the baseline, so the ascent is
    // added.
    painter.drawText(QPoint(d.x(), d.y() + metrics.ascent()), text);
}

TextMetrics CCanvasDC::GetTextMetrics() const
{
    const QFontMetrics metrics(ToQFont(m_state.font));
    // Qt can report a negative leading for some fonts, so it is raised to zero.
    return TextMetrics{metrics.height(), metrics.ascent(), std::max(0, metrics.leading()), metrics.maxWidth()};
}
