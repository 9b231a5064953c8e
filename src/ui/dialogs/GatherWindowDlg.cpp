/*
 * Keeps an on-screen rectangle and the sampling dialog's position and size fields in step. Every
 * move or resize, whether from the mouse, the window system or PlaceClient, arrives as a Qt event
 * and goes through OnMove or OnSize, which write to the dialog only what differs from its fields.
 * That comparison is what ends the circle when the dialog itself placed the window. Geometry is
 * held for the whole window, so the sampled area is found by taking kFrameWidth off each side. A
 * size change while captures exist must first be confirmed, since it discards them.
 */
#include "ui/dialogs/GatherWindowDlg.h"

#include "app/QuorvelApp.h"
#include "ui/dialogs/GatherDlg.h"

#include <QLineEdit>
#include "app/Prompt.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>
#include <algorithm>

namespace {

// Set by the constructor to the newest marker and cleared by that marker's destructor; Instance()
// hands it out.
CGatherWindowDlg* g_pGatherWindow = nullptr;

// Always these texts, whatever the language.
const QString kSizeQuestion = QStringLiteral("采样时长宽应保持不变。\n若改变长或宽，前面采集的数据将全部丢弃。\n是否继续？");
const QString kSizeCaption = QStringLiteral("数据采集");

}  // namespace

CGatherWindowDlg::CGatherWindowDlg(CGatherDlg* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_owner(owner)
{
    g_pGatherWindow = this;
    // Showing the marker must not take the keyboard focus away from the dialog.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Two frames of 4 pixels plus 1 make 9, so the sampled area cannot shrink below 1 x 1.
    setMinimumSize(2 * kFrameWidth + 1, 2 * kFrameWidth + 1);
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // over the edges.
    setMouseTracking(true);
    setWindowOpacity(kIdleAlpha / 255.0);
}

CGatherWindowDlg::~CGatherWindowDlg()
{
    // An older marker destroyed after a newer one was made must not clear the newer one's pointer.
    if (g_pGatherWindow == this)
        g_pGatherWindow = nullptr;
}

CGatherWindowDlg* CGatherWindowDlg::Instance()
{
    return g_pGatherWindow;
}

int CGatherWindowDlg::Border() const
{
    return kFrameWidth;
}

QRect CGatherWindowDlg::ClientRectOnScreen() const
{
    return geometry().adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
}

void CGatherWindowDlg::PlaceClient(int x, int y, int w, int h)
{
    // With the dialog's defaults, (250, 120, 150, 100) becomes a window at (246, 116) of 158 x
    // 108. OnOpen stores the new size in the dialog before calling this, so OnSize finds no
    // difference and does not ask about the frames just loaded.
    setGeometry(x - kFrameWidth, y - kFrameWidth, w + 2 * kFrameWidth, h + 2 * kFrameWidth);
}

void CGatherWindowDlg::SetTransparentMode(bool capturing)
{
    if (BYTE(capturing) == m_capturing)
        return;
    m_capturing = capturing;
    if (capturing) {
        // The red inside becomes a hole through which the screen is sampled.
        setMask(FrameRegion());
        // The inside has been cut out by now, so full opacity shows on the frame alone.
        setWindowOpacity(1.0);
    } else {
        clearMask();
        setWindowOpacity(kIdleAlpha / 255.0);
    }
    update();
}

void CGatherWindowDlg::OnMove()
{
    if (!m_owner)
        return;
    const QPoint origin = ClientRectOnScreen().topLeft();
    // The field is set before the edit because setText can run the edit's change handler at once,
    // which then already sees the new value. Each axis is handled on its own, so a purely
    // horizontal move leaves the Y edit alone.
    if (origin.x() != m_owner->m_x) {
        m_owner->m_x = origin.x();
        m_owner->m_xEdit->setText(QString::number(origin.x()));
    }
    if (origin.y() != m_owner->m_y) {
        m_owner->m_y = origin.y();
        m_owner->m_yEdit->setText(QString::number(origin.y()));
    }
}

void CGatherWindowDlg::OnSize()
{
    // The hole follows the window's size.
    if (m_capturing)
        setMask(FrameRegion());
    if (!m_owner || m_asking)
        return;
    // A capture never grows past what can be saved and read again.
    const QSize size = ClampCaptureSize(ClientRectOnScreen().width(), ClientRectOnScreen().height());
    if (size == QSize(m_owner->m_width, m_owner->m_height))
        return;
    if (!m_owner->m_frames.IsEmpty()) {
        // The message box runs its own event loop, in which more resize events can arrive; the
        // flag keeps them from opening a second question.
        m_asking = true;
        const PromptAnswer answer = MessageBox(kSizeQuestion, kSizeCaption, PromptButtons::YesNo,
                                               PromptIcon::Question, this);
        m_asking = false;
        if (answer != PromptAnswer::Yes)
            return;
        // The captures go before the size fields change, because OnSave takes m_width and m_height
        // as the size of every frame in the list.
        m_owner->ClearFrames();
    }
    if (size.width() != m_owner->m_width) {
        m_owner->m_width = size.width();
        m_owner->m_widthEdit->setText(QString::number(size.width()));
    }
    if (size.height() != m_owner->m_height) {
        m_owner->m_height = size.height();
        m_owner->m_heightEdit->setText(QString::number(size.height()));
    }
}

void CGatherWindowDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 0, 0));
    const QRect client = rect().adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
    p.fillRect(client, QColor(255, 0, 0));
    if (!m_capturing && theApp.m_language == LangEnglish) {
        p.setPen(QColor(0, 255, 0));
        p.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("Gather window"));
    }
}

