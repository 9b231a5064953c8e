// The grid view's mouse: pen painting, the block selection's tracker, the wiring
// tools' drags and the paste preview, the status panes and the cursors.
#include "ui/view/QuorvelView.h"

#include "app/CommandIds.h"
#include "app/PanelLinks.h"
#include "app/QuorvelApp.h"
#include "document/WiringModel.h"
#include "document/BlockRegion.h"
#include "document/QuorvelDoc.h"
#include "ui/panels/HandPanel.h"
#include "ui/panels/HostedPanel.h"
#include "ui/panels/PaletteBar.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <algorithm>

namespace {

// The block region being edited, or null when the hand panel has none.
BlockRegion* HandRegion()
{
    // The region is shared through the application object and can be null at any time, so callers
    // fetch it anew and test it.
    return theApp.m_pBlockRegion;
}

bool RegionDefined()
{
    const BlockRegion* r = HandRegion();
    return r && r->m_defined;
}

bool RegionBeingDrawn()
{
    const BlockRegion* r = HandRegion();
    // A defined region with x0 at -1 is still waiting to be drawn. FinishBlockTracking ends this
    // state, since SnapToCells never gives a negative x0.
    return r && r->m_defined && r->x0 == -1;
}

void SetPane(int pane, const QString& text)
{
    if (MainFrameLink* main = theApp.m_pMainFrameLink)
        main->SetStatusPaneText(pane, text);
}

bool IsDragTool(LineTool tool)
{
    // Paste acts on the press alone; the other tools also need the release.
    return tool != LineTool::Paste;
}

}  // namespace

// --- pen painting ------------------------------------------------------------------

Frame* CQuorvelView::FrameToEdit() const
{
    // During playback the current frame is not the one on show: nothing is painted.
    if (theApp.m_pMainFrameLink && theApp.m_pMainFrameLink->IsPlaying())
        return nullptr;
    return theApp.m_pCurFrame;
}

COLORREF CQuorvelView::PenHost::MixColor(COLORREF cell, COLORREF pen)
{
    return MixColorByHandPanel(cell, pen);
}

void CQuorvelView::PenHost::PenColorChanged()
{
    SelectCurrentPaletteColor();
}

void CQuorvelView::PenHost::RepaintView()
{
    view->update();
}

// --- block tracking -----------------------------------------------------------------

void CQuorvelView::StartBlockTracking(const QPoint& point)
{
    const GridGeometry g = Geometry();
    // The smallest block is one cell. Below one pixel per cell this truncates to 0, which
    // TrackerDrag raises to 1.
    m_tracker.m_minSize = QSize(TruncToInt(g.ZoomedCellWidth()), TruncToInt(g.ZoomedCellHeight()));
    if (RegionBeingDrawn()) {
        m_trackerDrag.BeginRubberBand(point, m_tracker.m_minSize);
    } else if (const std::optional<BlockRegion> region = UsableBlockRegion()) {
        m_tracker.m_rect = g.TrackerRect(region->x0, region->y0, region->x1, region->y1);
        m_tracker.m_handleSize = g.TrackerHandleSize();
        // Only a press on one of the outside handles resizes it.
        if (!m_tracker.m_rect.contains(point))
            m_trackerDrag.BeginResize(m_tracker, point);
    }
    // Still idle when the press hit no handle. OnLButtonDown relies on that to let the pen paint
    // at once.
    if (m_trackerDrag.Active())
        update();
}

void CQuorvelView::FinishBlockTracking(const QPoint& point)
{
    // Called even without a region, because End is what returns the drag to idle. No rectangle
    // means nothing changed, and the cells stay as they are.
    const std::optional<QRect> rect = m_trackerDrag.End(point);
    BlockRegion* region = HandRegion();
    if (rect && region) {
        const BlockRegion snapped = SnapToCells(*rect, Geometry());
        // Written into the shared region field by field, so its pointer stays valid and its other
        // members are kept.
        region->x0 = snapped.x0;
        region->y0 = snapped.y0;
        region->x1 = snapped.x1;
        region->y1 = snapped.y1;
    }
    update();
}

// --- buttons -----------------------------------------------------------------------

