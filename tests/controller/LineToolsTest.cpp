/*
 * Drives the line tool engine through mouse events and button commands, then checks the wiring,
 * the overlay, the undo entries, the clipboard and the prompts. A command selects a tool, the
 * following clicks or drags carry it out, and undo takes steps back from the newest entry. Wiring
 * is compared as the text from Lamps(), so the list order counts as much as the numbering. Answers
 * to questions must be queued before the call that asks. Two derived fixtures start with lamps
 * already wired and a tool already chosen.
 */
#include "LineToolFixture.h"

#include "app/CommandIds.h"
#include "controller/WiringOrder.h"

#include <QFile>

namespace {

// Typed as flags rather than single enum values, so they can be combined with | and listed
// together in one braced loop.
const Qt::KeyboardModifiers kNone{};
const Qt::KeyboardModifiers kCtrl{Qt::ControlModifier};
const Qt::KeyboardModifiers kShift{Qt::ShiftModifier};
const Qt::KeyboardModifiers kAlt{Qt::AltModifier};

// --- the view's drag -----------------------------------------------------------------

TEST_F(LineToolTest, DragGivesTheNormalisedRectangleAndDirection)
{
    // Rectangles include both end cells and are cut to the grid, whose last cell is 7,5: the drag
    // from 6,4 to 20,30 therefore gives 6,4 to 7,5. The order depends on which way the mouse went,
    // not on the rectangle, so 4,3 to 1,0 and 1,3 to 4,0 share a rectangle but differ in order.
    const struct { int c0, r0, c1, r1; CellRect rect; int order; } cases[] = {
        {5, 1, 2, 4, {2, 1, 5, 4}, OrderRowsDownLeft},   // left and down: direction 1
        {1, 1, 3, 2, {1, 1, 3, 2}, OrderRowsDownRight},  // right and down: 0
        {2, 2, 2, 2, {2, 2, 2, 2}, OrderRowsDownRight},  // stayed: 0
        {4, 3, 1, 0, {1, 0, 4, 3}, OrderRowsUpLeft},     // left and up: 2
        {1, 3, 4, 0, {1, 0, 4, 3}, OrderRowsUpRight},    // right and up: 3
        {-3, -2, 2, 1, {0, 0, 2, 1}, OrderRowsDownRight},  // clamped at the top-left
        {6, 4, 20, 30, {6, 4, 7, 5}, OrderRowsDownRight},  // clamped at the bottom-right
    };
    for (const auto& c : cases) {
        // Each drag also wires its rectangle, so the lamps of the previous case are removed first.
        ResetWiring();
        Drag(c.c0, c.r0, c.c1, c.r1);
        EXPECT_EQ(engine.DragRect(), c.rect) << c.c0 << "," << c.r0 << " to " << c.c1 << "," << c.r1;
        EXPECT_EQ(engine.Order(), c.order) << c.c0 << "," << c.r0 << " to " << c.c1 << "," << c.r1;
        EXPECT_FALSE(engine.IsDragging());
    }
}

TEST_F(LineToolTest, DragsStartingBeyondTheGridAreCancelled)
{
    // Unlike the clamped drags above, these rectangles share no cell with the grid, so nothing is
    // left to wire and no undo entry may appear.
    Drag(8, 0, 9, 2);   // left beyond the last column
    Drag(0, 6, 3, 9);   // top beyond the last row
    Drag(2, -5, 3, -1); // bottom above the grid
    EXPECT_EQ(doc->m_wiringList.GetCount(), 0);
    EXPECT_TRUE(engine.UndoEntries().empty());
}

TEST_F(LineToolTest, DragStatusShowsStartAndSignedExtent)
{
    engine.OnLeftButtonDown(5, 1, kNone);
    engine.OnMouseMove(2, 4);
    EXPECT_TRUE(engine.IsDragging());
    EXPECT_EQ(engine.DragStart(), (CellPos{5, 1}));
    // The extent counts both end cells and carries the sign of the movement: columns 5 to 2 are
    // four cells to the left, hence -4, and rows 1 to 4 are four cells down, hence 4.
    EXPECT_EQ(engine.DragStatusText(), "X:5,Y:1,W:-4,H:4");
}

// --- rectangle wiring -------------------------------------------------------------------

TEST_F(LineToolTest, RectangleWiringNumbersTheCellsInTheDragOrder)
{
    // Numbering starts at the pressed corner. Without keys it goes row by row, with Ctrl it turns
    // back at each row's end, with Shift it goes column by column, and with Alt it turns back at
    // each column's end. In the last case that gives 2,1 and 2,0, then 1,0 and 1,1, then 0,1 and
    // 0,0.
    const struct { int c0, r0, c1, r1; Qt::KeyboardModifiers keys; const char* lamps; } cases[] = {
        {0, 0, 2, 1, kNone, "0:0@0,0 0:1@1,0 0:2@2,0 0:3@0,1 0:4@1,1 0:5@2,1"},
        {2, 1, 0, 0, kNone, "0:0@2,1 0:1@1,1 0:2@0,1 0:3@2,0 0:4@1,0 0:5@0,0"},
        {0, 0, 2, 1, kCtrl, "0:0@0,0 0:1@1,0 0:2@2,0 0:3@2,1 0:4@1,1 0:5@0,1"},
        {2, 0, 0, 1, kShift, "0:0@2,0 0:1@2,1 0:2@1,0 0:3@1,1 0:4@0,0 0:5@0,1"},
        {2, 1, 0, 0, kAlt, "0:0@2,1 0:1@2,0 0:2@1,0 0:3@1,1 0:4@0,1 0:5@0,0"},
    };
    for (const auto& c : cases) {
        ResetWiring();
        Drag(c.c0, c.r0, c.c1, c.r1, c.keys);
        EXPECT_EQ(Lamps(), c.lamps);
        EXPECT_TRUE(OverlayInStep());
    }
}

TEST_F(LineToolTest, RecordsMadeByTheToolsAreZeroButForTheirFourFields)
{
    Click(3, 2);
    ASSERT_EQ(doc->m_wiringList.GetCount(), 1);
    // Port and index are 0 for the first lamp of port value 1, so only the column and row need
    // setting. The comparison covers the whole record, including the bytes the tools leave at
    // zero.
    LinePoint expected;
    expected.m_col = 3;
    expected.m_row = 2;
    EXPECT_EQ(std::memcmp(LinePointList::At(doc->m_wiringList.GetHeadPosition()), &expected, sizeof(LinePoint)), 0);
}

TEST_F(LineToolTest, WiringFillsOnlyFreeCellsAndContinuesAfterThePortsHighestIndex)
{
    AddLamp(0, 7, 1, 0);
    AddLamp(1, 0, 0, 1);
    AddLamp(0, 2, 5, 5);
    // Cells 1,0 and 0,1 are taken, which leaves 0,0 and 1,1. Numbering goes on from the port's
    // highest index, 7, although a lamp with index 2 stands later in the list, so the new lamps
    // get 8 and 9.
    Drag(0, 0, 1, 1);
    EXPECT_EQ(Lamps(), "0:7@1,0 1:0@0,1 0:2@5,5 0:8@0,0 0:9@1,1");

    // The port value is 1-based while lamps store 0-based ports, so 2 writes port 1, whose only
    // index so far is 0.
    engine.SetPortValue(2);
    Drag(2, 0, 3, 0);
    EXPECT_EQ(Lamps(), "0:7@1,0 1:0@0,1 0:2@5,5 0:8@0,0 0:9@1,1 1:1@2,0 1:2@3,0");
    EXPECT_TRUE(OverlayInStep());
}

TEST_F(LineToolTest, PortFortyDrawsInTheColourOfPortEightInEveryOrder)
{
    engine.SetPortValue(40);
    for (auto keys : {kNone, kCtrl, kShift, kAlt})
        for (int d = 0; d < 4; ++d) {
            ResetWiring();
            // Turns d into the drag directions in their numeric order: 0 is right and down, 1 left
            // and down, 2 left and up, 3 right and up. Each one covers the same nine cells.
            const int c0 = (d == 1 || d == 2) ? 3 : 1, c1 = (d == 1 || d == 2) ? 1 : 3;
            const int r0 = d >= 2 ? 2 : 0, r1 = d >= 2 ? 0 : 2;
            Drag(c0, r0, c1, r1, keys);
            EXPECT_EQ(doc->m_wiringList.GetCount(), 9);
            for (const LinePoint* p : doc->m_wiringList) {
                EXPECT_EQ(p->m_port, 39);
                // Port 39 is painted with the colour of port 7, which is 32 lower.
                EXPECT_EQ(Overlay().At(p->m_col, p->m_row), PortColor(7));
            }
        }
}

TEST_F(LineToolTest, PortZeroRefusesTheToolsThatUseIt)
{
    engine.SetPortValue(0);
    Drag(0, 0, 2, 2);
    EXPECT_EQ(doc->m_wiringList.GetCount(), 0);
    EXPECT_TRUE(engine.UndoEntries().empty());
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"端口号不能为0"});

    // Paste refuses too; insert takes the picked lamp's port and asks nothing.
    engine.SetPortValue(1);
    Drag(0, 0, 1, 0);
    engine.OnToolCommand(CmdWiringRangeCopy);
    // The first click picks the start of the run and the second copies it and switches to the
    // paste tool. Pasting happens on the press, so the button-down alone is enough for the second
    // refusal.
    Click(0, 0);
    Click(1, 0);
    engine.SetPortValue(0);
    engine.OnLeftButtonDown(0, 3, kNone);
    EXPECT_EQ(m_prompter.MessageTexts().size(), 2);
    EXPECT_EQ(doc->m_wiringList.GetCount(), 2);
    engine.OnToolCommand(CmdWiringInsertPixel);
    Click(1, 0);
    Click(2, 0);
    EXPECT_EQ(Lamps(), "0:0@0,0 0:1@1,0 0:2@2,0");
    EXPECT_EQ(m_prompter.MessageTexts().size(), 2);

    UseEnglish();
    EXPECT_FALSE(engine.CheckPortOnLeave());
    EXPECT_EQ(m_prompter.MessageTexts().last(), "Port set error!");
    engine.SetPortValue(3);
    EXPECT_TRUE(engine.CheckPortOnLeave());
    // Port 0 only holds the user back while wiring mode is on. After leaving it, the same value
    // passes the check.
    engine.LeaveWiringMode();
    engine.SetPortValue(0);
    EXPECT_TRUE(engine.CheckPortOnLeave());
}

