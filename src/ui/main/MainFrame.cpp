#include "ui/main/MainFrame.h"

#include "app/CommandIds.h"
#include "app/QuorvelApp.h"
#include "controller/UsbDeviceList.h"
#include "ui/dialogs/DLineProperty.h"
#include "ui/widgets/TextFontBar.h"
#include "ui/panels/ControllerPanel.h"
#include "ui/panels/LinePanel.h"
#include "document/QuorvelDoc.h"
#include "ui/panels/HandPanel.h"
#include "ui/main/MenuTables.h"
#include "ui/widgets/CoolTabCtrl.h"
#include "ui/widgets/DockDialogBar.h"
#include "ui/panels/PaletteBar.h"
#include "ui/panels/PlayPanel.h"
#include "ui/main/ProgStatusBar.h"
#include "ui/view/QuorvelView.h"
#include "ui/main/ToolbarIcons.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>

namespace {

// Commands of the main toolbar, in order; 0 is a separator.
const int kToolbarCommands[] = {CmdFileNew, CmdFileOpen, CmdFileSave, CmdEditCut, CmdEditCopy,
                                CmdEditPaste, CmdFilePrint, 0, CmdAppAbout};
// The toolbar buttons shown only while a document is being edited.
const int kDocumentButtons[] = {CmdFileSave, CmdEditCut, CmdEditCopy, CmdEditPaste, CmdFilePrint};

QString ItemText(const MenuItemDef& item, BYTE language)
{
    // An item without an English text shows its simplified text in every language.
    if (!item.english)
        return QString::fromUtf8(item.simplified);
    return BilingualText(item.simplified, item.english, language);
}

QString PopupText(const PopupDef& popup, BYTE language)
{
    return BilingualText(popup.simplified, popup.english, language);
}

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    SetMainWindow(this);
    OnCreate();
}

CMainFrame::~CMainFrame()
{
    if (TheMainWindow() == this)
        SetMainWindow(nullptr);
    // The settings reach the file when the main window goes away.
    theApp.SaveSettings();
    m_playback.Stop();
    if (m_tabCtrl)
        m_tabCtrl->SetActivePageListener(nullptr);
    // The tab control does not own its pages.
    delete m_handPanel;
    m_handPanel = nullptr;
    delete m_controllerPanel;
    m_controllerPanel = nullptr;
    delete m_linePanel;
    m_linePanel = nullptr;
    if (theApp.m_pPlayPanel == m_playPanel)
        theApp.m_pPlayPanel = nullptr;
    if (theApp.m_pMainFrame == this) {
        theApp.m_pMainFrame = nullptr;
        theApp.m_pMainFrameLink = nullptr;
        theApp.m_pHandPanel = nullptr;
        theApp.m_pControllerPanel = nullptr;
    }
}

void CMainFrame::ListenToDocument(CQuorvelDoc& doc)
{
    m_playPanel->ListenTo(doc);
    m_linePanel->ListenTo(doc);
}

