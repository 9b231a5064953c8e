/*
 * Registers the main window with theApp and ties its closing to the document: SaveModified can
 * veto the close, and destruction saves the settings.
 */
#include "ui/MainFrame.h"

#include "app/QuorvelApp.h"
#include "document/QuorvelDoc.h"

#include <QCloseEvent>

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    SetDocumentTitle(CQuorvelDoc::DefaultTitle());
    resize(1024, 720);
    theApp.m_pMainFrame = this;
}

CMainFrame::~CMainFrame()
{
    // The settings reach the file when the main window goes away.
    theApp.SaveSettings();
    if (theApp.m_pMainFrame == this)
        theApp.m_pMainFrame = nullptr;
}

void CMainFrame::SetDocumentTitle(const QString& title)
{
    setWindowTitle(title + QStringLiteral(" - Lumivox"));
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (theApp.m_pDoc && !theApp.m_pDoc->SaveModified()) {
        // An ignored close event leaves the window open; without a document the window closes
        // unasked.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
