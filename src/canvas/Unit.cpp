/*
 * Supplies the shared half of a drawing object: attribute defaults, the base record, selection of
 * attributes into a device context, and common click handling. Many virtual operations do nothing
 * or answer zero here, so the view can call them on any object and a class overrides just what it
 * supports. A select-mode click runs through SelectClick, which asks the virtual handle and hit
 * tests, then either lets the caller's function take a handle or flips m_selected. Marks and guide
 * lines are drawn in NOT-XOR, so drawing the same one twice restores the pixels.
 */
#include "canvas/Unit.h"

CUnit::CUnit()
{
    m_points.clear();
    ApplyUnitDefaults();
}

CUnit::~CUnit() = default;

// Resets only part of the object: m_p3, the radii, angles, point lists, edit box and font keep
// their values when InitDefaults runs on a used object. The cached region goes together with the
// two points it was built from.
void CUnit::ApplyUnitDefaults()
{
    m_penStyle = PS_SOLID;
    m_penWidth = 1;
    m_bkMode = TRANSPARENT;
    m_rop2 = R2_COPYPEN;
    m_penColor = 0;
    m_brushColor = 0;
    m_bkColor = 0xFFFFFF;
    m_p1 = m_p2 = QPoint();
    m_pRegion.reset();
    m_brushStyle = BS_SOLID;
    m_hatch = HS_HORIZONTAL;
    m_selected = false;
    m_state = 1;
}

// The call order is the record layout: six 4-byte values and two 8-byte points make the 40 bytes.
// Brush colour, style and hatch are not among them.
void CUnit::SerializeBase(CArchive& ar)
{
    ar.Color(m_penColor);
    ar.Int(m_penStyle);
    ar.Int(m_penWidth);
    ar.Int(m_rop2);
    ar.Int(m_bkMode);
    ar.Color(m_bkColor);
    ar.Point(m_p1);
    ar.Point(m_p2);
}

void CUnit::Serialize(CArchive& ar) { SerializeBase(ar); }

bool CUnit::ToggleRotateMode(CCanvasDC&, CCanvasViewLink&) { return false; }
void CUnit::Confirm(CCanvasDC&, CCanvasViewLink&) {}
void CUnit::ShowContextMenu(CCanvasViewLink&, int, int) {}
void CUnit::SetFont(const LogFont&) {}
void CUnit::SetInitialFont(const LogFont&) {}
void CUnit::ApplyFontToEditBox(CCanvasDC*) {}
void CUnit::ReservedHook(int, int, int, int) {}
void CUnit::DragTo(CCanvasDC&, CCanvasViewLink&, int, int) {}
QPoint CUnit::SetArcEndFromPoint(int, int) { return QPoint(); }
QPoint CUnit::SetArcStartFromPoint(int, int) { return QPoint(); }
void CUnit::DrawArc(CCanvasDC&, int, int) {}
void CUnit::DrawArcGuides(CCanvasDC&, int, int) {}
void CUnit::DrawOutline(CCanvasDC&, int, int) {}
double CUnit::SetSecondChord(int, int, int, int) { return 0.0; }
double CUnit::SetFirstChord(int, int, int, int) { return 0.0; }
CRect CUnit::GetBoundingRect() { return CRect{}; }

void CUnit::DrawActiveHandle(CCanvasDC& dc, int x, int y) { DrawMark(dc, QPoint(x, y), kActiveHandleColor); }

void CUnit::DrawHandles(CCanvasDC&) {}

void CUnit::DrawGuideLine(CCanvasDC& dc, int x1, int y1, int x2, int y2)
{
    ScopedDCState keep(dc);
    dc.SelectPen(CanvasPen{PS_SOLID, 1, kMarkBlue});
    dc.SetROP2(R2_NOTXORPEN);
    dc.SetBkMode(OPAQUE);
    dc.MoveTo(QPoint(x1, y1));
    dc.LineTo(QPoint(x2, y2));
}

