/*
 * Turns mouse presses, moves and commands into edits of the drawing, which it shows through a
 * raster context on an in-memory image. A press runs through fixed stages: finish a figure, drop a
 * drag, hit-test, create, copy attributes. The stages steer each other through the shared
 * operation, tool and press count. Rubber-band drawing works by painting twice with R2_NOTXORPEN,
 * while Redraw rebuilds the image from the model. Finished steps go as snapshots into a ring that
 * undo and redo read back, and the drawing can also be rendered and scaled into a frame.
 */
#include "canvas/CanvasEngine.h"

#include "app/CommandIds.h"
#include "app/LanguageText.h"
#include "app/MemoryCheck.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "canvas/DocumentCanvas.h"
#include "canvas/TextObject.h"
#include "canvas/Unit.h"
#include "document/QuorvelDoc.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// 268,435,456 bytes, which at 4 bytes a pixel is 67,108,864 pixels: a canvas of 8192 x 8192 just
// fits.
constexpr qint64 kMaxCanvasBytes = qint64(1) << 28;
// The oldest snapshot of the undo ring: undo goes back no further.
constexpr int kDeepestSnapshot = CanvasUndoRing::kSize - 1;

// The select-mode hit order of the arrays.
std::vector<CanvasObjectArray*> HitOrder(CCanvasModel& m)
{
    // PressHitTest stops at the first object that takes the click, so where figures overlap, the
    // array named earlier wins, whatever lies on top in the picture.
    return {&m.m_polyBeziers, &m.m_texts, &m.m_ellipseArcs, &m.m_roundRectangles, &m.m_roundArcs, &m.m_liEllipses,
            &m.m_ellipses, &m.m_circles, &m.m_lines, &m.m_curves, &m.m_rectangles, &m.m_polygons};
}

// The draw order: later objects paint over earlier ones, texts on top.
std::vector<CanvasObjectArray*> DrawOrder(CCanvasModel& m)
{
    // The four order lists name the same twelve arrays, and a new array has to go into each of
    // them. IsLive also searches this list, so objects of an array left out here would be neither
    // drawn nor counted as live.
    return {&m.m_polygons, &m.m_polyBeziers, &m.m_lines, &m.m_curves, &m.m_rectangles, &m.m_roundRectangles,
            &m.m_ellipses, &m.m_circles, &m.m_liEllipses, &m.m_roundArcs, &m.m_ellipseArcs, &m.m_texts};
}

std::vector<CanvasObjectArray*> DeselectOrder(CCanvasModel& m)
{
    return {&m.m_polygons, &m.m_texts, &m.m_ellipseArcs, &m.m_lines, &m.m_curves, &m.m_rectangles,
            &m.m_roundRectangles, &m.m_ellipses, &m.m_circles, &m.m_liEllipses, &m.m_roundArcs, &m.m_polyBeziers};
}

std::vector<CanvasObjectArray*> DeleteOrder(CCanvasModel& m)
{
    return {&m.m_polygons, &m.m_texts, &m.m_polyBeziers, &m.m_lines, &m.m_curves, &m.m_rectangles,
            &m.m_roundRectangles, &m.m_ellipses, &m.m_circles, &m.m_liEllipses, &m.m_roundArcs, &m.m_ellipseArcs};
}

// The drawing attributes an object shares with the property sheet, field by field:
// copy(the object's field, the sheet's value) for each, in either direction.
template <class Copy>
void ForEachSheetAttribute(CUnit& object, CanvasSheetValues& sheet, Copy copy)
{
    // Both directions go through this one list, so an attribute added here is copied from sheet to
    // object and from object to sheet alike. Points and raster operation are not sheet values;
    // PressAttributes sets them itself.
    copy(object.m_penStyle, sheet.penStyle);
    copy(object.m_penWidth, sheet.penWidth);
    copy(object.m_hatch, sheet.hatch);
    copy(object.m_brushStyle, sheet.brushStyle);
    copy(object.m_bkMode, sheet.bkMode);
    copy(object.m_penColor, sheet.penColor);
    copy(object.m_brushColor, sheet.brushColor);
    copy(object.m_bkColor, sheet.bkColor);
}

// A picture of the canvas size is allowed and the memory for it is there.
bool CanHoldPicture(QSize size)
{
    // The size test comes first, so the memory question is asked only for sizes already within
    // kMaxCanvasBytes.
    return IsUsableCanvasSize(size) && HaveMemoryFor(qint64(size.width()) * size.height() * 4);
}

QString MemoryFailureText()
{
    return LookupText(TextRule::ByLanguage, QStringLiteral("Message"), QStringLiteral("MemoryFailed"),
                      QStringLiteral("内存申请失败，请稍后再试"));
}

}  // namespace