void CQuorvelView::OnLButtonDown(const QPoint& point, Qt::KeyboardModifiers keys)
{
    const GridGeometry g = Geometry();
    if (m_inWiringMode) {
        if (m_moveBackground) {
            m_overlay.OnLButtonDown(point);
        } else if (CLineToolEngine* engine = LineEngine()) {
            const QPoint cell = g.CellAt(point);
            // For a press with a negative column the mouse is moved to the grid's left edge; the
            // engine still gets the cell as it was pressed.
            if (engine->Tool() != LineTool::Paste && cell.x() < 0)
                QCursor::setPos(mapToGlobal(QPoint(g.Left(), point.y())));
            engine->OnLeftButtonDown(cell.x(), cell.y(), keys);
            // Copied right after each engine call, so that the next repaint shows the engine's
            // current drag.
            MirrorEngineDrag();
        }
        update();
        return;
    }

    // Comes before the pen test, so a block can be drawn or resized with the pen switched off.
    if (RegionDefined())
        StartBlockTracking(point);

    if (!theApp.m_penOn || !theApp.m_pCurFrame)
        return;
    if (m_trackerDrag.Active()) {
        // The pen paints when the tracking ends, inside the region it leaves.
        m_trackPress = point;
        return;
    }
    // FrameToEdit gives null during playback, so the pen has no frame to change then.
    m_pen.Press(FrameToEdit(), g.CellAt(point));
}

void CQuorvelView::OnLButtonUp(const QPoint& point, Qt::KeyboardModifiers keys)
{
    // Ends a stroke whatever the mode, including one begun before the mode changed.
    m_pen.Release();
    if (m_trackerDrag.Active()) {
        FinishBlockTracking(point);
        if (theApp.m_penOn && !m_inWiringMode && theApp.m_pCurFrame) {
            // Paints the cell that was pressed, not the one under the release, which has just set
            // a side of the region. Press and release together make this a single click.
            m_pen.Press(FrameToEdit(), Geometry().CellAt(m_trackPress));
            m_pen.Release();
        }
        return;
    }
    if (!m_inWiringMode)
        return;
    if (m_moveBackground) {
        m_overlay.OnLButtonUp();
        update();
        return;
    }
    CLineToolEngine* engine = LineEngine();
    if (!engine || !IsDragTool(engine->Tool()))
        return;
    const QPoint cell = Geometry().CellAt(point);
    engine->OnLeftButtonUp(cell.x(), cell.y(), keys);
    MirrorEngineDrag();
    update();
}

void CQuorvelView::OnRButtonDown(const QPoint& point)
{
    if (m_inWiringMode) {
        CLineToolEngine* engine = LineEngine();
        // The engine has first refusal: when it takes the click, the paste preview is marked for
        // renewal and the block menu stays closed.
        if (engine && engine->OnRightButtonDown()) {
            m_dragCell = kNoCellPoint;
            m_pastePreviewDirty = 1;
            update();
            return;
        }
    }
    if (UsableBlockRegion())
        ShowBlockMenu(point);
}

// --- moves -------------------------------------------------------------------------

