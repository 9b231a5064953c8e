// The rotatable ellipse and elliptic arc: midpoint rasterisation, rotation about
// the centre and the pixel runs of the pen width.
#include "canvas/RotatedObjects.h"

#include "app/CommandIds.h"
#include "canvas/StrokeObjects.h"

#include <cmath>

namespace {

// Radii beyond this are not plotted: their curves would take long and lie far
// outside any canvas.
constexpr int64_t kMaxPlotRadius = int64_t(1) << 16;

// The rotation of a point about the centre by the object's sine and cosine.
QPointF Rotate(const CUnit& u, double x, double y)
{
    // m_sin acts as the cosine of the turn and m_cos as its sine: 1 and 0 leave every point in
    // place. About centre (0, 0), m_sin 0 and m_cos -1 send (3, 0) to (0, -3).
    const double s = u.m_sin;
    const double c = u.m_cos;
    const double cx = u.m_center.x();
    const double cy = u.m_center.y();
    return QPointF(s * x - c * y + cx * (1 - s) + c * cy, c * x + s * y + cy * (1 - s) - c * cx);
}

QPoint RotateTruncated(const CUnit& u, double x, double y)
{
    const QPointF r = Rotate(u, x, y);
    return QPoint(TruncToInt(r.x()), TruncToInt(r.y()));
}

// A coordinate whose fraction above its truncation is one half or more goes up by 1.
double RoundHalfUp(double v)
{
    // The result keeps its fraction and counts on later truncation: 2.6 becomes 3.6 and is plotted
    // at 3, while 2.4 is plotted at 2. Below zero nothing is added, so -2.6 is plotted at -2.
    return v - std::trunc(v) >= 0.5 ? v + 1 : v;
}

// The midpoint ellipse algorithm with exact decision values; plot(x, y) receives
// every point of the first quadrant, to be mirrored into the other three.
template <class Plot>
void RasteriseEllipse(int a, int b, Plot plot)
{
    // The limit also keeps the 64-bit products in range: 2 * A * b is at most 2^49.
    if (std::llabs(a) > kMaxPlotRadius || std::llabs(b) > kMaxPlotRadius)
        return;
    const int64_t A = int64_t(a) * a;
    const int64_t B = int64_t(b) * b;
    int64_t x = 0;
    int64_t y = b;
    int64_t px = 0;
    int64_t py = 2 * A * b;
    plot(x, y);
    int64_t p = int64_t(std::trunc(double(B) - double(A) * b + double(A) / 4 + 0.5));
    // px is 2Bx and py is 2Ay. While px is the smaller, the curve is flat enough to step x every
    // time and lower y only when p is not negative. With a = 3 and b = 2 the points are (0, 2),
    // (1, 2), (2, 1) and (3, 0).
    while (px < py) {
        ++x;
        px += 2 * B;
        if (p < 0) {
            p += B + px;
        } else {
            --y;
            py -= 2 * A;
            p += B + px - py;
        }
        plot(x, y);
    }
    // In the steep part y steps every time, so p is worked out afresh for the midpoint (x + 0.5, y
    // - 1). Nothing follows when y is already 0.
    p = int64_t(std::trunc(double(B) * (x + 0.5) * (x + 0.5) + double(A) * double(y - 1) * double(y - 1)
                           - double(A) * double(B) + 0.5));
    while (y > 0) {
        --y;
        py -= 2 * A;
        if (p > 0) {
            p += A - py;
        } else {
            ++x;
            px += 2 * B;
            p += A - py + px;
        }
        plot(x, y);
    }
}

// The four mirror images of (x, y) about (cx, cy), in plotting order.
template <class Point>
void ForSymmetricPoints(int cx, int cy, int64_t x, int64_t y, Point point)
{
    // On an axis two of the images coincide and are passed twice. The order matters to
    // CEllipseArc::PlotPoint, where a later match replaces an earlier one.
    point(ClampToInt(cx + x), ClampToInt(cy + y));
    point(ClampToInt(cx - x), ClampToInt(cy + y));
    point(ClampToInt(cx + x), ClampToInt(cy - y));
    point(ClampToInt(cx - x), ClampToInt(cy - y));
}

// A run of width pixels from (x, y) one step along (1, dy) each; only the steps
// that can land on the picture are visited.
void PlotRun(CCanvasDC& dc, double x, double y, int width, int dy, COLORREF color)
{
    if (width <= 0 || !std::isfinite(x) || !std::isfinite(y))
        return;
    const CRect b = dc.LogicalBounds();
    // Steps outside first to last would miss the bounds; a margin is kept for truncation. With x =
    // -50, left = 0, right = 100 and width 200, x allows steps 49 to 151. When the x and y ranges
    // do not overlap, first exceeds last and nothing is drawn.
    double first = std::max(0.0, std::floor(b.left - x) - 1);
    double last = std::min(double(width) - 1, std::ceil(b.right - x) + 1);
    // For dy = -1 y falls along the run, so the bottom edge limits the first step and the top edge
    // the last.
    const double yFirst = dy > 0 ? std::floor(b.top - y) - 1 : std::floor(y - b.bottom) - 1;
    const double yLast = dy > 0 ? std::ceil(b.bottom - y) + 1 : std::ceil(y - b.top) + 1;
    first = std::max(first, yFirst);
    last = std::min(last, yLast);
    for (double i = first; i <= last; ++i)
        dc.SetPixel(QPoint(TruncToInt(x + i), TruncToInt(y + dy * i)), color);
}

// The rotation from the slope of the segment (x1, y1)-(x2, y2); zeroNegative
// chooses the sign of the cosine for a horizontal segment.
void SetRotationTerms(CUnit& u, int x1, int y1, int x2, int y2, bool cosineNegativeAtZero)
{
    u.m_p2 = QPoint(x2, y2);
    // A vertical segment, or two equal points, takes a huge slope in place of a division by zero,
    // giving m_sin near 1 and m_cos near 0.
    const double k = x1 == x2 ? 9999999999999.0 : (double(y1) - y2) / (double(x1) - x2);
    const double f = std::sqrt(k * k + 1);
    u.m_sin = std::abs(k) / f;
    const bool negative = cosineNegativeAtZero ? k >= 0 : k > 0;
    // The sign opposite to the slope lays the b axis along the segment: (0, 0)-(4, 3) gives m_sin
    // 0.6 and m_cos -0.8, and about (0, 0) Rotate then turns (0, 1) to (0.8, 0.6).
    u.m_cos = (negative ? -1.0 : 1.0) / f;
}

// The rotated ring between the outer box (half-sizes a, b) and an inner box.
bool InRotatedRing(const CUnit& u, int x, int y, double innerA, double innerB, bool truncateInner)
{
    // Both boxes are turned corner by corner, listed round the box so that the sides do not cross.
    // They are rectangles, so the ring also takes in corners outside the ellipse.
    const double cx = u.m_center.x();
    const double cy = u.m_center.y();
    const auto box = [&](double ha, double hb, bool truncate) {
        const auto t = [&](double v) { return truncate ? std::trunc(v) : v; };
        const double xs[4] = {t(cx - ha), t(cx + ha), t(cx + ha), t(cx - ha)};
        const double ys[4] = {t(cy + hb), t(cy + hb), t(cy - hb), t(cy - hb)};
        std::vector<Point64> corners;
        for (int i = 0; i < 4; ++i) {
            const QPointF r = Rotate(u, xs[i], ys[i]);
            corners.push_back(Point64{TruncToInt(r.x()), TruncToInt(r.y())});
        }
        return CanvasRegion::Polygon(std::move(corners));
    };
    const QPoint p(x, y);
    return box(u.m_radiusA, u.m_radiusB, false).Contains(p) && !box(innerA, innerB, truncateInner).Contains(p);
}

// The common start of the ellipse and arc records. The order of the calls is the stored layout, so
// changing it would misread existing records.
void SerializeEllipseRecord(CUnit& u, CArchive& ar)
{
    u.SerializeBase(ar);
    ar.Int(u.m_brushStyle);
    ar.Int(u.m_bkMode);
    ar.Int(u.m_hatch);
    ar.Color(u.m_brushColor);
    ar.Double(u.m_cos);
    ar.Double(u.m_sin);
    ar.Int(u.m_radiusA);
    ar.Int(u.m_radiusB);
    ar.Point(u.m_center);
}

}  // namespace