int CUnit::SetRadiusA(int, int, int, int) { return 0; }
int CUnit::SetRadiusB(int, int, int, int) { return 0; }
double CUnit::SetRotation(int, int, int, int) { return 0.0; }
void CUnit::PlotEllipse(CCanvasDC&, int, int, int, int) {}
int CUnit::SetRadiusFromPoint(int, int, int, int) { return 0; }
void CUnit::DragVertex(CCanvasDC&, int, int) {}
void CUnit::ClosePolygon(CCanvasDC&, int, int) {}
void CUnit::DrawSegment(CCanvasDC&, int, int, int, int) {}
void CUnit::DrawRubberEdge(CCanvasDC&, int, int) {}
void CUnit::OnClick(CCanvasDC&, CCanvasViewLink&, int, int) {}
void CUnit::Mirror(int, int, int, int) {}
int CUnit::HitTestHandle(int, int) { return 0; }

int CUnit::HitTest(int x, int y)
{
    const CanvasRegion* region = GetRegion();
    return region && region->Contains(QPoint(x, y)) ? 1 : 0;
}

// Built on the first request and then kept. Code that changes m_p1 or m_p2 afterwards must reset
// m_pRegion, or hit tests go on using the old shape.
const CanvasRegion* CUnit::GetRegion()
{
    if (!m_pRegion)
        m_pRegion = std::make_unique<CanvasRegion>(
            CanvasRegion::Polygon({Point64{m_p1.x(), m_p1.y()}, Point64{m_p2.x(), m_p2.y()}}));
    return m_pRegion.get();
}

void CUnit::InitDefaults() { ApplyUnitDefaults(); }
void CUnit::Draw(CCanvasDC&) {}

void CUnit::SelectPen(CCanvasDC& dc) const { dc.SelectPen(CanvasPen{m_penStyle, m_penWidth, m_penColor}); }

void CUnit::SelectBrush(CCanvasDC& dc, bool align) const
{
    // The origin is set before the brush is selected because GDI applies a new brush origin to the
    // next brush selected.
    if (align)
        AlignBrushOrigin(dc);
    dc.SelectBrush(CanvasBrush{m_brushStyle, m_brushColor, m_hatch});
}

void CUnit::SelectBackground(CCanvasDC& dc) const
{
    dc.SetBkMode(m_bkMode);
    dc.SetBkColor(m_bkColor);
}

void CUnit::SelectAttributes(CCanvasDC& dc, bool alignBrush) const
{
    SelectPen(dc);
    SelectBrush(dc, alignBrush);
    SelectBackground(dc);
}

// Where handles overlap, the one listed first wins, so the list order sets both priority and
// numbering. A miss leaves m_handlePoint at its earlier value.
int CUnit::HandleUnder(QPoint mouse, std::initializer_list<QPoint> handles, int64_t tolerance, TestCentre centre)
{
    int index = 0;
    for (const QPoint& handle : handles) {
        ++index;
        const bool hit = centre == TestCentre::Mouse ? PointWithin(handle, mouse, tolerance)
                                                     : PointWithin(mouse, handle, tolerance);
        if (hit) {
            m_handlePoint = handle;
            return index;
        }
    }
    return 0;
}

// GDI hatch patterns repeat every 8 pixels, so the remainder is enough to tie the pattern to the
// drawing: a device origin of (19, 42) gives (3, 2).
void CUnit::AlignBrushOrigin(CCanvasDC& dc)
{
    const QPoint origin = dc.LPtoDP(QPoint(0, 0));
    dc.SetBrushOrg(QPoint(origin.x() % 8, origin.y() % 8));
}

