// The straight line and the freehand curve.
#include "canvas/StrokeObjects.h"

#include <algorithm>

// --- CDLine ---

void CDLine::DrawLine(CCanvasDC& dc) const
{
    SelectPen(dc);
    SelectBackground(dc);
    dc.MoveTo(m_p1);
    dc.LineTo(m_p2);
}

void CDLine::Draw(CCanvasDC& dc)
{
    ScopedDCState keep(dc);
    dc.SetROP2(m_rop2);
    DrawLine(dc);
}

// Leaves the raster mode as the caller set it, unlike Draw, so DragTo can remove the line by
// drawing it again. The position arguments are ignored.
void CDLine::DrawOutline(CCanvasDC& dc, int, int)
{
    ScopedDCState keep(dc);
    DrawLine(dc);
}

const CanvasRegion* CDLine::GetRegion()
{
    // Rebuilt on each call because the ends may have moved. The line owns the region, and the next
    // call destroys the one returned before.
    m_pRegion = std::make_unique<CanvasRegion>(CanvasRegion::Polygon(SegmentBand(m_p1, m_p2, m_penWidth)));
    return m_pRegion.get();
}

int CDLine::HitTestHandle(int x, int y)
{
    return HandleUnder(QPoint(x, y), {m_p1, m_p2, Midpoint(m_p1, m_p2)}, int64_t(m_penWidth) + 5, TestCentre::Handle);
}

void CDLine::DrawHandles(CCanvasDC& dc)
{
    DrawMark(dc, m_p1, kMarkBlue);
    DrawMark(dc, m_p2, kMarkBlue);
    DrawMark(dc, Midpoint(m_p1, m_p2), kMarkRed);
}

void CDLine::OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    // Handle 1 is m_p1 and handle 2 is m_p2, so an end grab passes the opposite end first; the
    // middle handle moves the whole line.
    const auto grab = [&](int h) {
        if (h == 1)
            GrabHandle(view, OpResize, m_p2, QPoint(x, y));
        else if (h == 2)
            GrabHandle(view, OpResize, m_p1, QPoint(x, y));
        else
            GrabHandle(view, OpMove, m_p1, m_p2);
    };
    SelectClick(dc, view, x, y, grab, [&] {
        DrawHandles(dc);
        Draw(dc);
        DrawActiveHandle(dc, m_handlePoint.x(), m_handlePoint.y());
    });
}

void CDLine::DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    if (view.m_op == OpMove) {
        MoveBy(view, m_p1);
        MoveBy(view, m_p2);
        return;
    }
    // R2_NOTXORPEN makes a second identical stroke restore the pixels: the outline is drawn at the
    // old m_p2, then m_p2 changes, then it is drawn again. Changing m_p2 first would leave the old
    // line behind.
    dc.SetROP2(R2_NOTXORPEN);
    DrawOutline(dc, x, y);
    view.m_dragPoint = m_p2 = QPoint(x, y);
    DrawOutline(dc, x, y);
}

void CDLine::InitDefaults()
{
    m_penStyle = PS_SOLID;
    m_penWidth = 1;
    m_penColor = 0;
    m_p1 = m_p2 = QPoint();
}

// Reflects across the perpendicular bisector of the segment, so the segment's own ends would swap.
// For (0, 0)-(10, 0) k is 0 and the point (2, 3) becomes (8, 3).
void CDLine::Mirror(int x1, int y1, int x2, int y2)
{
    const double k = x1 == x2 ? 99999999999.0 : (double(y1) - y2) / (double(x1) - x2);
    const auto reflect = [&](QPoint& p) {
        const double x = p.x();
        const double y = p.y();
        const int mirroredX = TruncToInt(((k * k - 1) * x + (double(x1) + x2) + k * (double(y1) + y2) - 2 * k * y)
                                         / (k * k + 1));
        const int mirroredY = TruncToInt(y + k * (mirroredX - x));
        p = QPoint(mirroredX, mirroredY);
    };
    reflect(m_p1);
    reflect(m_p2);
}

// --- CCurve ---

CCurve::CCurve() { InitDefaults(); }