TEST_F(LineToolTest, PortSpinRaisesWithoutLimitAndLowersDownToOne)
{
    engine.SetPortValue(32);
    // The step works against its sign: -1 raises the port, and +1 lowers it but stops at 1. A
    // value of 0 is not pulled up to 1 by a lowering step.
    EXPECT_EQ(engine.StepPort(-1), 33);
    engine.SetPortValue(2);
    EXPECT_EQ(engine.StepPort(1), 1);
    EXPECT_EQ(engine.StepPort(1), 1);
    engine.SetPortValue(0);
    EXPECT_EQ(engine.StepPort(1), 0);
}

TEST_F(LineToolTest, PaletteClickChoosesThePort)
{
    engine.SetPortValue(5);
    engine.OnPaletteClick(QRect(0, 0, 80, 40), QPoint(75, 35));
    EXPECT_EQ(engine.PortValue(), 32);
    // x 100 lies outside the 80 wide palette, so the port stays at 32. The focus goes back to the
    // view after both clicks, whether or not a port was hit.
    engine.OnPaletteClick(QRect(0, 0, 80, 40), QPoint(100, 35));
    EXPECT_EQ(engine.PortValue(), 32);
    EXPECT_EQ(host.focuses, 2);
}

// --- undo ----------------------------------------------------------------------------

