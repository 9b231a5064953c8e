// The closed polygon and the piecewise Bezier curve.
#include "canvas/StrokeObjects.h"

#include "app/CommandIds.h"

// --- CPolygon ---

CPolygon::CPolygon() { InitDefaults(); }

void CPolygon::InitDefaults()
{
    ApplyUnitDefaults();
    m_pPoints = std::make_unique<std::vector<QPoint>>();
}

void CPolygon::Serialize(CArchive& ar)
{
    SerializeBase(ar);
    ar.Color(m_penColor);
    ar.Int(m_penStyle);
    ar.Int(m_penWidth);
    ar.Points(*m_pPoints);
}

void CPolygon::DrawClosed(CCanvasDC& dc) const
{
    SelectAttributes(dc, false);
    const std::vector<QPoint>& points = *m_pPoints;
    if (points.empty())
        return;
    // Polyline does not join the last point to the first, so a copy gets the first point again:
    // three vertices are drawn as four points. The stored list stays open.
    std::vector<QPoint> closed = points;
    closed.push_back(points.front());
    dc.Polyline(closed);
}

void CPolygon::Draw(CCanvasDC& dc)
{
    ScopedDCState keep(dc);
    dc.SetROP2(m_rop2);
    if (!m_pPoints->empty())
        m_p1 = m_pPoints->front();
    DrawClosed(dc);
}

void CPolygon::DrawOutline(CCanvasDC& dc, int, int)
{
    ScopedDCState keep(dc);
    DrawClosed(dc);
}

void CPolygon::DrawRubberEdge(CCanvasDC& dc, int x, int y)
{
    if (m_pPoints->empty())
        return;
    ScopedDCState keep(dc);
    SelectAttributes(dc, false);
    dc.MoveTo(m_pPoints->back());
    dc.LineTo(QPoint(x, y));
}

// Only draws the closing edge; no vertex is added.
void CPolygon::ClosePolygon(CCanvasDC& dc, int x, int y)
{
    if (m_pPoints->empty())
        return;
    ScopedDCState keep(dc);
    dc.SetROP2(m_rop2);
    SelectAttributes(dc, false);
    dc.MoveTo(QPoint(x, y));
    dc.LineTo(m_pPoints->front());
}

// Draws the two edges that meet at the dragged vertex, then stores its new position. Neighbours
// wrap round: with four vertices, vertex 0 lies between 3 and 1, and vertex 3 between 2 and 0.
// m_curVertex comes from HitTestHandle; an index outside the list does nothing.
void CPolygon::DragVertex(CCanvasDC& dc, int x, int y)
{
    std::vector<QPoint>& points = *m_pPoints;
    const int n = int(points.size());
    const int e = m_curVertex;
    if (e < 0 || e >= n)
        return;
    ScopedDCState keep(dc);
    dc.SetROP2(m_rop2);
    SelectAttributes(dc, false);
    m_p2 = points[size_t((e + 1) % n)];
    m_p1 = points[size_t(e == 0 ? n - 1 : e - 1)];
    dc.MoveTo(m_p1);
    dc.LineTo(QPoint(x, y));
    dc.LineTo(m_p2);
    points[size_t(e)] = QPoint(x, y);
}

void CPolygon::DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    if (view.m_op == OpDraw && view.m_clicks != 0) {
        dc.SetROP2(R2_NOTXORPEN);
        // m_dragPoint is the only record of where the last rubber edge ended, so that edge is
        // drawn over before the point changes.
        DrawRubberEdge(dc, view.m_dragPoint.x(), view.m_dragPoint.y());
        view.m_dragPoint = QPoint(x, y);
        dc.SetROP2(m_rop2);
        DrawRubberEdge(dc, x, y);
    } else if (view.m_op == OpResize) {
        dc.SetROP2(R2_NOTXORPEN);
        // The first call goes over the edges at the old position, the second draws them at the new
        // one and leaves the vertex there.
        DragVertex(dc, view.m_dragPoint.x(), view.m_dragPoint.y());
        view.m_dragPoint = QPoint(x, y);
        DragVertex(dc, x, y);
    } else if (view.m_op == OpMove) {
        for (QPoint& p : *m_pPoints)
            MoveBy(view, p);
    }
}