void CMainFrame::OnCreate()
{
    SetDocumentTitle(CQuorvelDoc::DefaultTitle());
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);

    m_router.SetChain([] {
        return QList<const CommandMap*>{
            theApp.m_pGridView ? &theApp.m_pGridView->m_commands : nullptr,
            theApp.m_pDoc ? &theApp.m_pDoc->m_commands : nullptr,
            theApp.m_pMainFrame ? &theApp.m_pMainFrame->m_commands : nullptr,
            &theApp.m_commands,
        };
    });
    RegisterCommands();
    CreateMainToolBar();

    m_statusBar = new CProgStatusBar(this);
    setStatusBar(m_statusBar);

    CreateBars();

    // The grid view, the one view of the document. The tab control tells it which
    // page shows; the line page asks it for the paste preview and the background.
    m_view = new CQuorvelView(theApp.m_pDoc, this);
    m_view->SetPlaybackController(&m_playback);
    if (m_handPanel)
        m_handPanel->SetPlaybackController(&m_playback);
    setCentralWidget(m_view);
    m_tabCtrl->SetActivePageListener([this](int tab) {
        if (m_view)
            m_view->SetWiringMode(tab);
    });
    m_linePanel->SetViewLink(m_view);
    if (theApp.m_pDoc)
        ListenToDocument(*theApp.m_pDoc);

    m_textToolBar = new CTextFontBar(this);
    m_textToolBar->setObjectName(QStringLiteral("TextToolBar"));
    m_textToolBar->setWindowTitle(QString::fromUtf8("文字工具条"));
    addToolBar(Qt::TopToolBarArea, m_textToolBar);
    m_textToolBar->hide();

    m_pPropertySheet = new CDLineProperty(this);
    m_pPropertySheet->hide();

    HideDocumentBars();
    BuildMenuBar();
    resize(1024, 720);
    setWindowState(windowState() | Qt::WindowMaximized);

    theApp.m_pMainFrame = this;
    theApp.m_pMainFrameLink = this;
    theApp.m_pHandPanel = m_handPanel;
    theApp.m_pControllerPanel = m_controllerPanel;

    if (theApp.m_language != LangSimplifiedChinese) {
        theApp.m_language = LangTraditionalChinese;
        SetLanguage(LangEnglish);
    }
    m_router.UpdateActions();

    // While the program is idle the toolbar buttons follow their update handlers.
    m_idleUpdate.setInterval(kIdleUpdateMs);
    connect(&m_idleUpdate, &QTimer::timeout, this, [this] { m_router.UpdateActions(); });
    m_idleUpdate.start();

    // USB controllers that come or go: libusb's hot-plug news where the system has
    // them, else a fresh scan, looked at without waiting; never in the middle of a
    // send (its message boxes run their own loop).
    m_usbWatch.setInterval(kUsbWatchMs);
    connect(&m_usbWatch, &QTimer::timeout, this, [this] {
        if (!theApp.m_usbSendBusy && g_usbDevices.TakeDeviceChanges())
            OnDeviceChange();
    });
    m_usbWatch.start();
}

void CMainFrame::CreateMainToolBar()
{
    m_mainToolBar = new QToolBar(QStringLiteral("toolbar"), this);
    m_mainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    m_mainToolBar->setIconSize(QSize(16, 16));
    for (int id : kToolbarCommands) {
        if (id == 0)
            m_mainToolBar->addSeparator();
        else {
            m_router.Action(id)->setIcon(ToolbarIcon(id));
            m_mainToolBar->addAction(m_router.Action(id));
        }
    }
    addToolBar(Qt::TopToolBarArea, m_mainToolBar);
}

void CMainFrame::CreateBars()
{
    // The tool bar on the left with its three pages.
    m_toolCoolBar = new QDockWidget(QStringLiteral("TOOL Bar"), this);
    m_toolCoolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolCoolBar->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_tabCtrl = new CCoolTabCtrl(m_toolCoolBar);
    m_tabCtrl->Create(CCoolTabCtrl::TabsBottom, QRect(0, 0, 170, 200), m_toolCoolBar, 125);
    m_handPanel = new CHandPanel(this);
    m_tabCtrl->AddPage(m_handPanel, QStringLiteral("Animate"));
    m_controllerPanel = new CControllerPanel(this);
    m_tabCtrl->AddPage(m_controllerPanel, QStringLiteral(" Data "));
    m_tabCtrl->UpdatePages();
    m_linePanel = new CLinePanel(this);
    m_tabCtrl->AddPage(m_linePanel, QStringLiteral(" Line "));
    m_tabCtrl->UpdatePages();
    m_toolCoolBar->setWidget(m_tabCtrl);
    m_toolCoolBar->setMinimumWidth(170);
    addDockWidget(Qt::LeftDockWidgetArea, m_toolCoolBar);

    // The colour bar at the bottom.
    m_paletteCoolBar = new QDockWidget(QString::fromUtf8("颜色板"), this);
    m_paletteCoolBar->setObjectName(QStringLiteral("PaletteBar"));
    m_paletteCoolBar->setAllowedAreas(Qt::BottomDockWidgetArea);
    m_paletteBar = new CPaletteBar(m_paletteCoolBar);
    m_paletteCoolBar->setWidget(m_paletteBar);
    addDockWidget(Qt::BottomDockWidgetArea, m_paletteCoolBar);

    // The play strip at the top, under the toolbar row.
    m_playPanel = new CPlayPanel(this);
    theApp.m_pPlayPanel = m_playPanel;
    m_playBar = new CDockDialogBar(this);
    m_playBar->setObjectName(QStringLiteral("PlayBar"));
    m_playBar->Create(this, m_playPanel, QString::fromUtf8("面板1"));
    addDockWidget(Qt::TopDockWidgetArea, m_playBar);
}