QRegion CGatherWindowDlg::FrameRegion() const
{
    return QRegion(rect()) - QRegion(rect().adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth));
}

// The four tests are independent, so a corner yields two edges and the inside none, which callers
// take as a move. At a width of 158, x from 0 to 3 is the left edge and 154 to 157 the right. Even
// at the minimum of 9 the two do not overlap.
Qt::Edges CGatherWindowDlg::EdgesAt(const QPoint& p) const
{
    Qt::Edges edges;
    if (p.x() < kFrameWidth)
        edges |= Qt::LeftEdge;
    if (p.x() >= width() - kFrameWidth)
        edges |= Qt::RightEdge;
    if (p.y() < kFrameWidth)
        edges |= Qt::TopEdge;
    if (p.y() >= height() - kFrameWidth)
        edges |= Qt::BottomEdge;
    return edges;
}

void CGatherWindowDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The frame sizes the window; anywhere else drags the whole window.
    const Qt::Edges edges = EdgesAt(event->position().toPoint());
    QWindow* w = windowHandle();
    // Both calls return false where the platform cannot do it, and only then does the window
    // follow the mouse itself.
    const bool byWindowSystem = w && (edges ? w->startSystemResize(edges) : w->startSystemMove());
    if (byWindowSystem)
        return;
    m_dragging = true;
    m_dragEdges = edges;
    m_dragStart = event->globalPosition().toPoint();
    m_dragGeometry = geometry();
}

void CGatherWindowDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        const Qt::Edges edges = EdgesAt(event->position().toPoint());
        if ((edges & (Qt::LeftEdge | Qt::RightEdge)) && (edges & (Qt::TopEdge | Qt::BottomEdge)))
            setCursor((edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
                          ? Qt::SizeFDiagCursor
                          : Qt::SizeBDiagCursor);
        else if (edges & (Qt::LeftEdge | Qt::RightEdge))
            setCursor(Qt::SizeHorCursor);
        else if (edges)
            setCursor(Qt::SizeVerCursor);
        else
            setCursor(Qt::SizeAllCursor);
        return;
    }
    // Global coordinates are needed because the window moves under the pointer. Each step is
    // worked out from the geometry at the press, so clamped or rounded steps do not add up.
    const QPoint d = event->globalPosition().toPoint() - m_dragStart;
    QRect g = m_dragGeometry;
    if (!m_dragEdges) {
        g.translate(d);
    } else {
        // QRect's right() is left + width - 1, hence the 1. With left 246 and right 403, a drag of
        // 200 asks for left 446 but is held at 403 - 9 + 1 = 395, which leaves the minimum width
        // of 9. The opposite edge stays where it was.
        if (m_dragEdges & Qt::LeftEdge)
            g.setLeft(std::min(g.left() + d.x(), g.right() - minimumWidth() + 1));
        if (m_dragEdges & Qt::RightEdge)
            g.setRight(std::max(g.right() + d.x(), g.left() + minimumWidth() - 1));
        if (m_dragEdges & Qt::TopEdge)
            g.setTop(std::min(g.top() + d.y(), g.bottom() - minimumHeight() + 1));
        if (m_dragEdges & Qt::BottomEdge)
            g.setBottom(std::max(g.bottom() + d.y(), g.top() + minimumHeight() - 1));
    }
    // This raises the move and resize events through which the dialog learns the new rectangle.
    setGeometry(g);
}

void CGatherWindowDlg::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void CGatherWindowDlg::moveEvent(QMoveEvent*)
{
    OnMove();
}

void CGatherWindowDlg::resizeEvent(QResizeEvent*)
{
    OnSize();
}