// Degrees from the positive x axis towards positive y. atan gives only the acute angle, which is
// then folded into its quadrant: about (0, 0), (1, 1) gives 45, (-1, 1) 135, (-1, -1) 225 and (1,
// -1) 315. With dx = 0 the huge k leads to 90 or 270, and the centre itself gives 90.
double PolarAngle(double x, double y, double cx, double cy)
{
    const double dx = x - cx;
    const double dy = y - cy;
    const double k = dx == 0 ? 1e18 : dy / dx;
    const double theta = std::atan(std::abs(k)) * 57.29577866666166;
    if (dy < 0 && dx >= 0)
        return 360 - theta;
    if (dy >= 0 && dx < 0)
        return 180 - theta;
    if (dy < 0 && dx < 0)
        return theta + 180;
    return theta;
}

// --- CEllipse ---

void CEllipse::Serialize(CArchive& ar) { SerializeEllipseRecord(*this, ar); }

// The result is always 0.0; the turn is left in m_sin and m_cos, and the second point in m_p2.
double CEllipse::SetRotation(int x1, int y1, int x2, int y2)
{
    SetRotationTerms(*this, x1, y1, x2, y2, true);
    return 0.0;
}

int CEllipse::SetRadiusA(int cx, int cy, int x, int y)
{
    m_radiusA = TruncatedDistance(cx, cy, x, y);
    return 0;
}

