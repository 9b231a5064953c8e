/*
 * Runs the popup from opening to the single pick that ends it. Mouse events are turned into global
 * coordinates and passed to OnLButtonDown, OnMouseMove and OnLButtonUp; the owner button calls the
 * first and last of these directly for the press that opened the popup. Moves keep m_preview up to
 * date, from a cell, the screen or the opening colour, and a release or a loss of activation hands
 * it to the owner through Pick. The owner closes the popup by calling Detach before hiding it, so
 * that nothing is reported back during the close.
 */
#include "ui/widgets/ColorPaletteWnd.h"

#include "ui/widgets/ColorButton.h"
#include "ui/widgets/ColorPaletteTable.h"
#include "ui/widgets/ScreenPixel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace ColorPalette;

namespace {

const QColor kLightGrey(192, 192, 192);

QColor DarkShadow(const QWidget* w)
{
    return w->palette().color(QPalette::Shadow);
}

}  // namespace

// ---------------------------------------------------------------------------

CMoreColorsButton::CMoreColorsButton(QWidget* parent) : QAbstractButton(parent)
{
    // Without focus of its own the button leaves the keyboard to the popup, which needs it for
    // Escape.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(16, 16);
}

void CMoreColorsButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, kLightGrey);
    const bool sunken = isDown();
    // One-pixel 3-D edge: raised white/black, sunken the other way round.
    p.setPen(sunken ? Qt::black : Qt::white);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(sunken ? Qt::white : Qt::black);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // Three overlapping squares, red, green and yellow.
    const int shift = sunken ? 1 : 0;
    const QColor fills[3] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 255, 0)};
    for (int i = 0; i < 3; ++i) {
        // The squares start at 3, 5 and 7 and are 5 wide, so each later one covers a corner of the
        // one before; a pressed button moves them by one pixel.
        const QRect square(3 + 2 * i + shift, 3 + 2 * i + shift, 5, 5);
        p.fillRect(square, DarkShadow(this));
        p.fillRect(square.adjusted(1, 1, -1, -1), fills[i]);
    }
}

// ---------------------------------------------------------------------------

CColorPaletteWnd* CColorPaletteWnd::s_current = nullptr;

CColorPaletteWnd::CColorPaletteWnd(CColorButton* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_owner(owner)
{
    setWindowTitle(QStringLiteral("Palatte"));
    setFixedSize(kWidth, kHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_preview = FromQColor(palette().color(QPalette::Button));
    m_openingColor = m_preview;

    m_moreColors = new CMoreColorsButton(this);
    m_moreColors->move(167, 126);
    // OnMoreColors closes the popup while this click is still being delivered. That works because
    // the owner uses deleteLater, so the popup and this button outlive the handler.
    connect(m_moreColors, &QAbstractButton::clicked, this, [this] {
        if (m_owner)
            m_owner->OnMoreColors();
    });
    s_current = this;
}

CColorPaletteWnd::~CColorPaletteWnd()
{
    ReleaseCapture();
    // Deletion is deferred, so a newer popup may already be registered here; only the popup's own
    // entry is cleared.
    if (s_current == this)
        s_current = nullptr;
}

CColorPaletteWnd* CColorPaletteWnd::Current()
{
    return s_current;
}

CColorButton* CColorPaletteWnd::Owner() const
{
    return m_owner;
}

void CColorPaletteWnd::SetInitialColor(COLORREF color)
{
    m_preview = color;
    m_openingColor = color;
    update();
}

void CColorPaletteWnd::Detach()
{
    // Set first, so a deactivation caused by hiding the popup finds the pick already made and does
    // nothing.
    m_picked = true;
    m_owner = nullptr;
    ReleaseCapture();
}

void CColorPaletteWnd::CaptureMouse()
{
    // Qt lets only a visible widget grab the mouse, so the owner shows the popup before calling
    // this. The flag is set either way.
    if (isVisible())
        grabMouse();
    m_capture = true;
}

void CColorPaletteWnd::ReleaseCapture()
{
    // Another widget may have taken the grab since; releasing is done only while this popup is the
    // grabber.
    if (m_capture && QWidget::mouseGrabber() == this)
        releaseMouse();
    m_capture = false;
}

void CColorPaletteWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);

    // The cells, then the black grid lines between them.
    for (int i = 0; i < kCellCount; ++i) {
        const QRect cell(kCellPitch * (i % kColumns), kCellPitch * (i / kColumns), 9, 9);
        p.fillRect(cell, ToQColor(CellColor(i)));
    }
    p.setPen(Qt::black);
    for (int x = 9; x <= 189; x += kCellPitch)
        p.drawLine(x, 0, x, kGridHeight - 1);
    for (int y = 9; y <= 119; y += kCellPitch)
        p.drawLine(0, y, kWidth - 2, y);

    // The highlighted cell's focus rectangle: white under black dots, seen on any colour.
    if (m_highlight >= 0) {
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, hence the shrinking.
        const QRect focus = CellFocusRect(m_highlight).adjusted(0, 0, -1, -1);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(focus);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(focus);
    }

    // The bottom band with the preview and its text.
    p.fillRect(QRect(0, kGridHeight, kWidth, kHeight - kGridHeight), kLightGrey);
    const QRect preview = PreviewRect();
    p.setPen(Qt::black);
    // PreviewRect covers x 5 to 39 and y 125 to 142; this frame runs from 4 to 40 and 124 to 143,
    // just outside it, so the fill below does not cover it.
    p.drawRect(preview.adjusted(-1, -1, 0, 0));
    p.fillRect(preview, ToQColor(m_preview));

    QFont font = this->font();
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetrics fm(font);
    // drawText expects the baseline, so the ascent is added to make TextOrigin the top of the
    // text.
    p.drawText(TextOrigin() + QPoint(0, fm.ascent()), CColorButton::FormatColorText(m_preview));
}

