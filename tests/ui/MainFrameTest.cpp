/*
 * Tests the main window as a whole: menus, tool bars, status bar, languages, recent and dropped
 * files, progress and full-screen playback. Commands go in through SendCommand, a key stroke or a
 * triggered action; the command router is then asked for their enabled and checked state, and
 * small helpers read the texts from the real menu bar and tool bar. Most tests build the window
 * first and add a document when they need one. The last fixture turns this round, because the
 * panels are connected to a document that already exists when the window is built.
 */
#include "app/CommandIds.h"
#include "support/AppFixture.h"
#include "support/SignalReceivers.h"
#include "ui/main/MainFrame.h"
#include "ui/main/ProgStatusBar.h"
#include "ui/widgets/DockDialogBar.h"
#include "ui/panels/PlayPanel.h"
#include "ui/panels/HandPanel.h"
#include <QLabel>
#include <QPushButton>
#include "ui/dialogs/DLineProperty.h"
#include "ui/widgets/TextFontBar.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QMenu>
#include <QSignalSpy>
#include <QProgressBar>
#include <QToolBar>

namespace {

class MainFrameTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Set before the window is built, so that its first menus come up in English.
        theApp.m_language = LangEnglish;
        frame = std::make_unique<CMainFrame>();
        frame->show();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down, the reverse of the order in
        // SetUp.
        frame.reset();
        AppFixture::TearDown();
    }

    QStringList MenuTitles() const
    {
        QStringList out;
        for (QAction* a : frame->menuBar()->actions())
            out << a->text();
        return out;
    }
    // Texts of one pop-up, separators as "-".
    QStringList PopupTexts(int index) const
    {
        // The index counts menu bar titles from the left and must name one with a pop-up. It
        // depends on the menu in use: View is 1 in the start menu but 2 in the editing menu.
        QStringList out;
        for (QAction* a : frame->menuBar()->actions().at(index)->menu()->actions())
            if (a->isVisible())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
    QStringList VisibleToolbarCommands() const
    {
        QStringList out;
        // Each tool bar action carries its command number as data, so the buttons can be compared
        // in order and without regard to the language.
        for (QAction* a : frame->m_mainToolBar->actions())
            if (!a->isSeparator() && a->isVisible())
                out << QString::number(a->data().toInt());
        return out;
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameTest, StartsWithTheStartMenuInEnglishAndTheDocumentBarsHidden)
{
    EXPECT_EQ(theApp.m_pMainFrame, frame.get());
    EXPECT_EQ(MenuTitles(), QStringList({"File(&F)", "View(&V)", "Language(&L)", "Help(&H)"}));
    EXPECT_EQ(PopupTexts(0), QStringList({"New(&N)\tCtrl+N", "Open(&O)...\tCtrl+O", "-", "Exit", "-", QString::fromUtf8("最近文件")}));
    EXPECT_EQ(VisibleToolbarCommands(), QStringList({"57600", "57601", "57664"}));
    EXPECT_FALSE(frame->m_toolCoolBar->isVisible());
    EXPECT_FALSE(frame->m_paletteCoolBar->isVisible());
    EXPECT_FALSE(frame->m_playBar->isVisible());
    EXPECT_FALSE(frame->m_textToolBar->isVisible());
    EXPECT_FALSE(frame->m_pPropertySheet->isVisible());
}

TEST_F(MainFrameTest, EditingMenuAndDocumentBars)
{
    // Together the two calls take the window from three visible tool buttons to eight and bring up
    // the bars that the start state keeps hidden.
    frame->SetMenuResource(EditMenuResource);
    frame->ShowDocumentBars();
    EXPECT_EQ(MenuTitles(), QStringList({"File(&F)", "Edit(&E)", "View(&V)", "picture(&p)", "AutoPlay", "Build(&B)",
                                         "Language(&L)"}));
    EXPECT_EQ(PopupTexts(5), QStringList({"MakeLedData"}));
    EXPECT_EQ(PopupTexts(4), QStringList({"Play\tF5", "Stop\tF7"}));
    EXPECT_EQ(VisibleToolbarCommands(),
              QStringList({"57600", "57601", "57603", "57635", "57634", "57637", "57607", "57664"}));
    EXPECT_TRUE(frame->m_toolCoolBar->isVisible());
    EXPECT_TRUE(frame->m_paletteCoolBar->isVisible());
    EXPECT_TRUE(frame->m_playBar->isVisible());
}

TEST_F(MainFrameTest, LanguageCommandsRenameTheMenusAndCarryTheCheckMark)
{
    frame->SetMenuResource(EditMenuResource);
    ASSERT_TRUE(frame->SendCommand(CmdLanguageChinese));
    EXPECT_EQ(theApp.m_language, LangSimplifiedChinese);
    // Title 3 is the picture menu; its place stays the same and only its text changes.
    EXPECT_EQ(MenuTitles().at(3), QString::fromUtf8("图像"));
    EXPECT_EQ(PopupTexts(3).mid(0, 3), QStringList({QString::fromUtf8("反色"), QString::fromUtf8("帧重复"),
                                                    QString::fromUtf8("颜色替换\tCtrl+R")}));
    // The check mark is a property of the command state, so exactly the command of the current
    // language should report it.
    EXPECT_TRUE(frame->Router().Query(CmdLanguageChinese).checked);
    EXPECT_FALSE(frame->Router().Query(CmdLanguageEnglish).checked);
    // The panels reload their built-in texts.
    EXPECT_EQ(frame->m_playPanel->m_speedLabel->text().left(4), QString::fromUtf8("播放速度"));
    EXPECT_EQ(frame->m_handPanel->m_saveButton->text(), QString::fromUtf8("保存"));

    // Traditional Chinese from code: the built-in texts converted.
    ASSERT_TRUE(frame->SendCommand(CmdLanguageTraditional));
    EXPECT_EQ(PopupTexts(2).at(2), QString::fromUtf8("顯示網格"));
    EXPECT_EQ(MenuTitles().at(0), QString::fromUtf8("文件(&F)"));
    // The command works and reports its check mark although the language pop-up, read at the end
    // of this test, has no item for it.
    EXPECT_TRUE(frame->Router().Query(CmdLanguageTraditional).checked);

    ASSERT_TRUE(frame->SendCommand(CmdLanguageEnglish));
    EXPECT_EQ(PopupTexts(2).at(2), "ShowGridding");
    // The language pop-up holds only two items.
    EXPECT_EQ(PopupTexts(6), QStringList({"Chinese(&C)", "English(&E)"}));
}

TEST_F(MainFrameTest, RecentFilesTakeTheEntrysPlace)
{
    MakeDocument();  // the document answers the recent-file commands
    // The newest file comes first: second.kov is added last and becomes entry 1. The labels show
    // the file name without its folder.
    theApp.m_recentFiles.Add("/tmp/a/first.kov");
    theApp.m_recentFiles.Add("/tmp/b/second.kov");
    frame->SetMenuResource(EditMenuResource);
    const QStringList file = PopupTexts(0);
    EXPECT_EQ(file.mid(file.size() - 2), QStringList({"&1 second.kov", "&2 first.kov"}));
    // The two files are commands that can be chosen; the places after them cannot.
    const struct { int id; bool enabled; } entries[] = {
        {CmdFileRecent1, true}, {CmdFileRecent2, true}, {CmdFileRecent3, false}, {CmdFileRecent4, false},
    };
    for (const auto& e : entries) {
        // The router's state and the visible action must agree, so the two unused places are
        // missing from the pop-up rather than shown greyed.
        EXPECT_EQ(frame->Router().Query(e.id).enabled, e.enabled) << e.id - CmdFileRecent1 + 1;
        EXPECT_EQ(frame->Router().Action(e.id)->isVisible(), e.enabled) << e.id - CmdFileRecent1 + 1;
    }
}

TEST_F(MainFrameTest, ADroppedFileIsOpened)
{
    CQuorvelDoc& doc = MakeDocument();
    const QString path = AppFile("dropped.kov");
    doc.m_frames.AddTail(FilledFrame(theApp.m_rows, theApp.m_cols, 0x0000FF));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // The document is emptied after saving, so the one frame counted at the end can only have come
    // from the dropped file.
    doc.DeleteAllFrames();
    EXPECT_TRUE(frame->acceptDrops());
    // A URL that is not a local file is refused, and the call reports that nothing was opened.
    EXPECT_FALSE(frame->OpenDroppedFiles({QUrl("https://example.com/x.kov")}));
    EXPECT_TRUE(frame->OpenDroppedFiles({QUrl::fromLocalFile(path)}));
    EXPECT_EQ(doc.m_frames.GetCount(), 1);
    EXPECT_EQ(doc.GetPathName(), path);
}

TEST_F(MainFrameTest, TheProgressControlFollowsAFileBeingRead)
{
    CQuorvelDoc& doc = MakeDocument();
    for (int i = 0; i < 4; ++i)
        doc.m_frames.AddTail(FilledFrame(theApp.m_rows, theApp.m_cols, COLORREF(i)));
    const QString path = AppFile("progress.kov");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(frame->m_statusBar->IsProgressVisible());
    // Attached after saving and before opening, so only the reading is recorded. valueChanged is
    // emitted only when the value really changes, so a repeated report would not show up here.
    QSignalSpy values(frame->m_statusBar->m_progress, &QProgressBar::valueChanged);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.m_frames.GetCount(), 4);
    // One report per frame on the 0..50 scale, rising, then the final 0.
    QList<int> seen;
    for (const QList<QVariant>& v : values)
        seen << v.at(0).toInt();
    // Fatal, because the next check reads the entry before the last.
    ASSERT_GE(seen.size(), 2);
    EXPECT_GT(seen.at(seen.size() - 2), 0);
    // The last entry is left out of the order check, as the bar drops back to 0 at the end: a list
    // such as 12, 25, 37, 0 would pass.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end() - 1));
    EXPECT_EQ(seen.last(), 0);
    // The work is over: the bar is gone and the first pane shows its text again.
    EXPECT_FALSE(frame->m_statusBar->IsProgressVisible());
    EXPECT_EQ(frame->m_statusBar->PaneText(0), IdleStatusText());
}

