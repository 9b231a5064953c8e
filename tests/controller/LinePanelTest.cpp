// The " Line " page: its buttons, port edit and palette drive the wiring tools, its
// texts follow the language, and the document keeps the tools honest when it
// replaces the wiring.
#include "app/CommandIds.h"
#include "document/LineFileFormat.h"
#include "ui/panels/LinePanel.h"
#include "controller/LinePanelTexts.h"
#include "controller/LineViewLink.h"
#include "document/WiringColors.h"
#include "document/WiringModel.h"
#include "support/AnimationBytes.h"
#include "support/AppFixture.h"
#include "support/FixtureGrid.h"
#include "support/RecordingLinks.h"
#include "support/SignalReceivers.h"
#include "support/WiringText.h"
#include "ui/widgets/UpDownControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <string>

namespace {

// Stands in for the grid view and writes each request down as text, so that one list comparison
// checks the calls, their order and their arguments. The switch is formatted as 1 or 0.
class RecordingViewLink : public LineViewLink
{
public:
    void StartPastePreview() override { calls << QStringLiteral("preview"); }
    void LoadWiringBackground() override { calls << QStringLiteral("load background"); }
    void SetMoveBackground(bool on) override { calls << QStringLiteral("move background %1").arg(on); }
    QStringList calls;
};

// Puts a real page and its engine on a real document, with the main frame and the grid view
// replaced by recorders. Tests act through the page's own controls (Trigger, click, setText) or
// through the mouse calls the grid view would make (Drag, Click), then look at the lamps, the
// overlay and the recorded prompts.
class LinePanelTest : public AppFixture, public FixtureGrid
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The grid size and the overlay must agree before the page is made, and MakePanel comes
        // last because it hands doc to the page and its engine.
        theApp.m_rows = kRows;
        theApp.m_cols = kCols;
        doc = &MakeDocument();
        doc->m_pWiringOverlay = NewWiringOverlay(kRows, kCols);
        theApp.m_pMainFrameLink = &main;
        MakePanel();
    }
    void TearDown() override
    {
        // The page and its engine work on doc, so they go before the base fixture is torn down.
        panel.reset();
        AppFixture::TearDown();
    }

    // A new page, and the grid view entering wiring mode on the document.
    void MakePanel()
    {
        // Assigning the new page alone would build it while the old one still existed, and both
        // would then listen to the document for a moment.
        panel.reset();
        panel = std::make_unique<CLinePanel>();
        panel->SetViewLink(&view);
        panel->ListenTo(*doc);
        // Entering wiring mode also sets the port back to 1, so each new page starts from there.
        panel->Engine().SetWiringMode(doc, WiringLed);
    }
    CLineToolEngine& Engine() { return panel->Engine(); }

    // The grid view's drag in wiring mode.
    void Drag(int c0, int r0, int c1, int r1)
    {
        // One move straight to the end cell is enough: the engine takes the rectangle from the
        // press and the release, not from the cells passed on the way.
        Engine().OnLeftButtonDown(c0, r0, {});
        Engine().OnMouseMove(c1, r1);
        Engine().OnLeftButtonUp(c1, r1, {});
    }
    void Click(int c, int r) { Drag(c, r, c, r); }
    // For commands that have a button; ToolAction gives null for others, such as
    // CmdWiringSpareTool. Triggering a checkable action also flips its check before the page
    // reacts, just as a click does.
    void Trigger(int command) { panel->ToolAction(command)->trigger(); }
    bool Checked(int command) { return panel->ToolAction(command)->isChecked(); }

    std::string Lamps() const { return LampsText(doc->m_wiringList); }
    // The overlay has the grid's size and shows exactly the lamps of the list.
    bool OverlayInStep() const
    {
        // The size is compared before the pixels, because a 6 x 8 and an 8 x 6 frame could hold
        // equal pixel lists. A missing overlay counts as out of step.
        if (!doc->m_pWiringOverlay || doc->m_pWiringOverlay->m_rows != theApp.m_rows ||
            doc->m_pWiringOverlay->m_cols != theApp.m_cols)
            return false;
        Frame expected(theApp.m_rows, theApp.m_cols, uint8_t(0));
        // The expected frame is painted from the list afresh, in LED mode, so a cell left over
        // from a removed lamp shows as a difference.
        PaintWiring(&expected, doc->m_wiringList, WiringLed);
        return expected.m_pixels == doc->m_pWiringOverlay->m_pixels;
    }
    void UseEnglishFile()
    {
        // Copies the English text file from the folder above the test program into the application
        // folder. The language itself is not switched here; the tests set m_language on their own.
        QFile f(QCoreApplication::applicationDirPath() + QStringLiteral("/../English.ini"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        WriteAppFile(QStringLiteral("English.ini"), f.readAll());
    }
    // A range copy of lamps 0 to 2 of a row of four: the clipboard holds records.
    void CopyARun()
    {
        // The drag wires four lamps and leaves one undo step. The range copy then takes two
        // clicks, on the first and the last lamp wanted: indexes 0 and 2 give three records, and
        // the engine goes on to the paste tool by itself.
        Drag(0, 0, 3, 0);
        Trigger(CmdWiringRangeCopy);
        Click(0, 0);
        Click(2, 0);
        ASSERT_EQ(Engine().Clipboard().size(), 3u);
        ASSERT_EQ(Engine().Tool(), LineTool::Paste);
    }

    CQuorvelDoc* doc = nullptr;
    RecordingMainFrame main;
    RecordingViewLink view;
    std::unique_ptr<CLinePanel> panel;
};

// The tools of the first bar exclude one another: the tests expect at most one of these buttons to
// be checked.
const int kBarATools[] = {CmdWiringMovePixel, CmdWiringInsertPixel, CmdWiringRangeCopy};

// --- tool bars ---------------------------------------------------------------------------

TEST_F(LinePanelTest, ToolButtonsChooseTheToolAndShowItChecked)
{
    const struct { int command; LineTool tool; } cases[] = {
        {CmdWiringMovePixel, LineTool::MovePixel},
        {CmdWiringInsertPixel, LineTool::InsertPixel},
        {CmdWiringRangeCopy, LineTool::RangeCopy},
        {CmdWiringRangeCopy, LineTool::RangeCopy},  // a second click keeps it checked
        {CmdWiringMovePixel, LineTool::MovePixel},
    };
    // The cases run on one page in this order, so each also checks that the button of the tool
    // before it was released.
    for (const auto& c : cases) {
        Trigger(c.command);
        EXPECT_EQ(Engine().Tool(), c.tool) << c.command;
        EXPECT_EQ(Engine().CheckedToolCommand(), c.command);
        for (int id : kBarATools)
            EXPECT_EQ(Checked(id), id == c.command) << c.command << " shows " << id;
    }
    // Bar B is there but never shown; its buttons check themselves alone.
    EXPECT_FALSE(panel->m_toolBarB->isVisibleTo(panel.get()));
    // The loop ended with the move tool checked; choosing a tool of the hidden bar must release
    // that button too.
    Trigger(CmdWiringHiddenTool2);
    EXPECT_TRUE(Checked(CmdWiringHiddenTool2));
    EXPECT_FALSE(Checked(CmdWiringMovePixel));
    // A right click in the view cancels the tool and the buttons follow.
    Trigger(CmdWiringInsertPixel);
    // The call goes to the engine and not to the page, so this also shows that a change made in
    // the engine reaches the buttons.
    EXPECT_TRUE(Engine().OnRightButtonDown());
    EXPECT_EQ(Engine().Tool(), LineTool::DefineRect);
    for (int id : kBarATools)
        EXPECT_FALSE(Checked(id));
}

TEST_F(LinePanelTest, BarCKeepsItsOwnChecksAndAsksTheView)
{
    Trigger(CmdWiringMovePixel);
    // 32914 resets the tool buttons and keeps the check its click gave it.
    Trigger(CmdWiringResetTools);
    EXPECT_TRUE(Checked(CmdWiringResetTools));
    EXPECT_FALSE(Checked(CmdWiringMovePixel));
    // The first trigger checks the button and sends on, the second of the same command unchecks it
    // and sends off. Loading a picture between them leaves that state alone.
    Trigger(CmdWiringMoveBackground);
    Trigger(CmdWiringLoadBackground);
    Trigger(CmdWiringMoveBackground);
    EXPECT_EQ(view.calls, (QStringList{"move background 1", "load background", "move background 0"}));
    EXPECT_TRUE(Checked(CmdWiringResetTools));
    // Loading is a single act with no state to show, so its button cannot be checked.
    EXPECT_FALSE(panel->ToolAction(CmdWiringLoadBackground)->isCheckable());
    // Without a view nothing happens.
    panel->SetViewLink(nullptr);
    Trigger(CmdWiringLoadBackground);
    EXPECT_EQ(view.calls.size(), 3);
    // A command that is not one of the page's own is reported as not handled.
    EXPECT_FALSE(panel->OnCommand(CmdFileOpen));
}

TEST_F(LinePanelTest, EveryToolButtonHasAPictureAndATip)
{
    for (int id : {CmdWiringMovePixel, CmdWiringInsertPixel, CmdWiringRangeCopy, CmdWiringLoadBackground,
                   CmdWiringResetTools, CmdWiringMoveBackground}) {
        QAction* a = panel->ToolAction(id);
        // A missing action ends the test here, since the next lines use the pointer.
        ASSERT_TRUE(a) << id;
        EXPECT_FALSE(a->icon().isNull()) << id;
        EXPECT_FALSE(a->toolTip().isEmpty()) << id;
    }
    // This command has an id but no button, so ToolAction may return null and callers have to
    // allow for it.
    EXPECT_EQ(panel->ToolAction(CmdWiringSpareTool), nullptr);
}

// --- port edit, spin and palette -------------------------------------------------------

TEST_F(LinePanelTest, PortEditAndSpinSetThePort)
{
    EXPECT_EQ(panel->m_portEdit->text(), "1");
    // An empty edit reads as port 0. The order matters for the last row: the refused x leaves the
    // 40 of the row before.
    const struct { const char* typed; int port; } typed[] = {{"7", 7}, {"", 0}, {"0", 0}, {"40", 40}, {"x", 40}};
    for (const auto& t : typed) {
        // setText would put the letter in without asking a validator, so it has to be typed as
        // keys to be refused.
        if (QString::fromLatin1(t.typed) != "x")
            panel->m_portEdit->setText(QString::fromLatin1(t.typed));
        else
            QTest::keyClicks(panel->m_portEdit, "x");  // refused by the edit
        EXPECT_EQ(Engine().PortValue(), t.port) << t.typed;
    }
    // Up raises without limit, down stops at 1.
    const struct { int start; int delta; int port; } steps[] = {{32, -1, 33}, {40, -1, 41}, {5, 1, 4}, {1, 1, 1},
                                                                 {0, 1, 0}};
    for (const auto& s : steps) {
        panel->m_portEdit->setText(QString::number(s.start));
        panel->OnDeltaPosPort(s.delta);
        EXPECT_EQ(Engine().PortValue(), s.port) << s.start << " " << s.delta;
        EXPECT_EQ(panel->m_portEdit->text(), QString::number(s.port));
    }
    // Entering wiring mode shows port 1 again.
    panel->m_portEdit->setText(QStringLiteral("9"));
    // Setting the same mode on the same document again is enough to bring the port back.
    Engine().SetWiringMode(doc, WiringLed);
    EXPECT_EQ(panel->m_portEdit->text(), "1");
}

TEST_F(LinePanelTest, TheChosenPortWiresInItsColour)
{
    panel->m_portEdit->setText(QStringLiteral("40"));
    Drag(0, 0, 1, 0);
    // The edit counts ports from 1 and the records from 0, so 40 is stored as 39. Its colour is 39
    // - 32 = 7, because the colours repeat after 32.
    EXPECT_EQ(Lamps(), "39:0@0,0 39:1@1,0");
    EXPECT_EQ(doc->m_pWiringOverlay->At(0, 0), PortColor(7));
}

TEST_F(LinePanelTest, PortZeroIsRefusedOnLeavingTheEditAndByTheTools)
{
    panel->m_portEdit->setText(QStringLiteral("0"));
    // The first message comes from leaving the edit, the second from the drag, which wires
    // nothing.
    panel->OnKillFocusPort();
    Drag(0, 0, 2, 0);
    EXPECT_EQ(doc->m_wiringList.GetCount(), 0);
    EXPECT_EQ(m_prompter.MessageTexts(), (QStringList{"端口号不能为0", "端口号不能为0"}));

    UseEnglishFile();
    theApp.m_language = LangEnglish;
    // An empty edit counts as port 0 here too, and so gives the same kind of error.
    panel->m_portEdit->setText(QString());
    panel->OnKillFocusPort();
    EXPECT_EQ(m_prompter.MessageTexts().last(), "Port set error!");
    // Outside wiring mode the edit may be left empty.
    Engine().LeaveWiringMode();
    panel->OnKillFocusPort();
    // Still the three messages from before: leaving the edit outside wiring mode adds none.
    EXPECT_EQ(m_prompter.MessageTexts().size(), 3);
}

TEST_F(LinePanelTest, LeavingTheEditWithPortZeroTakesTheFocusBack)
{
    // Focus really moves only in an active window, so this test builds its own, with a page beside
    // a second widget that can take the focus. The window owns its children, and the page made in
    // SetUp plays no part.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* gridView = new QLineEdit(&window);  // stands in for the grid view
    auto* page = new CLinePanel(&window);
    page->Engine().SetWiringMode(doc, WiringLed);
    layout->addWidget(gridView);
    layout->addWidget(page);
    SetMainFocusWidget(gridView);
    window.show();
    window.activateWindow();
    // Without an active window the focus checks below would say nothing about the page.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    page->m_portEdit->setFocus();
    page->m_portEdit->setText(QStringLiteral("0"));
    gridView->setFocus();
    // The wait lets events run, so the check may come after the focus change has finished. The
    // page then takes the focus back to the edit.
    QTRY_COMPARE(m_prompter.MessageTexts().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), page->m_portEdit);

    // A good port leaves quietly, also by Enter, which hands the focus to the view;
    // so does the palette's port.
    page->m_portEdit->setText(QStringLiteral("3"));
    QTest::keyClick(page->m_portEdit, Qt::Key_Return);
    // The wait gives a late port check time to speak up; the message count at the end shows that
    // none did.
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), gridView);
    EXPECT_EQ(page->Engine().PortValue(), 3);
    // Escape hides an ordinary dialog, but the page must stay.
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_TRUE(page->isVisible());
    page->m_portEdit->setFocus();
    page->m_portEdit->setText(QStringLiteral("0"));
    // The point lies in the first cell, port 1. The edit holds 0 when it loses the focus, yet the
    // port picked from the palette replaces it before a complaint is made.
    QTest::mouseClick(page->m_palette, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), gridView);
    EXPECT_EQ(page->Engine().PortValue(), 1);
    EXPECT_EQ(m_prompter.MessageTexts().size(), 1);
    SetMainFocusWidget(nullptr);
}

