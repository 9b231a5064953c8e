// The circular arc through three points.
#include "canvas/RotatedObjects.h"

#include <cmath>

void CRoundArc::Serialize(CArchive& ar)
{
    // Reading and writing go through the same calls, so the order of these fields is the stored
    // format.
    SerializeBase(ar);
    ar.Point(m_p3);
    ar.Int(m_radiusA);
    ar.Point(m_center);
}

double CRoundArc::SetFirstChord(int x1, int y1, int x2, int y2)
{
    // The perpendicular bisector has the negative inverse of the chord's slope. A horizontal chord
    // has a vertical bisector, for which a huge finite slope stands in to avoid a division by
    // zero.
    m_slope1 = y1 == y2 ? -9999999999999.0 : -(double(x1) - x2) / (double(y1) - y2);
    m_slope2 = m_slope1;
    m_center = Midpoint(QPoint(x1, y1), QPoint(x2, y2));
    // Radius 0 means that there is no circle yet; DrawOutline then stops after the first chord.
    // SetSecondChord must follow to replace the provisional centre.
    m_radiusA = 0;
    return m_slope1;
}

double CRoundArc::SetSecondChord(int x2, int y2, int x3, int y3)
{
    // The parameters give only this slope. The centre below is computed from m_p1, m_p2, m_p3 and
    // m_slope1, so the caller must have stored the points and run SetFirstChord beforehand.
    m_slope2 = y2 == y3 ? -999999999.0 : -(double(x2) - x3) / (double(y2) - y3);
    const double k1 = m_slope1;
    const double k2 = m_slope2;
    const int64_t px1 = m_p1.x(), py1 = m_p1.y(), px2 = m_p2.x(), py2 = m_p2.y(), px3 = m_p3.x(), py3 = m_p3.y();
    // This is where the two bisectors meet. For (0,0), (10,10), (20,0) the slopes are -1 and 1, so
    // cx = (0 + 5 + 15) / 2 = 10 and cy = (5 + 5 - 10) / 2 = 0, and the radius to (20,0) is 10.
    const double cx = (double((py1 - py3) / 2) - k1 * double(px1 + px2) * 0.5 + k2 * double(px2 + px3) * 0.5) / (k2 - k1);
    const double cy = (k2 * double((py1 + py2) / 2) - k1 * double((py2 + py3) / 2) + k1 * k2 * double(px3 - px1) * 0.5)
        / (k2 - k1);
    // Parallel bisectors (three points on one line) give no circle, and nearly
    // parallel ones a centre beyond the canvas: the arc then has no radius.
    if (!std::isfinite(cx) || !std::isfinite(cy) || std::abs(cx) >= 2147483647.0 || std::abs(cy) >= 2147483647.0) {
        // m_center keeps its earlier value here, so the zero radius is the only sign that no
        // circle was found.
        m_radiusA = 0;
        return m_slope2;
    }
    m_center = QPoint(TruncToInt(cx), TruncToInt(cy));
    m_radiusA = TruncatedDistance(m_center.x(), m_center.y(), m_p3.x(), m_p3.y());
    return m_slope2;
}

void CRoundArc::DrawCircleArc(CCanvasDC& dc) const
{
    SelectAttributes(dc, false);
    // The 64-bit radius keeps the box corners from overflowing before they are clamped.
    const int64_t r = m_radiusA;
    const CRect box{ClampToInt(m_center.x() - r), ClampToInt(m_center.y() - r), ClampToInt(m_center.x() + r),
                    ClampToInt(m_center.y() + r)};
    dc.Arc(box, m_p1, m_p3);
}

void CRoundArc::Draw(CCanvasDC& dc)
{
    ScopedDCState keep(dc);
    dc.SetROP2(m_rop2);
    DrawCircleArc(dc);
}

