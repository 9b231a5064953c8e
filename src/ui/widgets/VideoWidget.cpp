/*
 * Holds the latest picture and repaints it scaled to the widget. Going full screen turns the same
 * widget into a window of its own, and coming back puts it into the parent remembered in m_home
 * and into that parent's layout. Key presses are passed to m_inputTarget as copies in both modes.
 */
#include "ui/widgets/VideoWidget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>

CVideoWidget::CVideoWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CVideoWidget::ShowPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void CVideoWidget::SetDisplayVisible(bool visible)
{
    setVisible(visible);
}

void CVideoWidget::SetFullScreenMode(bool on)
{
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    if (on) {
        // A window of the dialog's own, so that the running modal dialog lets its keys through.
        m_home = parentWidget();
        QWidget* owner = m_home ? m_home->window() : nullptr;
        // Giving a widget a new parent hides it, so a show call has to follow, here and in the
        // other branch.
        setParent(owner, Qt::Window | Qt::FramelessWindowHint);
        showFullScreen();
        activateWindow();
        setFocus();
    } else {
        setParent(m_home, Qt::Widget);
        // Becoming a window took the widget out of its layout, so it has to be added again.
        if (m_home && m_home->layout())
            m_home->layout()->addWidget(this);
        show();
        if (QWidget* w = window())
            w->activateWindow();
    }
}

void CVideoWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_picture.isNull()) {
        p.fillRect(rect(), Qt::black);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(rect(), m_picture);
}

void CVideoWidget::keyPressEvent(QKeyEvent* event)
{
    if (m_inputTarget && m_inputTarget != this) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                       ushort(event->count()));
        QCoreApplication::sendEvent(m_inputTarget, &copy);
        // Accepted whatever the target did with its copy, so that Qt does not offer the key to the
        // parent as well.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CVideoWidget::mousePressEvent(QMouseEvent* event)
{
    // Clicking the picture gives the keys to the dialog.
    if (m_inputTarget && !m_fullScreen)
        m_inputTarget->setFocus();
    QWidget::mousePressEvent(event);
}