TEST_F(LinePanelTest, PaletteClicksChooseThePort)
{
    // The page has to be shown and its events handled before the palette has its final place and
    // size.
    panel->resize(180, 550);
    panel->show();
    QCoreApplication::processEvents();
    const QRect palette = panel->PaletteRect();
    // Eight columns of at least 14 pixels each.
    ASSERT_GE(palette.width(), 8 * 14);
    const struct { int r, c; } cells[] = {{0, 0}, {0, 7}, {1, 2}, {3, 0}, {3, 7}};
    for (const auto& cell : cells) {
        // The left edge of the cell plus half a cell. With a palette 160 wide, column 7 gives 140
        // + 10 = 150.
        const QPoint centre(cell.c * palette.width() / 8 + palette.width() / 16,
                            cell.r * palette.height() / 4 + palette.height() / 8);
        QTest::mouseClick(panel->m_palette, Qt::LeftButton, {}, centre);
        // Ports run along the rows, eight to a row, from 1: row 1, column 2 is 8 + 2 + 1 = 11 and
        // row 3, column 7 is 32.
        const int port = cell.r * 8 + cell.c + 1;
        EXPECT_EQ(Engine().PortValue(), port);
        EXPECT_EQ(panel->m_portEdit->text(), QString::number(port));
    }
    // The last pixel of the palette is still port 32; a click beside it changes nothing.
    QTest::mouseClick(panel->m_palette, Qt::LeftButton, {}, QPoint(palette.width() - 1, palette.height() - 1));
    EXPECT_EQ(Engine().PortValue(), 32);
    // OnLButtonDown takes a point on the page, as PaletteRect does, while the clicks above are
    // given in the palette's own coordinates.
    panel->OnLButtonDown(palette.topLeft() - QPoint(1, 1));
    EXPECT_EQ(Engine().PortValue(), 32);
}

