// The grid view's keyboard, zoom, panning and scroll bars.
#include "ui/view/QuorvelView.h"

#include "app/CommandIds.h"
#include "app/QuorvelApp.h"
#include "document/QuorvelDoc.h"
#include "ui/panels/HandPanel.h"

#include <QCursor>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

// The two factors are reciprocal (1 / 1.6 = 0.625), so one step in and one step out return to the
// same zoom.
constexpr float kZoomIn = 1.6f;
constexpr float kZoomOut = 0.625f;

// The commands some keys send; 0 for the other keys.
int CommandForKey(int key, Qt::KeyboardModifiers keys)
{
    switch (key) {
    case Qt::Key_F5: return CmdPlay;
    case Qt::Key_Escape:
    case Qt::Key_F7: return CmdStop;
    case Qt::Key_Delete: return CmdEditDelete;
    // Without the modifier C and R give 0; OnKeyDown then finds no case for them either and
    // reports them as not handled.
    case Qt::Key_C: return keys & Qt::ShiftModifier ? CmdColorInvert : 0;
    case Qt::Key_R: return keys & Qt::ControlModifier ? CmdColorReplace : 0;
    default: return 0;
    }
}

// Clears the key guard on every way out of the handler.
struct KeyGuard
{
    explicit KeyGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~KeyGuard() { m_flag = false; }
    KeyGuard(const KeyGuard&) = delete;
    KeyGuard& operator=(const KeyGuard&) = delete;
    bool& m_flag;
};

}  // namespace

bool CQuorvelView::OnKeyDown(int key, Qt::KeyboardModifiers keys)
{
    // A key that arrives while another is still being handled, for instance from the event loop of
    // a dialog the first one opened, is refused instead of nesting.
    if (m_inKeyDown)
        return false;
    const KeyGuard guard(m_inKeyDown);

    if (const int command = CommandForKey(key, keys)) {
        SendCommandToMainWindow(command);
        update();
        return true;
    }
    CHandPanel* hand = theApp.m_pHandPanel;
    // Takes the panel's handler as a member pointer so that the six action keys share one order:
    // stop playback, then act. Without a hand panel playback still stops and nothing else happens.
    auto action = [&](void (CHandPanel::*member)()) {
        // An action stores frames relative to the current one: playback ends first.
        StopPlaybackFirst();
        if (hand)
            (hand->*member)();
    };
    switch (key) {
    case Qt::Key_A: action(&CHandPanel::OnActionA); break;
    case Qt::Key_D: action(&CHandPanel::OnActionD); break;
    case Qt::Key_W: action(&CHandPanel::OnActionW); break;
    case Qt::Key_S: action(&CHandPanel::OnActionS); break;
    case Qt::Key_B: action(&CHandPanel::OnActionB); break;
    case Qt::Key_F: action(&CHandPanel::OnActionF); break;
    case Qt::Key_PageUp:
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // A key event carries no mouse position, so the zoom point is taken from the global
        // cursor.
        ZoomBy(kZoomIn, keys & Qt::ControlModifier, mapFromGlobal(QCursor::pos()));
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        ZoomBy(kZoomOut, keys & Qt::ControlModifier, mapFromGlobal(QCursor::pos()));
        break;
    case Qt::Key_Home: ResetView(); break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: Pan(key, keys); break;
    // The digits do nothing here but count as handled.
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
    case Qt::Key_6: break;
    default: return false;
    }
    update();
    return true;
}

void CQuorvelView::keyPressEvent(QKeyEvent* event)
{
    OnKeyDown(event->key(), event->modifiers());
    // Pressing Ctrl changes the cursor of the copy and delete tools without a mouse move.
    // Platforms differ in whether the key's own event already reports the modifier, so it is added
    // by hand, and removed by hand on release.
    if (event->key() == Qt::Key_Control)
        OnSetCursor(mapFromGlobal(QCursor::pos()), event->modifiers() | Qt::ControlModifier);
    QWidget::keyPressEvent(event);
}

void CQuorvelView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        OnSetCursor(mapFromGlobal(QCursor::pos()), event->modifiers() & ~Qt::ControlModifier);
    QWidget::keyReleaseEvent(event);
}