// Returns the vertex index, or -(i + 10) for the middle of the edge that ends at vertex i, so edge
// 1 gives -11 and -1 stays free for no hit. For i = 0 the middle is vertex 0 itself, which has
// just been tested. Only a vertex hit sets m_curVertex.
int CPolygon::HitTestHandle(int x, int y)
{
    const std::vector<QPoint>& points = *m_pPoints;
    const QPoint mouse(x, y);
    for (size_t i = 0; i < points.size(); ++i) {
        if (PointWithin(mouse, points[i], 4)) {
            m_curVertex = int(i);
            m_handlePoint = points[i];
            return int(i);
        }
        const QPoint middle = Midpoint(points[i == 0 ? 0 : i - 1], points[i]);
        if (PointWithin(mouse, middle, 4)) {
            m_handlePoint = middle;
            return -(int(i) + 10);
        }
    }
    return -1;
}

// Tests a band of pen width around each edge, so a click well inside the polygon misses. m_p1 and
// m_p2 are left holding the last edge tested.
int CPolygon::HitTest(int x, int y)
{
    const std::vector<QPoint>& points = *m_pPoints;
    const size_t n = points.size();
    if (n == 0)
        return 0;
    for (size_t edge = 0; edge < n; ++edge) {
        // The closing edge first, then the edges in drawing order.
        m_p1 = edge == 0 ? points[n - 1] : points[edge - 1];
        m_p2 = edge == 0 ? points[0] : points[edge];
        if (CanvasRegion::Polygon(SegmentBand(m_p1, m_p2, m_penWidth)).Contains(QPoint(x, y)))
            return 1;
    }
    return 0;
}

void CPolygon::DrawHandles(CCanvasDC& dc)
{
    const std::vector<QPoint>& points = *m_pPoints;
    for (const QPoint& p : points)
        DrawMark(dc, p, kMarkBlue);
    // The closing edge gets no middle mark, which matches HitTestHandle.
    for (size_t i = 1; i < points.size(); ++i)
        DrawMark(dc, Midpoint(points[i - 1], points[i]), kMarkRed);
}

void CPolygon::OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    bool grabbed = false;
    if (m_selected) {
        const int h = HitTestHandle(x, y);
        view.m_handle = h;
        // A vertex reshapes the polygon, an edge middle moves all of it; -1 leads on to the
        // selection test.
        if (h >= 0 || h < -1) {
            grabbed = true;
            view.m_handleGrabbed = true;
            view.m_tool = ToolPolygon;
            view.m_op = h >= 0 ? OpResize : OpMove;
        }
    }
    if (!grabbed) {
        if (HitTest(x, y))
            ToggleSelection(dc, view);
        return;
    }
    view.m_pCurrent = this;
    m_rop2 = dc.GetROP2();
    DrawHandles(dc);
    DrawActiveHandle(dc, m_handlePoint.x(), m_handlePoint.y());
    Draw(dc);
}

// --- CPolyBezier ---

CPolyBezier::CPolyBezier() = default;

// One counter for all curves, returned by reference so that DragTo can assign to it.
int& CPolyBezier::SharedTrackingStep()
{
    static int step = 0;
    return step;
}

void CPolyBezier::Serialize(CArchive& ar)
{
    SerializeBase(ar);
    ar.Points(m_points);
}

void CPolyBezier::Draw(CCanvasDC& dc)
{
    ScopedDCState keep(dc);
    dc.SetROP2(m_rop2);
    SelectAttributes(dc, false);
    const std::vector<QPoint> buffer = m_points;
    dc.PolyBezier(buffer);
}

// Previews the pending segment: the last three points are its start and two controls, and (x, y)
// is its end.
void CPolyBezier::DrawOutline(CCanvasDC& dc, int x, int y)
{
    const size_t n = m_points.size();
    if (n < 3)
        return;
    ScopedDCState keep(dc);
    SelectAttributes(dc, false);
    dc.PolyBezier({m_points[n - 3], m_points[n - 2], m_points[n - 1], QPoint(x, y)});
}

void CPolyBezier::DrawPendingMarks(CCanvasDC& dc) const
{
    const size_t n = m_points.size();
    if (n < 3)
        return;
    DrawMark(dc, m_points[n - 3], kMarkBlue);
    DrawMark(dc, m_points[n - 2], kMarkRed);
    DrawMark(dc, m_points[n - 1], kMarkRed);
}

