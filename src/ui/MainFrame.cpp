#include "ui/MainFrame.h"

#include "app/QuorvelApp.h"

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("NewFile - Lumivox"));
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