int CEllipse::SetRadiusB(int cx, int cy, int x, int y)
{
    m_radiusB = TruncatedDistance(cx, cy, x, y);
    return 0;
}

void CEllipse::PlotPoint(CCanvasDC& dc, int x, int y, COLORREF color)
{
    const QPointF r = Rotate(*this, x, y);
    PlotRun(dc, RoundHalfUp(r.x()), RoundHalfUp(r.y()), m_penWidth, -1, color);
}

// Mirroring comes before the rotation in PlotPoint, because the curve is symmetric about the x and
// y directions only while unrotated.
void CEllipse::PlotSymmetricPoints(CCanvasDC& dc, int cx, int cy, int x, int y)
{
    ForSymmetricPoints(cx, cy, x, y, [&](int px, int py) { PlotPoint(dc, px, py, m_penColor); });
}

void CEllipse::PlotEllipse(CCanvasDC& dc, int cx, int cy, int a, int b)
{
    RasteriseEllipse(a, b, [&](int64_t x, int64_t y) {
        PlotSymmetricPoints(dc, cx, cy, ClampToInt(x), ClampToInt(y));
    });
}

void CEllipse::Draw(CCanvasDC& dc)
{
    ScopedDCState keep(dc);
    dc.SetROP2(m_rop2);
    SelectAttributes(dc, true);
    PlotEllipse(dc, m_center.x(), m_center.y(), m_radiusA, m_radiusB);
}

void CEllipse::DrawOutline(CCanvasDC& dc, int, int)
{
    ScopedDCState keep(dc);
    SelectAttributes(dc, true);
    PlotEllipse(dc, m_center.x(), m_center.y(), m_radiusA, m_radiusB);
}

void CEllipse::DrawGuideLine(CCanvasDC& dc, int x1, int y1, int x2, int y2)
{
    ScopedDCState keep(dc);
    dc.SelectPen(CanvasPen{PS_SOLID, 1, kMarkBlue});
    dc.MoveTo(QPoint(x1, y1));
    dc.LineTo(QPoint(x2, y2));
}

// Works out m_handles as well as drawing them. HitTestHandle reads the stored positions, so after
// a change of centre, radius or rotation the handles must be drawn again before a hit test.
void CEllipse::DrawHandles(CCanvasDC& dc)
{
    const double cx = m_center.x();
    const double cy = m_center.y();
    m_handles[0] = RotateTruncated(*this, cx - m_radiusA, cy);
    m_handles[1] = RotateTruncated(*this, cx, cy - m_radiusB);
    m_handles[2] = RotateTruncated(*this, cx + m_radiusA, cy);
    m_handles[3] = RotateTruncated(*this, cx, cy + m_radiusB);
    m_handles[4] = RotateTruncated(*this, cx, cy);
    for (int i = 0; i < 4; ++i)
        DrawMark(dc, m_handles[i], kMarkBlue);
    DrawMark(dc, m_handles[4], kMarkRed);
}

int CEllipse::HitTestHandle(int x, int y)
{
    return HandleUnder(QPoint(x, y), {m_handles[0], m_handles[1], m_handles[2], m_handles[3], m_handles[4]}, 4,
                       TestCentre::Handle);
}

int CEllipse::HitTest(int x, int y)
{
    // The inner box is five sixths of the outer: radii 60 and 30 leave 50 and 25, so clicks near
    // the middle miss.
    return InRotatedRing(*this, x, y, 5.0 * m_radiusA / 6.0, 5.0 * m_radiusB / 6.0, true) ? 1 : 0;
}