void CColorPaletteWnd::SetHighlight(int cell)
{
    if (cell == m_highlight)
        return;
    m_highlight = cell;
    update();
}

void CColorPaletteWnd::SendCursorHit(int hit)
{
    if (m_owner)
        m_owner->OnPaletteSetCursor(hit);
}

void CColorPaletteWnd::OnLButtonDown(const QPoint& global, bool fromOwner)
{
    m_pressPoint = global;
    m_havePress = true;
    m_pressFromOwner = fromOwner;
    m_moved = false;
    update(PreviewRect().adjusted(-1, -1, 1, 1));
}

void CColorPaletteWnd::OnMouseMove(const QPoint& global)
{
    // A move event at the press point is not a movement. If it counted, releasing the opening
    // click would pick at once and close the popup.
    if (m_havePress && global == m_pressPoint)
        return;
    m_moved = true;
    const QPoint local = mapFromGlobal(global);

    if (!rect().contains(local)) {
        // The eyedropper: the pixel under the mouse, wherever it is.
        if (const auto color = ReadScreenPixel(global, this)) {
            m_preview = *color;
            update();
        }
        SetHighlight(-1);
        SendCursorHit(0);
        return;
    }

    if (local.y() < kGridHeight) {
        const int cell = CellAt(local);
        // The preview changes only on entering another cell. A grid line gives -1, which removes
        // the highlight but keeps the last preview.
        if (cell != m_highlight) {
            SetHighlight(cell);
            if (cell >= 0) {
                m_preview = CellColor(cell);
                update();
            }
        }
        // The grab is given up over the more-colours button, so coming back to the grid has to
        // take it again.
        if (!m_capture)
            CaptureMouse();
        SendCursorHit(0);
        return;
    }

    // The bottom band: back to the colour at opening.
    SetHighlight(-1);
    if (m_preview != m_openingColor) {
        m_preview = m_openingColor;
        update();
    }
    if (m_moreColors->geometry().contains(local)) {
        // Let the more-colours button take its own click.
        ReleaseCapture();
        SendCursorHit(0);
    } else {
        if (!m_capture)
            CaptureMouse();
        SendCursorHit(1);
    }
}

void CColorPaletteWnd::OnLButtonUp(const QPoint& global)
{
    // The press that opened the popup, released unmoved, leaves it open for a second click. A
    // press inside the popup picks even when unmoved, and after any movement the release picks
    // wherever it happens.
    const bool samePoint = m_havePress && !m_pressFromOwner && global == m_pressPoint;
    if (m_moved || samePoint)
        Pick(m_preview);
}

void CColorPaletteWnd::OnDeactivated()
{
    // Without a movement since the press there is nothing chosen yet, so the popup just stays
    // open.
    if (m_moved && isVisible())
        Pick(m_preview);
}

void CColorPaletteWnd::Pick(COLORREF color)
{
    if (m_picked)
        return;
    // The latch is set before the owner is told, because the owner hides the popup in response and
    // that can lead back here through OnDeactivated.
    m_picked = true;
    ReleaseCapture();
    if (m_owner)
        m_owner->OnPaletteLButtonUp(color);
}

void CColorPaletteWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->globalPosition().toPoint());
}

void CColorPaletteWnd::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->globalPosition().toPoint());
}

void CColorPaletteWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->globalPosition().toPoint());
}

void CColorPaletteWnd::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the popup and keeps the colour the button had.
    if (event->key() == Qt::Key_Escape) {
        // The opening colour is the one the owner passed in, so it sees no change and closes
        // without sending colorSet.
        Pick(m_openingColor);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CColorPaletteWnd::changeEvent(QEvent* event)
{
    // The event comes for gaining activation as well as losing it; only the loss ends the choice.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        OnDeactivated();
    QWidget::changeEvent(event);
}
