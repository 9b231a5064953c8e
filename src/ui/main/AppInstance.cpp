// Start-up and shutdown of the program: they create and destroy the windows, so
// they live beside the windows rather than with the editor state.
#include "app/CommandIds.h"
#include "app/QuorvelApp.h"
#include "document/QuorvelDoc.h"
#include "ui/dialogs/AboutDlg.h"
#include "ui/main/ControllerDataRunner.h"
#include "ui/main/GatherRunner.h"
#include "ui/main/VideoRunner.h"
#include "ui/main/MainFrame.h"
#include "ui/main/QtPrompter.h"
#include "ui/dialogs/NewGridDlg.h"
#include "ui/view/QuorvelView.h"
#include "ui/dialogs/SplashDlg.h"

#include <QApplication>

namespace {
// The document and the main window of the running program.
CQuorvelDoc* g_doc = nullptr;
CMainFrame* g_mainFrame = nullptr;
}  // namespace

bool CQuorvelApp::InitInstance(const QStringList& arguments)
{
    // Hosting of embedded controls and the imaging library need no start-up here.
    // Qt's dialogs, unless a test answers for the user.
    if (!PrompterInstalled())
        SetPrompter(&QtPrompterInstance());
    LoadSettings();
    LoadColorPad();

    // The user's profile: the four-entry recent-file list.
    m_recentFiles.Load();

    // The fading splash; it closes itself.
    ShowSplash();

    // The document template: document, main window, grid view.
    g_doc = new CQuorvelDoc;
    m_pDoc = g_doc;
    g_mainFrame = new CMainFrame;
    QObject::connect(g_doc, &CQuorvelDoc::titleChanged, g_mainFrame,
                     [](const QString& title) { g_mainFrame->SetDocumentTitle(title); });
    InstallNewGridDialogRunner();
    InstallControllerDataDialogRunner();
    InstallAutoCaptureDialogRunner();
    InstallVideoDialogRunner();

    m_hEditMenu = EditMenuResource;
    m_commands.On(CmdAppAbout, [this] { OnAppAbout(); });
    m_commands.On(CmdFilePrintSetup, [this] {
        if (m_pGridView)
            m_pGridView->OnFilePrintSetup();
    });

    // The command line: an animation file to open, else the first, empty document.
    g_doc->OnNewDocument();
    const QStringList files = arguments.mid(1);
    if (!files.isEmpty())
        g_doc->OpenDocumentFile(files.first());

    g_mainFrame->show();
    return true;
}

int CQuorvelApp::ExitInstance()
{
    delete g_mainFrame;
    g_mainFrame = nullptr;
    delete g_doc;
    g_doc = nullptr;
    m_recentFiles.Save();
    return 0;
}

void CQuorvelApp::OnAppAbout()
{
    RunAboutBox();
}