void CEllipse::OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    // Handle 5 is the centre and moves the ellipse; the other four change a radius in DragTo.
    const auto grab = [&](int h) {
        const int op = h == 5 ? OpMove : OpResize;
        if (h == 1 || h == 4)
            GrabHandle(view, op, m_p2, m_p1);
        else
            GrabHandle(view, op, m_p1, m_p2);
    };
    SelectClick(dc, view, x, y, grab, [&] {
        Draw(dc);
        DrawActiveHandle(dc, m_handlePoint.x(), m_handlePoint.y());
        DrawHandles(dc);
    });
}

void CEllipse::DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    const int cx = m_center.x();
    const int cy = m_center.y();
    if (view.m_op == OpMove) {
        // In rotate mode the same drag turns the b axis towards the mouse. Neither case draws
        // anything.
        if (!m_rotateMode)
            MoveBy(view, m_center);
        else
            SetRotation(cx, cy, x, y);
    } else if (view.m_clicks == 2 && view.m_op != OpResize) {
        PlotEllipse(dc, cx, cy, m_radiusA, m_radiusB);
        SetRadiusA(cx, cy, x, y);
        view.m_dragPoint = QPoint(x, y);
        PlotEllipse(dc, cx, cy, m_radiusA, m_radiusB);
    } else if (view.m_op == OpResize) {
        // This branch stands before the m_clicks == 1 one, which does not test m_op, so a resize
        // after one click never reaches it. The old curve and guide line are drawn over while the
        // old radii and m_dragPoint are still known.
        PlotEllipse(dc, cx, cy, m_radiusA, m_radiusB);
        DrawGuideLine(dc, cx, cy, view.m_dragPoint.x(), view.m_dragPoint.y());
        view.m_dragPoint = QPoint(x, y);
        if (view.m_handle == 1 || view.m_handle == 3)
            SetRadiusA(cx, cy, x, y);
        else if (view.m_handle == 2 || view.m_handle == 4)
            SetRadiusB(cx, cy, x, y);
        DrawGuideLine(dc, cx, cy, x, y);
        PlotEllipse(dc, cx, cy, m_radiusA, m_radiusB);
    } else if (view.m_clicks == 1) {
        DrawGuideLine(dc, view.m_anchor.x(), view.m_anchor.y(), view.m_dragPoint.x(), view.m_dragPoint.y());
        view.m_dragPoint = QPoint(x, y);
        DrawGuideLine(dc, view.m_anchor.x(), view.m_anchor.y(), x, y);
    }
}

// Encloses the turned bounding box, not the curve, so it can be larger: a circle of radius 50
// about (0, 0) turned by 45 degrees gives -70 to 70. Pen width is not added. m_rotatedBox keeps
// left, top, right and bottom.
CRect CEllipse::GetBoundingRect()
{
    const double cx = m_center.x();
    const double cy = m_center.y();
    const QPoint corners[4] = {RotateTruncated(*this, cx - m_radiusA, cy - m_radiusB),
                               RotateTruncated(*this, cx + m_radiusA, cy - m_radiusB),
                               RotateTruncated(*this, cx + m_radiusA, cy + m_radiusB),
                               RotateTruncated(*this, cx - m_radiusA, cy + m_radiusB)};
    CRect box{corners[0].x(), corners[0].y(), corners[0].x(), corners[0].y()};
    for (const QPoint& p : corners) {
        box.left = std::min(box.left, p.x());
        box.top = std::min(box.top, p.y());
        box.right = std::max(box.right, p.x());
        box.bottom = std::max(box.bottom, p.y());
    }
    m_rotatedBox[0] = box.left;
    m_rotatedBox[1] = box.top;
    m_rotatedBox[2] = box.right;
    m_rotatedBox[3] = box.bottom;
    return box;
}

bool CEllipse::ToggleRotateMode(CCanvasDC&, CCanvasViewLink&)
{
    m_rotateMode = !m_rotateMode;
    return m_rotateMode;
}

void CEllipse::ShowContextMenu(CCanvasViewLink& view, int screenX, int screenY)
{
    // Offered only during a move; the rotate entry is checked while that mode is on.
    if (view.m_op == OpMove)
        view.TrackContextMenu(kEllipseMenu, QPoint(screenX, screenY), m_rotateMode ? CmdCanvasRotate : 0);
}

// --- CEllipseArc ---