bool IsUsableCanvasSize(QSize size)
{
    // The width is widened before multiplying: 50000 x 50000 pixels need 10,000,000,000 bytes,
    // which a 32-bit int cannot hold, and are refused here. Zero and negative sides are refused
    // before the product is formed.
    return size.width() > 0 && size.height() > 0 && qint64(size.width()) * size.height() * 4 <= kMaxCanvasBytes;
}

CCanvasEngine::CCanvasEngine(CQuorvelDoc& doc, CanvasEngineHost* host)
    : m_doc(doc), m_model(DocumentCanvas(doc)), m_host(host ? host : &m_noHost), m_placeholder(std::make_unique<CUnit>())
{
    // m_pCurrent is the placeholder whenever no object is being worked on, so the handlers call
    // through it without a null test, and comparing with the placeholder tells whether there is a
    // real object.
    m_pCurrent = m_placeholder.get();
    m_origin = m_model.m_canvasOrigin;
    theApp.m_viewKind = ViewKindCanvas;
    MakeScreen();
}

CCanvasEngine::~CCanvasEngine() { m_ring.Delete(); }

bool CCanvasEngine::MakeScreen()
{
    // A canvas that is not allowed or has no memory gets a 1 x 1 screen, so the context still has
    // an image to be built on.
    QSize size = m_model.m_canvasSize;
    if (!CanHoldPicture(size))
        size = QSize(1, 1);
    // The context holds a reference to m_screen, so it goes before the image is replaced. The new
    // one starts with the default pen, brush and raster operation, and without a window origin
    // until it is set below.
    m_dc.reset();
    m_screen = QImage(size, QImage::Format_RGB32);
    if (m_screen.isNull())
        m_screen = QImage(1, 1, QImage::Format_RGB32);
    m_screen.fill(Qt::white);
    m_dc = std::make_unique<CCanvasDC>(m_screen);
    m_dc->SetWindowOrg(m_origin);
    m_host->ScreenResized(m_screen.size());
    return size == m_model.m_canvasSize;
}

void CCanvasEngine::InitialUpdate()
{
    m_origin = m_model.m_canvasOrigin;
    MakeScreen();
    m_selectionToggled = m_handleGrabbed = false;
    m_clicks = 0;
    m_tool = ToolNone;
    m_op = OpIdle;
    m_undoCount = m_undoPos = 0;
    m_undone = false;
    // The drawing as it stands becomes the first snapshot, the one the first undo step returns to.
    // If either call fails, m_ringReady stays false and RecordUndoStep keeps both undo buttons
    // off.
    m_ringReady = m_ring.Init() && m_ring.Reset(m_model.Save());
    if (!m_ringReady)
        ReportRingFailure();
    Redraw();
}

QPoint CCanvasEngine::Prepare(QPoint device)
{
    // Each mouse handler starts here. The origin must be set before the conversion to logical
    // units, and R2_NOTXORPEN must be on before guides and outlines are drawn, because only then
    // does drawing a figure a second time remove it.
    m_dc->SetWindowOrg(m_origin);
    const QPoint p = LogicalPoint(device);
    m_dc->SetROP2(R2_NOTXORPEN);
    m_lastPoint = p;
    m_host->ReportCoordinates(p, device);
    return p;
}

void CCanvasEngine::Capture(bool on)
{
    if (m_captureMouse)
        m_host->CaptureMouse(on);
}

bool CCanvasEngine::IsLive(const CUnit* object)
{
    // Only addresses are compared and the object is never read, so this may be asked about a
    // pointer whose object has already been deleted.
    if (object == m_placeholder.get())
        return true;
    for (CanvasObjectArray* array : DrawOrder(m_model))
        for (const auto& o : *array)
            if (o.get() == object)
                return true;
    return false;
}

void CCanvasEngine::DropCurrent()
{
    // A drag falls back to selecting, while OpDraw stays as it is: with the press count at 0, the
    // next press starts a new figure with the same tool.
    m_pCurrent = m_placeholder.get();
    if (m_op == OpMove || m_op == OpResize)
        m_op = OpSelect;
    m_clicks = 0;
    m_handleGrabbed = false;
    m_handle = -1;
    m_host->CaptureMouse(false);
}

bool CCanvasEngine::ForgetCurrent()
{
    if (IsLive(m_pCurrent))
        return false;
    DropCurrent();
    return true;
}

// --- Press ---