void CPolyBezier::OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    const QPoint click(x, y);
    if (view.m_op == OpDraw) {
        // Three clicks fill one segment. Clicks at A, B and C leave A A A, then A B B, then A B C;
        // a fourth at D appends D D D, which ends the first segment and starts the next. So the
        // list holds a multiple of three until Confirm.
        const int k = view.m_clicks % 3;
        if (k == 1) {
            m_points.insert(m_points.end(), 3, click);
        } else if (k == 2 && m_points.size() >= 2) {
            m_points[m_points.size() - 1] = m_points[m_points.size() - 2] = click;
        } else if (k == 0 && !m_points.empty()) {
            DrawOutline(dc, x, y);
            m_points.back() = click;
            DrawPendingMarks(dc);
        }
        return;
    }
    if (view.m_op != OpSelect)
        return;
    const int h = m_selected ? HitTestHandle(x, y) : 0;
    if (h != 0) {
        view.m_handle = h;
        view.m_op = OpResize;
        view.m_handleGrabbed = true;
        view.m_tool = ToolPolyBezier;
        view.m_pCurrent = this;
        Draw(dc);
        DrawHandles(dc);
        DrawActiveHandle(dc, m_handlePoint.x(), m_handlePoint.y());
        return;
    }
    if (HitTest(x, y))
        ToggleSelection(dc, view);
}

void CPolyBezier::DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    if (view.m_op == OpDraw) {
        if (!m_tracking) {
            DrawOutline(dc, view.m_pressPoint.x(), view.m_pressPoint.y());
            m_tracking = true;
        }
        // Clears m_tracking once per completed triple: at three clicks with the step at 0, the
        // step becomes 1 and later drags leave it alone. The next drag then draws the outline at
        // m_pressPoint again.
        if (view.m_clicks % 3 == 0 && view.m_clicks / 3 != SharedTrackingStep()) {
            m_tracking = false;
            SharedTrackingStep() = view.m_clicks / 3;
        }
        // The old outline is drawn over at m_anchor before the mouse position replaces it; the
        // raster mode is the caller's.
        DrawOutline(dc, view.m_anchor.x(), view.m_anchor.y());
        view.m_anchor = QPoint(x, y);
        DrawOutline(dc, x, y);
    } else if (view.m_op == OpResize) {
        Draw(dc);
        view.m_dragPoint = QPoint(x, y);
        // Handles count from 1, so handle 1 is m_points[0]; a number outside the list changes
        // nothing.
        if (view.m_handle >= 1 && size_t(view.m_handle) <= m_points.size())
            m_points[size_t(view.m_handle - 1)] = QPoint(x, y);
        Draw(dc);
    }
}

// Returns the index plus one, because here 0 means no handle, not -1 as in CPolygon.
int CPolyBezier::HitTestHandle(int x, int y)
{
    for (size_t i = 0; i < m_points.size(); ++i)
        if (PointWithin(m_points[i], QPoint(x, y), 4)) {
            m_handlePoint = m_points[i];
            return int(i) + 1;
        }
    return 0;
}

int CPolyBezier::HitTest(int x, int y)
{
    // Looks at segment starts only: seven points test indexes 0 and 3.
    for (size_t i = 0; i + 2 < m_points.size(); i += 3)
        if (PointWithin(m_points[i], QPoint(x, y), 20))
            return 1;
    return 0;
}

void CPolyBezier::DrawHandles(CCanvasDC& dc)
{
    const size_t n = m_points.size();
    for (size_t i = 0; i < n; i += 3)
        DrawMark(dc, m_points[i], kMarkBlue);
    // With four points, 0 and 3 are the blue ends, 1 and 2 the red controls.
    for (size_t i = 1; i + 1 < n; i += 3) {
        DrawMark(dc, m_points[i], kMarkRed);
        DrawMark(dc, m_points[i + 1], kMarkRed);
    }
}

void CPolyBezier::Confirm(CCanvasDC& dc, CCanvasViewLink& view)
{
    view.m_tool = ToolPolyBezier;
    view.m_op = OpSelect;
    // The three pending points still lack an end: adding m_lastPoint brings the count to 3n + 1,
    // as PolyBezier requires. The undo step is recorded after that, so it sees the finished,
    // selected curve.
    m_points.push_back(view.m_lastPoint);
    m_selected = true;
    view.m_selectionToggled = true;
    view.RecordUndoStep();
    DrawMark(dc, view.m_lastPoint, kMarkBlue);
}

void CPolyBezier::ShowContextMenu(CCanvasViewLink& view, int screenX, int screenY)
{
    if (view.m_op == OpDraw)
        view.TrackContextMenu(kPolyBezierMenu, QPoint(screenX, screenY), 0);
}