TEST_F(LinePanelTest, PaletteIsIgnoredInNeonWiring)
{
    Engine().SetWiringMode(doc, WiringNeon);
    EXPECT_EQ(panel->windowTitle(), QString::fromUtf8("线路定义----霓虹灯"));
    panel->OnLButtonDown(panel->PaletteRect().center());
    // In LED wiring the centre would choose a port well above 1, so 1 means that the click was
    // dropped.
    EXPECT_EQ(Engine().PortValue(), 1);
}

// --- buttons ---------------------------------------------------------------------------

TEST_F(LinePanelTest, SaveAndOpenGoThroughTheFileDialogs)
{
    // Three columns by two rows, six lamps.
    Drag(0, 0, 2, 1);
    const std::string wired = Lamps();
    const QString path = AppFile(QStringLiteral("wiring.line"));
    // The prompter answers from a queue, so the path has to be in it before the button opens the
    // dialog.
    m_prompter.fileAnswers.push_back(path);
    panel->m_saveButton->click();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), SerializeLineFile(LineFileHeader{kRows, kCols, WiringLed}, doc->m_wiringList));
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::SaveFile)->filter, "Line file(*.line)");

    m_prompter.messageAnswers.push_back(PromptAnswer::Yes);
    panel->m_resetButton->click();
    ASSERT_NE(m_prompter.Last(RecordedPrompt::Message), nullptr);
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->buttons, PromptButtons::YesNo);
    EXPECT_TRUE(doc->m_wiringList.IsEmpty());
    EXPECT_TRUE(OverlayInStep());

    // The reset left the wiring empty, so opening asks nothing and a path is the one answer
    // needed.
    m_prompter.fileAnswers.push_back(path);
    panel->m_openButton->click();
    EXPECT_EQ(Lamps(), wired);
    EXPECT_TRUE(OverlayInStep());

    // Over a wiring the replace question comes; No keeps the wiring as it is.
    Click(7, 5);
    m_prompter.fileAnswers.push_back(path);
    m_prompter.messageAnswers.push_back(PromptAnswer::No);
    panel->m_openButton->click();
    EXPECT_EQ(m_prompter.MessageTexts().last(),
              QString::fromUtf8("这个操作将清除现在已定义的线路数据,是否继续?"));
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->buttons, PromptButtons::YesNo);
    // The six lamps read back plus the one just clicked; had the file replaced them there would be
    // six.
    EXPECT_EQ(doc->m_wiringList.GetCount(), 7);
}

