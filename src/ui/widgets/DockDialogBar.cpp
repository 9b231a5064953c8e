#include "ui/widgets/DockDialogBar.h"

#include "ui/widgets/Frame3d.h"

#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Rectangles by their edges, right and bottom exclusive.
QRect Edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

constexpr int kStrip = 20;          // the caption strip's thickness
constexpr int kCompactStrip = 32;   // down the side of a bar too low for the full strip
constexpr int kTallStrip = 60;      // height from which the full strip fits down the side
constexpr int kButtonStep = 13;     // the docking button sits this far from the close box

// A small raised caption button with a close cross or a maximise box on it.
void DrawCaptionButton(QPainter& p, const QRect& r, bool close, const QPalette& pal)
{
    if (r.width() < 6 || r.height() < 6)
        return;
    p.fillRect(r, pal.color(QPalette::Button));
    Draw3dRect(p, r, pal.color(QPalette::Light), pal.color(QPalette::Shadow));
    Draw3dRect(p, r.adjusted(1, 1, -1, -1), pal.color(QPalette::Midlight), pal.color(QPalette::Dark));
    // The glyph's box inside the two edges, corners inclusive.
    const QRect g = r.adjusted(3, 3, -4, -4);
    const QColor ink = pal.color(QPalette::ButtonText);
    const int n = std::min(g.width(), g.height());   // pixels across, less one
    if (close) {
        const bool bold = n >= 5;
        for (int i = 0; i <= n; ++i) {
            p.fillRect(QRect(g.left() + i, g.top() + i, bold ? 2 : 1, 1), ink);
            p.fillRect(QRect(g.left() + n - i - (bold ? 1 : 0), g.top() + i, bold ? 2 : 1, 1), ink);
        }
    } else {
        p.fillRect(QRect(g.left(), g.top(), n + 1, 2), ink);
        p.fillRect(QRect(g.left(), g.top(), 1, n + 1), ink);
        p.fillRect(QRect(g.left() + n, g.top(), 1, n + 1), ink);
        p.fillRect(QRect(g.left(), g.top() + n, n + 1, 1), ink);
    }
}

}  // namespace

CDockDialogBar::CDockDialogBar(QWidget* parent) : QDockWidget(parent)
{
    m_hilightColor = palette().color(QPalette::Light);
    m_shadowColor = palette().color(QPalette::Dark);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_caption = new CDockBarCaption(this);
    setTitleBarWidget(m_caption);
    connect(this, &QDockWidget::topLevelChanged, this, [this] { OnPlaceChanged(); });
    connect(this, &QDockWidget::dockLocationChanged, this, [this] { OnPlaceChanged(); });
}

bool CDockDialogBar::Create(QMainWindow* parent, QWidget* dialog, const QString& title)
{
    if (!parent || !dialog)
        return false;
    if (parentWidget() != parent)
        setParent(parent);
    setWindowTitle(title);
    if (objectName().isEmpty())
        setObjectName(title);
    m_dialog = dialog;
    setWidget(dialog);
    dialog->show();
    const QSize size = dialog->size().expandedTo(dialog->minimumSizeHint());
    m_floatSize = m_vertSize = m_horzSize = size;
    // No splitter edge and no extra borders: the docked sizes are the panel's.
    m_horzSize.setHeight(size.height());
    m_vertSize.setWidth(size.width());
    OnPlaceChanged();
    return true;
}

bool CDockDialogBar::IsDockedHorizontally() const
{
    return !isFloating() && (m_dockBarId == Qt::TopDockWidgetArea || m_dockBarId == Qt::BottomDockWidgetArea);
}

void CDockDialogBar::ToggleDocking()
{
    if (isFloating()) {
        setFloating(false);
        return;
    }
    setFloating(true);
    resize(m_floatSize.width(), m_floatSize.height() + kStrip);
}

void CDockDialogBar::OnPlaceChanged()
{
    auto* frame = qobject_cast<QMainWindow*>(parentWidget());
    m_dockBarId = isFloating() || !frame ? Qt::NoDockWidgetArea : frame->dockWidgetArea(this);
    QDockWidget::DockWidgetFeatures f = features();
    f.setFlag(QDockWidget::DockWidgetVerticalTitleBar, IsDockedHorizontally());
    if (f != features())
        setFeatures(f);
    m_caption->updateGeometry();
    RecalcLayout();
    m_caption->update();
}