void CCanvasEngine::PressCompletion(QPoint p)
{
    // Ends a figure on its last press. m_clicks still counts the presses before this one: an
    // ellipse arc ends on the fourth press (3 found), an ellipse or round arc on the third (2
    // found), a line or rectangle on the second (1 found). The value -1 tells Press to record an
    // undo step. A polygon is ended by DoubleClick instead.
    if (m_op != OpDraw || m_tool == ToolPolygon || m_tool == ToolPolyBezier)
        return;
    CUnit* cur = m_pCurrent;
    if (m_tool == ToolEllipseArc && m_clicks == 3) {
        cur->DrawOutline(*m_dc, p.x(), p.y());
        cur->Draw(*m_dc);
        m_clicks = -1;
    } else if ((m_tool == ToolEllipse || m_tool == ToolRoundArc) && m_clicks == 2) {
        cur->DrawOutline(*m_dc, p.x(), p.y());
        cur->Draw(*m_dc);
        m_clicks = -1;
    } else if (m_tool != ToolText && m_tool != ToolEllipse && m_tool != ToolRoundArc && m_tool != ToolEllipseArc
               && m_clicks == 1) {
        m_clicks = -1;
    }
}

void CCanvasEngine::PressDrop(QPoint p)
{
    // A drag is picked up by one press and dropped by the next, so an operation still at move or
    // resize here means that this press is the drop.
    if (m_op != OpResize && m_op != OpMove)
        return;
    CUnit* cur = m_pCurrent;
    const QPoint h = cur->m_handlePoint;
    if (m_op == OpResize && (m_tool == ToolCircle || m_tool == ToolEllipse)) {
        cur->DrawGuideLine(*m_dc, cur->m_center.x(), cur->m_center.y(), h.x(), h.y());
        cur->DrawGuideLine(*m_dc, cur->m_center.x(), cur->m_center.y(), p.x(), p.y());
    }
    // Press records the step on -1 and then raises the count to 0. PressHitTest wants 1, so the
    // press that drops an object does not pick one up again.
    m_clicks = -1;
    m_selectionToggled = false;
    m_op = OpSelect;
    cur->DrawHandles(*m_dc);
    // MouseMove left a guide from the handle to the pointer; the same line drawn again with
    // R2_NOTXORPEN takes it off.
    cur->DrawGuideLine(*m_dc, h.x(), h.y(), p.x(), p.y());
    cur->DrawActiveHandle(*m_dc, h.x(), h.y());
    if (m_tool == ToolRoundArc) {
        cur->DrawOutline(*m_dc, p.x(), p.y());
        cur->Draw(*m_dc);
    }
}

void CCanvasEngine::PressHitTest(QPoint p)
{
    if (m_clicks != 1 || m_op != OpSelect)
        return;
    for (CanvasObjectArray* array : HitOrder(m_model)) {
        // A click may not change the array, but the copy keeps the visit safe.
        const CanvasObjectArray objects = *array;
        for (const auto& object : objects) {
            object->OnClick(*m_dc, *this, p.x(), p.y());
            // The first object that reports a grabbed handle or a changed selection ends the
            // search, so one press acts on one object at most. Press has cleared both flags just
            // before.
            if (m_handleGrabbed || m_selectionToggled)
                return;
        }
    }
}

