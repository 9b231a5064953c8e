// Rotate, odd and even rows, and adding and deleting the last row or column, on
// small frames with known cells.
#include "DocumentTestSupport.h"
#include "support/CaseNames.h"

#include <QSignalSpy>
#include <functional>

namespace {

using Cells = std::vector<COLORREF>;

// Builds a document whose cell values tell their place, so a test can see where each cell went.
// MakeGrid appends to whatever the document holds, both frames and lamps, so a test that calls it
// in a loop deletes the old frames first.
class GridCommandsTest : public DocumentFixture
{
protected:
    // Frames of rows x cols whose cell (x, y) is f * 100 + y * 10 + x + 1.
    void MakeGrid(int rows, int cols, int frames, int current = 0)
    {
        // The grid size lives in theApp, apart from the frames, so the two have to be set to
        // agree.
        theApp.m_rows = int16_t(rows);
        theApp.m_cols = int16_t(cols);
        for (int f = 0; f < frames; ++f) {
            auto frame = std::make_unique<Frame>(rows, cols, uint8_t(0));
            // Frame 1 of a 2 x 3 grid holds 101 102 103 over 111 112 113. Values are unique in a
            // frame up to ten columns; beyond that they repeat, as (10, 0) and (0, 1) both give
            // 11.
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < cols; ++x)
                    frame->At(x, y) = COLORREF(f * 100 + y * 10 + x + 1);
            doc->m_frames.AddTail(std::move(frame));
        }
        // A current of -1 finds no position, which is how a test gets a document without a current
        // frame.
        theApp.m_curFramePos = doc->m_frames.FindIndex(current);
        theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
        doc->m_pWiringOverlay = std::make_unique<Frame>(rows, cols, uint8_t(0));
        // The 7 is neither black nor the lamp color, so an overlay cell that a command left
        // unpainted stands out.
        doc->m_pWiringOverlay->m_pixels.assign(size_t(rows) * size_t(cols), 7);
        AddWiring(2);
    }
    const Frame& FrameAt(int i) const { return *FrameList::At(doc->m_frames.FindIndex(i)); }
};

TEST_F(GridCommandsTest, RotateTurnsEveryFrameClockwise)
{
    MakeGrid(2, 3, 2, 1);
    theApp.m_cellWidth = 20;
    theApp.m_cellHeight = 30;
    // Kept to show that frames are turned in place: the same object stays current while its cells
    // and size change. The overlay, in contrast, must be a new object.
    Frame* current = theApp.m_pCurFrame;
    const Frame* overlay = doc->m_pWiringOverlay.get();
    main.playing = true;
    doc->OnRotate90();
    EXPECT_EQ(main.calls, QStringList({"stop"}));
    EXPECT_EQ(theApp.m_rows, 3);
    EXPECT_EQ(theApp.m_cols, 2);
    EXPECT_EQ(theApp.m_cellWidth, 30);
    EXPECT_EQ(theApp.m_cellHeight, 20);
    // Old      New: the top row is the old left column from the bottom up.
    // 1 2 3    11 1
    // 11 12 13 12 2
    //          13 3
    EXPECT_EQ(FrameAt(0).m_pixels, Cells({11, 1, 12, 2, 13, 3}));
    EXPECT_EQ(FrameAt(1).m_pixels, Cells({111, 101, 112, 102, 113, 103}));
    EXPECT_EQ(FrameAt(1).m_rows, 3);
    EXPECT_EQ(FrameAt(1).m_cols, 2);
    EXPECT_EQ(theApp.m_pCurFrame, current);
    // The records keep their cells; the overlay takes the new size and shows the
    // lamps of the list (port 1 at (0, 0) and (1, 0)), so that lamps wired on the
    // new grid can be painted anywhere on it.
    EXPECT_NE(doc->m_pWiringOverlay.get(), overlay);
    EXPECT_EQ(doc->m_pWiringOverlay->m_rows, 3);
    EXPECT_EQ(doc->m_pWiringOverlay->m_cols, 2);
    EXPECT_EQ(doc->m_pWiringOverlay->m_pixels, Cells({0x0000FF, 0x0000FF, 0, 0, 0, 0}));
    EXPECT_EQ(doc->m_wiringList.GetCount(), 2);
    EXPECT_GE(view.updates, 1);
}