void CDockDialogBar::RecalcLayout()
{
    const int w = m_caption->width();
    const int h = m_caption->height();
    if (IsDockedHorizontally()) {
        if (h >= kTallStrip) {
            m_gripperRect = Edges(0, 40, kStrip, h);
            m_closeRect = Edges(7, 10, 19, 22);
        } else {
            // A low bar: the gripper lines at the left, the two buttons beside them.
            m_gripperRect = Edges(0, 0, 13, h);
            m_closeRect = Edges(16, 2, 28, 14);
        }
        m_dockButtonRect = m_closeRect.translated(0, kButtonStep);
    } else {
        m_gripperRect = Edges(0, 0, w - 40, kStrip);
        m_closeRect = Edges(w - 21, 7, w - 10, 18);
        m_dockButtonRect = m_closeRect.translated(-kButtonStep, 0);
    }
}

int CDockDialogBar::HitTest(const QPoint& pos) const
{
    if (m_closeRect.contains(pos))
        return HitClose;
    if (m_dockButtonRect.contains(pos))
        return HitDockButton;
    if (m_gripperRect.contains(pos))
        return HitGripper;
    return HitNowhere;
}

void CDockDialogBar::OnNcLButtonDown(int hit)
{
    switch (hit) {
    case HitClose:
        // Hidden, not destroyed: the main window shows it again with its bars.
        hide();
        break;
    case HitDockButton:
        ToggleDocking();
        break;
    default:
        break;
    }
}

void CDockDialogBar::OnNcLButtonDblClk(int hit)
{
    if (hit == HitGripper)
        ToggleDocking();
}

CDockBarCaption::CDockBarCaption(CDockDialogBar* bar) : QWidget(bar), m_bar(bar)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int CDockBarCaption::VerticalStripWidth() const
{
    return height() >= kTallStrip ? kStrip : kCompactStrip;
}

QSize CDockBarCaption::sizeHint() const
{
    if (m_bar->IsDockedHorizontally())
        return QSize(VerticalStripWidth(), 29);
    return QSize(60, kStrip);
}

void CDockBarCaption::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_bar->IsDockedHorizontally() && VerticalStripWidth() != m_lastStripWidth) {
        m_lastStripWidth = VerticalStripWidth();
        updateGeometry();
    }
    m_bar->RecalcLayout();
}

void CDockBarCaption::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    const int w = width(), h = height();
    p.fillRect(rect(), pal.color(QPalette::Button));
    const bool vertical = m_bar->IsDockedHorizontally();

    if (m_bar->isFloating()) {
        // The floating bar's caption: its title, the docking button and the close box.
        p.setPen(pal.color(QPalette::WindowText));
        QFont f = font();
        f.setPointSize(8);
        p.setFont(f);
        p.drawText(Edges(4, 0, std::max(4, w - 40), kStrip), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   m_bar->windowTitle());
        DrawCaptionButton(p, m_bar->m_dockButtonRect, false, pal);
        DrawCaptionButton(p, m_bar->m_closeRect, true, pal);
        return;
    }

    if (!m_bar->m_drawGripper) {
        p.fillRect(vertical ? Edges(0, 0, w, h) : Edges(0, 0, w, kStrip), ToQColor(m_bar->m_captionColor));
        return;
    }

    // Two raised lines make the gripper.
    const QColor hi = m_bar->m_hilightColor, sh = m_bar->m_shadowColor;
    if (vertical && h >= kTallStrip) {
        Draw3dRect(p, Edges(10, 38, 13, h - 10), hi, sh);
        Draw3dRect(p, Edges(14, 38, 17, h - 10), hi, sh);
    } else if (vertical) {
        Draw3dRect(p, Edges(3, 3, 6, h - 3), hi, sh);
        Draw3dRect(p, Edges(7, 3, 10, h - 3), hi, sh);
    } else {
        Draw3dRect(p, Edges(10, 10, w - 38, 13), hi, sh);
        Draw3dRect(p, Edges(10, 14, w - 38, 17), hi, sh);
    }
    DrawCaptionButton(p, m_bar->m_closeRect, true, pal);
    DrawCaptionButton(p, m_bar->m_dockButtonRect, false, pal);
}

void CDockBarCaption::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int hit = m_bar->HitTest(event->position().toPoint());
    if (hit == CDockDialogBar::HitGripper) {
        // The bar drags itself from here.
        event->ignore();
        return;
    }
    event->accept();
    m_bar->OnNcLButtonDown(hit);
}

void CDockBarCaption::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Taken here in every case, so that only the gripper toggles the docking.
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_bar->OnNcLButtonDblClk(m_bar->HitTest(event->position().toPoint()));
}
