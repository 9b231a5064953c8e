// The commands of the grid view and the main window: the frame-range modes by the
// block region, paste and its clipboard-empty message, the dialog entries, the play
// strip after cut and delete, the view's own commands and the block pop-up menu.
#include "EditorFixture.h"

#include "app/CommandIds.h"
#include "document/BlockRegion.h"
#include "document/FrameClipboard.h"
#include "ui/dialogs/FrameDialogs.h"
#include "ui/widgets/ColorButton.h"
#include "ui/dialogs/GridOptionsDlg.h"
#include "ui/panels/PlayPanel.h"
#include "ui/widgets/PopupMenu.h"

#include <QAction>
#include <QRadioButton>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

// Each test starts from five frames with index 2 current, so there are frames on both sides of the
// current one.
class FrameCommandsTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        MakeFrames(5, 2);
    }
    // Writes the whole struct, so it also repairs a region that a test has spoilt. The corners are
    // 1,1 and 3,2, which takes in the cell (2, 1) that the menu test clicks.
    void DefineBlock() { *theApp.m_pBlockRegion = BlockRegion{true, 1, 1, 3, 2}; }
    int ShownNumber() const { return frame->m_playPanel->m_frameEdit->text().toInt(); }
};

TEST_F(FrameCommandsTest, FrameRangeModesFollowTheUsableBlockRegion)
{
    struct Case
    {
        int command;
        int frameMode;
        int blockMode;
    };
    // The numbers are FrameRangeOp values: for each command the block mode is one below the frame
    // mode, as 1 and 2 for cut.
    const Case cases[] = {{CmdEditCut, 2, 1},      {CmdEditCopy, 4, 3},     {CmdEditDelete, 6, 5},
                          {CmdColorInvert, 8, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The pass before left x0 at -1 with the region still defined. Clearing the flag is enough
        // here, as DefineBlock rewrites the rest.
        theApp.m_pBlockRegion->m_defined = false;
        dialogs.clear();
        ASSERT_TRUE(frame->SendCommand(c.command));
        DefineBlock();
        ASSERT_TRUE(frame->SendCommand(c.command));
        // A region being drawn counts as none.
        theApp.m_pBlockRegion->x0 = -1;
        ASSERT_TRUE(frame->SendCommand(c.command));
        // The three runs append to one list, so cut must give range 2, range 1, range 2. An entry
        // ending in " playing" would fail the comparison too.
        EXPECT_EQ(dialogs, QStringList({QStringLiteral("range %1").arg(c.frameMode),
                                        QStringLiteral("range %1").arg(c.blockMode),
                                        QStringLiteral("range %1").arg(c.frameMode)}));
    }
}

TEST_F(FrameCommandsTest, TheOtherDialogEntries)
{
    ASSERT_TRUE(frame->SendCommand(CmdColorReplace));
    ASSERT_TRUE(frame->SendCommand(CmdFrameRepeat));
    ASSERT_TRUE(frame->SendCommand(CmdBrightness));
    // Paste opens its dialog when the clipboard holds a frame; with an empty one it gives a
    // message instead, which the check on the prompts below would catch.
    TheFrameClipboard().frames.AddTail(std::make_unique<Frame>(kRows, kCols, uint8_t(0)));
    ASSERT_TRUE(frame->SendCommand(CmdEditPaste));
    EXPECT_EQ(dialogs, QStringList({"replace", "repeat", "brightness 50,50 200,200", "paste"}));
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

TEST_F(FrameCommandsTest, PasteWithAnEmptyClipboardGivesTheMessageInEachLanguage)
{
    const QString chinese = QString::fromUtf8("剪贴板为空！不能进行粘贴操作。");
    const QString english = QStringLiteral("Nothing to paste.");
    struct Case
    {
        BYTE language;
        bool englishFileHasKey;
        QString expected;
    };
    // The third case asks for English without the key in the file and falls back to the built-in
    // Chinese text. Traditional Chinese takes its message from English.ini as well, hence the
    // English text in the fourth.
    for (const Case& c : {Case{LangSimplifiedChinese, true, chinese}, Case{LangEnglish, true, english},
                          Case{LangEnglish, false, chinese}, Case{LangTraditionalChinese, true, english}}) {
        SCOPED_TRACE(int(c.language));
        // The second and third cases differ in nothing but this file, so the command has to pick
        // up the new content between them.
        WriteAppFile(QStringLiteral("English.ini"),
                     c.englishFileHasKey ? QByteArray("[Message]\nClipboardIsEmpty=Nothing to paste.\n")
                                         : QByteArray("[Message]\nOther=x\n"));
        theApp.m_language = c.language;
        m_prompter.prompts.clear();
        ASSERT_TRUE(frame->SendCommand(CmdEditPaste));
        ASSERT_EQ(m_prompter.MessageTexts(), QStringList{c.expected});
        // The main window's own handler says the same.
        frame->OnEditPaste();
        EXPECT_EQ(m_prompter.MessageTexts(), QStringList({c.expected, c.expected}));
    }
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(FrameCommandsTest, ThePlayStripFollowsCutAndDelete)
{
    // The dialog removes the last three frames (the current one among them).
    CurrentSeams().frameRangeDialog = [this](FrameRangeOp op) {
        dialogs << QStringLiteral("range %1").arg(int(op));
        for (int i = 0; i < 3; ++i)
            m_doc->m_frames.RemoveTail();
        theApp.m_curFramePos = m_doc->m_frames.GetTailPosition();
        theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
        return frameRangeAnswer;
    };
    frame->m_playPanel->ShowCurrentFrame(4);
    ASSERT_TRUE(frame->SendCommand(CmdEditCut));
    // Five frames less three leave two. The tail is then index 1, which the strip shows as number
    // 2, counting from 1.
    EXPECT_EQ(frame->m_playPanel->m_frameCount, 2);
    EXPECT_EQ(ShownNumber(), 2);

    // A cut that is cancelled leaves the strip; a delete updates it whatever the end.
    MakeFrames(5, 4);
    frameRangeAnswer = false;
    ASSERT_TRUE(frame->SendCommand(CmdEditCut));
    // The document is already down to two frames here; the strip keeps 5 because the answer was
    // false, which shows that cut looks at the answer and not at the frames.
    EXPECT_EQ(frame->m_playPanel->m_frameCount, 5);
    // The cancelled run took three frames away all the same, so the list is filled again. The
    // answer stays false for the delete.
    MakeFrames(5, 4);
    ASSERT_TRUE(frame->SendCommand(CmdEditDelete));
    EXPECT_EQ(frame->m_playPanel->m_frameCount, 2);
    EXPECT_EQ(ShownNumber(), 2);
}

TEST_F(FrameCommandsTest, TheViewsOwnCommands)
{
    EXPECT_TRUE(frame->Router().Query(CmdShowGrid).checked);
    ASSERT_TRUE(frame->SendCommand(CmdShowGrid));
    EXPECT_EQ(view->m_showGrid, 0);
    EXPECT_FALSE(frame->Router().Query(CmdShowGrid).checked);

    // Zoom and origin are moved off the expected values first, so that the command has something
    // to put back.
    view->m_zoom = 5.0f;
    view->m_origin = QPoint(1, 2);
    ASSERT_TRUE(frame->SendCommand(CmdOriginalSize));
    EXPECT_EQ(view->m_zoom, 1.0f);
    // Half of the 418 x 318 that EditorFixture::SetUp gave the view, so the origin lies in its
    // middle.
    EXPECT_EQ(view->m_origin, QPoint(209, 159));

    EXPECT_FALSE(frame->Router().Query(CmdScrollDisplay).enabled);

    // The grid options start from the view's colour and shape and give them back on OK.
    COLORREF seenColor = 0;
    // Both start at values the checks below refuse, so the test fails if the dialog handler did
    // not run.
    bool seenRound = true;
    bool ok = false;
    // Changes the colour and the shape in both runs, but presses OK just when ok is set. The first
    // run thus tests that a cancelled dialog leaves the view alone, the second that the same
    // changes arrive.
    auto answer = [&](QDialog* d) {
        auto* dlg = qobject_cast<CGridOptionsDlg*>(d);
        if (!dlg)
            return int(QDialog::Rejected);
        seenColor = dlg->m_gridLineButton->GetColor();
        seenRound = dlg->m_roundRadio->isChecked();
        dlg->m_gridLineButton->SetColor(0x123456);
        dlg->m_roundRadio->setChecked(true);
        if (!ok)
            return int(QDialog::Rejected);
        dlg->OnOK();
        return dlg->result();
    };
    m_prompter.dialogHandlers.push_back(answer);
    ASSERT_TRUE(frame->SendCommand(CmdSystemParameters));
    EXPECT_EQ(seenColor, 0x646464u);
    EXPECT_FALSE(seenRound);
    EXPECT_EQ(view->m_gridLineColor, 0x646464u);
    ok = true;
    // The handler is queued once for each dialog run, so the second run needs its own entry.
    m_prompter.dialogHandlers.push_back(answer);
    ASSERT_TRUE(frame->SendCommand(CmdSystemParameters));
    EXPECT_EQ(view->m_gridLineColor, 0x123456u);
    EXPECT_EQ(view->m_roundCells, 1);
}

TEST_F(FrameCommandsTest, TheBlockMenuShowsOverADefinedBlockInTheLanguageAndSendsTheChoice)
{
    QStringList shown;
    // An index into the menu: 1 is block copy, which asks for range 3, and 3 is block delete,
    // which asks for range 5.
    int pick = 1;
    CurrentSeams().popupMenu = [&](QMenu& menu, const QPoint&) -> QAction* {
        shown.clear();
        for (QAction* a : menu.actions())
            shown << a->text();
        // QList::value gives a null pointer for an index outside the list, so a pick of -1 stands
        // for a menu closed without a choice.
        return menu.actions().value(pick);
    };
    const QPoint inside = view->Geometry().CellRect(2, 1).center();
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, inside);
    // The cell is the same one as below; without a defined block the right button must not bring
    // up a menu.
    EXPECT_TRUE(shown.isEmpty());

    DefineBlock();
    theApp.m_language = LangEnglish;
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, inside);
    EXPECT_EQ(shown, QStringList({"Block cut\tCtrl+X", "Block copy\tCtrl+C", "Block paste\tCtrl+V",
                                  "Block delete\tDelete"}));
    EXPECT_EQ(dialogs, QStringList{"range 3"});

    theApp.m_language = LangSimplifiedChinese;
    pick = 3;
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, inside);
    EXPECT_EQ(shown, QStringList({QString::fromUtf8("块剪切\tCtrl+X"), QString::fromUtf8("块复制\tCtrl+C"),
                                  QString::fromUtf8("块粘贴\tCtrl+V"), QString::fromUtf8("块删除\tDel")}));
    // The list is not cleared between the clicks, so the second choice adds its entry after the
    // first.
    EXPECT_EQ(dialogs, QStringList({"range 3", "range 5"}));

    // Closing the menu without a choice does nothing.
    pick = -1;
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, inside);
    EXPECT_EQ(dialogs.size(), 2);
}

TEST_F(FrameCommandsTest, DeviceChangesOpenTheUsbDeviceAgain)
{
    // The panel has to be in place before the device change, as its list is how the test sees the
    // call.
    RecordingHandPanel& hand = RecordHandPanel();
    EXPECT_TRUE(frame->OnDeviceChange());
    EXPECT_EQ(hand.calls, QStringList{"open"});
}

}  // namespace