TEST_F(GridCommandsTest, RotateALargeGrid)
{
    MakeGrid(24, 40, 1);
    theApp.m_cellWidth = 20;
    theApp.m_cellHeight = 30;
    // A copy, not a reference, because the command changes the frame itself.
    const Frame old = FrameAt(0);
    doc->OnRotate90();
    EXPECT_EQ(theApp.m_rows, 40);
    EXPECT_EQ(theApp.m_cols, 24);
    EXPECT_EQ(theApp.m_cellWidth, 30);
    EXPECT_EQ(theApp.m_cellHeight, 20);
    const Frame& now = FrameAt(0);
    for (int c = 0; c < 24; ++c)
        EXPECT_EQ(now.At(c, 0), old.At(0, 23 - c));
    // Column c of the turned frame is old row 23 - c, and row r is old column r. Cell (5, 10), for
    // example, comes from old (10, 18), which holds 18 * 10 + 10 + 1 = 191.
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 24; ++c)
            ASSERT_EQ(now.At(c, r), old.At(r, 23 - c));
    // Four turns give the frame back.
    doc->OnRotate90();
    doc->OnRotate90();
    doc->OnRotate90();
    EXPECT_EQ(FrameAt(0).m_pixels, old.m_pixels);
}

TEST_F(GridCommandsTest, OddAndEvenRows)
{
    theApp.m_backgroundFill = 0x55;  // the rows left over are black, not the background
    struct Case { bool odd; Cells column; };
    // Rows count from 1 here: the odd ones are indexes 0, 2 and 4, the even ones 1 and 3. They
    // close up at the top in order, and the rows below them turn black. Each list is the left
    // column of frame 0.
    const Case cases[] = {
        {true, {1, 21, 41, 0, 0}},
        {false, {11, 31, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        doc->DeleteAllFrames();
        MakeGrid(5, 2, 2);
        const int updates = view.updates;
        if (c.odd)
            doc->OnOddRows();
        else
            doc->OnEvenRows();
        for (int f = 0; f < 2; ++f) {
            Cells first, second;
            for (int y = 0; y < 5; ++y) {
                first.push_back(FrameAt(f).At(0, y));
                second.push_back(FrameAt(f).At(1, y));
            }
            Cells expected = c.column, expectedRight = c.column;
            for (size_t i = 0; i < expected.size(); ++i) {
                // Zeros mark black rows and stay zero in both frames. The others gain 100 per
                // frame, and one more in the right column: 21 becomes 121 and 122 in frame 1.
                if (expected[i]) {
                    expected[i] += COLORREF(f * 100);
                    expectedRight[i] += COLORREF(f * 100 + 1);
                }
            }
            EXPECT_EQ(first, expected) << c.odd << f;
            EXPECT_EQ(second, expectedRight) << c.odd << f;
        }
        EXPECT_EQ(theApp.m_rows, 5);
        EXPECT_GT(view.updates, updates);
        EXPECT_NE(theApp.m_pCurFrame, nullptr);
    }
    EXPECT_TRUE(main.calls.isEmpty());
}

TEST_F(GridCommandsTest, AddColumnAndRowAddBlack)
{
    struct Case { bool column; int rows, cols; Cells frame0; };
    const Case cases[] = {
        {true, 2, 3, {1, 2, 0, 11, 12, 0}},
        {false, 3, 2, {1, 2, 11, 12, 0, 0}},
    };
    for (const Case& c : cases) {
        // Without this the second case would start with six frames and four lamps.
        doc->DeleteAllFrames();
        doc->m_wiringList.DeleteAll();
        MakeGrid(2, 2, 3, 1);
        main.playing = true;
        main.calls.clear();
        if (c.column)
            doc->OnAddColumn();
        else
            doc->OnAddRow();
        EXPECT_EQ(main.calls, QStringList({"stop"}));
        EXPECT_EQ(theApp.m_rows, c.rows);
        EXPECT_EQ(theApp.m_cols, c.cols);
        ASSERT_EQ(doc->m_frames.GetCount(), 3);
        EXPECT_EQ(FrameAt(0).m_pixels, c.frame0);
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(FrameAt(f).m_rows, c.rows);
            EXPECT_EQ(FrameAt(f).At(0, 0), COLORREF(f * 100 + 1));  // order kept
        }
        EXPECT_EQ(theApp.m_pCurFrame, &FrameAt(1));
        // The overlay takes the new size, painted from the wiring list, which stays:
        // its two lamps of port 1 on cells (0, 0) and (1, 0).
        const Frame& overlay = *doc->m_pWiringOverlay;
        EXPECT_EQ(overlay.m_rows, c.rows);
        EXPECT_EQ(overlay.m_cols, c.cols);
        for (int i = 0; i < overlay.CellCount(); ++i)
            EXPECT_EQ(overlay.m_pixels[size_t(i)], i < 2 ? 0x0000FFu : 0u) << i;
        EXPECT_EQ(doc->m_wiringList.GetCount(), 2);
    }
}

TEST_F(GridCommandsTest, ALampBackOnTheGridShowsAgain)
{
    // 2 x 3, a lamp at column 2; rotating puts it off the 3 x 2 grid, adding a
    // column brings it back on.
    MakeGrid(2, 3, 1);
    // MakeGrid wired two lamps of its own; only the one added here may count.
    doc->m_wiringList.DeleteAll();
    auto p = std::make_unique<LinePoint>();
    p->m_col = 2;
    doc->m_wiringList.AddTail(std::move(p));
    doc->OnRotate90();
    doc->OnAddColumn();
    ASSERT_EQ(theApp.m_cols, 3);
    EXPECT_EQ(doc->m_pWiringOverlay->At(2, 0), 0x0000FFu);
}

TEST_F(GridCommandsTest, AllRedFramesGetABlackRightColumn)
{
    theApp.m_rows = 2;
    theApp.m_cols = 2;
    // Added without MakeGrid, so this test sets no current frame, wiring or overlay before the
    // command.
    for (int i = 0; i < 2; ++i)
        doc->m_frames.AddTail(FilledFrame(2, 2, 0x0000FF));
    doc->OnAddColumn();
    for (int f = 0; f < 2; ++f)
        EXPECT_EQ(FrameAt(f).m_pixels, Cells({0xFF, 0xFF, 0, 0xFF, 0xFF, 0}));
}

TEST_F(GridCommandsTest, DeleteColumnAndRowDropTheLastAndTheWiring)
{
    struct Case { bool column; int rows, cols; Cells frame0; };
    // The 3 x 2 grid holds 1 2, 11 12 and 21 22. Dropping the last column leaves 1, 11, 21;
    // dropping the last row leaves 1 2 and 11 12.
    const Case cases[] = {
        {true, 3, 1, {1, 11, 21}},
        {false, 2, 2, {1, 2, 11, 12}},
    };
    for (const Case& c : cases) {
        doc->DeleteAllFrames();
        doc->m_wiringList.DeleteAll();
        MakeGrid(3, 2, 2, 1);
        main.playing = true;
        main.calls.clear();
        if (c.column)
            doc->OnDeleteColumn();
        else
            doc->OnDeleteRow();
        EXPECT_EQ(main.calls, QStringList({"stop"}));
        EXPECT_EQ(theApp.m_rows, c.rows);
        EXPECT_EQ(theApp.m_cols, c.cols);
        EXPECT_EQ(FrameAt(0).m_pixels, c.frame0);
        EXPECT_EQ(FrameAt(1).At(0, 0), 101u);
        EXPECT_EQ(theApp.m_pCurFrame, &FrameAt(1));
        // The whole list goes, even the lamp at (0, 0), whose cell is still on the grid; adding a
        // row or column keeps the list.
        EXPECT_TRUE(doc->m_wiringList.IsEmpty());
        ASSERT_TRUE(doc->m_pWiringOverlay);
        // Round brackets make this a count and a value, all cells black; braces would mean a list
        // of two cells.
        EXPECT_EQ(doc->m_pWiringOverlay->m_pixels, Cells(size_t(c.rows * c.cols), 0));
    }
}

// command is a plain function pointer, which the lambdas below can become because they capture
// nothing. current and shown are indexes from 0, before and after the command.
struct CurrentFrameCase
{
    const char* name;
    void (*command)(CQuorvelDoc&);
    int current;  // -1: no current frame
    int shown;
};

// GoogleTest finds this by argument type and prints the name in failures in place of the raw bytes
// of the struct.
void PrintTo(const CurrentFrameCase& c, std::ostream* os)
{
    *os << c.name;
}

class GridCommandCurrentFrameTest : public GridCommandsTest, public ::testing::WithParamInterface<CurrentFrameCase>
{
};

// The view must not go blank: the frame at the same position stays current, the
// first when there was none, and the play strip shows its number.
TEST_P(GridCommandCurrentFrameTest, TheFrameAtTheSamePositionStaysCurrent)
{
    const CurrentFrameCase& c = GetParam();
    MakeGrid(3, 3, 3, c.current);
    // Cleared so that the check below sees the command's calls alone: a single show and no count,
    // since the number of frames does not change.
    view.calls.clear();
    const int updates = view.updates;
    c.command(*doc);
    ASSERT_EQ(doc->m_frames.GetCount(), 3);
    EXPECT_EQ(theApp.m_curFramePos, doc->m_frames.FindIndex(c.shown));
    ASSERT_EQ(theApp.m_pCurFrame, &FrameAt(c.shown));
    EXPECT_EQ(theApp.m_pCurFrame->At(0, 0), COLORREF(c.shown * 100 + 1));
    EXPECT_EQ(view.calls, QStringList({QStringLiteral("show %1").arg(c.shown)}));
    EXPECT_GT(view.updates, updates);
}

INSTANTIATE_TEST_SUITE_P(
    RowAndColumnCommands, GridCommandCurrentFrameTest,
    ::testing::Values(CurrentFrameCase{"AddRowKeepsTheThird", [](CQuorvelDoc& d) { d.OnAddRow(); }, 2, 2},
                      CurrentFrameCase{"AddColumnKeepsTheSecond", [](CQuorvelDoc& d) { d.OnAddColumn(); }, 1, 1},
                      CurrentFrameCase{"DeleteRowKeepsTheThird", [](CQuorvelDoc& d) { d.OnDeleteRow(); }, 2, 2},
                      CurrentFrameCase{"DeleteColumnKeepsTheFirst", [](CQuorvelDoc& d) { d.OnDeleteColumn(); }, 0, 0},
                      CurrentFrameCase{"AddRowWithoutACurrentFrameShowsTheFirst", [](CQuorvelDoc& d) { d.OnAddRow(); }, -1, 0},
                      CurrentFrameCase{"DeleteColumnWithoutACurrentFrameShowsTheFirst",
                                       [](CQuorvelDoc& d) { d.OnDeleteColumn(); }, -1, 0}),
    NameOfCase());

TEST_F(GridCommandsTest, NothingHappensAtTheGridLimits)
{
    struct Case { int rows, cols; void (*command)(CQuorvelDoc&); };
    // The first two would leave a grid without cells. 32767 is the largest value of the int16_t
    // sizes. In the last case both sides are far below that, so it is the total of 2048 * 2048 =
    // 4194304 cells that may not grow.
    const Case cases[] = {
        {1, 3, [](CQuorvelDoc& d) { d.OnDeleteRow(); }},
        {3, 1, [](CQuorvelDoc& d) { d.OnDeleteColumn(); }},
        {32767, 1, [](CQuorvelDoc& d) { d.OnAddRow(); }},
        {1, 32767, [](CQuorvelDoc& d) { d.OnAddColumn(); }},
        {2048, 2048, [](CQuorvelDoc& d) { d.OnAddRow(); }},
    };
    for (const Case& c : cases) {
        doc->DeleteAllFrames();
        doc->m_wiringList.DeleteAll();
        MakeGrid(c.rows, c.cols, 1);
        main.playing = true;
        main.calls.clear();
        const DocumentState before = StateOf(*doc);
        c.command(*doc);
        EXPECT_EQ(StateOf(*doc), before) << c.rows << "x" << c.cols;
        // A refused command does not even stop playback.
        EXPECT_TRUE(main.calls.isEmpty());
    }
}

// The windows learn of grid and wiring changes from the document's signals: each
// command announces exactly what it changed, once.
TEST_F(GridCommandsTest, EachCommandAnnouncesWhatItChanged)
{
    struct Case
    {
        const char* name;
        int rows, cols;
        std::function<void(CQuorvelDoc&)> command;
        int gridChanges, wiringReplacements;
    };
    // Only a real change of size is announced as a grid change, so turning a square, keeping 2 x 3
    // or being refused at one row gives none. Deleting a row or column drops the lamp list and so
    // announces the wiring too; adding one keeps the list and does not.
    const Case cases[] = {
        {"rotate a 2x3 grid", 2, 3, [](CQuorvelDoc& d) { d.OnRotate90(); }, 1, 0},
        {"rotate a square grid", 3, 3, [](CQuorvelDoc& d) { d.OnRotate90(); }, 0, 0},
        {"odd rows", 2, 3, [](CQuorvelDoc& d) { d.OnOddRows(); }, 0, 0},
        {"add a row", 2, 3, [](CQuorvelDoc& d) { d.OnAddRow(); }, 1, 0},
        {"add a column", 2, 3, [](CQuorvelDoc& d) { d.OnAddColumn(); }, 1, 0},
        {"delete a row", 2, 3, [](CQuorvelDoc& d) { d.OnDeleteRow(); }, 1, 1},
        {"delete a column", 2, 3, [](CQuorvelDoc& d) { d.OnDeleteColumn(); }, 1, 1},
        {"delete the last row", 1, 3, [](CQuorvelDoc& d) { d.OnDeleteRow(); }, 0, 0},
        {"the same grid size", 2, 3, [](CQuorvelDoc& d) { d.ApplyGridSize(2, 3); }, 0, 0},
        {"another grid size", 2, 3, [](CQuorvelDoc& d) { d.ApplyGridSize(4, 4); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        theApp.m_rows = int16_t(c.rows);
        theApp.m_cols = int16_t(c.cols);
        // A new document for each case, so the spies, attached after the frame is in, count the
        // command's signals alone.
        CQuorvelDoc fresh;
        fresh.m_frames.AddTail(std::make_unique<Frame>(c.rows, c.cols, uint8_t(0)));
        QSignalSpy grid(&fresh, &CQuorvelDoc::gridChanged);
        QSignalSpy wiring(&fresh, &CQuorvelDoc::wiringReplaced);
        c.command(fresh);
        EXPECT_EQ(grid.count(), c.gridChanges);
        EXPECT_EQ(wiring.count(), c.wiringReplacements);
    }
}

}  // namespace