TEST_F(LineToolTest, UndoOfAWiringRemovesOnlyTheLampsItAdded)
{
    AddLamp(0, 0, 1, 1);
    // The nine cells include the lamp already at 1,1, so the drag adds eight. Undo must take away
    // those eight and leave the older one.
    Drag(0, 0, 2, 2);
    ASSERT_EQ(doc->m_wiringList.GetCount(), 9);
    engine.OnUndo();
    EXPECT_EQ(Lamps(), "0:0@1,1");
    EXPECT_TRUE(OverlayInStep());
    EXPECT_TRUE(engine.UndoEntries().empty());
}

TEST_F(LineToolTest, UndoFollowsLampsThatWereMovedSinceTheyWereAdded)
{
    AddLamp(1, 0, 7, 5);
    Drag(0, 0, 1, 0);
    engine.OnToolCommand(CmdWiringMovePixel);
    Drag(1, 0, 4, 3);  // the lamp at 1,0 goes to 4,3
    EXPECT_EQ(Lamps(), "1:0@7,5 0:0@0,0 0:1@4,3");
    // The move made no entry of its own, so this single undo reverts the drag. It has to find the
    // lamp now at 4,3 by something other than the cell it was added on.
    engine.OnUndo();
    EXPECT_EQ(Lamps(), "1:0@7,5");
    EXPECT_TRUE(OverlayInStep());
}

TEST_F(LineToolTest, UndoAfterADeleteAndAMoveRemovesTheLampsOfEachStep)
{
    AddLamp(1, 0, 7, 5);  // wired before everything else
    Click(3, 3);          // a rectangle adds 0:0@3,3
    // The delete tool asks when the drag ends, so its answer has to be waiting by then.
    m_prompter.messageAnswers.push_back(PromptAnswer::Ok);
    engine.OnDelete();
    Drag(3, 3, 7, 5);     // both lamps go
    // Leaves the delete tool. Otherwise the next click would mark a zone to delete instead of
    // adding a lamp.
    engine.OnRightButtonDown();
    Click(3, 3);          // a new lamp on the same cell
    engine.OnToolCommand(CmdWiringMovePixel);
    Drag(3, 3, 7, 5);     // moved where the first lamp was
    ASSERT_EQ(Lamps(), "0:0@7,5");

    // Three entries are undone: the new lamp, the delete and the first rectangle. The delete
    // brings both lamps back, and the last step must then remove the restored lamp at 3,3. The
    // lamp at 7,5 has to stay, although the moved lamp had stood on that cell in between.
    engine.OnUndo();
    EXPECT_EQ(Lamps(), "");
    engine.OnUndo();
    EXPECT_EQ(Lamps(), "1:0@7,5 0:0@3,3");
    engine.OnUndo();
    EXPECT_EQ(Lamps(), "1:0@7,5");
    EXPECT_TRUE(OverlayInStep());
}

