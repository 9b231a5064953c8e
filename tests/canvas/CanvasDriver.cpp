/*
 * Replays mouse and keyboard input on a canvas without a window, so that tests can draw, select,
 * move and resize objects. A test first chooses a tool or select mode, then Press, Move,
 * DoubleClick and Confirm pass points to the current object through the view's state, while the
 * model owns the objects. The click count m_clicks decides what a press means: -1 marks a finished
 * action, which becomes an undo step and then 0. Outlines and guide lines are drawn in
 * R2_NOTXORPEN, so drawing one again removes it.
 */
#include "CanvasDriver.h"

#include <algorithm>

namespace {

QImage White(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The select-mode hit order of the arrays.
std::vector<CanvasObjectArray*> HitOrder(CCanvasModel& m)
{
    // Pointers, so that the search visits the model's own arrays. Where objects overlap, the first
    // one here that reacts takes the press.
    return {&m.m_polyBeziers, &m.m_texts, &m.m_ellipseArcs, &m.m_roundRectangles, &m.m_roundArcs, &m.m_liEllipses,
            &m.m_ellipses, &m.m_circles, &m.m_lines, &m.m_curves, &m.m_rectangles, &m.m_polygons};
}

}  // namespace

// The context draws on picture, so the class has to declare picture before dc: members are
// initialized in the order of their declaration.
CanvasDriver::CanvasDriver(int width, int height) : picture(White(width, height)), dc(picture) {}

QImage CanvasDriver::WhitePicture() const { return White(picture.width(), picture.height()); }

void CanvasDriver::ChooseTool(int tool)
{
    view.m_tool = tool;
    view.m_op = OpDraw;
    // With a count of 0 the next press is the first of a new object, even if m_pCurrent still
    // points to an earlier one.
    view.m_clicks = 0;
}

void CanvasDriver::ChooseSelect()
{
    view.m_tool = ToolNone;
    view.m_op = OpSelect;
    view.m_clicks = 0;
}

void CanvasDriver::Press(QPoint p)
{
    RecordingView& v = view;
    dc.SetROP2(R2_NOTXORPEN);
    v.m_lastPoint = p;
    CUnit* cur = v.m_pCurrent;
    const int tool = v.m_tool;
    // Completion of a pending object.
    if (v.m_op == OpDraw && tool != ToolPolygon && tool != ToolPolyBezier && cur) {
        // The number of presses depends on the tool: an elliptical arc ends with its fourth, an
        // ellipse or round arc with its third, and tools such as the circle with their second.
        // Setting -1 makes the step below record an undo entry, and the increment then gives 0.
        if (tool == ToolEllipseArc && v.m_clicks == 3) {
            cur->DrawOutline(dc, p.x(), p.y());
            cur->Draw(dc);
            v.m_clicks = -1;
        } else if ((tool == ToolEllipse || tool == ToolRoundArc) && v.m_clicks == 2) {
            cur->DrawOutline(dc, p.x(), p.y());
            cur->Draw(dc);
            v.m_clicks = -1;
        } else if (tool != ToolText && tool != ToolEllipse && tool != ToolRoundArc && tool != ToolEllipseArc
                   && v.m_clicks == 1) {
            v.m_clicks = -1;
        }
    }
    // Each press in select mode starts from 0 and so reaches 1, the count at which the search for
    // a hit runs.
    if (v.m_op == OpSelect) {
        v.m_clicks = 0;
        v.m_tool = ToolNone;
    }
    // A press drops a grabbed object.
    if ((v.m_op == OpResize || v.m_op == OpMove) && cur) {
        const QPoint h = cur->m_handlePoint;
        if (v.m_op == OpResize && (tool == ToolCircle || tool == ToolEllipse)) {
            cur->DrawGuideLine(dc, cur->m_center.x(), cur->m_center.y(), h.x(), h.y());
            cur->DrawGuideLine(dc, cur->m_center.x(), cur->m_center.y(), p.x(), p.y());
        }
        v.m_clicks = -1;
        v.m_selectionToggled = false;
        // Back in select mode, but the count goes from -1 to 0 in this same press. Dropping an
        // object therefore never selects or grabs another at once.
        v.m_op = OpSelect;
        cur->DrawHandles(dc);
        cur->DrawGuideLine(dc, h.x(), h.y(), p.x(), p.y());
        cur->DrawActiveHandle(dc, h.x(), h.y());
        if (tool == ToolRoundArc) {
            cur->DrawOutline(dc, p.x(), p.y());
            cur->Draw(dc);
        }
    }
    if (v.m_clicks == -1)
        v.RecordUndoStep();
    v.m_clicks += 1;
    // The flags must be cleared before the search, which reads them after each OnClick to see
    // whether the object took the press.
    v.m_handleGrabbed = false;
    v.m_selectionToggled = false;
    v.m_pressPoint = p;
    v.m_handle = -1;
    if (v.m_clicks == 1 && v.m_tool != ToolText && v.m_op != OpSelect)
        v.m_anchor = v.m_dragPoint = p;
    dc.SetROP2(R2_NOTXORPEN);
    if (v.m_clicks == 1 && v.m_op == OpSelect) {
        for (CanvasObjectArray* array : HitOrder(model)) {
            for (const auto& object : *array) {
                object->OnClick(dc, v, p.x(), p.y());
                // Ends the walk through this array; the same test after the inner loop ends the
                // outer one, so a press reaches one object at most after a reaction.
                if (v.m_handleGrabbed || v.m_selectionToggled)
                    break;
            }
            if (v.m_handleGrabbed || v.m_selectionToggled)
                break;
        }
    }
    if (v.m_op == OpDraw) {
        if (v.m_clicks == 1) {
            auto created = CUnit::CreateForTool(v.m_tool);
            // The plain pointer has to be taken before the move, which leaves created empty. The
            // model owns the object from then on.
            v.m_pCurrent = created.get();
            model.Add(std::move(created));
        }
        // Read again, because a first press has just replaced the object that was current on
        // entry.
        cur = v.m_pCurrent;
        const QPoint p1 = cur->m_p1;
        switch (v.m_tool) {
        case ToolPolyBezier:
            v.m_anchor = v.m_dragPoint = p;
            cur->OnClick(dc, v, p.x(), p.y());
            break;
        case ToolText: cur->OnClick(dc, v, p.x(), p.y()); break;
        case ToolEllipseArc:
            if (v.m_clicks == 2) {
                // The first two presses are the ends of one axis: they give the rotation, their
                // midpoint is the centre, and the radius is measured from that centre. The centre
                // must be set before the radius.
                cur->SetRotation(p1.x(), p1.y(), p.x(), p.y());
                cur->m_center = Midpoint(p1, p);
                cur->SetRadiusB(cur->m_center.x(), cur->m_center.y(), p.x(), p.y());
            } else if (v.m_clicks == 3) {
                cur->m_arcClick = cur->m_arcDragPoint = p;
                // Both ends of the arc start from the same press.
                cur->SetArcStartFromPoint(p.x(), p.y());
                cur->SetArcEndFromPoint(p.x(), p.y());
            }
            break;
        case ToolRoundArc:
            if (v.m_clicks == 2) {
                cur->m_p2 = p;
                cur->SetFirstChord(p1.x(), p1.y(), p.x(), p.y());
                cur->m_p3 = p1;
            }
            break;
        case ToolPolygon: cur->m_pPoints->push_back(p); break;
        case ToolEllipse:
            if (v.m_clicks == 2) {
                cur->SetRotation(p1.x(), p1.y(), p.x(), p.y());
                cur->m_center = Midpoint(p1, p);
                cur->SetRadiusA(cur->m_center.x(), cur->m_center.y(), p.x(), p.y());
                cur->SetRadiusB(cur->m_center.x(), cur->m_center.y(), p.x(), p.y());
                cur->PlotEllipse(dc, cur->m_center.x(), cur->m_center.y(), cur->m_radiusA, cur->m_radiusB);
            } else if (v.m_clicks == 0) {
                cur->DrawGuideLine(dc, cur->m_p1.x(), cur->m_p1.y(), cur->m_p2.x(), cur->m_p2.y());
            }
            break;
        case ToolCircle:
            // The first press fixes the centre. At the closing press the count is 0, and the line
            // from centre to mouse is drawn once more to take it off the picture.
            if (v.m_clicks == 1)
                cur->m_center = p;
            else if (v.m_clicks == 0)
                cur->DrawGuideLine(dc, cur->m_center.x(), cur->m_center.y(), p.x(), p.y());
            break;
        case ToolCurve:
            if (v.m_clicks == 1)
                cur->m_pPoints->insert(cur->m_pPoints->end(), 2, p);
            break;
        default: break;
        }
    }
    cur = v.m_pCurrent;
    // A new object gets its points and the driver's style at its first press. A grabbed object
    // also takes the current style, and its corners from the view, which is how the fixed corner
    // ends up in m_p1.
    if (cur && ((v.m_op == OpDraw && v.m_clicks == 1) || v.m_handleGrabbed)) {
        cur->m_p1 = v.m_anchor;
        cur->m_p2 = v.m_dragPoint;
        cur->m_penStyle = style.penStyle;
        cur->m_penWidth = style.penWidth;
        cur->m_hatch = style.hatch;
        cur->m_brushStyle = style.brushStyle;
        cur->m_bkMode = style.bkMode;
        cur->m_penColor = style.penColor;
        cur->m_brushColor = style.brushColor;
        cur->m_bkColor = style.bkColor;
        cur->m_rop2 = dc.GetROP2();
        if (v.m_handleGrabbed)
            cur->Draw(dc);
    }
    if (cur && (v.m_op == OpMove || v.m_op == OpResize)) {
        // Must follow the copy of the corners above. The drag then starts at the handle itself and
        // not at the mouse: with a handle at (70, 50) pressed at (72, 51), distances count from
        // (70, 50).
        v.m_anchor = v.m_dragPoint = cur->m_handlePoint;
        if (v.m_op == OpResize && v.m_tool == ToolText)
            cur->OnClick(dc, v, p.x(), p.y());
    }
}

void CanvasDriver::Move(QPoint p)
{
    RecordingView& v = view;
    dc.SetROP2(R2_NOTXORPEN);
    v.m_lastPoint = p;
    CUnit* cur = v.m_pCurrent;
    if (!cur)
        return;
    // A copy, so that the old and the new guide line start at the same point whatever DragTo does
    // to the object.
    const QPoint h = cur->m_handlePoint;
    // A count of 0 means that no object is in progress, so moving the mouse between two objects
    // draws nothing.
    if (v.m_clicks != 0 && (v.m_op == OpDraw || v.m_op == OpResize)) {
        if (v.m_op == OpResize)
            cur->DrawGuideLine(dc, h.x(), h.y(), v.m_dragPoint.x(), v.m_dragPoint.y());
        cur->DragTo(dc, v, p.x(), p.y());
        if (v.m_op == OpResize)
            cur->DrawGuideLine(dc, h.x(), h.y(), p.x(), p.y());
    }
    if (v.m_op == OpMove) {
        // The old guide line and outline are drawn again to remove them, which has to happen while
        // m_dragPoint and the object still hold their old positions.
        cur->DrawGuideLine(dc, h.x(), h.y(), v.m_dragPoint.x(), v.m_dragPoint.y());
        dc.SetROP2(R2_NOTXORPEN);
        cur->m_rop2 = dc.GetROP2();
        if (v.m_tool != ToolEllipseArc)
            cur->DrawOutline(dc, p.x(), p.y());
        // The two points now hold the previous and the new mouse position, so their difference is
        // the step by which DragTo shifts the object.
        v.m_anchor = v.m_dragPoint;
        v.m_dragPoint = p;
        cur->DragTo(dc, v, p.x(), p.y());
        cur->m_rop2 = dc.GetROP2();
        if (v.m_tool != ToolEllipseArc)
            cur->DrawOutline(dc, p.x(), p.y());
        cur->DrawGuideLine(dc, h.x(), h.y(), p.x(), p.y());
    }
}

void CanvasDriver::DoubleClick(QPoint p)
{
    dc.SetROP2(R2_NOTXORPEN);
    view.m_lastPoint = p;
    if (view.m_op == OpDraw && view.m_tool == ToolPolygon && view.m_pCurrent) {
        view.m_pCurrent->ClosePolygon(dc, p.x(), p.y());
        // Presses keep adding corners to a polygon, and the double click ends it. The undo step is
        // recorded here directly, so the count goes to 0 and not to -1, which would record a
        // second one at the next press.
        view.m_clicks = 0;
        view.RecordUndoStep();
    }
}

void CanvasDriver::Confirm()
{
    dc.SetROP2(R2_NOTXORPEN);
    if (view.m_pCurrent)
        view.m_pCurrent->Confirm(dc, view);
}

// Takes two presses because the first selects the object and the second grabs a handle of the
// selected one.
void CanvasDriver::SelectThenGrab(QPoint onObject, QPoint handle)
{
    ChooseSelect();
    Press(onObject);
    Press(handle);
}

void CanvasDriver::ClickThrough(const std::vector<QPoint>& points, int stepsBetween)
{
    for (size_t i = 0; i < points.size(); ++i) {
        Press(points[i]);
        if (i + 1 == points.size())
            break;
        const QPoint from = points[i];
        const QPoint to = points[i + 1];
        // The last step, s == stepsBetween, lands exactly on the next point. A distance of 100 in
        // 4 steps gives 25, 50, 75 and 100. With 0 steps the loop does not run, so nothing is
        // divided by zero.
        for (int s = 1; s <= stepsBetween; ++s)
            Move(from + (to - from) * s / stepsBetween);
    }
}

int DifferentPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    // Compares the area the pictures have in common; a difference in size does not count. The mask
    // leaves out the top byte, which holds no colour.
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                ++n;
    return n;
}

int PixelsOfColor(const QImage& image, COLORREF color)
{
    int n = 0;
    // Converted once to the byte order of the pixels, since a COLORREF has red and blue the other
    // way round.
    const QRgb want = ToQRgb(color) & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == want)
                ++n;
    return n;
}