void CCanvasEngine::PressCreate(QPoint p)
{
    if (m_op != OpDraw)
        return;
    // Only the first press of a figure makes an object; later presses go on with m_pCurrent.
    if (m_clicks == 1) {
        std::unique_ptr<CUnit> created = CUnit::CreateForTool(m_tool);
        if (!created)
            return;
        // The pointer is taken before the move empties the unique_ptr. m_pCurrent does not own the
        // object, so whoever removes objects from the model must reset it through DropCurrent or
        // ForgetCurrent.
        m_pCurrent = created.get();
        m_model.Add(std::move(created));
    }
    CUnit* cur = m_pCurrent;
    if (cur == m_placeholder.get())
        return;
    // PressAttributes stores the first press in m_p1 only after this method has run, so p1 is of
    // use from the second press on; the branches below read it at m_clicks 2.
    const QPoint p1 = cur->m_p1;
    switch (m_tool) {
    case ToolPolyBezier:
        m_anchor = m_dragPoint = p;
        cur->OnClick(*m_dc, *this, p.x(), p.y());
        break;
    case ToolText: cur->OnClick(*m_dc, *this, p.x(), p.y()); break;
    case ToolEllipseArc:
        if (m_clicks == 2) {
            cur->SetRotation(p1.x(), p1.y(), p.x(), p.y());
            // The centre is set before the radius, which is measured from it.
            cur->m_center = Midpoint(p1, p);
            cur->SetRadiusB(cur->m_center.x(), cur->m_center.y(), p.x(), p.y());
        } else if (m_clicks == 3) {
            cur->m_arcClick = cur->m_arcDragPoint = p;
            // The arc's start and end both begin at the third press; the fourth finds m_clicks at
            // 3 and completes the figure in PressCompletion.
            cur->SetArcStartFromPoint(p.x(), p.y());
            cur->SetArcEndFromPoint(p.x(), p.y());
        }
        break;
    case ToolRoundArc:
        if (m_clicks == 2) {
            cur->m_p2 = p;
            cur->SetFirstChord(p1.x(), p1.y(), p.x(), p.y());
            cur->m_p3 = p1;
        }
        break;
    case ToolPolygon:
        // Every press adds a corner, the first included, until the double-click closes the
        // polygon.
        if (cur->m_pPoints)
            cur->m_pPoints->push_back(p);
        break;
    case ToolEllipse:
        if (m_clicks == 2) {
            cur->SetRotation(p1.x(), p1.y(), p.x(), p.y());
            cur->m_center = Midpoint(p1, p);
            cur->SetRadiusA(cur->m_center.x(), cur->m_center.y(), p.x(), p.y());
            cur->SetRadiusB(cur->m_center.x(), cur->m_center.y(), p.x(), p.y());
            cur->PlotEllipse(*m_dc, cur->m_center.x(), cur->m_center.y(), cur->m_radiusA, cur->m_radiusB);
        } else if (m_clicks == 0) {
            // A count of 0 means that PressCompletion has just ended this ellipse: -1 was raised
            // to 0 by Press, and m_pCurrent still points to the finished object.
            cur->DrawGuideLine(*m_dc, cur->m_p1.x(), cur->m_p1.y(), cur->m_p2.x(), cur->m_p2.y());
        }
        break;
    case ToolCircle:
        if (m_clicks == 1)
            cur->m_center = p;
        else if (m_clicks == 0)
            cur->DrawGuideLine(*m_dc, cur->m_center.x(), cur->m_center.y(), p.x(), p.y());
        break;
    case ToolCurve:
        // The first press enters its point twice, so the curve has a second point before the
        // pointer moves.
        if (m_clicks == 1 && cur->m_pPoints)
            cur->m_pPoints->insert(cur->m_pPoints->end(), 2, p);
        break;
    default: break;
    }
}

void CCanvasEngine::PressAttributes()
{
    CUnit* cur = m_pCurrent;
    if (cur == m_placeholder.get())
        return;
    // Decides which way the attributes go. A new object, or one grabbed without m_copyStyle, takes
    // the sheet's values; one grabbed with m_copyStyle hands its own to the sheet, and the host is
    // told to show them.
    const bool creating = m_op == OpDraw && m_clicks == 1;
    if (creating || (m_handleGrabbed && !m_copyStyle)) {
        cur->m_p1 = m_anchor;
        cur->m_p2 = m_dragPoint;
        ForEachSheetAttribute(*cur, m_sheet, [](auto& field, const auto& value) { field = value; });
        cur->m_rop2 = m_dc->GetROP2();
    } else if (m_handleGrabbed && m_copyStyle) {
        cur->m_p1 = m_anchor;
        cur->m_p2 = m_dragPoint;
        ForEachSheetAttribute(*cur, m_sheet, [](const auto& field, auto& value) { value = field; });
        cur->m_rop2 = m_dc->GetROP2();
        m_host->SheetValuesChanged();
    }
    if (m_handleGrabbed)
        cur->Draw(*m_dc);
}

void CCanvasEngine::PickColor(QPoint p)
{
    // While picking is armed, the colour follows the pointer, as both Press and MouseMove come
    // here; Release takes the last one and disarms. Changing m_op to OpPickColor also keeps the
    // rest of the press from selecting or creating anything.
    if (m_sheet.pickMode != kPickModeArmed)
        return;
    m_sheet.curColor = m_dc->GetPixel(p);
    m_host->SetCurrentColor(m_sheet.curColor);
    m_op = OpPickColor;
    m_tool = ToolNone;
}

void CCanvasEngine::Press(QPoint device)
{
    const QPoint p = Prepare(device);
    // Runs before the count is raised, since its tests are on the number of earlier presses.
    PressCompletion(p);
    // This reset must stay ahead of PressDrop, which changes a drag to OpSelect. Placed after it,
    // the reset would overwrite the -1, so the drop would get no undo step and would hit-test at
    // once.
    if (m_op == OpSelect) {
        m_clicks = 0;
        m_tool = ToolNone;
    }
    PressDrop(p);
    if (m_clicks == -1 || m_tool == ToolNone || m_tool == ToolText || m_op == OpSelect)
        Capture(false);
    // The finished step is recorded before this press can create or grab anything else, so the
    // snapshot holds just that step.
    if (m_clicks == -1)
        RecordUndoStep();
    // A press that completed something goes from -1 to 0, which starts no new figure; the next one
    // reaches 1 and does.
    m_clicks += 1;
    m_handleGrabbed = false;
    m_selectionToggled = false;
    m_pressPoint = p;
    m_handle = -1;
    if (m_clicks == 1 && m_tool != ToolText && m_op != OpSelect) {
        m_anchor = m_dragPoint = p;
        Capture(true);
    }
    PickColor(p);
    m_dc->SetROP2(R2_NOTXORPEN);
    PressHitTest(p);
    PressCreate(p);
    PressAttributes();
    if (m_op == OpMove || m_op == OpResize) {
        // PressDrop has ended any earlier drag, so move or resize here was set by the hit test.
        // The drag is measured from the handle, not from the pointer, and the first guide
        // MouseMove takes off runs from the handle to itself.
        m_anchor = m_dragPoint = m_pCurrent->m_handlePoint;
        if (m_op == OpResize && m_tool == ToolText)
            m_pCurrent->OnClick(*m_dc, *this, p.x(), p.y());
    }
    if (m_handleGrabbed)
        Capture(true);
    m_host->ScreenChanged();
}