// The constructor runs this, so m_pPoints is set before other methods dereference it without a
// test.
void CCurve::InitDefaults()
{
    ApplyUnitDefaults();
    m_pPoints = std::make_unique<std::vector<QPoint>>();
}

void CCurve::Serialize(CArchive& ar)
{
    ar.Color(m_penColor);
    ar.Int(m_penStyle);
    ar.Int(m_penWidth);
    ar.Points(*m_pPoints);
}

void CCurve::Draw(CCanvasDC& dc)
{
    ScopedDCState keep(dc);
    dc.SetROP2(m_rop2);
    SelectPen(dc);
    if (m_pPoints->empty())
        return;
    m_p1 = m_pPoints->front();
    dc.Polyline(*m_pPoints);
}

void CCurve::DrawOutline(CCanvasDC& dc, int, int) { Draw(dc); }

void CCurve::DrawSegment(CCanvasDC& dc, int x1, int y1, int x2, int y2)
{
    ScopedDCState keep(dc);
    SelectPen(dc);
    dc.MoveTo(QPoint(x1, y1));
    dc.LineTo(QPoint(x2, y2));
}

void CCurve::DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    if (view.m_op == OpMove) {
        for (QPoint& p : *m_pPoints)
            MoveBy(view, p);
        return;
    }
    // Each drawing step adds one point and draws only the piece from the previous one. That stroke
    // is final, hence R2_COPYPEN. The old m_dragPoint must move to m_anchor before it is
    // overwritten.
    dc.SetROP2(R2_COPYPEN);
    view.m_anchor = view.m_dragPoint;
    view.m_dragPoint = QPoint(x, y);
    m_pPoints->push_back(QPoint(x, y));
    DrawSegment(dc, view.m_anchor.x(), view.m_anchor.y(), x, y);
}

// Only every tenth point is a handle, the same stride as in DrawHandles. The result is twice the
// index, so point 10 gives 20; 0 is a valid handle and -1 means none.
int CCurve::HitTestHandle(int x, int y)
{
    const std::vector<QPoint>& points = *m_pPoints;
    for (size_t i = 0; i < points.size(); i += 10)
        if (PointWithin(QPoint(x, y), points[i], 4)) {
            m_handlePoint = points[i];
            return ClampToInt(2 * int64_t(i));
        }
    return -1;
}

// Measures against the stored points, not the pieces between them, and returns the first index
// near enough.
int CCurve::HitTest(int x, int y)
{
    const std::vector<QPoint>& points = *m_pPoints;
    for (size_t i = 0; i < points.size(); ++i)
        if (PointWithin(QPoint(x, y), points[i], 9))
            return ClampToInt(int64_t(i));
    return -1;
}

void CCurve::DrawHandles(CCanvasDC& dc)
{
    const std::vector<QPoint>& points = *m_pPoints;
    for (size_t i = 0; i < points.size(); i += 10)
        DrawMark(dc, points[i], kMarkRed);
}

void CCurve::OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    const int h = m_selected ? HitTestHandle(x, y) : -1;
    // Whichever handle is hit, the whole curve moves. m_rop2 takes the context's mode so that Draw
    // below uses it.
    if (h != -1) {
        view.m_handle = h;
        view.m_handleGrabbed = true;
        view.m_op = OpMove;
        view.m_tool = ToolCurve;
        view.m_pCurrent = this;
        m_rop2 = dc.GetROP2();
        DrawHandles(dc);
        Draw(dc);
        DrawActiveHandle(dc, m_handlePoint.x(), m_handlePoint.y());
        return;
    }
    if (HitTest(x, y) != -1)
        ToggleSelection(dc, view);
}

CRect CCurve::GetBoundingRect()
{
    const std::vector<QPoint>& points = *m_pPoints;
    // Without points the m_min and m_max members keep their former values.
    if (points.empty())
        return CRect{};
    m_minX = m_maxX = points.front().x();
    m_minY = m_maxY = points.front().y();
    for (const QPoint& p : points) {
        m_minX = std::min(m_minX, p.x());
        m_maxX = std::max(m_maxX, p.x());
        m_minY = std::min(m_minY, p.y());
        m_maxY = std::max(m_maxY, p.y());
    }
    return CRect{m_minX, m_minY, m_maxX, m_maxY};
}
