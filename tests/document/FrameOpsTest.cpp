/*
 * Tests InvertCells and ClearCells directly on a frame list, without a document. Each test edits a
 * range of frames and a rectangle of cells, checks the FrameEdit that comes back, and then
 * compares the cells outside the target with the formula that filled them. Frame numbers here
 * count from 0, and both ends of a range are included.
 */
#include "document/FrameOps.h"
#include "support/AppFixture.h"

namespace {

// Three frames of 3 rows x 4 columns; cell (x, y) of frame n holds
// 0xAA000000 | n << 16 | y << 8 | x, so every cell is told apart and has a top byte.
class FrameOpsTest : public AppFixture
{
protected:
    // Rows and columns differ in number, so swapping x and y would not go unnoticed.
    static constexpr int kRows = 3;
    static constexpr int kCols = 4;

    void SetUp() override
    {
        AppFixture::SetUp();
        for (int n = 0; n < 3; ++n) {
            auto f = std::make_unique<Frame>(kRows, kCols, uint8_t(0));
            for (int y = 0; y < kRows; ++y)
                for (int x = 0; x < kCols; ++x)
                    f->At(x, y) = Original(n, x, y);
            frames.AddTail(std::move(f));
        }
    }

    static COLORREF Original(int n, int x, int y)
    {
        // Cell (2, 1) of frame 1 is 0xAA010102.
        return 0xAA000000u | COLORREF(n) << 16 | COLORREF(y) << 8 | COLORREF(x);
    }
    COLORREF Cell(int n, int x, int y) const { return FrameList::At(frames.FindIndex(n))->At(x, y); }
    // Every cell outside frames first..last x cells still holds its original colour.
    void ExpectUntouchedOutside(int first, int last, const QRect& cells) const
    {
        for (int n = 0; n < frames.GetCount(); ++n)
            for (int y = 0; y < kRows; ++y)
                for (int x = 0; x < kCols; ++x) {
                    // A cell is exempt only if both its frame and its position lie in the target,
                    // so the other cells of an edited frame are checked as well.
                    if (n < first || n > last || !cells.contains(x, y)) {
                        EXPECT_EQ(Cell(n, x, y), Original(n, x, y)) << "frame " << n << " cell " << x << "," << y;
                    }
                }
    }

    FrameList frames;
};

TEST_F(FrameOpsTest, InvertTurnsTheBlockOfTheRangeAndTwiceRestoresTheColours)
{
    const QRect block(1, 0, 2, 2);  // columns 1-2, rows 0-1
    const FrameEdit edit = InvertCells(frames, 0, 1, block);
    EXPECT_EQ(edit.first, 0);
    EXPECT_EQ(edit.last, 1);
    EXPECT_EQ(edit.cells, block);
    EXPECT_EQ(Cell(1, 2, 1), ~Original(1, 2, 1) & 0x00FFFFFFu);
    // The original is 0xAA000001; its complement 0x55FFFFFE loses the top byte to the mask. The
    // literal checks the result without repeating the formula.
    EXPECT_EQ(Cell(0, 1, 0), 0x00FFFFFEu);
    ExpectUntouchedOutside(0, 1, block);

    InvertCells(frames, 0, 1, block);
    for (int n = 0; n <= 1; ++n)
        for (int y = 0; y <= 1; ++y)
            for (int x = 1; x <= 2; ++x)
                EXPECT_EQ(Cell(n, x, y), Original(n, x, y) & 0x00FFFFFFu);  // top byte 0
}

TEST_F(FrameOpsTest, ClearWritesTheFullBackgroundValue)
{
    const QRect wholeGrid(0, 0, kCols, kRows);
    const FrameEdit edit = ClearCells(frames, 2, 2, wholeGrid, 0x00112233);
    EXPECT_EQ(edit.first, 2);
    EXPECT_EQ(edit.last, 2);
    EXPECT_EQ(edit.cells, wholeGrid);
    for (COLORREF c : FrameList::At(frames.FindIndex(2))->m_pixels)
        EXPECT_EQ(c, 0x00112233u);
    ExpectUntouchedOutside(2, 2, wholeGrid);
}

TEST_F(FrameOpsTest, RangeAndCellsAreClippedAndAnEmptyTargetChangesNothing)
{
    // A range past the last frame and cells past the grid's edge: only what exists.
    const FrameEdit clipped = ClearCells(frames, 1, 9, QRect(2, 1, 10, 10), 0);
    EXPECT_EQ(clipped.first, 1);
    EXPECT_EQ(clipped.last, 2);
    // The grid has 4 columns and 3 rows, so from (2, 1) only columns 2-3 and rows 1-2 remain of
    // the 10 x 10 request.
    EXPECT_EQ(clipped.cells, QRect(2, 1, 2, 2));
    ExpectUntouchedOutside(1, 2, QRect(2, 1, 2, 2));

    const struct
    {
        const char* name;
        int first, last;
        QRect cells;
    } empty[] = {
        {"start after end", 2, 1, QRect(0, 0, kCols, kRows)},
        {"range after the last frame", 3, 5, QRect(0, 0, kCols, kRows)},
        {"no cells", 0, 2, QRect()},
        {"cells off the grid", 0, 2, QRect(kCols, 0, 2, 2)},
    };
    for (const auto& c : empty) {
        EXPECT_TRUE(InvertCells(frames, c.first, c.last, c.cells).IsEmpty()) << c.name;
        // The clear above already changed this area of frames 1 and 2, so it stays exempt here.
        ExpectUntouchedOutside(1, 2, QRect(2, 1, 2, 2));
    }
}

}  // namespace