void CRoundArc::DrawOutline(CCanvasDC& dc, int, int)
{
    // Everything is drawn from the members and the mouse position is ignored, so a second call
    // with unchanged members covers exactly the same pixels, as DragTo needs to erase the outline.
    DrawGuideLine(dc, m_p1.x(), m_p1.y(), m_p2.x(), m_p2.y());
    if (m_radiusA == 0)
        return;
    DrawGuideLine(dc, m_p1.x(), m_p1.y(), m_center.x(), m_center.y());
    DrawGuideLine(dc, m_p2.x(), m_p2.y(), m_center.x(), m_center.y());
    DrawGuideLine(dc, m_p2.x(), m_p2.y(), m_p3.x(), m_p3.y());
    ScopedDCState keep(dc);
    DrawCircleArc(dc);
}

int CRoundArc::HitTest(int x, int y)
{
    const double dx = double(x) - m_center.x();
    const double dy = double(y) - m_center.y();
    const double off = std::sqrt(dx * dx + dy * dy) - m_radiusA;
    // The distance is measured to the whole circle and cut to an integer: with radius 10, a point
    // 12.9 from the centre gives 2 and hits, while one at 13 gives 3 and misses.
    const int t = TruncToInt(off);
    return t > -3 && t < 3 ? 1 : 0;
}

int CRoundArc::HitTestHandle(int x, int y)
{
    // The order of the list must match the handle numbers used elsewhere: DragTo takes 1 to 3 as
    // the three points, and OnClick takes 4, the centre, as a move.
    return HandleUnder(QPoint(x, y), {m_p1, m_p2, m_p3, m_center}, 4, TestCentre::Mouse);
}

void CRoundArc::DrawHandles(CCanvasDC& dc)
{
    DrawMark(dc, m_p1, kMarkBlue);
    DrawMark(dc, m_p2, kMarkBlue);
    DrawMark(dc, m_p3, kMarkBlue);
    DrawMark(dc, m_center, kMarkRed);
}

void CRoundArc::OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    const auto grab = [&](int h) { GrabHandle(view, h == 4 ? OpMove : OpResize, m_p1, m_p2); };
    SelectClick(dc, view, x, y, grab, [&] {
        DrawOutline(dc, x, y);
        DrawHandles(dc);
        DrawActiveHandle(dc, m_handlePoint.x(), m_handlePoint.y());
    });
}

void CRoundArc::DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    const QPoint mouse(x, y);
    if (view.m_op == OpMove) {
        MoveBy(view, m_p1);
        MoveBy(view, m_p2);
        MoveBy(view, m_p3);
        MoveBy(view, m_center);
        return;
    }
    // In this raster operation a second identical drawing restores the background. Each branch
    // below therefore draws the old shape, changes the points and draws again; changing a point
    // first would leave the old outline behind.
    dc.SetROP2(R2_NOTXORPEN);
    if (view.m_op == OpResize) {
        DrawOutline(dc, x, y);
        if (view.m_handle == 1 || view.m_handle == 2) {
            (view.m_handle == 1 ? m_p1 : m_p2) = mouse;
            // Moving either end of the first chord changes both bisectors. SetFirstChord has to
            // run first because it clears the radius and supplies the slope that SetSecondChord
            // reads.
            SetFirstChord(m_p1.x(), m_p1.y(), m_p2.x(), m_p2.y());
            SetSecondChord(m_p2.x(), m_p2.y(), m_p3.x(), m_p3.y());
        } else if (view.m_handle == 3) {
            m_p3 = mouse;
            // The third point belongs to the second chord only, so m_slope1 stays valid.
            SetSecondChord(m_p2.x(), m_p2.y(), m_p3.x(), m_p3.y());
        }
        DrawOutline(dc, x, y);
        view.m_dragPoint = mouse;
    } else if (view.m_clicks == 1) {
        // Erases the line to the previous mouse position, which m_dragPoint still holds.
        DrawGuideLine(dc, view.m_anchor.x(), view.m_anchor.y(), view.m_dragPoint.x(), view.m_dragPoint.y());
        view.m_dragPoint = mouse;
        DrawGuideLine(dc, view.m_anchor.x(), view.m_anchor.y(), x, y);
    } else if (view.m_clicks == 2) {
        DrawOutline(dc, x, y);
        m_p3 = mouse;
        SetSecondChord(m_p2.x(), m_p2.y(), m_p3.x(), m_p3.y());
        DrawOutline(dc, x, y);
    }
}