void CQuorvelView::ShowCellStatus(const QPoint& cell)
{
    const Frame* frame = FrameOnShow();
    const GridGeometry g = Geometry();
    // Outside the grid the panes keep the last cell's text.
    if (!frame || !g.IsInGrid(cell))
        return;
    // Cells count from 0 and are shown from 1, the row first: column 4, row 0 is given as 1 and 5.
    SetPane(1, SafeFormat(m_rowColFormat, ViewText::RowColFormat(), {cell.y() + 1, cell.x() + 1}));
    auto rgb = [this](COLORREF c) {
        return SafeFormat(m_rgbFormat, ViewText::RgbFormat(),
                          {static_cast<long long>(GetRValue(c)), static_cast<long long>(GetGValue(c)), static_cast<long long>(GetBValue(c))});
    };
    CQuorvelDoc* doc = m_pDocument;
    if (m_inWiringMode && doc) {
        QString wiring;
        // Where no lamp is found the text stays empty, which clears what the pane showed for the
        // previous cell.
        if (const auto pos = FindLampAt(doc->m_wiringList, cell.x(), cell.y())) {
            const LinePoint* p = LinePointList::At(pos);
            if (doc->m_wiringMode == WiringLed) {
                // Port and index are stored from 0 and shown from 1.
                wiring = SafeFormat(m_portPixelFormat, ViewText::PortPixelFormat(),
                                    {static_cast<long long>(p->m_port) + 1, static_cast<long long>(p->m_index) + 1});
            } else if (doc->m_wiringMode == WiringNeon) {
                // The parts that exist are strung together: red 1 to 3 and blue 7 to 9 without
                // green read "Red:1-3, Blue:7-9".
                if (p->m_hasRed)
                    wiring += QStringLiteral("Red:%1-%2,").arg(p->m_redStart).arg(p->m_redEnd);
                if (p->m_hasGreen)
                    wiring += QStringLiteral("Green:%1-%2,").arg(p->m_greenStart).arg(p->m_greenEnd);
                if (p->m_hasBlue)
                    wiring += QStringLiteral(" Blue:%1-%2").arg(p->m_blueStart).arg(p->m_blueEnd);
            }
        }
        SetPane(3, wiring);
        const Frame* overlay = doc->m_pWiringOverlay.get();
        // In wiring mode the colour comes from the wiring overlay instead of the frame; with no
        // overlay, or a cell outside it, 0 is shown, which is black.
        SetPane(2, rgb(overlay && overlay->Contains(cell.x(), cell.y()) ? overlay->At(cell.x(), cell.y()) : 0));
        return;
    }
    if (frame->Contains(cell.x(), cell.y()))
        SetPane(2, rgb(frame->At(cell.x(), cell.y())));
}

void CQuorvelView::OnMouseMove(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys)
{
    // Goes first so that the cursor is right on every path, also those that return early.
    OnSetCursor(point, keys);
    const GridGeometry g = Geometry();
    if (g.ZoomedCellWidth() < 1e-8 && g.ZoomedCellHeight() < 1e-8)
        return;
    const QPoint cell = g.CellAt(point);
    ShowCellStatus(cell);

    // A drag whose release went elsewhere (a dialog, full screen) ends here.
    if (m_trackerDrag.Active() && !(buttons & Qt::LeftButton)) {
        // Ends through the normal release, so the region is written and a waiting pen click is
        // painted; cancelling the drag would lose both.
        OnLButtonUp(point, keys);
        return;
    }
    if (m_trackerDrag.Active()) {
        // The tracking takes the move for itself: neither the pen nor a wiring tool sees it.
        m_trackerDrag.Move(point);
        update();
        return;
    }

    // Drag painting: each cell once per stroke, without the fill mode.
    if (theApp.m_penOn && !m_inWiringMode && (buttons & Qt::LeftButton))
        m_pen.Move(FrameToEdit(), cell);

    if (!m_inWiringMode)
        return;
    if (m_moveBackground) {
        m_overlay.OnMouseMove(buttons, point);
        return;
    }
    CLineToolEngine* engine = LineEngine();
    if (!engine)
        return;
    if (engine->Tool() == LineTool::Paste) {
        // The preview follows the centre of the cell under the mouse.
        const QPoint at = g.CellCentre(cell.x(), cell.y());
        // Bit 0 stands for Ctrl and bit 1 for Shift, so both held give 3.
        const BYTE flags = BYTE((keys & Qt::ControlModifier ? 1 : 0) | (keys & Qt::ShiftModifier ? 2 : 0));
        if (flags != m_pastePreviewKeys || m_pastePreviewDirty) {
            m_pastePreviewKeys = flags;
            m_pastePreviewDirty = 0;
        }
        // For the paste tool m_dragCell holds a point in pixels, the cell's centre; for the
        // dragging tools it holds a column and row. Code that reads it must know the tool.
        m_dragCell = at;
        update();
        return;
    }
    if (engine->IsDragging()) {
        engine->OnMouseMove(cell.x(), cell.y());
        MirrorEngineDrag();
        // Must follow ShowCellStatus, which has already put the cell's colour into this pane
        // during the same move.
        SetPane(2, engine->DragStatusText());
        update();
    }
}