void CMainFrame::RegisterCommands()
{
    auto toggle = [this](int id, auto getBar) {
        m_commands.On(id, [this, getBar] { ToggleBar(getBar()); });
        m_commands.OnUpdate(id, [getBar](CommandState& s) { s.checked = getBar() && getBar()->isVisible(); });
    };
    toggle(CmdToggleToolBar, [this]() -> QWidget* { return m_toolCoolBar; });
    toggle(CmdTogglePaletteBar, [this]() -> QWidget* { return m_paletteCoolBar; });
    toggle(CmdViewToolBar, [this]() -> QWidget* { return m_mainToolBar; });
    toggle(CmdViewStatusBar, [this]() -> QWidget* { return m_statusBar; });

    const struct { int id; BYTE language; } languages[] = {
        {CmdLanguageChinese, LangSimplifiedChinese},
        {CmdLanguageEnglish, LangEnglish},
        {CmdLanguageTraditional, LangTraditionalChinese},
    };
    for (const auto& l : languages) {
        const BYTE language = l.language;
        m_commands.On(l.id, [this, language] { SetLanguage(language); });
        m_commands.OnUpdate(l.id, [language](CommandState& s) { s.checked = theApp.m_language == language; });
    }
    m_commands.On(CmdAppExit, [this] { close(); });
    RegisterFrameCommands();
}

void CMainFrame::ToggleBar(QWidget* bar)
{
    if (bar)
        bar->setVisible(!bar->isVisible());
}

void CMainFrame::SetLanguage(BYTE language)
{
    if (theApp.m_language == language)
        return;
    theApp.m_language = language;
    ApplyLanguage();
}

void CMainFrame::SetMenuResource(int menu)
{
    m_menuResource = menu;
    BuildMenuBar();
}