// --- Move, release, double-click ---

void CCanvasEngine::MouseMove(QPoint device)
{
    const QPoint p = Prepare(device);
    PickColor(p);
    CUnit* cur = m_pCurrent;
    const QPoint h = cur->m_handlePoint;
    bool changed = false;
    // Between figures the count is 0, so moving the pointer with a tool chosen changes nothing.
    if (m_clicks != 0 && (m_op == OpDraw || m_op == OpResize)) {
        if (m_op == OpResize)
            cur->DrawGuideLine(*m_dc, h.x(), h.y(), m_dragPoint.x(), m_dragPoint.y());
        cur->DragTo(*m_dc, *this, p.x(), p.y());
        if (m_op == OpResize)
            cur->DrawGuideLine(*m_dc, h.x(), h.y(), p.x(), p.y());
        changed = true;
    }
    if (m_op == OpMove) {
        // The old guide goes first, while m_dragPoint still holds the previous position.
        cur->DrawGuideLine(*m_dc, h.x(), h.y(), m_dragPoint.x(), m_dragPoint.y());
        m_dc->SetROP2(R2_NOTXORPEN);
        cur->m_rop2 = m_dc->GetROP2();
        // The outline is drawn once before and once after DragTo: the first takes off the old one,
        // the second shows the new one. Both need the same raster operation.
        if (m_tool != ToolEllipseArc)
            cur->DrawOutline(*m_dc, p.x(), p.y());
        // The two points now hold the latest step: with the drag point at (10,10) and the pointer
        // at (14,12), the anchor becomes (10,10) and the drag point (14,12), a shift of (4,2).
        m_anchor = m_dragPoint;
        m_dragPoint = p;
        cur->DragTo(*m_dc, *this, p.x(), p.y());
        cur->m_rop2 = m_dc->GetROP2();
        if (m_tool != ToolEllipseArc)
            cur->DrawOutline(*m_dc, p.x(), p.y());
        cur->DrawGuideLine(*m_dc, h.x(), h.y(), p.x(), p.y());
        changed = true;
    }
    if (changed || m_op == OpPickColor)
        m_host->ScreenChanged();
}

void CCanvasEngine::Release(QPoint device)
{
    const QPoint p = Prepare(device);
    if (m_sheet.pickMode == kPickModeArmed && m_op == OpPickColor) {
        m_sheet.curColor = m_dc->GetPixel(p);
        m_host->SetCurrentColor(m_sheet.curColor);
        // Picking ends with no tool chosen, so the next press draws nothing until a tool or the
        // select mode is set.
        m_op = OpIdle;
        m_sheet.pickMode = 0;
        m_tool = ToolNone;
    }
    // A drag goes on until the next press.
    if (m_handleGrabbed)
        Capture(true);
}

void CCanvasEngine::DoubleClick(QPoint device)
{
    const QPoint p = Prepare(device);
    if (m_op == OpDraw && m_tool == ToolPolygon && m_pCurrent != m_placeholder.get()) {
        m_pCurrent->ClosePolygon(*m_dc, p.x(), p.y());
        // PressCompletion leaves polygons alone, so the count never reaches -1 for them; it is
        // reset and the step recorded here. The next press then counts as 1 and begins a new
        // polygon.
        m_clicks = 0;
        RecordUndoStep();
        Capture(false);
        m_host->ScreenChanged();
    }
}

// --- Commands ---