TEST_F(LineToolTest, UndoWithNothingToUndo)
{
    engine.OnUndo();
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"没有操作可撤消!"});
    theApp.m_language = LangEnglish;
    // With English selected the same call shows no message, so the count stays at 1.
    engine.OnUndo();
    EXPECT_EQ(m_prompter.MessageTexts().size(), 1);
}

TEST_F(LineToolTest, ResetAsksThenEmptiesWiringOverlayAndUndo)
{
    Drag(0, 0, 3, 3);
    Drag(4, 4, 5, 5);
    const std::string before = Lamps();
    m_prompter.messageAnswers.push_back(PromptAnswer::No);
    engine.OnReset();
    const RecordedPrompt* q = m_prompter.Last(RecordedPrompt::Message);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->text, QString::fromUtf8("复位将清除所有已定义的线路数据，且不能撤销。是否继续?"));
    EXPECT_EQ(q->buttons, PromptButtons::YesNo);
    EXPECT_EQ(q->icon, PromptIcon::Question);
    EXPECT_EQ(Lamps(), before);
    EXPECT_EQ(engine.UndoEntries().size(), 2u);

    m_prompter.messageAnswers.push_back(PromptAnswer::Yes);
    engine.OnReset();
    EXPECT_EQ(doc->m_wiringList.GetCount(), 0);
    EXPECT_EQ(PaintedCells(), 0);
    EXPECT_TRUE(engine.UndoEntries().empty());
    // After a reset the drag rectangle is the whole grid, not the last one dragged.
    EXPECT_EQ(engine.DragRect(), (CellRect{0, 0, kCols - 1, kRows - 1}));

    // An empty wiring is reset without a question.
    m_prompter.prompts.clear();
    engine.OnReset();
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
}

TEST_F(LineToolTest, ResetQuestionIsInTheInterfaceLanguage)
{
    UseEnglish();
    Drag(0, 0, 1, 1);
    engine.OnReset();
    EXPECT_EQ(m_prompter.MessageTexts(),
              QStringList{"Reset removes every lamp of the wiring and cannot be undone. Continue?"});
    EXPECT_EQ(doc->m_wiringList.GetCount(), 4);  // not answered Yes
}

// --- range copy and paste ----------------------------------------------------------------

class RangeCopyTest : public LineToolTest
{
protected:
    // Leaves seven lamps and the copy tool active. The two lamps of port 1 are added directly, so
    // the drag along row 0 is the only undo entry the tests start with.
    void SetUp() override
    {
        LineToolTest::SetUp();
        Drag(0, 0, 4, 0);  // port 0, indices 0..4 along row 0
        AddLamp(1, 0, 0, 2);
        AddLamp(1, 1, 1, 2);
        engine.OnToolCommand(CmdWiringRangeCopy);
    }
    // Gives the clipboard's indices in clipboard order, each followed by a space, so the direction
    // of the copy is visible.
    std::string Copied() const
    {
        std::string out;
        for (const LinePoint& p : engine.Clipboard())
            out += std::to_string(p.m_index) + ' ';
        return out;
    }
};

TEST_F(RangeCopyTest, CopiesARunOfOnePortInBothDirections)
{
    // The clipboard runs from the picked lamp to the clicked one: picking 3,0 and clicking 1,0
    // gives indices 3, 2, 1. The box is normalised and is the same in both directions.
    const struct { CellPos pick, click; const char* copied; CellRect box; } cases[] = {
        {{1, 0}, {3, 0}, "1 2 3 ", {1, 0, 3, 0}},
        {{3, 0}, {1, 0}, "3 2 1 ", {1, 0, 3, 0}},  // from the tail of the list
        {{0, 0}, {4, 0}, "0 1 2 3 4 ", {0, 0, 4, 0}},
        {{1, 2}, {0, 2}, "1 0 ", {0, 2, 1, 2}},
    };
    for (const auto& c : cases) {
        // A finished copy leaves the paste tool active, so the copy tool is chosen again.
        // Otherwise the next click would paste.
        engine.OnToolCommand(CmdWiringRangeCopy);
        Click(c.pick.col, c.pick.row);
        EXPECT_EQ(engine.PickCol(), c.pick.col);
        EXPECT_EQ(engine.Tool(), LineTool::RangeCopy);
        Click(c.click.col, c.click.row);
        EXPECT_EQ(Copied(), c.copied);
        EXPECT_EQ(engine.ClipboardRect(), c.box);
        EXPECT_EQ(engine.Tool(), LineTool::Paste);
        EXPECT_EQ(engine.PickCol(), -1);
    }
    EXPECT_EQ(host.previews, 4);
    EXPECT_EQ(doc->m_wiringList.GetCount(), 7);  // nothing moved out of the wiring
}

