/*
 * Draws, hit-tests, drags and stores four canvas shapes that are each held as two opposite
 * corners, m_p1 and m_p2. A click goes through SelectClick, which is given one callback to grab a
 * handle and one to redraw; the grab passes the operation and the corners to GrabHandle, and
 * DragTo then moves or resizes according to view.m_op. Resizing changes m_p2 freely, so the
 * corners can be out of order until a hit test sorts them. The circle differs in keeping its own
 * centre and deriving its box from that.
 */
#include "canvas/BoxObjects.h"

#include <algorithm>
#include <array>

namespace {

// Puts the top-left corner into m_p1 and the bottom-right one into m_p2.
void OrderCorners(CUnit& u)
{
    // Both corners are copied first because each result needs both old values: (50,10) and (10,40)
    // become (10,10) and (50,40).
    const QPoint a = u.m_p1;
    const QPoint b = u.m_p2;
    u.m_p1 = QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    u.m_p2 = QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
}

// The box corner handles 1 to 4 and the centre, handle 5.
std::array<QPoint, 5> CornerHandles(const CUnit& u)
{
    const QPoint a = u.m_p1;
    const QPoint b = u.m_p2;
    // The positions match the cases in GrabCorner: 1 is m_p1, 3 is m_p2, and 2 and 4 lie between
    // them. Changing the order here means changing it there.
    return {a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y()), Midpoint(a, b)};
}

// The middles of the top, right, bottom and left edges, then the centre.
std::array<QPoint, 5> EdgeHandles(const CUnit& u, QPoint centre)
{
    // 64-bit values keep the differences from overflowing when the corners are very far apart.
    const int64_t x1 = u.m_p1.x(), y1 = u.m_p1.y(), x2 = u.m_p2.x(), y2 = u.m_p2.y();
    return {QPoint(ClampToInt(x1 + (x2 - x1) / 2), int(y1)), QPoint(int(x2), ClampToInt(y1 + (y2 - y1) / 2)),
            QPoint(ClampToInt(x2 + (x1 - x2) / 2), int(y2)), QPoint(int(x1), ClampToInt(y2 + (y1 - y2) / 2)), centre};
}

// The first of the five handles within tolerance of the mouse point (the test
// rectangle centred on the mouse), 1-based; 0 for none.
int HandleNearMouse(CUnit& u, const std::array<QPoint, 5>& h, int x, int y, int tolerance)
{
    return u.HandleUnder(QPoint(x, y), {h[0], h[1], h[2], h[3], h[4]}, tolerance, CUnit::TestCentre::Mouse);
}

// The frame 8 units wide around the edges of the ordered box.
bool InRectangleFrame(CUnit& u, int x, int y)
{
    // Sorting changes the object itself, so a hit test is not read-only. Growing the box by 4 on
    // each side needs m_p1 at the top left.
    OrderCorners(u);
    const QPoint p(x, y);
    const QPoint a = u.m_p1;
    const QPoint b = u.m_p2;
    // For a box from (10,10) to (50,50), the point (12,30) is a hit and (30,30) is not, so the
    // inside of the box does not select it.
    return InGrownBox(p, a.x(), a.y(), b.x(), b.y(), 4) && !InGrownBox(p, a.x(), a.y(), b.x(), b.y(), -4);
}

// The elliptic ring about 8 units wide around the ellipse of the ordered box.
bool InEllipseRing(CUnit& u, int x, int y)
{
    OrderCorners(u);
    const QPoint a = u.m_p1;
    const QPoint b = u.m_p2;
    // A negative amount shrinks the box: with -4, the range 10 to 50 becomes 14 to 46.
    const auto grown = [&](int by) {
        return CRect{ClampToInt(int64_t(a.x()) - by), ClampToInt(int64_t(a.y()) - by),
                     ClampToInt(int64_t(b.x()) + by), ClampToInt(int64_t(b.y()) + by)};
    };
    const QPoint p(x, y);
    return CanvasRegion::Ellipse(grown(4)).Contains(p) && !CanvasRegion::Ellipse(grown(-4)).Contains(p);
}