void CCanvasEngine::ChooseTool(int tool)
{
    m_dc->SetWindowOrg(m_origin);
    if (m_op == OpMove || m_op == OpResize || m_op == OpSelect)
        DeselectAll();
    // An open text box is committed whatever became of the text toolbar, so the
    // typed text is never left behind in a hidden box.
    if (m_host->TextToolBarVisible() && tool != ToolText)
        m_host->ShowTextToolBar(false);
    if (m_clicks == 1 && dynamic_cast<CText*>(m_pCurrent)) {
        // The open text is handed a second press by hand. This has to happen before the tool and
        // the count are changed below.
        m_clicks = 2;
        m_pCurrent->OnClick(*m_dc, *this, 0, 0);
    }
    if (tool == ToolText && !m_host->TextToolBarVisible()) {
        m_host->ShowTextToolBar(true);
        m_clicks = 0;
    }
    m_tool = tool;
    m_op = tool == ToolNone ? OpIdle : OpDraw;
    m_clicks = 0;
    m_host->ScreenChanged();
}

void CCanvasEngine::OnToolSelect()
{
    ChooseTool(ToolNone);
    // ChooseTool(ToolNone) leaves m_op at OpIdle, so the select mode is set after it.
    m_op = OpSelect;
}

void CCanvasEngine::OnToolNone() { ChooseTool(ToolNone); }

void CCanvasEngine::Confirm()
{
    m_dc->SetWindowOrg(m_origin);
    m_pCurrent->Confirm(*m_dc, *this);
    m_host->ScreenChanged();
}

void CCanvasEngine::DeselectAll()
{
    for (CanvasObjectArray* array : DeselectOrder(m_model))
        for (const auto& object : *array)
            if (object->m_selected) {
                // Handles are drawn again only for objects that show them; once the flag is
                // cleared, DrawAllObjects leaves them out.
                object->DrawHandles(*m_dc);
                object->m_selected = false;
            }
}

void CCanvasEngine::DeleteSelected()
{
    m_dc->SetWindowOrg(m_origin);
    // With R2_NOTXORPEN, drawing a removed figure and its handles once more takes them off the
    // screen without a full redraw. The previous operation is put back after the loop.
    const int previous = m_dc->SetROP2(R2_NOTXORPEN);
    bool textRemoved = false;
    for (CanvasObjectArray* array : DeleteOrder(m_model)) {
        for (size_t i = 0; i < array->size();) {
            CUnit& object = *(*array)[i];
            if (!object.m_selected) {
                // The index moves on only past objects that stay. With 1 and 2 selected, erasing 1
                // brings the old 2 to index 1, where it is looked at next.
                ++i;
                continue;
            }
            object.DrawHandles(*m_dc);
            // Text is written directly, whatever the raster operation, so drawing it again cannot
            // remove it; it needs the full redraw below.
            if (dynamic_cast<CText*>(&object))
                textRemoved = true;
            else
                object.Draw(*m_dc);
            // The object is drawn before it is erased, as the reference is no longer valid
            // afterwards.
            array->erase(array->begin() + std::ptrdiff_t(i));
        }
    }
    m_dc->SetROP2(previous);
    // A removed object can no longer be dragged or finished; the guides and the
    // active handle of its drag go with a full redraw.
    const bool dragEnded = ForgetCurrent();
    // The snapshot holds the drawing after the deletion, so a deletion can be
    // undone and redone like every other step.
    RecordUndoStep();
    if (textRemoved || dragEnded)
        Redraw();
    else
        m_host->ScreenChanged();
}

void CCanvasEngine::ContextMenu(QPoint screen)
{
    if (m_op != OpSelect) {
        m_pCurrent->ShowContextMenu(*this, screen.x(), screen.y());
        return;
    }
    if (m_host->PopupMenu(kCanvasSelectMenu, screen, 0) == CmdCanvasDelete)
        DeleteSelected();
}

void CCanvasEngine::TrackContextMenu(int menuId, QPoint screen, int checkedCommand)
{
    const int chosen = m_host->PopupMenu(menuId, screen, checkedCommand);
    if (chosen == CmdCanvasConfirm)
        Confirm();
    // The rotate item has no command behind it.
}

void CCanvasEngine::ShowTextToolBar(bool show) { m_host->ShowTextToolBar(show); }

void CCanvasEngine::ApplyTextToolBarFont(CUnit& text) { m_host->ApplyTextToolBarFont(text); }

void CCanvasEngine::ToggleAxes()
{
    m_dc->SetWindowOrg(m_origin);
    // The axes are drawn with R2_NOTXORPEN, so the same call shows them or takes them off. The
    // flag has to change with each call, because Redraw goes by it when it builds the picture
    // anew.
    DrawAxes(*m_dc);
    m_showAxes = !m_showAxes;
    m_host->ScreenChanged();
}

