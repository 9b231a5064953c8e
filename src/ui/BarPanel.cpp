/*
 * Routes Enter and Esc in an embedded panel to OnOK and OnCancel, so neither key closes it. Enter
 * ends in FocusMainWindow, which finds the main window through theApp.
 */
#include "ui/BarPanel.h"

#include "app/QuorvelApp.h"
#include "ui/MainFrame.h"

#include <QKeyEvent>

CBarPanel::CBarPanel(QWidget* parent) : QDialog(parent)
{
    // A child widget, not a dialog window.
    setWindowFlags(Qt::Widget);
    setSizeGripEnabled(false);
}

void CBarPanel::OnOK()
{
    FocusMainWindow();
}

void CBarPanel::OnCancel() {}

void CBarPanel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnOK();
        event->accept();
        return;
    case Qt::Key_Escape:
        OnCancel();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void FocusMainWindow()
{
    CMainFrame* frame = theApp.m_pMainFrame;
    if (!frame)
        return;
    // Activation comes first because a focused widget gets keys only while its window is the
    // active one.
    frame->activateWindow();
    QWidget* target = frame->centralWidget() ? frame->centralWidget() : static_cast<QWidget*>(frame);
    target->setFocus(Qt::OtherFocusReason);
}
