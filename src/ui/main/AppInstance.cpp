// Start-up and shutdown of the program: they create and destroy the windows, so
// they live beside the windows rather than with the editor state.
#include "app/CommandIds.h"
#include "app/QuorvelApp.h"
#include "document/QuorvelDoc.h"
#include "ui/dialogs/AboutDlg.h"
#include "ui/main/MainFrame.h"
#include "ui/main/ProgramSeams.h"
#include "ui/view/QuorvelView.h"
#include "ui/dialogs/SplashDlg.h"

#include <QApplication>
#include <csignal>
#include <memory>

namespace {
// The document and the main window of the running program.
std::unique_ptr<CQuorvelDoc> g_doc;
std::unique_ptr<CMainFrame> g_mainFrame;
}  // namespace

bool CQuorvelApp::InitInstance(const QStringList& arguments)
{
    // A file-size limit then makes a write fail with an error the writers report,
    // instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Hosting of embedded controls and the imaging library need no start-up here.
    // Qt's dialogs, menus and link handler, unless a test answers for the user.
    InstallProgramSeams();
    LoadSettings();
    LoadColorPad();

    // The user's profile: the four-entry recent-file list.
    m_recentFiles.Load();

    // The fading splash; it closes itself.
    ShowSplash();

    // The document template: document, main window, grid view.
    g_doc = std::make_unique<CQuorvelDoc>();
    m_pDoc = g_doc.get();
    g_mainFrame = std::make_unique<CMainFrame>();
    QObject::connect(g_doc.get(), &CQuorvelDoc::titleChanged, g_mainFrame.get(),
                     [](const QString& title) { g_mainFrame->SetDocumentTitle(title); });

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
    g_mainFrame.reset();
    g_doc.reset();
    m_recentFiles.Save();
    return 0;
}

void CQuorvelApp::OnAppAbout()
{
    RunAboutBox();
}