TEST_F(LinePanelTest, UndoResetAndDeleteButtons)
{
    Drag(0, 0, 1, 0);
    panel->m_portEdit->setText(QStringLiteral("2"));
    Drag(0, 1, 1, 1);
    // Each drag is a step of its own, so this takes back the lamps of port 2 and leaves those of
    // port 1.
    panel->m_undoButton->click();
    EXPECT_EQ(Lamps(), "0:0@0,0 0:1@1,0");

    // Delete: the tool, then a drag over the lamps and OK to the question.
    panel->m_deleteButton->click();
    EXPECT_EQ(Engine().Tool(), LineTool::Delete);
    // The delete question is confirmed with OK, whereas the reset and replace questions are
    // confirmed with Yes.
    m_prompter.messageAnswers.push_back(PromptAnswer::Ok);
    Drag(1, 0, 1, 0);
    // The text counts cells from 1: column 1, row 0 to the same cell is shown as 2,1,2,1.
    EXPECT_EQ(m_prompter.MessageTexts().last(), QString::fromUtf8("确实要删除区域(2,1,2,1)中的像素吗?"));
    EXPECT_EQ(Lamps(), "0:0@0,0");
    panel->m_undoButton->click();
    // The deleted lamp returns with its old index 1 as well as its place.
    EXPECT_EQ(Lamps(), "0:0@0,0 0:1@1,0");
    EXPECT_TRUE(OverlayInStep());

    m_prompter.messageAnswers.push_back(PromptAnswer::Yes);
    panel->m_resetButton->click();
    ASSERT_NE(m_prompter.Last(RecordedPrompt::Message), nullptr);
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->buttons, PromptButtons::YesNo);
    EXPECT_TRUE(doc->m_wiringList.IsEmpty());
    // Reset also forgets the undo steps, so it cannot be undone itself.
    EXPECT_TRUE(Engine().UndoEntries().empty());
    // Nothing left to undo: said in simplified Chinese only.
    panel->m_undoButton->click();
    EXPECT_EQ(m_prompter.MessageTexts().last(), QString::fromUtf8("没有操作可撤消!"));
}