TEST_F(RangeCopyTest, LampsOfTwoPortsCopyNothingAndKeepThePick)
{
    Click(1, 0);
    Click(1, 2);
    EXPECT_TRUE(engine.Clipboard().empty());
    // A second lamp of another port ends nothing: the pick at 1,0 stays, so another lamp can still
    // be clicked to complete the copy.
    EXPECT_EQ(engine.PickCol(), 1);
    EXPECT_EQ(engine.PickRow(), 0);
    EXPECT_EQ(engine.Tool(), LineTool::RangeCopy);
    Click(6, 4);  // an empty cell: nothing
    Drag(0, 0, 1, 0);  // not a single cell: nothing
    EXPECT_EQ(engine.PickCol(), 1);
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

TEST_F(RangeCopyTest, PasteMirrorsAndMovesTheRun)
{
    // An L of three lamps with bytes the tools never write: a paste keeps them.
    ResetWiring();
    for (auto [i, c, r] : {std::tuple{0, 1, 1}, {1, 2, 1}, {2, 2, 2}}) {
        LinePoint& p = AddLamp(0, i, c, r);
        // Each lamp gets its own value, so the check after the paste also shows that the records
        // kept their order.
        p.m_reserved = 100 + i;
        p.m_pad = 7;
    }
    engine.OnToolCommand(CmdWiringRangeCopy);
    Click(1, 1);
    Click(2, 2);
    ASSERT_EQ(engine.Tool(), LineTool::Paste);
    engine.SetPortValue(3);

    // The box 1,1 to 2,2 is pasted with its top-left cell at 4,3. Ctrl mirrors the columns and
    // Shift the rows inside the box, and Alt changes nothing. With Ctrl the first lamp, in the
    // left column, lands in the right one at 5,3.
    const struct { Qt::KeyboardModifiers keys; const char* pasted; } cases[] = {
        {kNone, "2:0@4,3 2:1@5,3 2:2@5,4"},
        {kCtrl, "2:0@5,3 2:1@4,3 2:2@4,4"},
        {kShift, "2:0@4,4 2:1@5,4 2:2@5,3"},
        {kCtrl | kShift, "2:0@5,4 2:1@4,4 2:2@4,3"},
        {kAlt, "2:0@4,3 2:1@5,3 2:2@5,4"},
    };
    for (const auto& c : cases) {
        engine.OnLeftButtonDown(4, 3, c.keys);
        EXPECT_EQ(Lamps(), std::string("0:0@1,1 0:1@2,1 0:2@2,2 ") + c.pasted);
        ASSERT_FALSE(engine.UndoEntries().empty());
        EXPECT_EQ(engine.UndoEntries().front().Rect(), (CellRect{4, 3, 5, 4}));
        EXPECT_TRUE(OverlayInStep());
        int i = 0;
        // The three original lamps hold positions 0 to 2, so position 3 is the first pasted one.
        for (auto pos = doc->m_wiringList.FindIndex(3); pos; pos = LinePointList::Next(pos), ++i) {
            EXPECT_EQ(LinePointList::At(pos)->m_reserved, 100 + i);
            EXPECT_EQ(LinePointList::At(pos)->m_pad, 7);
        }
        EXPECT_EQ(engine.Tool(), LineTool::Paste);
        engine.OnUndo();
        EXPECT_EQ(Lamps(), "0:0@1,1 0:1@2,1 0:2@2,2");
        // Undo took records away: the clipboard went with them.
        ASSERT_TRUE(engine.Clipboard().empty());
        EXPECT_EQ(engine.Tool(), LineTool::DefineRect);
        // The undo emptied the clipboard and dropped the paste tool, so the run is copied again
        // for the next case.
        engine.OnToolCommand(CmdWiringRangeCopy);
        Click(1, 1);
        Click(2, 2);
    }
}

TEST_F(RangeCopyTest, PasteContinuesThePortsNumberingAndPastesAgain)
{
    Click(0, 2);
    Click(1, 2);
    engine.SetPortValue(1);   // port 0 already runs 0..4
    // The lamps come from port 1 but take the port set now, port 0, and continue after its index
    // 4. The clipboard outlives a paste, so the second press pastes again, with 7 and 8.
    engine.OnLeftButtonDown(3, 4, kNone);
    engine.OnLeftButtonDown(5, 5, kNone);
    EXPECT_EQ(Lamps(), "0:0@0,0 0:1@1,0 0:2@2,0 0:3@3,0 0:4@4,0 1:0@0,2 1:1@1,2 0:5@3,4 0:6@4,4 0:7@5,5 0:8@6,5");
}

TEST_F(RangeCopyTest, PasteOutsideTheGridOrOntoLampsIsRefused)
{
    Click(0, 0);
    Click(2, 0);  // three lamps in a row
    const std::string before = Lamps();
    // Three lamps from column 6 need columns 6 to 8, and the grid ends at 7. A paste that leaves
    // the grid is dropped without a message, while one onto existing lamps tells the user.
    engine.OnLeftButtonDown(6, 3, kNone);   // would reach column 8
    engine.OnLeftButtonDown(-1, 3, kNone);
    engine.OnLeftButtonDown(0, 6, kNone);
    EXPECT_EQ(Lamps(), before);
    EXPECT_TRUE(m_prompter.prompts.isEmpty());

    engine.OnLeftButtonDown(3, 0, kNone);   // lamps at 3,0 and 4,0
    EXPECT_EQ(Lamps(), before);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"粘贴位置不正确，目标范围有像素已经定义过。\n请重新选择位置。"});
    EXPECT_EQ(engine.UndoEntries().size(), 1u);  // only the wiring of row 0
}