void CEllipseArc::Serialize(CArchive& ar)
{
    SerializeEllipseRecord(*this, ar);
    ar.Point(m_arcStartPixel);
    ar.Point(m_arcEndPixel);
    ar.Double(m_startAngle);
    ar.Double(m_endAngle);
    // m_anglesSet is not stored; without it PlotPoint would ignore the loaded angles and draw the
    // full ellipse.
    if (ar.IsLoading())
        m_anglesSet = true;
}

// Differs from CEllipse only for a horizontal segment, where m_cos is 1 and not -1.
double CEllipseArc::SetRotation(int x1, int y1, int x2, int y2)
{
    SetRotationTerms(*this, x1, y1, x2, y2, false);
    return 0.0;
}

int CEllipseArc::SetRadiusA(int cx, int cy, int x, int y)
{
    m_radiusA = TruncatedDistance(cx, cy, x, y);
    return 0;
}

// Zeroes the other radius, so B has to be set before A. DrawArcGuides leaves out its radius line
// until A is set.
int CEllipseArc::SetRadiusB(int cx, int cy, int x, int y)
{
    m_radiusB = TruncatedDistance(cx, cy, x, y);
    m_radiusA = 0;
    return 0;
}

// Switches on the angle window in PlotPoint. The returned point is always the default one; the
// start pixel is found only when the arc is plotted.
QPoint CEllipseArc::SetArcStartFromPoint(int x, int y)
{
    m_anglesSet = true;
    m_startAngle = PolarAngle(x, y, m_center.x(), m_center.y());
    return QPoint();
}

// Does not switch the window on; that takes SetArcStartFromPoint or loading.
QPoint CEllipseArc::SetArcEndFromPoint(int x, int y)
{
    m_endAngle = PolarAngle(x, y, m_center.x(), m_center.y());
    return QPoint();
}

void CEllipseArc::PlotPoint(CCanvasDC& dc, int x, int y, COLORREF color)
{
    const QPointF r = Rotate(*this, x, y);
    const double rx = RoundHalfUp(r.x());
    const double ry = RoundHalfUp(r.y());
    if (m_anglesSet) {
        // The angle is taken from the rotated pixel, since the stored angles are also measured on
        // the canvas as it appears. The last pixel within one degree becomes the end mark, even if
        // the window then rejects it; without such a pixel the old mark stays.
        const double theta = PolarAngle(rx, ry, m_center.x(), m_center.y());
        if (std::abs(theta - m_startAngle) < 1)
            m_arcStartPixel = QPoint(TruncToInt(rx), TruncToInt(ry));
        if (std::abs(theta - m_endAngle) < 1)
            m_arcEndPixel = QPoint(TruncToInt(rx), TruncToInt(ry));
        // A start above the end wraps through 0: from 300 to 60, 330 and 30 are inside and 180 is
        // not. Equal angles let every pixel through.
        const bool inWindow = (m_startAngle <= m_endAngle && m_startAngle <= theta && theta <= m_endAngle)
            || (m_startAngle >= m_endAngle && (theta >= m_startAngle || theta <= m_endAngle));
        if (!inWindow)
            return;
    }
    PlotRun(dc, rx, ry, m_penWidth, 1, color);
}

void CEllipseArc::PlotSymmetricPoints(CCanvasDC& dc, int cx, int cy, int x, int y)
{
    ForSymmetricPoints(cx, cy, x, y, [&](int px, int py) { PlotPoint(dc, px, py, m_penColor); });
}

void CEllipseArc::PlotEllipse(CCanvasDC& dc, int cx, int cy, int a, int b)
{
    RasteriseEllipse(a, b, [&](int64_t x, int64_t y) {
        PlotSymmetricPoints(dc, cx, cy, ClampToInt(x), ClampToInt(y));
    });
}

// Ignores its position arguments, so the drag point that Draw hands over has no effect.
void CEllipseArc::DrawArc(CCanvasDC& dc, int, int)
{
    ScopedDCState keep(dc);
    dc.SetROP2(m_rop2);
    SelectAttributes(dc, false);
    PlotEllipse(dc, m_center.x(), m_center.y(), m_radiusA, m_radiusB);
}

void CEllipseArc::Draw(CCanvasDC& dc) { DrawArc(dc, m_arcDragPoint.x(), m_arcDragPoint.y()); }

void CEllipseArc::DrawArcGuides(CCanvasDC& dc, int x, int y)
{
    DrawGuideLine(dc, m_p1.x(), m_p1.y(), m_p2.x(), m_p2.y());
    if (m_radiusA != 0)
        DrawGuideLine(dc, x, y, m_center.x(), m_center.y());
    PlotEllipse(dc, m_center.x(), m_center.y(), m_radiusA, m_radiusB);
}