void CCanvasEngine::OnCanvasSize()
{
    const std::optional<CanvasArea> area = m_host->AskCanvasArea(CanvasArea{m_model.m_canvasSize, m_origin});
    if (!area)
        return;
    // A refused size leaves model, origin and screen as they were.
    if (!IsUsableCanvasSize(area->size)) {
        MessageBox(LookupText(TextRule::ByLanguage, QStringLiteral("Message"), QStringLiteral("CanvasSizeError"),
                              QStringLiteral("画布大小无效。")),
                   QString(), PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    // MakeScreen reads the size from the model and the origin from m_origin, so all three values
    // are set before it is called.
    m_model.m_canvasSize = area->size;
    m_model.m_canvasOrigin = area->origin;
    m_origin = area->origin;
    MakeScreen();
    Redraw();
}

// --- Drawing ---

void CCanvasEngine::DrawAllObjects(CCanvasDC& dc)
{
    for (CanvasObjectArray* array : DrawOrder(m_model))
        for (const auto& object : *array) {
            object->Draw(dc);
            if (object->m_selected)
                object->DrawHandles(dc);
        }
}

void CCanvasEngine::DrawAxes(CCanvasDC& dc)
{
    ScopedDCState keep(dc);
    // A COLORREF keeps red in its lowest byte, so this pen is red.
    dc.SelectPen(CanvasPen{PS_SOLID, 1, 0x0000FF});
    dc.SetROP2(R2_NOTXORPEN);
    const QSize size = m_model.m_canvasSize;
    // The axes pass through logical (0,0) and stop 2 units short of the canvas edges. With origin
    // (-100,-50) and size 200 x 100, the horizontal one goes from x = -98 to 98 at y = 0.
    dc.MoveTo(QPoint(m_origin.x() + 2, 0));
    dc.LineTo(QPoint(m_origin.x() + size.width() - 2, 0));
    dc.MoveTo(QPoint(0, m_origin.y() + 2));
    dc.LineTo(QPoint(0, m_origin.y() + size.height() - 2));
}

void CCanvasEngine::Redraw()
{
    // The image is cleared first because the axes are combined with what is already there; over an
    // old picture they would cancel out.
    m_screen.fill(Qt::white);
    m_dc->SetWindowOrg(m_origin);
    DrawAllObjects(*m_dc);
    if (m_showAxes)
        DrawAxes(*m_dc);
    m_host->SetUndoButtons(UndoEnabled(), RedoEnabled());
    m_host->ScreenChanged();
}

QImage CCanvasEngine::RenderCanvas()
{
    const QSize size = m_model.m_canvasSize;
    // A null image is the only sign of failure, whether the size is refused or memory is short.
    // The picture has a context of its own, so the screen and its drawing state are not touched.
    if (!CanHoldPicture(size))
        return QImage();
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(Qt::white);
    CCanvasDC dc(picture);
    dc.SetWindowOrg(m_origin);
    DrawAllObjects(dc);
    if (m_showAxes)
        DrawAxes(dc);
    return picture;
}

bool CCanvasEngine::ConvertDrawingToFrame(const PixelBufferScaler& scale)
{
    const QSize size = m_model.m_canvasSize;
    const int rows = theApp.m_rows;
    const int cols = theApp.m_cols;
    const qint64 canvasCells = qint64(size.width()) * size.height();
    // Two large buffers are alive at a time, each reckoned at the size of the bigger one. A canvas
    // of 1000 x 500 and a frame of 64 x 128 give 500,000 cells, so 4,000,000 bytes are asked for.
    const qint64 workCells = std::max(canvasCells, qint64(rows) * cols);
    QImage canvas;
    if (scale && rows > 0 && cols > 0 && HaveMemoryFor(workCells * 4 * 2))
        canvas = RenderCanvas();
    // A missing scaler, a frame without rows or columns, short memory and a failed rendering all
    // end here with the same message.
    if (canvas.isNull()) {
        MessageBox(MemoryFailureText(), QString(), PromptButtons::Ok);
        return false;
    }
    // The rows go in reverse order, and the scaler reverses them again, so the top of
    // the canvas comes out in row 0.
    QImage reversed(size, QImage::Format_RGB32);
    if (reversed.isNull()) {
        MessageBox(MemoryFailureText(), QString(), PromptButtons::Ok);
        return false;
    }
    const qsizetype rowBytes = qsizetype(size.width()) * 4;
    // Row by row: with a height of 3, rows 0, 1, 2 receive canvas rows 2, 1, 0.
    for (int i = 0; i < size.height(); ++i)
        std::memcpy(reversed.scanLine(i), canvas.constScanLine(size.height() - 1 - i), size_t(rowBytes));
    // Frees the upright picture before the work buffer is allocated, which keeps to the two
    // buffers reckoned above.
    canvas = QImage();
    std::vector<COLORREF> work(size_t(rows) * size_t(cols));
    // The scaler takes columns before rows, the Frame constructor rows before columns. It fills
    // work with rows x cols colours, which are then copied into the frame unchanged.
    scale(reversed, cols, rows, work.data());
    auto frame = std::make_unique<Frame>(rows, cols);
    std::copy(work.begin(), work.end(), frame->m_pixels.begin());
    StoreFrameImage(std::move(frame));
    return true;
}

// --- Undo ---

bool CCanvasEngine::UndoEnabled() const
{
    // m_undoPos is the ring index of the snapshot on show, 0 being the newest, and m_undoCount the
    // number of steps that can be taken back. After three steps, position 0 allows undo and
    // position 3 does not, provided the ring is that deep.
    return m_undoPos < kDeepestSnapshot && m_undoPos < m_undoCount && m_undoCount != 0;
}

bool CCanvasEngine::RedoEnabled() const { return m_undoPos > 0 && m_undoCount != 0; }

void CCanvasEngine::ReportRingFailure()
{
    MessageBox(LookupText(TextRule::ByLanguage, QStringLiteral("Message"), QStringLiteral("UndoSnapshotFailed"),
                          QStringLiteral("保存文件失败！"))
                   + QStringLiteral("\n") + m_ring.LastError(),
               QString(), PromptButtons::Ok, PromptIcon::Warning);
}

void CCanvasEngine::RecordUndoStep()
{
    // The document counts as modified even when the step cannot be kept for undo.
    m_doc.SetModifiedFlag(true);
    if (!m_ringReady) {
        m_host->SetUndoButtons(false, false);
        return;
    }
    const int countBefore = m_undoCount;
    // After an undo or redo, the ring may still hold snapshots newer than the drawing on show.
    // They are discarded before the new step is pushed, and with the position at 0 nothing is left
    // to redo.
    if (m_undone) {
        if (!m_ring.Discard(m_undoPos, m_undoCount)) {
            // What the ring holds is no longer known: it starts again from the
            // drawing as it is now.
            ReportRingFailure();
            m_undoCount = m_undoPos = 0;
            m_undone = false;
            m_ringReady = m_ring.Reset(m_model.Save());
            m_host->SetUndoButtons(false, false);
            return;
        }
        m_undoPos = 0;
        m_undone = false;
    } else {
        m_undoPos = 0;
        if (m_undoCount < CanvasUndoRing::kSize)
            ++m_undoCount;
    }
    if (!m_ring.Push(m_model.Save())) {
        // The ring is as it was; the step just made is in no snapshot.
        ReportRingFailure();
        // Takes back the increment made above, so the count does not promise a step that was never
        // stored: 4 raised to 5 becomes 4 again. A count that is already lower stays.
        m_undoCount = std::min(m_undoCount, countBefore);
        m_host->SetUndoButtons(UndoEnabled(), RedoEnabled());
        return;
    }
    // A successful push leaves an older snapshot behind the new one, so undo is possible.
    m_host->SetUndoButtons(true, RedoEnabled());
}

bool CCanvasEngine::LoadSnapshot(int index)
{
    const std::optional<QByteArray> bytes = m_ring.Read(index);
    // A snapshot that cannot be read is treated like a damaged one, so both get the same message
    // and return false.
    const ArchiveStatus status = bytes ? m_model.Load(*bytes) : ArchiveStatus::Truncated;
    if (status != ArchiveStatus::Ok) {
        MessageBox(LookupText(TextRule::ByLanguage, QStringLiteral("Message"), QStringLiteral("UndoLoadFailed"),
                              QStringLiteral("读取文件失败！")),
                   QString(), PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    // The objects the view worked on are gone with the old drawing.
    DropCurrent();
    m_selectionToggled = false;
    // An undone step may have had another canvas size or origin; the screen is rebuilt only then.
    // Nothing is drawn here, so the caller has to follow with Redraw.
    if (m_model.m_canvasSize != QSize(m_screen.size()) || m_model.m_canvasOrigin != m_origin) {
        m_origin = m_model.m_canvasOrigin;
        MakeScreen();
    }
    return true;
}

void CCanvasEngine::OnUndo()
{
    if (m_undoPos >= kDeepestSnapshot)
        return;
    // A snapshot that cannot be read leaves the drawing and the position as they were.
    if (!LoadSnapshot(m_undoPos + 1))
        return;
    // The position moves only once the older snapshot is loaded, so it keeps matching the drawing
    // on show. Redraw then updates the undo and redo buttons from it.
    ++m_undoPos;
    m_undone = true;
    Redraw();
}

void CCanvasEngine::OnRedo()
{
    if (m_undoPos <= 0)
        return;
    if (!LoadSnapshot(m_undoPos - 1))
        return;
    --m_undoPos;
    // Stays true even when redo is back at position 0, so the next recorded step goes through
    // Discard as well. With two undos and one redo, the position is 1 and Discard starts from
    // there.
    m_undone = true;
    Redraw();
}