bool CQuorvelView::event(QEvent* event)
{
    // Keys of the view's table that are also accelerators of the main window reach
    // the view's own handler while it has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the key as a normal key press instead of
        // triggering the shortcut. Keys without a command are left to the base class, so shortcuts
        // on those still work.
        if (CommandForKey(key->key(), key->modifiers())) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void CQuorvelView::ZoomBy(float factor, bool ctrl, const QPoint& mouse)
{
    // The limits are tested before the step, so one step may pass them: 900 still grows to 1440,
    // and the next is refused.
    if ((factor > 1 && m_zoom > 1000) || (factor < 1 && m_zoom < 0.001f))
        return;
    // Ctrl scales about the origin, which stays put. Otherwise the point under the mouse is
    // centred, unless the background is being moved: then the grid keeps its zoom and, in wiring
    // mode, only the picture is scaled below.
    if (ctrl) {
        m_zoom *= factor;
    } else if (!m_moveBackground) {
        // The grid point under the mouse moves to the client centre.
        const double oldZoom = m_zoom;
        const QPoint gridPoint(TruncToInt((mouse.x() - m_origin.x()) / oldZoom),
                               TruncToInt((mouse.y() - m_origin.y()) / oldZoom));
        m_zoom *= factor;
        const QPoint oldOrigin = m_origin;
        // With a width of 800, origin 100, zoom 2 and the mouse at 300, the grid point is 100. At
        // zoom 3.2 the origin becomes 400 - 320 = 80, which puts that point at 80 + 320 = 400, the
        // centre.
        m_origin = QPoint(width() / 2 - TruncToInt(double(m_zoom) * gridPoint.x()),
                          height() / 2 - TruncToInt(double(m_zoom) * gridPoint.y()));
        if (m_inWiringMode) {
            // The picture keeps its place on the grid.
            QPoint pos;
            if (m_overlay.GetItemPos(1, &pos)) {
                // The picture's distance from the origin grows by the same ratio as the grid; its
                // size follows in the Zoom call at the end.
                const double f = m_zoom / oldZoom;
                m_overlay.SetItemPos(1, QPoint(m_origin.x() + TruncToInt((pos.x() - oldOrigin.x()) * f),
                                               m_origin.y() + TruncToInt((pos.y() - oldOrigin.y()) * f)));
            }
        }
        // The mouse follows the point to the centre, so repeated steps zoom into the same spot.
        QCursor::setPos(mapToGlobal(QPoint(width() / 2, height() / 2)));
    }
    UpdateScrollBars();
    if (m_inWiringMode)
        m_overlay.Zoom(1, factor);
    update();
}

void CQuorvelView::Pan(int arrowKey, Qt::KeyboardModifiers keys)
{
    if (m_fitMode)
        return;
    const GridGeometry g = Geometry();
    const int w = width(), h = height();
    const int gw = g.GridWidth(), gh = g.GridHeight();
    // A 600 pixel wide view moves by 200 for a plain arrow, 600 with Ctrl and 1800 with Shift;
    // Ctrl wins when both are held.
    auto step = [keys](int extent) {
        if (keys & Qt::ControlModifier)
            return extent;
        if (keys & Qt::ShiftModifier)
            return 3 * extent;
        return extent / 3;
    };
    const QPoint old = m_origin;
    switch (arrowKey) {
    case Qt::Key_Left:
        m_origin.rx() += step(w);
        // The grid's left edge stops at the client centre.
        if (w / 2 < m_origin.x() - gw / 2)
            m_origin.setX((gw + w) / 2);
        break;
    case Qt::Key_Right:
        m_origin.rx() -= step(w);
        // The origin is the middle of the grid, so this tests its right edge. With w = 600 and gw
        // = 400 an origin of 50 becomes 100, which puts the right edge at 300, the client centre.
        if (gw / 2 + m_origin.x() < w / 2)
            m_origin.setX((w - gw) / 2);
        break;
    case Qt::Key_Up:
        m_origin.ry() += step(h);
        if (h / 2 < m_origin.y() - gh / 2)
            m_origin.setY((gh + h) / 2);
        break;
    case Qt::Key_Down:
        m_origin.ry() -= step(h);
        if (gh / 2 + m_origin.y() < h / 2)
            m_origin.setY((h - gh) / 2);
        break;
    default: return;
    }
    UpdateScrollBars();
    // Uses the distance really moved after the limits, not the step, or the picture would drift
    // off the grid at the ends.
    MoveBackgroundBy(m_origin - old);
    update();
}

void CQuorvelView::MoveBackgroundBy(const QPoint& delta)
{
    QPoint pos;
    // GetItemPos fails when no picture is loaded, and the move is then skipped.
    if (!delta.isNull() && m_overlay.GetItemPos(1, &pos))
        m_overlay.SetItemPos(1, pos + delta);
}

void CQuorvelView::OnHScroll(ScrollCode code, int thumbPos)
{
    ApplyScroll(Qt::Horizontal, code, thumbPos);
}

void CQuorvelView::OnVScroll(ScrollCode code, int thumbPos)
{
    ApplyScroll(Qt::Vertical, code, thumbPos);
}

void CQuorvelView::ApplyScroll(Qt::Orientation orientation, ScrollCode code, int thumbPos)
{
    const bool horizontal = orientation == Qt::Horizontal;
    QScrollBar* bar = horizontal ? m_hScroll : m_vScroll;
    // The page steps are fixed and do not follow the size of the view.
    const int page = horizontal ? 350 : 250;
    int pos = bar->value();
    switch (code) {
    case LineUp: pos -= 1; break;
    case LineDown: pos += 1; break;
    case PageUp: pos -= page; break;
    case PageDown: pos += page; break;
    case Thumb:
        // A thumb message at 0 stands for a step message: ignored.
        if (thumbPos == 0)
            return;
        pos = thumbPos;
        break;
    }
    // Line and page steps can run past the ends, so the position is clamped before the origin is
    // derived from it.
    pos = std::clamp(pos, bar->minimum(), bar->maximum());
    {
        // setValue would emit valueChanged; the blocker keeps this change from coming back as
        // another scroll.
        const QSignalBlocker block(bar);
        bar->setValue(pos);
    }
    const GridGeometry g = Geometry();
    const QPoint old = m_origin;
    if (horizontal)
        m_origin.setX(g.OriginXForHScroll(pos));
    else
        m_origin.setY(g.OriginYForVScroll(pos));
    // The picture moves by the same distance as the origin and so keeps its place on the grid.
    MoveBackgroundBy(m_origin - old);
    update();
}