// The corner table: the opposite corner stays, the grabbed one follows the mouse;
// the centre moves the whole box.
void GrabCorner(CUnit& u, CCanvasViewLink& view, int h, int x, int y)
{
    const QPoint a = u.m_p1;
    const QPoint b = u.m_p2;
    const QPoint click(x, y);
    // The corner that stays is passed first, since DragBox changes only the second one. In a box
    // from (0,0) to (30,20), handle 2 is at (30,0) and the fixed corner is (0,20).
    switch (h) {
    case 1: u.GrabHandle(view, OpResize, b, click); break;
    case 2: u.GrabHandle(view, OpResize, QPoint(a.x(), b.y()), click); break;
    case 3: u.GrabHandle(view, OpResize, a, click); break;
    case 4: u.GrabHandle(view, OpResize, QPoint(b.x(), a.y()), click); break;
    default: u.GrabHandle(view, OpMove, a, b); break;
    }
}

// The tracking of the three box classes: a move shifts the box, otherwise the
// outline follows the mouse corner as a rubber band.
void DragBox(CUnit& u, CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    // A move shifts both corners by the same drag and draws no outline here.
    if (view.m_op == OpMove) {
        u.MoveBy(view, u.m_p1);
        u.MoveBy(view, u.m_p2);
        return;
    }
    // This first call draws over the old outline while m_p2 still holds the old corner. Changing
    // m_p2 earlier would leave that outline on the canvas.
    u.DrawOutline(dc, x, y);
    view.m_dragPoint = u.m_p2 = QPoint(x, y);
    u.DrawOutline(dc, x, y);
}

// Blue marks resize and the red centre mark moves the shape, as in GrabCorner.
void DrawCornerMarks(CUnit& u, CCanvasDC& dc)
{
    const QPoint a = u.m_p1;
    const QPoint b = u.m_p2;
    CUnit::DrawMark(dc, a, kMarkBlue);
    CUnit::DrawMark(dc, b, kMarkBlue);
    CUnit::DrawMark(dc, QPoint(a.x(), b.y()), kMarkBlue);
    CUnit::DrawMark(dc, QPoint(b.x(), a.y()), kMarkBlue);
    CUnit::DrawMark(dc, Midpoint(a, b), kMarkRed);
}

void DrawEdgeMarks(CCanvasDC& dc, const std::array<QPoint, 5>& handles)
{
    // The first four entries are the edge middles; the fifth is the centre, which must stay last.
    for (int i = 0; i < 4; ++i)
        CUnit::DrawMark(dc, handles[size_t(i)], kMarkBlue);
    CUnit::DrawMark(dc, handles[4], kMarkRed);
}

// Draws a box shape with the pen, the aligned brush and the background; with
// setRop in the object's raster operation, otherwise in the context's.
void DrawBoxShape(const CUnit& u, CCanvasDC& dc, bool setRop, void (CCanvasDC::*shape)(const CRect&))
{
    ScopedDCState keep(dc);
    // DrawOutline passes false, so the raster operation already set in the context stays in force
    // while the rubber band is drawn.
    if (setRop)
        dc.SetROP2(u.m_rop2);
    u.SelectAttributes(dc, true);
    (dc.*shape)(CRect{u.m_p1.x(), u.m_p1.y(), u.m_p2.x(), u.m_p2.y()});
}

// The order of these calls is the stored layout. The background mode sits between style and hatch
// for the ellipse and the circle only; changing withMode for a class would shift the fields after
// it in existing data.
void SerializeBrush(CUnit& u, CArchive& ar, bool withMode)
{
    ar.Int(u.m_brushStyle);
    if (withMode)
        ar.Int(u.m_bkMode);
    ar.Int(u.m_hatch);
    ar.Color(u.m_brushColor);
}

}  // namespace

// --- CRectangle ---

CRectangle::CRectangle()
{
    // A hollow brush paints no inside, so what lies under a new rectangle stays visible.
    m_brushStyle = BS_HOLLOW;
    m_hatch = HS_CROSS;
}

void CRectangle::Serialize(CArchive& ar)
{
    SerializeBase(ar);
    SerializeBrush(*this, ar, false);
}

void CRectangle::Draw(CCanvasDC& dc) { DrawBoxShape(*this, dc, true, &CCanvasDC::Rectangle); }