TEST_F(LinePanelTest, CopyAndPasteShowTheirHintsAndThePreview)
{
    // With nothing copied yet, paste just says so and asks the view for no preview.
    panel->OnPaste();
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QString::fromUtf8("剪贴板没有数据。")});
    CopyARun();
    // This preview comes from the copy itself, which goes over to the paste tool once the second
    // lamp is clicked.
    EXPECT_EQ(view.calls, QStringList{"preview"});
    // Starting a new copy leaves the copied lamps in place: the paste below still finds them and
    // starts a second preview.
    panel->OnCopy();
    EXPECT_EQ(Engine().Tool(), LineTool::RangeCopy);
    EXPECT_EQ(main.calls.last(), "pane 0 " + LinePanelText::CopyHint());
    panel->OnPaste();
    EXPECT_EQ(Engine().Tool(), LineTool::Paste);
    EXPECT_EQ(main.calls.last(), "pane 0 " + LinePanelText::PasteHint());
    EXPECT_EQ(view.calls, (QStringList{"preview", "preview"}));
}

TEST_F(LinePanelTest, SyncControllerIsKeptForDataGeneration)
{
    EXPECT_FALSE(panel->m_syncCheck->isVisibleTo(panel.get()));
    EXPECT_FALSE(panel->m_syncController);
    panel->m_syncController = true;
    // UpdateData(false) carries the member to the check box. The other way needs no such call:
    // changing the box sets the member at once.
    panel->UpdateData(false);
    EXPECT_TRUE(panel->m_syncCheck->isChecked());
    panel->m_syncCheck->setChecked(false);
    EXPECT_FALSE(panel->m_syncController);
}

// --- texts -----------------------------------------------------------------------------