TEST_F(RangeCopyTest, PasteTargetsForThePreview)
{
    Click(3, 0);
    Click(1, 0);
    // The cells come in clipboard order, so cells[0] belongs to the lamp picked first. The box
    // spans columns 1 to 3 and starts at 2 here: index 3 moves from its right edge to the left
    // one, and index 1 goes to column 4.
    const auto cells = engine.PasteTargets(2, 4, PasteMirrorColumns);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], (CellPos{2, 4}));  // index 3 at column 3 mirrors to column 1
    EXPECT_EQ(cells[2], (CellPos{4, 4}));
}

TEST_F(RangeCopyTest, RightClickCancelsTheToolAndCopyAndPasteButtons)
{
    Click(1, 0);
    // The result tells whether there was a tool to cancel. The second click finds the rectangle
    // tool already active and returns false.
    EXPECT_TRUE(engine.OnRightButtonDown());
    EXPECT_EQ(engine.Tool(), LineTool::DefineRect);
    EXPECT_EQ(engine.PickCol(), -1);
    EXPECT_FALSE(engine.OnRightButtonDown());

    engine.OnPaste();
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"剪贴板没有数据。"});
    engine.OnCopy();
    EXPECT_EQ(engine.Tool(), LineTool::RangeCopy);
    Click(1, 0);
    Click(2, 0);
    // Cancelling the paste tool keeps the clipboard, so the paste button can start it again
    // without another copy.
    engine.OnRightButtonDown();
    engine.OnPaste();
    EXPECT_EQ(engine.Tool(), LineTool::Paste);
    ASSERT_EQ(host.status.size(), 2);
    EXPECT_EQ(host.status[0], "像素复制只能选一个端口的数据,端口复制必须包括首像素.右击退出复制状态");
    EXPECT_EQ(host.status[1], "在需粘贴的位置单击,端口复制须按Ctrl.右击退出粘贴状态");
}

// --- insert -----------------------------------------------------------------------------

TEST_F(LineToolTest, InsertRenumbersThePortAfterThePickedLamp)
{
    // The new lamp goes right behind the picked one, in the list as in the numbering, and the
    // later lamps of that port move up by one. Picking 1,0 gives the new lamp index 2, and the old
    // 2 and 3 become 3 and 4. The other port keeps its numbers.
    const struct { CellPos pick; const char* lamps; } cases[] = {
        {{1, 0}, "0:0@0,0 0:1@1,0 0:2@5,5 0:3@2,0 0:4@3,0 1:0@0,1 1:1@1,1"},
        {{0, 0}, "0:0@0,0 0:1@5,5 0:2@1,0 0:3@2,0 0:4@3,0 1:0@0,1 1:1@1,1"},
        {{3, 0}, "0:0@0,0 0:1@1,0 0:2@2,0 0:3@3,0 0:4@5,5 1:0@0,1 1:1@1,1"},
        {{1, 1}, "0:0@0,0 0:1@1,0 0:2@2,0 0:3@3,0 1:0@0,1 1:1@1,1 1:2@5,5"},  // last of the list: at the tail
        {{0, 1}, "0:0@0,0 0:1@1,0 0:2@2,0 0:3@3,0 1:0@0,1 1:1@5,5 1:2@1,1"},
    };
    for (const auto& c : cases) {
        ResetWiring();
        engine.SetPortValue(1);
        Drag(0, 0, 3, 0);
        // Port value 2 stays set during the insert, yet a lamp inserted after one of port 0 joins
        // port 0.
        engine.SetPortValue(2);
        Drag(0, 1, 1, 1);
        engine.OnToolCommand(CmdWiringInsertPixel);
        Click(c.pick.col, c.pick.row);
        EXPECT_EQ(engine.PickCol(), c.pick.col);
        const size_t entries = engine.UndoEntries().size();
        Click(5, 5);
        EXPECT_EQ(Lamps(), c.lamps);
        EXPECT_TRUE(OverlayInStep());
        // The same click then wires its own, taken cell: an entry that adds nothing.
        EXPECT_EQ(engine.Tool(), LineTool::DefineRect);
        EXPECT_EQ(engine.PickCol(), -1);
        ASSERT_EQ(engine.UndoEntries().size(), entries + 1);
        EXPECT_TRUE(engine.UndoEntries().front().added.empty());
        // This takes back only the empty entry. The insertion has no entry of its own and stays in
        // the wiring.
        engine.OnUndo();
        EXPECT_EQ(Lamps(), c.lamps);
    }
}

