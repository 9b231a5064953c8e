/*
 * Decides which widget holds the keyboard focus for the main window and lets panels hand the focus
 * back to it. A registered widget comes first, then the main window's own focus target. Mouse
 * events on a panel or its controls pass through the event filter to OnSetCursor, which asks
 * KeepsFocus before moving the focus.
 */
#include "ui/panels/HostedPanel.h"

#include "app/QuorvelApp.h"
#include "document/QuorvelDoc.h"
#include "ui/widgets/MainWindowHost.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

namespace {

// QPointer turns null by itself when the widget is destroyed, so no stale pointer is left behind.
QPointer<QWidget> g_mainFocusWidget;

}  // namespace

void SetMainFocusWidget(QWidget* widget)
{
    g_mainFocusWidget = widget;
}

QWidget* RegisteredMainFocusWidget()
{
    return g_mainFocusWidget;
}

QWidget* MainFocusWidget()
{
    // A registered widget that was hidden (a replaced central widget) takes no focus.
    if (g_mainFocusWidget && !g_mainFocusWidget->isHidden())
        return g_mainFocusWidget;
    if (MainWindowHost* frame = TheMainWindow())
        return frame->FocusTarget();
    return nullptr;
}

void GiveFocusToMainWindow()
{
    QWidget* target = MainFocusWidget();
    if (target && !target->hasFocus())
        target->setFocus(Qt::OtherFocusReason);
}

void InvalidateGridView()
{
    if (theApp.m_pDoc)
        theApp.m_pDoc->UpdateAllViews();
    if (g_mainFocusWidget)
        g_mainFocusWidget->update();
}

CHostedPanel::CHostedPanel(QWidget* parent) : QWidget(parent) {}

void CHostedPanel::OnOK()
{
    GiveFocusToMainWindow();
}

bool CHostedPanel::KeepsFocus(const QWidget*) const
{
    return false;
}

void CHostedPanel::OnSetCursor()
{
    if (!KeepsFocus(QApplication::focusWidget()))
        GiveFocusToMainWindow();
}

void CHostedPanel::SteerFocusOnHover()
{
    setMouseTracking(true);
    installEventFilter(this);
    // Controls added after this call are not watched, so it belongs after the last one is created.
    // Without tracking, moves arrive only while a button is held.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

bool CHostedPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        // Only the panel's own controls, not a pop-up list that has its own window.
        QWidget* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == window())
            OnSetCursor();
    }
    return QWidget::eventFilter(watched, event);
}

void CHostedPanel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnOK();
        event->accept();
        return;
    case Qt::Key_Escape:
        OnCancel();
        // Accepting Esc keeps it from travelling on to the parent widget.
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