TEST_F(MainFrameTest, LanguageSwitchesKeepOneSetOfMenusAndRenameTheStatusBar)
{
    // Supplies the English text of the first status pane, which is read back after the switches.
    WriteAppFile("English.ini", "[Status]\nReady=Ready\n");
    const auto menus = [&] {
        // Carries out pending deleteLater calls first, so menus that are already given up are not
        // counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frame->menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size();
    };
    const auto atStart = menus();
    // Ten switches in all, so even one menu left behind per switch would show clearly in the
    // count.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(frame->SendCommand(CmdLanguageChinese));
        ASSERT_TRUE(frame->SendCommand(CmdLanguageEnglish));
    }
    EXPECT_EQ(menus(), atStart);
    EXPECT_EQ(frame->m_statusBar->PaneText(0), "Ready");
    ASSERT_TRUE(frame->SendCommand(CmdLanguageChinese));
    EXPECT_EQ(frame->m_statusBar->PaneText(0), QString::fromUtf8("就绪"));
}

TEST_F(MainFrameTest, BarTogglesShowAndHideWithTheirCheckMarks)
{
    // The document bars are hidden at the start, so they are shown first to give the toggles
    // something to hide.
    frame->ShowDocumentBars();
    EXPECT_TRUE(frame->Router().Query(CmdToggleToolBar).checked);
    ASSERT_TRUE(frame->SendCommand(CmdToggleToolBar));
    EXPECT_FALSE(frame->m_toolCoolBar->isVisible());
    EXPECT_FALSE(frame->Router().Query(CmdToggleToolBar).checked);
    ASSERT_TRUE(frame->SendCommand(CmdTogglePaletteBar));
    EXPECT_FALSE(frame->m_paletteCoolBar->isVisible());
    ASSERT_TRUE(frame->SendCommand(CmdViewStatusBar));
    EXPECT_FALSE(frame->statusBar()->isVisible());
}