TEST_F(LineToolTest, InsertWithoutAPickOrAfterALampThatWentAwayDoesNothing)
{
    Drag(0, 0, 1, 0);
    engine.OnToolCommand(CmdWiringInsertPixel);
    // An empty cell picks nothing, so the next click on a lamp still counts as the pick.
    Click(4, 4);
    Click(1, 0);
    engine.OnUndo();  // the picked lamp goes
    Click(4, 4);
    EXPECT_EQ(Lamps(), "");
    EXPECT_EQ(engine.Tool(), LineTool::InsertPixel);
}

// --- delete and move ------------------------------------------------------------------------

class DeleteTest : public LineToolTest
{
protected:
    // Leaves five lamps of port 0 on row 0, three of port 1 on row 1, four undo entries and the
    // delete tool active, so the next drag marks the zone to delete.
    void SetUp() override
    {
        LineToolTest::SetUp();
        Drag(0, 0, 4, 0);
        engine.SetPortValue(2);
        for (int c : {0, 1, 3})
            Click(c, 1);
        engine.OnDelete();
    }
};

TEST_F(DeleteTest, DeleteAsksThenRenumbersEachPortInListOrder)
{
    m_prompter.messageAnswers.push_back(PromptAnswer::Ok);
    // The question shows the zone 1-based, so 1,0 to 2,1 reads as 2,1,3,2. Two lamps of port 0 and
    // one of port 1 go, and the rest close the gaps: the lamp at 3,0 drops from index 3 to 1, the
    // one at 3,1 from 2 to 1.
    Drag(1, 0, 2, 1);
    const RecordedPrompt* q = m_prompter.Last(RecordedPrompt::Message);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->text, "确实要删除区域(2,1,3,2)中的像素吗?");
    EXPECT_EQ(q->buttons, PromptButtons::OkCancel);
    EXPECT_EQ(q->icon, PromptIcon::Question);
    EXPECT_EQ(Lamps(), "0:0@0,0 0:1@3,0 0:2@4,0 1:0@0,1 1:1@3,1");
    EXPECT_TRUE(OverlayInStep());
    EXPECT_EQ(engine.Tool(), LineTool::Delete);
}

TEST_F(DeleteTest, CancelledDeleteChangesNothing)
{
    const std::string before = Lamps();
    const size_t entries = engine.UndoEntries().size();
    m_prompter.messageAnswers.push_back(PromptAnswer::Cancel);
    Drag(0, 0, 7, 5);
    EXPECT_EQ(Lamps(), before);
    EXPECT_EQ(engine.UndoEntries().size(), entries);
}

TEST_F(DeleteTest, UndoOfADeleteRestoresTheWholeWiringFromItsSnapshot)
{
    const std::string before = Lamps();
    // A snapshot is numbered by the count of entries before it, four here. After the undo the
    // count is four again, which is why the second delete uses the same id.
    const int id = int(engine.UndoEntries().size());
    m_prompter.defaultMessageAnswer = PromptAnswer::Ok;
    Drag(0, 0, 1, 1);
    ASSERT_TRUE(engine.UndoEntries().front().IsSnapshot());
    EXPECT_EQ(engine.UndoEntries().front().SnapshotId(), id);
    EXPECT_TRUE(QFile::exists(CLineToolEngine::SnapshotPath(id)));
    EXPECT_TRUE(CLineToolEngine::SnapshotPath(id).endsWith(QStringLiteral("/Quorve%1.undo").arg(id)));
    engine.OnUndo();
    EXPECT_EQ(Lamps(), before);
    EXPECT_TRUE(OverlayInStep());

    // A second delete at the same depth writes the same file again.
    Drag(3, 0, 4, 0);
    EXPECT_EQ(engine.UndoEntries().front().SnapshotId(), id);
}

TEST_F(DeleteTest, UnreadableSnapshotLeavesTheWiringAsItIs)
{
    m_prompter.defaultMessageAnswer = PromptAnswer::Ok;
    Drag(0, 0, 1, 1);
    const std::string after = Lamps();
    // The undo entry names only the file, so with the file gone there is nothing to restore. The
    // entry is still used up, and the one before it comes to the front.
    ASSERT_TRUE(QFile::remove(CLineToolEngine::SnapshotPath(engine.UndoEntries().front().SnapshotId())));
    engine.OnUndo();
    EXPECT_EQ(Lamps(), after);
    EXPECT_FALSE(engine.UndoEntries().front().IsSnapshot());  // the entry is gone
}

TEST_F(DeleteTest, DeleteEmptiesTheClipboard)
{
    engine.OnToolCommand(CmdWiringRangeCopy);
    Click(0, 0);
    Click(2, 0);
    ASSERT_EQ(engine.Clipboard().size(), 3u);
    engine.OnDelete();
    m_prompter.defaultMessageAnswer = PromptAnswer::Ok;
    // The zone holds no lamp, but a confirmed delete empties the clipboard all the same.
    Drag(7, 5, 7, 5);
    EXPECT_TRUE(engine.Clipboard().empty());
}