void CRectangle::DrawOutline(CCanvasDC& dc, int, int) { DrawBoxShape(*this, dc, false, &CCanvasDC::Rectangle); }

void CRectangle::DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) { DragBox(*this, dc, view, x, y); }
// The tolerance is 10 here but 4 in the other three classes, so this shape's handles are easier to
// grab.
int CRectangle::HitTestHandle(int x, int y) { return HandleNearMouse(*this, CornerHandles(*this), x, y, 10); }
int CRectangle::HitTest(int x, int y) { return InRectangleFrame(*this, x, y) ? 1 : 0; }
void CRectangle::DrawHandles(CCanvasDC& dc) { DrawCornerMarks(*this, dc); }

void CRectangle::OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    // The shape is drawn after the marks and so lies over them; CRoundRectangle and CLiEllipse
    // draw the active handle last instead.
    SelectClick(dc, view, x, y, [&](int h) { GrabCorner(*this, view, h, x, y); }, [&] {
        DrawHandles(dc);
        DrawActiveHandle(dc, m_handlePoint.x(), m_handlePoint.y());
        Draw(dc);
    });
}

// --- CRoundRectangle ---

CRoundRectangle::CRoundRectangle()
{
    m_brushStyle = BS_HOLLOW;
    m_hatch = HS_CROSS;
}

void CRoundRectangle::Serialize(CArchive& ar)
{
    SerializeBase(ar);
    SerializeBrush(*this, ar, false);
}

namespace {

void DrawRoundRect(const CUnit& u, CCanvasDC& dc, bool setRop)
{
    ScopedDCState keep(dc);
    if (setRop)
        dc.SetROP2(u.m_rop2);
    u.SelectAttributes(dc, true);
    // The corner rounding is a third of each side: a box 90 wide and 60 high gets 30 by 20. The
    // absolute value is needed because a drag can leave m_p2 to the left of or above m_p1.
    const int64_t w = std::abs(int64_t(u.m_p1.x()) - u.m_p2.x()) / 3;
    const int64_t h = std::abs(int64_t(u.m_p1.y()) - u.m_p2.y()) / 3;
    dc.RoundRect(CRect{u.m_p1.x(), u.m_p1.y(), u.m_p2.x(), u.m_p2.y()}, ClampToInt(w), ClampToInt(h));
}

}  // namespace

void CRoundRectangle::Draw(CCanvasDC& dc) { DrawRoundRect(*this, dc, true); }

void CRoundRectangle::DrawOutline(CCanvasDC& dc, int, int) { DrawRoundRect(*this, dc, false); }

void CRoundRectangle::DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) { DragBox(*this, dc, view, x, y); }
int CRoundRectangle::HitTestHandle(int x, int y) { return HandleNearMouse(*this, CornerHandles(*this), x, y, 4); }
int CRoundRectangle::HitTest(int x, int y) { return InRectangleFrame(*this, x, y) ? 1 : 0; }
void CRoundRectangle::DrawHandles(CCanvasDC& dc) { DrawCornerMarks(*this, dc); }

void CRoundRectangle::OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    SelectClick(dc, view, x, y, [&](int h) { GrabCorner(*this, view, h, x, y); }, [&] {
        DrawHandles(dc);
        Draw(dc);
        DrawActiveHandle(dc, m_handlePoint.x(), m_handlePoint.y());
    });
}

// --- CLiEllipse ---

void CLiEllipse::Serialize(CArchive& ar)
{
    SerializeBase(ar);
    SerializeBrush(*this, ar, true);
}

void CLiEllipse::Draw(CCanvasDC& dc) { DrawBoxShape(*this, dc, true, &CCanvasDC::Ellipse); }

void CLiEllipse::DrawOutline(CCanvasDC& dc, int, int) { DrawBoxShape(*this, dc, false, &CCanvasDC::Ellipse); }

void CLiEllipse::DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) { DragBox(*this, dc, view, x, y); }

int CLiEllipse::HitTestHandle(int x, int y)
{
    return HandleNearMouse(*this, EdgeHandles(*this, Midpoint(m_p1, m_p2)), x, y, 4);
}