TEST_F(LinePanelTest, TextsInTheThreeLanguages)
{
    UseEnglishFile();
    struct Texts { const char *title, *group, *port, *open, *save, *undo, *reset, *del, *copy, *tip; };
    // Each language has two sets of texts, those of a page just made and those after ReloadTexts.
    // They differ in places: in English Open becomes open, and in traditional Chinese Open becomes
    // 打開 while the title stays English.
    const struct { BYTE language; Texts made; Texts reloaded; } cases[] = {
        {LangSimplifiedChinese,
         {"线路定义----LED", "线路定义工具", "端口", "打开", "保存", "撤销", "复位", "删除", "复制", "移动背景图片"},
         {"线路定义----LED", "线路定义工具", "端口", "打开", "保存", "撤销", "复位", "删除", "复制", "移动背景图片"}},
        {LangEnglish,
         {"Line define----LED", "linedefine tool", "port", "Open", "Save", "undo", "reset", "delete", "Copy",
          "Move the background picture"},
         {"Line define----LED", "linedefine tool", "port", "open", "save", "undo", "reset", "delete", "copy",
          "Move the background picture"}},
        {LangTraditionalChinese,
         {"Line define----LED", "線路定義工具", "端口", "Open", "Save", "撤銷", "復位", "刪除", "Copy", "移動背景圖片"},
         {"Line define----LED", "線路定義工具", "端口", "打開", "保存", "撤銷", "復位", "刪除", "複製", "移動背景圖片"}},
    };
    for (const auto& c : cases) {
        theApp.m_language = c.language;
        // The page takes its first texts while it is made, so the language has to be set before
        // this.
        MakePanel();
        // The first round checks the page as made and reloads it at its end; the second round then
        // checks the reloaded texts.
        for (const Texts* t : {&c.made, &c.reloaded}) {
            const auto u = [](const char* s) { return QString::fromUtf8(s); };
            EXPECT_EQ(panel->windowTitle(), u(t->title)) << int(c.language);
            EXPECT_EQ(panel->m_toolGroup->title(), u(t->group)) << int(c.language);
            EXPECT_EQ(panel->m_portLabel->text(), u(t->port)) << int(c.language);
            EXPECT_EQ(panel->m_openButton->text(), u(t->open)) << int(c.language);
            EXPECT_EQ(panel->m_saveButton->text(), u(t->save)) << int(c.language);
            EXPECT_EQ(panel->m_undoButton->text(), u(t->undo)) << int(c.language);
            EXPECT_EQ(panel->m_resetButton->text(), u(t->reset)) << int(c.language);
            EXPECT_EQ(panel->m_deleteButton->text(), u(t->del)) << int(c.language);
            EXPECT_EQ(panel->m_copyButton->text(), u(t->copy)) << int(c.language);
            EXPECT_EQ(panel->ToolAction(CmdWiringMoveBackground)->toolTip(), u(t->tip)) << int(c.language);
            // The language switch of the main window.
            panel->ReloadTexts();
        }
    }
    // A switch back to simplified Chinese gives the Chinese labels again.
    theApp.m_language = LangSimplifiedChinese;
    panel->ReloadTexts();
    EXPECT_EQ(panel->m_openButton->text(), QString::fromUtf8("打开"));
    EXPECT_EQ(panel->m_syncLabel->text(), QString::fromUtf8("同步控制器"));
    theApp.m_language = LangEnglish;
    panel->ReloadTexts();
    EXPECT_EQ(panel->m_syncLabel->text(), "SYN controler");
}

TEST_F(LinePanelTest, EveryTextOfThePageHasItsEnglishText)
{
    UseEnglishFile();
    theApp.m_language = LangEnglish;
    using LinePanelText::Tip;
    for (Tip t : {Tip::MovePixel, Tip::InsertPixel, Tip::RangeCopy, Tip::LoadBackground, Tip::ResetTools,
                  Tip::MoveBackground, Tip::Port, Tip::PortSpin, Tip::Palette}) {
        const QString text = LinePanelText::ToolTip(t);
        EXPECT_FALSE(text.isEmpty());
        // A tip left in Chinese would hold characters from 128 up, so this finds a missing
        // translation without listing the texts.
        for (QChar ch : text)
            EXPECT_LT(ch.unicode(), 128) << text.toStdString();
    }
}

// --- the document keeps the tools honest -----------------------------------------------