void CEllipseArc::DrawOutline(CCanvasDC& dc, int x, int y) { DrawArcGuides(dc, x, y); }

// The two end marks are the pixels PlotPoint last recorded, so they follow a change only after the
// arc has been plotted.
void CEllipseArc::DrawHandles(CCanvasDC& dc)
{
    DrawMark(dc, m_arcStartPixel, kMarkBlue);
    DrawMark(dc, m_arcEndPixel, kMarkBlue);
    DrawMark(dc, m_center, kMarkRed);
}

int CEllipseArc::HitTestHandle(int x, int y)
{
    return HandleUnder(QPoint(x, y), {m_arcStartPixel, m_arcEndPixel, m_center}, 4, TestCentre::Mouse);
}

int CEllipseArc::HitTest(int x, int y)
{
    // The inner box has half the radii, and the angles are not looked at: the undrawn part of the
    // ellipse is hit as well.
    return InRotatedRing(*this, x, y, m_radiusA / 2, m_radiusB / 2, false) ? 1 : 0;
}

void CEllipseArc::OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    // Handle 3 is the centre; 1 and 2 choose the angle that DragTo changes.
    const auto grab = [&](int h) {
        view.m_op = h == 3 ? OpMove : OpResize;
        view.m_tool = ToolEllipseArc;
        view.m_handleGrabbed = true;
    };
    SelectClick(dc, view, x, y, grab, [&] {
        DrawHandles(dc);
        Draw(dc);
        DrawActiveHandle(dc, m_handlePoint.x(), m_handlePoint.y());
    });
}

void CEllipseArc::DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    const QPoint mouse(x, y);
    if (view.m_op == OpMove) {
        Draw(dc);
        if (!m_rotateMode) {
            MoveBy(view, m_center);
        } else {
            SetRotation(view.m_pressPoint.x(), view.m_pressPoint.y(), x, y);
            SetRadiusA(view.m_pressPoint.x(), view.m_pressPoint.y(), x, y);
        }
        Draw(dc);
    } else if (view.m_clicks == 1 && view.m_op == OpResize) {
        Draw(dc);
        if (m_rotateMode)
            SetRotation(m_center.x(), m_center.y(), x, y);
        else if (view.m_handle == 1)
            SetArcStartFromPoint(x, y);
        else if (view.m_handle == 2)
            SetArcEndFromPoint(x, y);
        view.m_dragPoint = mouse;
        Draw(dc);
    } else if (view.m_clicks == 3 && view.m_op != OpResize) {
        // While drawing, one click leads to the guide line, two to radius A and three to the end
        // angle. The outline is first drawn over with the old angle and point, since PlotPoint
        // reads m_endAngle.
        DrawOutline(dc, view.m_dragPoint.x(), view.m_dragPoint.y());
        SetArcEndFromPoint(x, y);
        m_rop2 = dc.GetROP2();
        m_arcDragPoint = view.m_dragPoint = mouse;
        DrawOutline(dc, x, y);
    } else if (view.m_clicks == 2 && view.m_op != OpResize) {
        DrawArcGuides(dc, view.m_dragPoint.x(), view.m_dragPoint.y());
        SetRadiusA(m_center.x(), m_center.y(), x, y);
        m_rop2 = dc.GetROP2();
        view.m_dragPoint = mouse;
        DrawArcGuides(dc, x, y);
    } else if (view.m_clicks == 1 && view.m_op != OpResize) {
        DrawGuideLine(dc, view.m_anchor.x(), view.m_anchor.y(), view.m_dragPoint.x(), view.m_dragPoint.y());
        view.m_dragPoint = mouse;
        DrawGuideLine(dc, view.m_anchor.x(), view.m_anchor.y(), x, y);
    }
}

bool CEllipseArc::ToggleRotateMode(CCanvasDC&, CCanvasViewLink&)
{
    m_rotateMode = !m_rotateMode;
    return m_rotateMode;
}

void CEllipseArc::ShowContextMenu(CCanvasViewLink& view, int screenX, int screenY)
{
    // Unlike the ellipse's menu, this one does not depend on m_op.
    view.TrackContextMenu(kEllipseMenu, QPoint(screenX, screenY), m_rotateMode ? CmdCanvasRotate : 0);
}