TEST_F(MainFrameTest, ADisabledCommandDoesNothingWhenItsAcceleratorIsPressed)
{
    int runs = 0;
    bool enabled = false;
    frame->m_commands.On(CmdColorReplace, [&] { ++runs; });
    // The update handler reads the local flag at each call, so the test can change the command's
    // state without registering it again.
    frame->m_commands.OnUpdate(CmdColorReplace, [&](CommandState& s) { s.enabled = enabled; });
    frame->SetMenuResource(EditMenuResource);
    QApplication::setActiveWindow(frame.get());
    // Qt delivers a shortcut only in the active window; without this wait the zero below would
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(runs, 0);
    enabled = true;
    // Changing the flag does not touch the QAction by itself. This passes the new state on, and
    // the same key stroke then runs the handler.
    frame->Router().UpdateActions();
    QTest::keyClick(frame.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
    // A stale enabled action still asks the update handler first.
    enabled = false;
    // The flag is off again but UpdateActions was not called, so the action is still enabled and
    // does fire. The count stays at 1 because the state is asked for again before the handler
    // runs.
    frame->Router().Action(CmdColorReplace)->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(MainFrameTest, FullScreenPlaybackHidesAndRestoresTheBars)
{
    frame->ShowDocumentBars();
    // Playback is running when the window goes full screen and is stopped before it returns, so
    // the bars are checked in both states.
    frame->Playback().Play(nullptr, nullptr, 20);
    frame->EnterFullScreen();
    EXPECT_FALSE(frame->m_mainToolBar->isVisible());
    EXPECT_FALSE(frame->m_toolCoolBar->isVisible());
    EXPECT_FALSE(frame->m_paletteCoolBar->isVisible());
    EXPECT_FALSE(frame->menuBar()->isVisible());
    // The play bar and the status bar are the two that stay visible in full screen.
    EXPECT_TRUE(frame->m_playBar->isVisible());
    EXPECT_TRUE(frame->statusBar()->isVisible());
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowStaysOnTopHint);
    frame->Playback().Stop();
    frame->LeaveFullScreen();
    EXPECT_TRUE(frame->m_mainToolBar->isVisible());
    EXPECT_TRUE(frame->m_toolCoolBar->isVisible());
    EXPECT_TRUE(frame->m_paletteCoolBar->isVisible());
    EXPECT_TRUE(frame->menuBar()->isVisible());
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(MainFrameTest, TheProgressBarShowsWhileWorkReportsAndGoesWhenItEnds)
{
    EXPECT_FALSE(frame->m_statusBar->IsProgressVisible());
    frame->OnProgress(25);
    EXPECT_TRUE(frame->m_statusBar->IsProgressVisible());
    EXPECT_EQ(frame->m_statusBar->ProgressValue(), 25);
    // A step of 0 in the middle of the work (frame 50, 100 ...) is an empty bar.
    frame->OnProgress(0);
    EXPECT_TRUE(frame->m_statusBar->IsProgressVisible());
    EXPECT_EQ(frame->m_statusBar->ProgressValue(), 0);
    frame->OnProgressEnd();
    EXPECT_FALSE(frame->m_statusBar->IsProgressVisible());
    EXPECT_EQ(frame->m_statusBar->PaneText(0), IdleStatusText());
    // A hint in the first pane is seen again.
    frame->m_statusBar->SetPaneText(0, "hint");
    EXPECT_EQ(frame->m_statusBar->PaneText(0), "hint");
    EXPECT_FALSE(frame->m_statusBar->IsProgressVisible());
    frame->SetStatusPaneText(3, "x");
    EXPECT_EQ(frame->m_statusBar->PaneText(3), "x");

    // The same before the window is on the screen, as when a file is opened from
    // the command line.
    CProgStatusBar unshown;
    unshown.SetProgress(10);
    // Must hold although nothing is on the screen yet. QWidget::isVisible would be false for a
    // child of an unshown window, so the answer cannot rest on that alone.
    EXPECT_TRUE(unshown.IsProgressVisible());
    // Called on the status bar itself, 0 does end the display, unlike a report of 0 passed through
    // the main window above.
    unshown.SetProgress(0);
    EXPECT_FALSE(unshown.IsProgressVisible());
    unshown.show();
    // isHidden asks whether the widget itself was hidden, so showing the status bar must not bring
    // the finished progress control back.
    EXPECT_TRUE(unshown.m_progress->isHidden());
    EXPECT_EQ(unshown.PaneText(0), IdleStatusText());
}

// The main window connects the panels to the document it finds, once each, so the
// play strip follows the frames the document stores.
class MainFrameOverADocumentTest : public AppFixture {};

TEST_F(MainFrameOverADocumentTest, ThePanelsListenToTheDocumentOnce)
{
    CQuorvelDoc& doc = MakeDocument();
    doc.OnNewDocument();
    // Built after the document so that it finds one to connect to. As a local it is destroyed
    // before the fixture is taken down.
    CMainFrame frame;
    // Exactly one receiver is expected for each signal: none would leave the panels behind the
    // document, and a second would make them react twice to one change.
    for (const char* signal : {SIGNAL(framesChanged(int,bool)), SIGNAL(currentFrameChanged(int)),
                               SIGNAL(wiringReplaced())})
        EXPECT_EQ(ReceiverCount(doc, signal), 1) << signal;

    // With this mode each stored image becomes a new frame behind the current one, so the count
    // and the frame number shown both go from 1 to 2.
    theApp.m_insertMode = InsertAfter;
    StoreFrameImage(FilledFrame(theApp.m_rows, theApp.m_cols, 1));
    EXPECT_EQ(frame.m_playPanel->m_frameCount, 1);
    EXPECT_EQ(frame.m_playPanel->m_frameEdit->text(), "1");
    StoreFrameImage(FilledFrame(theApp.m_rows, theApp.m_cols, 2));
    EXPECT_EQ(frame.m_playPanel->m_frameCount, 2);
    EXPECT_EQ(frame.m_playPanel->m_frameEdit->text(), "2");
}

}  // namespace