TEST_F(LinePanelTest, OpeningAnAnimationDropsTheCopiedLampsAndTheUndoSteps)
{
    CopyARun();
    ASSERT_FALSE(Engine().UndoEntries().empty());
    // The page's single connection to the document. The resets checked below depend on it, and a
    // second one would run them twice.
    EXPECT_EQ(ReceiverCount(*doc, SIGNAL(wiringReplaced())), 1);

    // An animation of another size: the wiring list stays, its overlay is made anew.
    AnimationGrid grid;
    grid.rows = 3;
    grid.cols = 5;
    const QString path = WriteAppFile(QStringLiteral("a.kov"), Kov1Bytes(grid, 1, NumberedFrames(1, 3, 5)));
    ASSERT_TRUE(doc->OnOpenDocument(path));
    // The four lamps lie in row 0, columns 0 to 3, which the new grid of 3 rows and 5 columns
    // still has.
    EXPECT_EQ(doc->m_wiringList.GetCount(), 4);
    EXPECT_TRUE(OverlayInStep());
    EXPECT_TRUE(Engine().Clipboard().empty());
    EXPECT_TRUE(Engine().UndoEntries().empty());
    // -1 means that no lamp is picked.
    EXPECT_EQ(Engine().PickCol(), -1);
    EXPECT_EQ(Engine().Tool(), LineTool::DefineRect);
    EXPECT_EQ(Engine().DragRect(), WholeGrid(3, 5));
    for (int id : kBarATools)
        EXPECT_FALSE(Checked(id));

    // Nothing of the old wiring comes back: no paste, and undo has nothing to do.
    m_prompter.prompts.clear();
    // The clipboard is empty, so this adds no lamp. It gives no message either: the one expected
    // below is from the undo.
    Engine().PasteAt(0, 2, 0);
    panel->OnUndo();
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QString::fromUtf8("没有操作可撤消!")});
    EXPECT_EQ(doc->m_wiringList.GetCount(), 4);
    // The tools work on the new grid.
    Drag(0, 2, 4, 2);
    // Five lamps along the last row of the new grid, added to the four that stayed.
    EXPECT_EQ(doc->m_wiringList.GetCount(), 9);
    EXPECT_TRUE(OverlayInStep());

    // A lamp picked for a copy is forgotten too.
    Trigger(CmdWiringRangeCopy);
    // Only the first of the two clicks of a range copy is made, so the pick is still pending when
    // the document is opened.
    Click(0, 0);
    ASSERT_EQ(Engine().PickCol(), 0);
    // The same file again, so the grid size does not change this time and the pick must be dropped
    // all the same.
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_EQ(Engine().PickCol(), -1);
    EXPECT_EQ(Engine().PickRow(), -1);
}