void CUnit::DrawMark(CCanvasDC& dc, QPoint p, COLORREF fill)
{
    ScopedDCState keep(dc);
    dc.SelectPen(CanvasPen{PS_SOLID, 1, kMarkBlue});
    dc.SelectBrush(CanvasBrush{BS_SOLID, fill, HS_HORIZONTAL});
    dc.SetBkMode(OPAQUE);
    dc.SetROP2(R2_NOTXORPEN);
    // Widened to 64 bits so that a point near the int limits is clamped instead of overflowing.
    dc.Rectangle(CRect{ClampToInt(int64_t(p.x()) - 3), ClampToInt(int64_t(p.y()) - 3), ClampToInt(int64_t(p.x()) + 3),
                       ClampToInt(int64_t(p.y()) + 3)});
}

void CUnit::GrabHandle(CCanvasViewLink& view, int op, QPoint anchor, QPoint dragPoint)
{
    view.m_handleGrabbed = true;
    view.m_tool = Tool();
    view.m_op = op;
    view.m_anchor = anchor;
    view.m_dragPoint = dragPoint;
}

void CUnit::ToggleSelection(CCanvasDC& dc, CCanvasViewLink& view)
{
    m_selected = !m_selected;
    view.m_selectionToggled = true;
    DrawHandles(dc);
}

// Handles are tested before the body and only on a selected object, so a click on a handle never
// deselects it. Without a grab the view's current object and m_rop2 stay as they were.
void CUnit::SelectClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y, const std::function<void(int)>& grab,
                        const std::function<void()>& afterGrab)
{
    int h = 0;
    if (m_selected) {
        h = HitTestHandle(x, y);
        view.m_handle = h;
        if (h != 0)
            grab(h);
    }
    if (h == 0) {
        if (HitTest(x, y))
            ToggleSelection(dc, view);
        return;
    }
    view.m_pCurrent = this;
    m_rop2 = dc.GetROP2();
    afterGrab();
}

// With anchor x 100 and drag point x 130, an x of 10 becomes 40. The sum is formed in 64 bits and
// then clamped.
void CUnit::MoveBy(const CCanvasViewLink& view, QPoint& p)
{
    p = QPoint(ClampToInt(int64_t(p.x()) + view.m_dragPoint.x() - view.m_anchor.x()),
               ClampToInt(int64_t(p.y()) + view.m_dragPoint.y() - view.m_anchor.y()));
}

std::vector<Point64> SegmentBand(QPoint p1, QPoint p2, int width)
{
    const int64_t x1 = p1.x(), y1 = p1.y(), x2 = p2.x(), y2 = p2.y(), w = width;
    // A horizontal segment from (10, 20) to (50, 20) with width 1 gives x 5..55 and y 16..24. A
    // segment of zero length also ends here.
    if (y1 == y2)
        return {{x1 - w - 4, y1 - w - 3}, {x1 - w - 4, y1 + w + 3}, {x2 + w + 4, y2 + w + 3}, {x2 + w + 4, y2 - w - 3}};
    if (x1 == x2)
        return {{x1 - w - 3, y1 - w - 4}, {x1 + w + 3, y1 - w - 4}, {x2 + w + 3, y2 + w + 4}, {x2 - w - 3, y2 + w + 4}};
    // Slanted segments are ordered left to right first, so the corner offsets do not depend on the
    // drawing direction.
    const bool firstIsLeft = x1 < x2;
    const int64_t xl = firstIsLeft ? x1 : x2, yl = firstIsLeft ? y1 : y2;
    const int64_t xr = firstIsLeft ? x2 : x1, yr = firstIsLeft ? y2 : y1;
    // Only the sign of (y1 - y2) * (x1 - x2) matters: the product itself may not fit.
    const bool rises = (y1 < y2) != (x1 < x2);
    if (rises)
        return {{xl - 2 * w - 7, yl}, {xl - 1, yl + 2 * w + 8}, {xr + 2 * w + 7, yr + 2 * w + 8}, {xr + 1, yr}};
    return {{xr - 1, yr - 2 * w - 8}, {xr - 2 * w - 7, yr}, {xl + 1, yl + 2 * w + 8}, {xl + 2 * w + 7, yl}};
}
