/*
 * Drives a dialog that shows one pattern page at a time below a row of tabs. Changing the tab
 * deletes the current page and builds another, so what was typed into a page is lost with it. A
 * page's OK writes frames straight into the fixture's document, which starts with three, and
 * leaves the dialog open for another run. Most tests build the dialog themselves; the last two go
 * through the document's command and the seam it calls.
 */
#include "PatternFixture.h"
#include "app/CommandIds.h"
#include "support/CaseNames.h"
#include "ui/dialogs/AutoPatternDlg.h"
#include "ui/dialogs/BlindsPage.h"
#include "ui/dialogs/BlocksPage.h"
#include "ui/dialogs/DripPage.h"
#include "ui/dialogs/NotesPage.h"
#include "ui/dialogs/PaletteFillPage.h"
#include "ui/dialogs/CurtainPage.h"
#include "ui/dialogs/PicturePage.h"
#include "ui/dialogs/TextPage.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

QStringList Captions(const QTabBar* tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

class AutoPatternDlgTest : public PatternFixture
{
protected:
    // The captions are settled by the time this returns, so a test sets the language and writes
    // the language file first. A second call replaces the earlier dialog and destroys it.
    void Open()
    {
        dialog = std::make_unique<CAutoPatternDlg>();
        dialog->OnInitDialog();
        dialog->show();
    }
    // Looks the page up anew on each call, because a tab change deletes it; the result is null
    // while another kind of page is current.
    CCurtainPage* Curtain() const { return qobject_cast<CCurtainPage*>(dialog->CurrentPage()); }

    std::unique_ptr<CAutoPatternDlg> dialog;
};

TEST_F(AutoPatternDlgTest, OpensOnTheCurtainPageWithTheBuiltInCaptions)
{
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("自动花样"));
    EXPECT_EQ(dialog->m_exitButton->text(), QStringLiteral("退出"));
    EXPECT_EQ(Captions(dialog->m_tabCtrl),
              QStringList({"拉幕", "百叶窗", "堆积木", "滴水", "文字输入", "音符跳动", "图片", "调色盘填充"}));
    EXPECT_EQ(dialog->m_tabCtrl->currentIndex(), 0);
    ASSERT_NE(Curtain(), nullptr);
    EXPECT_TRUE(Curtain()->isVisible());
}

TEST_F(AutoPatternDlgTest, EnglishReadsTheLanguageFileAndFallsBackToTheBuiltInCaption)
{
    // The file holds two of the tab captions and the title. The keys count tabs from 1, so
    // TabSheet7 is the caption at index 6.
    WriteAppFile(QStringLiteral("English.ini"),
                 "[AutoPageControl]\nTabSheet1=Curtain\nTabSheet7=Picture\n[AutoTile]\nTitle=Patterns\n");
    theApp.m_language = LangEnglish;
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Patterns"));
    // The file has no entry for the button, so this English text is built in, whereas a tab
    // without a key keeps its Chinese caption.
    EXPECT_EQ(dialog->m_exitButton->text(), QStringLiteral("Exit"));
    const QStringList captions = Captions(dialog->m_tabCtrl);
    EXPECT_EQ(captions[0], QStringLiteral("Curtain"));
    EXPECT_EQ(captions[1], QStringLiteral("百叶窗"));  // key missing
    EXPECT_EQ(captions[6], QStringLiteral("Picture"));
}

TEST_F(AutoPatternDlgTest, TraditionalChineseConvertsTheCaptionsButKeepsTheButton)
{
    theApp.m_language = LangTraditionalChinese;
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("自動花樣"));
    EXPECT_EQ(dialog->m_tabCtrl->tabText(1), QStringLiteral("百葉窗"));
    EXPECT_EQ(dialog->m_exitButton->text(), QStringLiteral("退出"));
}