void CMainFrame::BuildMenuBar()
{
    const BYTE language = theApp.m_language;
    QMenuBar* bar = menuBar();
    // The old pop-ups go with their connections; the shared actions stay.
    for (QAction* a : bar->actions())
        if (QMenu* old = a->menu())
            old->deleteLater();
    bar->clear();
    for (const PopupDef& popup : MenuTable(m_menuResource)) {
        QMenu* menu = bar->addMenu(PopupText(popup, language));
        for (const MenuItemDef& item : popup.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            if (item.id == CmdFileRecent1) {
                AddRecentFileItems(menu, ItemText(item, language));
                continue;
            }
            QAction* action = m_router.Action(item.id);
            action->setText(ItemText(item, language));
            menu->addAction(action);
        }
        m_router.Watch(menu);
    }
    for (const AcceleratorDef& acc : AcceleratorTable()) {
        QAction* action = m_router.Action(acc.id);
        action->setShortcut(QKeySequence(QString::fromLatin1(acc.keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    // Toolbar-only commands keep their texts as tool tips.
    m_router.Action(CmdAppAbout)->setText(ItemText({CmdAppAbout, "关于 Quorvel(&A)...", "About Quorvel(&A)..."}, language));
    m_router.UpdateActions();
}

void CMainFrame::AddRecentFileItems(QMenu* menu, const QString& placeholder)
{
    // The recent files take the entry's place; with none the entry shows, disabled.
    for (int i = 0; i < RecentFileList::kSize; ++i)
        menu->addAction(m_router.Action(CmdFileRecent1 + i));
    auto refresh = [this, placeholder] {
        const QStringList& files = theApp.m_recentFiles.Files();
        for (int i = 0; i < RecentFileList::kSize; ++i) {
            QAction* action = m_router.Action(CmdFileRecent1 + i);
            if (i < files.size())
                action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
            else if (i == 0)
                action->setText(placeholder);
            action->setVisible(i < files.size() || i == 0);
        }
    };
    refresh();
    connect(menu, &QMenu::aboutToShow, this, refresh);
}

void CMainFrame::ApplyLanguage()
{
    BuildMenuBar();
    // The status bar and the view's status formats follow every switch, also the
    // one to English on the start screen, so no pane keeps the other language.
    m_statusBar->ReloadTexts();
    if (m_view)
        m_view->ReloadTexts();
    // The canvas's sheet and text toolbar follow the language too.
    if (m_pPropertySheet)
        m_pPropertySheet->ApplyLanguage();
    if (m_textToolBar)
        m_textToolBar->ApplyLanguage();
    if (theApp.m_language == LangEnglish && m_menuResource != EditMenuResource)
        return;
    // Every panel reloads its texts.
    if (m_paletteBar)
        m_paletteBar->ReloadTexts();
    if (m_playPanel)
        m_playPanel->ReloadTexts();
    if (m_handPanel)
        m_handPanel->ReloadTexts();
    if (m_controllerPanel)
        m_controllerPanel->ReloadTexts();
    if (m_linePanel)
        m_linePanel->ReloadTexts();
}

void CMainFrame::ShowDocumentBars()
{
    for (int id : kDocumentButtons)
        m_router.Action(id)->setVisible(true);
    m_toolCoolBar->show();
    m_paletteCoolBar->show();
    m_playBar->show();
    m_documentBarsShown = true;
    m_router.UpdateActions();
}

void CMainFrame::HideDocumentBars()
{
    for (int id : kDocumentButtons)
        m_router.Action(id)->setVisible(false);
    m_toolCoolBar->hide();
    m_paletteCoolBar->hide();
    m_playBar->hide();
    m_documentBarsShown = false;
}

void CMainFrame::SetStatusPaneText(int pane, const QString& text)
{
    m_statusBar->SetPaneText(pane, text);
}

void CMainFrame::StopPlayback()
{
    if (m_playback.IsPlaying())
        OnStop();
}

void CMainFrame::OnProgress(int step)
{
    // A step of 0 shows an empty bar; only the end of the work hides it.
    m_statusBar->SetProgress(step == 0 ? -1 : step);
}

void CMainFrame::OnProgressEnd()
{
    // The bar goes, and the first pane shows its own text again.
    m_statusBar->SetProgress(0);
}

void CMainFrame::RestartPlayTimer(int periodMs)
{
    m_playback.SetTimerPeriod(periodMs);
}

void CMainFrame::EnterFullScreen()
{
    m_savedPlacement = saveGeometry();
    m_savedMaximized = isMaximized();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_mainToolBar->hide();
    if (!m_playback.IsPlaying())
        m_playBar->hide();
    m_toolCoolBar->hide();
    m_paletteCoolBar->hide();
    menuBar()->hide();
    showFullScreen();
}

void CMainFrame::LeaveFullScreen()
{
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    menuBar()->show();
    m_mainToolBar->show();
    m_playBar->show();
    m_toolCoolBar->show();
    m_paletteCoolBar->show();
    showNormal();
    restoreGeometry(m_savedPlacement);
    if (m_savedMaximized)
        showMaximized();
    else
        show();
}

void CMainFrame::ShowCoordinates(const QPoint& logical, const QPoint& device)
{
    SetStatusPaneText(1, QStringLiteral("coordinate:%1,%2").arg(logical.x()).arg(-logical.y()));
    SetStatusPaneText(2, QStringLiteral("screen coordinate:%1,%2").arg(device.x()).arg(device.y()));
}

void CMainFrame::ShowTextToolBar(bool show)
{
    if (m_textToolBar->isVisible() != show)
        m_textToolBar->setVisible(show);
}

void CMainFrame::TogglePropertySheet()
{
    if (m_pPropertySheet)
        m_pPropertySheet->setVisible(!m_pPropertySheet->isVisible());
}

void CMainFrame::SetDocumentTitle(const QString& title)
{
    setWindowTitle(title + QStringLiteral(" - Lumivox"));
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Playback ends first (the question would sit over the full-screen window);
    // then a modified document is offered for saving before the window closes.
    StopPlayback();
    if (theApp.m_pDoc && !theApp.m_pDoc->SaveModified()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    if (OpenDroppedFiles(event->mimeData()->urls()))
        event->acceptProposedAction();
}

bool CMainFrame::OpenDroppedFiles(const QList<QUrl>& urls)
{
    // A dropped file is opened as by Open.
    if (urls.isEmpty() || !urls.first().isLocalFile() || !theApp.m_pDoc)
        return false;
    theApp.m_pDoc->OpenDocumentFile(urls.first().toLocalFile());
    return true;
}