// The view keeps its own copy of the engine's drag for painting. Outside a drag the cell is
// cleared, except for the paste tool, whose preview point is kept there by OnMouseMove and would
// vanish after each click.
void CQuorvelView::MirrorEngineDrag()
{
    const CLineToolEngine* engine = LineEngine();
    if (engine && engine->IsDragging()) {
        m_dragStartCell = QPoint(engine->DragStart().col, engine->DragStart().row);
        m_dragCell = QPoint(engine->DragCell().col, engine->DragCell().row);
    } else if (!engine || engine->Tool() != LineTool::Paste) {
        m_dragCell = kNoCellPoint;
    }
}

// --- cursors -----------------------------------------------------------------------

ViewCursor CQuorvelView::CursorAt(const QPoint& point, Qt::KeyboardModifiers keys) const
{
    // A defined block region goes before the wiring tools: their cursors appear only when there is
    // none.
    if (RegionDefined()) {
        if (RegionBeingDrawn() || m_trackerDrag.CurrentMode() == TrackerDrag::RubberBand)
            return ViewCursor::Cross;
        const std::optional<BlockRegion> region = UsableBlockRegion();
        if (!region)
            return ViewCursor::Arrow;
        const GridGeometry g = Geometry();
        // Tests a copy placed by the present geometry, because this method is const and m_tracker
        // keeps the rectangle of the last press, which zooming or panning makes stale.
        RectTracker tracker = m_tracker;
        tracker.m_rect = g.TrackerRect(region->x0, region->y0, region->x1, region->y1);
        tracker.m_handleSize = g.TrackerHandleSize();
        switch (tracker.HitTest(point)) {
        case RectTracker::HitMiddle: return ViewCursor::BlockInside;
        case RectTracker::HitTopLeft:
        case RectTracker::HitBottomRight: return ViewCursor::SizeDiagonalDown;
        case RectTracker::HitTopRight:
        case RectTracker::HitBottomLeft: return ViewCursor::SizeDiagonalUp;
        case RectTracker::HitLeft:
        case RectTracker::HitRight: return ViewCursor::SizeHorizontal;
        case RectTracker::HitTop:
        case RectTracker::HitBottom: return ViewCursor::SizeVertical;
        default: return ViewCursor::Arrow;
        }
    }
    if (m_inWiringMode) {
        const CLineToolEngine* engine = LineEngine();
        // Without an engine the view behaves as if the rectangle tool were chosen and shows the
        // cross.
        switch (engine ? engine->Tool() : LineTool::DefineRect) {
        case LineTool::RangeCopy:
        case LineTool::Delete:
            return keys & Qt::ControlModifier ? ViewCursor::RangeCopyCtrl : ViewCursor::WiringTool;
        case LineTool::Paste: return ViewCursor::WiringTool;
        case LineTool::MovePixel: return ViewCursor::MovePixel;
        case LineTool::InsertPixel: return ViewCursor::InsertPixel;
        case LineTool::DefineRect: return ViewCursor::Cross;
        }
    }
    return ViewCursor::Arrow;
}

void CQuorvelView::OnSetCursor(const QPoint& point, Qt::KeyboardModifiers keys)
{
    // Called for each mouse move and for Ctrl going down or up, so the cursor needs no state of
    // its own.
    setCursor(MakeViewCursor(CursorAt(point, keys)));
}

// --- Qt events ---------------------------------------------------------------------

void CQuorvelView::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(p, event->modifiers());
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(p);
    // Accepted for every button, so a press never passes on to the parent widget.
    event->accept();
}

void CQuorvelView::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint(), event->buttons(), event->modifiers());
    event->accept();
}

void CQuorvelView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint(), event->modifiers());
    event->accept();
}

void CQuorvelView::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button's press has already done what it does.
    event->accept();
}

// --- what the line page asks of the view ----------------------------------------------

void CQuorvelView::StartPastePreview()
{
    // Forces the next mouse move to renew the preview even if Ctrl and Shift are as before. The
    // start cell is cleared because pasting has no drag start.
    m_pastePreviewDirty = 1;
    m_dragStartCell = kNoCellPoint;
}