int CLiEllipse::HitTest(int x, int y) { return InEllipseRing(*this, x, y) ? 1 : 0; }
void CLiEllipse::DrawHandles(CCanvasDC& dc) { DrawEdgeMarks(dc, EdgeHandles(*this, Midpoint(m_p1, m_p2))); }

void CLiEllipse::OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    const auto grab = [&](int h) {
        // Handles 2 and 3 lie on the edges through m_p2, so m_p1 stays; 1 and 4 lie on the edges
        // through m_p1, so the corners are passed swapped. DragBox then sets both coordinates of
        // the moving corner, so an edge handle changes width and height together.
        if (h == 2 || h == 3)
            GrabHandle(view, OpResize, m_p1, m_p2);
        else if (h == 1 || h == 4)
            GrabHandle(view, OpResize, m_p2, m_p1);
        else
            GrabHandle(view, OpMove, m_p1, m_p2);
    };
    SelectClick(dc, view, x, y, grab, [&] {
        Draw(dc);
        DrawHandles(dc);
        DrawActiveHandle(dc, m_handlePoint.x(), m_handlePoint.y());
    });
}

// --- CRound ---

CRound::CRound()
{
    m_brushStyle = BS_HOLLOW;
    m_hatch = HS_CROSS;
}

void CRound::Serialize(CArchive& ar)
{
    SerializeBase(ar);
    SerializeBrush(*this, ar, true);
    // The centre comes after the brush fields and is stored beside the box, because handles and
    // resizing use it directly.
    ar.Point(m_center);
}

void CRound::Draw(CCanvasDC& dc) { DrawBoxShape(*this, dc, true, &CCanvasDC::Ellipse); }

void CRound::DrawOutline(CCanvasDC& dc, int, int) { DrawBoxShape(*this, dc, false, &CCanvasDC::Ellipse); }

int CRound::SetRadiusFromPoint(int cx, int cy, int x, int y)
{
    // The distance is cut to a whole number: centre (50,40) and point (53,44) give radius 5 and
    // the box (45,35) to (55,45). m_center is not set here, so the caller must pass the centre
    // that the object is to keep.
    const int r = TruncatedDistance(cx, cy, x, y);
    m_p1 = QPoint(ClampToInt(int64_t(cx) - r), ClampToInt(int64_t(cy) - r));
    m_p2 = QPoint(ClampToInt(int64_t(cx) + r), ClampToInt(int64_t(cy) + r));
    m_radius = r;
    return r;
}

void CRound::DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    if (view.m_op == OpMove) {
        MoveBy(view, m_p1);
        MoveBy(view, m_p2);
        // The centre must move with the box, or the next resize would build the circle around the
        // old place.
        MoveBy(view, m_center);
        return;
    }
    // The old guide line and outline are drawn over first, while m_dragPoint and the box still
    // hold the old values. Only then are they updated and both drawn again at the new place.
    DrawGuideLine(dc, m_center.x(), m_center.y(), view.m_dragPoint.x(), view.m_dragPoint.y());
    DrawOutline(dc, x, y);
    SetRadiusFromPoint(m_center.x(), m_center.y(), x, y);
    view.m_dragPoint = QPoint(x, y);
    DrawOutline(dc, x, y);
    DrawGuideLine(dc, m_center.x(), m_center.y(), x, y);
}

int CRound::HitTestHandle(int x, int y)
{
    // Sorted corners make handles 1 to 4 the real top, right, bottom and left before they are
    // compared with the mouse.
    OrderCorners(*this);
    return HandleNearMouse(*this, EdgeHandles(*this, m_center), x, y, 4);
}

int CRound::HitTest(int x, int y) { return InEllipseRing(*this, x, y) ? 1 : 0; }
void CRound::DrawHandles(CCanvasDC& dc) { DrawEdgeMarks(dc, EdgeHandles(*this, m_center)); }

void CRound::OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    // All four edge handles resize alike, because DragTo measures the radius from the centre; no
    // opposite corner has to be chosen, and the box is passed as it is.
    const auto grab = [&](int h) { GrabHandle(view, h == 5 ? OpMove : OpResize, m_p1, m_p2); };
    SelectClick(dc, view, x, y, grab, [&] {
        DrawHandles(dc);
        DrawActiveHandle(dc, m_handlePoint.x(), m_handlePoint.y());
        Draw(dc);
    });
}