TEST_F(LinePanelTest, GridChangesThatEmptyTheWiringResetTheTools)
{
    // The last two numbers are the grid expected after the change; the drag rectangle is compared
    // with the whole of it.
    const struct { const char* name; std::function<void(CQuorvelDoc&)> change; int rows, cols; } cases[] = {
        {"delete row", [](CQuorvelDoc& d) { d.OnDeleteRow(); }, kRows - 1, kCols},
        {"delete column", [](CQuorvelDoc& d) { d.OnDeleteColumn(); }, kRows, kCols - 1},
        {"another grid size", [](CQuorvelDoc& d) { d.ApplyGridSize(4, 4); }, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left its own grid size and overlay behind. They are put back first, so
        // that the reset and the copy work on the full grid.
        theApp.m_rows = kRows;
        theApp.m_cols = kCols;
        doc->m_pWiringOverlay = NewWiringOverlay(kRows, kCols);
        panel->OnReset();
        CopyARun();
        // The test itself tells the engine nothing here: the document has to announce the change.
        c.change(*doc);
        EXPECT_TRUE(doc->m_wiringList.IsEmpty()) << c.name;
        EXPECT_TRUE(OverlayInStep()) << c.name;
        EXPECT_TRUE(Engine().Clipboard().empty()) << c.name;
        EXPECT_TRUE(Engine().UndoEntries().empty()) << c.name;
        EXPECT_EQ(Engine().Tool(), LineTool::DefineRect) << c.name;
        EXPECT_EQ(Engine().DragRect(), WholeGrid(c.rows, c.cols)) << c.name;
    }
}

TEST_F(LinePanelTest, GridChangesThatKeepTheWiringKeepTheUndoSteps)
{
    Drag(0, 0, 2, 0);
    // The size is the one already set, so unlike the 4 x 4 case above this keeps the wiring, and
    // so does adding a row.
    doc->ApplyGridSize(kRows, kCols);
    doc->OnAddRow();
    EXPECT_EQ(Engine().UndoEntries().size(), 1u);
    EXPECT_TRUE(OverlayInStep());
    // After a rotation the overlay has the new size: lamps wired anywhere on the new
    // grid are painted.
    doc->OnRotate90();
    EXPECT_EQ(theApp.m_rows, kCols);
    EXPECT_TRUE(OverlayInStep());
    // Row 7 is there because the rotation has turned the columns into rows. An overlay of the old
    // shape would not show the lamp in its place.
    Click(1, 7);
    EXPECT_EQ(doc->m_pWiringOverlay->At(1, 7), PortColor(0));
    EXPECT_TRUE(OverlayInStep());
    // The first undo takes back the click, the second the drag made before the grid changed, so
    // that step still works after the rotation.
    panel->OnUndo();
    panel->OnUndo();
    EXPECT_TRUE(doc->m_wiringList.IsEmpty());
}

TEST_F(LinePanelTest, APageThatIsGoneIsNotCalled)
{
    panel.reset();
    // Destroying the page must end its connection, or the change below would call into an object
    // that is gone.
    EXPECT_EQ(ReceiverCount(*doc, SIGNAL(wiringReplaced())), 0);
    doc->OnDeleteRow();
    // The document repaints the overlay without help from a page.
    EXPECT_TRUE(OverlayInStep());
}

// --- the page as the user sees it -------------------------------------------------------

void Keep(const QImage& image, const QString& name)
{
    // Pictures are written when the variable names a folder; otherwise the grab is dropped and the
    // test leaves no files.
    const QString dir = qEnvironmentVariable("QUORVEL_GRAB_DIR");
    if (dir.isEmpty())
        return;
    image.save(QDir(dir).filePath(name + ".png"));
    // A second copy, three times as large, makes single pixels easier to see.
    image.scaled(image.size() * 3).save(QDir(dir).filePath(name + "_x3.png"));
}

TEST_F(LinePanelTest, ThePageFitsTheToolBarInBothLanguages)
{
    UseEnglishFile();
    for (BYTE lang : {BYTE(LangEnglish), BYTE(LangSimplifiedChinese)}) {
        theApp.m_language = lang;
        MakePanel();
        // The reloaded texts are measured, as they differ in places from those of a page just
        // made.
        panel->ReloadTexts();
        // A tool chosen and the background switch on, as the buttons then look.
        Trigger(CmdWiringInsertPixel);
        Trigger(CmdWiringMoveBackground);
        for (int width : {170, 200}) {
            panel->resize(width, 550);
            panel->show();
            // The layout has to run before the geometry is read.
            QCoreApplication::processEvents();
            const QRect page = panel->rect();
            // Every control shown lies inside the page and takes the room it asks for.
            QList<QWidget*> controls = {panel->m_toolGroup, panel->m_portLabel, panel->m_portEdit,
                                        panel->m_portSpin,  panel->m_palette,   panel->m_openButton,
                                        panel->m_saveButton, panel->m_undoButton, panel->m_resetButton,
                                        panel->m_deleteButton};
            for (int i = 0; i < controls.size(); ++i) {
                // geometry() is relative to the parent, so comparing it with the page and with the
                // other controls relies on all of these being direct children of the page.
                const QRect g = controls[i]->geometry();
                EXPECT_TRUE(controls[i]->isVisible()) << i;
                EXPECT_TRUE(page.contains(g)) << width << " control " << i;
                EXPECT_GE(g.width(), controls[i]->minimumSizeHint().width()) << width << " control " << i;
                // Starting at i + 1 takes each pair once, 45 pairs for the ten controls. The tool
                // group is one of them, so nothing may lie over it.
                for (int j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(g.intersects(controls[j]->geometry())) << width << " " << i << " " << j;
            }
            // Buttons need their full preferred width and not just the minimum, so that the
            // longest label is not cut in either language.
            for (QPushButton* b : {panel->m_openButton, panel->m_saveButton, panel->m_undoButton,
                                   panel->m_resetButton, panel->m_deleteButton})
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            EXPECT_GE(panel->m_portLabel->width(), panel->m_portLabel->sizeHint().width());
            // Both visible bars show all their buttons inside the group.
            for (QToolBar* bar : {panel->m_toolBarA, panel->m_toolBarC}) {
                // A bar's geometry is relative to the group it sits in, hence the group's own
                // rectangle.
                EXPECT_TRUE(panel->m_toolGroup->rect().contains(bar->geometry()));
                for (QAction* a : bar->actions()) {
                    QWidget* button = bar->widgetForAction(a);
                    ASSERT_TRUE(button);
                    // A tool bar that is too narrow hides the buttons that do not fit behind an
                    // extension arrow, so visibility is checked as well as position.
                    EXPECT_TRUE(button->isVisible());
                    EXPECT_TRUE(bar->rect().contains(button->geometry()));
                }
            }
            // Gives names such as line_page_en_170, so the four pictures do not overwrite one
            // another.
            Keep(panel->grab().toImage(),
                 QStringLiteral("line_page_%1_%2").arg(lang == LangEnglish ? "en" : "zh").arg(width));
        }
    }
}

}  // namespace