TEST_F(AutoPatternDlgTest, ChangingTabsDestroysTheOldPageAndBuildsTheNewOneAfresh)
{
    Open();
    // A QPointer turns null when its object is deleted, so the test can ask about the old page
    // without touching freed memory.
    QPointer<CAutoPage> first = dialog->CurrentPage();
    Curtain()->m_stepEdit->setText(QStringLiteral("5"));

    dialog->m_tabCtrl->setCurrentIndex(6);
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(qobject_cast<CPicturePage*>(dialog->CurrentPage()), nullptr);
    // The old page must be gone from the area and not just hidden, so exactly one page may be
    // found there.
    EXPECT_EQ(dialog->m_pageArea->findChildren<CAutoPage*>().size(), 1);

    // Each tab builds its own page.
    const std::pair<int, const QMetaObject*> pages[] = {
        {1, &CBlindsPage::staticMetaObject}, {2, &CBlocksPage::staticMetaObject},
        {3, &CDripPage::staticMetaObject},   {4, &CTextPage::staticMetaObject},
        {5, &CNotesPage::staticMetaObject},   {7, &CPaletteFillPage::staticMetaObject},
    };
    // The walk starts from tab 6 and no entry repeats the tab before it, so each step is a real
    // change. The exact meta-object is compared, which a derived page class would not match.
    for (const auto& [tab, kind] : pages) {
        QPointer<CAutoPage> before = dialog->CurrentPage();
        dialog->m_tabCtrl->setCurrentIndex(tab);
        EXPECT_TRUE(before.isNull()) << tab;
        ASSERT_NE(dialog->CurrentPage(), nullptr) << tab;
        EXPECT_EQ(dialog->CurrentPage()->metaObject(), kind) << tab;
    }

    dialog->m_tabCtrl->setCurrentIndex(0);
    ASSERT_NE(Curtain(), nullptr);
    // The 5 typed at the start went with the deleted page; the new one shows the default again.
    EXPECT_EQ(Curtain()->m_stepEdit->text(), QStringLiteral("1"));
}

TEST_F(AutoPatternDlgTest, PageOkGeneratesAndTheDialogStaysOpenForAnotherRun)
{
    Open();
    Curtain()->m_stepEdit->setText(QStringLiteral("4"));  // 8 columns: 2 frames
    Curtain()->m_okButton->click();
    // The three frames of the fixture and two new ones: 3 + 2 = 5.
    EXPECT_EQ(FrameCount(), 5);
    EXPECT_TRUE(dialog->isVisible());
    // Enter inside the page presses the page's OK.
    QTest::keyClick(Curtain()->m_stepEdit, Qt::Key_Return);
    // The step is still 4, so the second run adds two more: 5 + 2 = 7.
    EXPECT_EQ(FrameCount(), 7);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Curtain()->m_stepEdit->text(), QStringLiteral("4"));
}

TEST_F(AutoPatternDlgTest, EnterOnTheDialogAndEscInsideAPageKeepItOpen)
{
    Open();
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter; both are tried,
    // since a QDialog reacts to either.
    QTest::keyClick(dialog->m_tabCtrl, Qt::Key_Return);
    QTest::keyClick(dialog.get(), Qt::Key_Enter);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(FrameCount(), 3);  // Enter on the dialog generates nothing

    // A key that a child leaves unhandled travels up to its parent, and a QDialog closes on Esc,
    // so the page has to stop the key on its way.
    QTest::keyClick(Curtain()->m_stepEdit, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    dialog->m_tabCtrl->setCurrentIndex(6);
    QTest::keyClick(dialog->CurrentPage(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(AutoPatternDlgTest, EscOnTheDialogAndExitClose)
{
    Open();
    QTest::keyClick(dialog->m_tabCtrl, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    // The first dialog was closed by Esc, so the exit button is tried on a fresh one.
    Open();
    dialog->m_exitButton->click();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(AutoPatternDlgTest, TheDocumentCommandRunsTheDialogAndItsFramesStay)
{
    // Puts the program's real dialog behind the seam; it has to be in place before the command
    // runs.
    CurrentSeams().autoPatternDialog = ProgramAutoPatternDialog();
    QStringList shown;
    // Plays the user: the prompter hands over the dialog, the handler notes its title and presses
    // OK on the curtain page. A dialog of another kind is noted as "other" and fails the
    // comparison below.
    m_prompter.dialogHandlers.push_back([&shown](QDialog* d) {
        auto* dlg = qobject_cast<CAutoPatternDlg*>(d);
        shown << (dlg ? dlg->windowTitle() : QStringLiteral("other"));
        if (auto* curtain = dlg ? qobject_cast<CCurtainPage*>(dlg->CurrentPage()) : nullptr)
            curtain->m_okButton->click();
        // The result is Rejected, yet the frames stay, because the page's OK stored them and
        // closing the dialog takes nothing back.
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(m_doc->OnCommand(CmdAutoPattern));
    EXPECT_EQ(shown, QStringList{QStringLiteral("自动花样")});
    // With the default step of 1 the curtain needs one frame for each of the 8 columns: 3 + 8 =
    // 11.
    EXPECT_EQ(FrameCount(), 3 + kCols);
}

TEST_F(AutoPatternDlgTest, TheCommandIsDisabledWithoutFrames)
{
    int runs = 0;
    // The count must stay 0: with no frames the command is turned down before it reaches the seam.
    CurrentSeams().autoPatternDialog = [&runs](CQuorvelDoc&) { ++runs; };
    m_doc->DeleteAllFrames();
    EXPECT_FALSE(m_doc->OnCommand(CmdAutoPattern));
    EXPECT_EQ(runs, 0);
}

}  // namespace