TEST_F(LineToolTest, MoveTakesThePressLampToTheReleaseCell)
{
    const struct { int c0, r0, c1, r1; const char* lamps; } cases[] = {
        {1, 1, 3, 2, "0:0@3,2 0:1@5,5"},   // direction 0
        {1, 1, 0, 3, "0:0@0,3 0:1@5,5"},   // direction 1
        {1, 1, 0, 0, "0:0@0,0 0:1@5,5"},   // direction 2
        {1, 1, 4, 0, "0:0@4,0 0:1@5,5"},   // direction 3
        {1, 1, 5, 5, "0:0@1,1 0:1@5,5"},   // target taken: nothing
        {2, 2, 3, 3, "0:0@1,1 0:1@5,5"},   // no lamp at the press: nothing
        {1, 1, 1, 1, "0:0@1,1 0:1@5,5"},
    };
    for (const auto& c : cases) {
        ResetWiring();
        Click(1, 1);
        Click(5, 5);
        engine.OnToolCommand(CmdWiringMovePixel);
        // Counted after the two clicks that wired the lamps, so the check below shows that a move
        // adds no undo entry.
        const size_t entries = engine.UndoEntries().size();
        Drag(c.c0, c.r0, c.c1, c.r1);
        EXPECT_EQ(Lamps(), c.lamps);
        EXPECT_TRUE(OverlayInStep());
        EXPECT_EQ(engine.UndoEntries().size(), entries);
        EXPECT_EQ(engine.Tool(), LineTool::MovePixel);
        // Leaves the move tool, so that the clicks of the next case add lamps instead of trying to
        // move them.
        engine.OnRightButtonDown();
    }
}

TEST_F(LineToolTest, ToolButtonsResetThePickAndCheckOneCommand)
{
    engine.OnToolCommand(CmdWiringInsertPixel);
    EXPECT_EQ(engine.CheckedToolCommand(), CmdWiringInsertPixel);
    Drag(1, 1, 1, 1);
    engine.OnToolCommand(CmdWiringMovePixel);
    EXPECT_EQ(engine.Tool(), LineTool::MovePixel);
    EXPECT_EQ(engine.CheckedToolCommand(), CmdWiringMovePixel);
    EXPECT_TRUE(engine.OnToolCommand(CmdWiringResetTools));
    EXPECT_EQ(engine.CheckedToolCommand(), 0);
    EXPECT_EQ(engine.Tool(), LineTool::MovePixel);  // the tool stays
    // The result tells whether the command belongs to the tools. Loading a background does not, so
    // the engine turns it down.
    EXPECT_FALSE(engine.OnToolCommand(CmdWiringLoadBackground));
}

// --- the document's side --------------------------------------------------------------

TEST_F(RangeCopyTest, ReplacedWiringDropsClipboardPickAndUndo)
{
    Click(0, 0);
    Click(2, 0);
    ASSERT_EQ(engine.Tool(), LineTool::Paste);
    doc->m_wiringList.DeleteAll();
    doc->m_pWiringOverlay = NewWiringOverlay(kRows, kCols);
    // The list and overlay were changed without the engine's help, so it must be told. Until then
    // it still holds the clipboard, tool and undo entries of the old wiring.
    engine.OnWiringReplaced();
    EXPECT_TRUE(engine.Clipboard().empty());
    EXPECT_TRUE(engine.UndoEntries().empty());
    EXPECT_EQ(engine.Tool(), LineTool::DefineRect);
    engine.OnUndo();
    EXPECT_EQ(doc->m_wiringList.GetCount(), 0);
}

TEST_F(LineToolTest, NoDocumentAfterItIsGone)
{
    Drag(0, 0, 1, 1);
    // Destroys the document while the engine is still in wiring mode on it. From here on doc is
    // dangling and must not be used, and the engine has to act as if it had no document.
    m_doc.reset();
    Drag(0, 0, 1, 1);
    engine.OnReset();
    EXPECT_TRUE(engine.IsCellFree(0, 0));
    engine.OnOpen();
    EXPECT_EQ(m_prompter.MessageTexts().last(), "suddenness error.");
    engine.OnSave();
    EXPECT_EQ(m_prompter.MessageTexts().last(), "没有线路数据!");
}

TEST_F(LineToolTest, AnotherDocumentStartsWithoutTheOldUndo)
{
    Drag(0, 0, 1, 1);
    CQuorvelDoc other;
    other.m_pWiringOverlay = NewWiringOverlay(kRows, kCols);
    engine.SetWiringMode(&other, WiringLed);
    EXPECT_TRUE(engine.UndoEntries().empty());
    engine.SetWiringMode(&other, WiringLed);
    // The engine is a member of the fixture and outlives the local document, so it is detached
    // before that one is destroyed.
    engine.SetWiringMode(nullptr, WiringLed);
}

}  // namespace
