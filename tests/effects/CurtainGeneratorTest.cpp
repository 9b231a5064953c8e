/*
 * Renders whole curtain runs and compares the frames with text pictures. Parameters go into a
 * CurtainGenerator, RenderRun paints each of its steps into a frame of its own, and Cells turns a
 * frame into rows of letters. The parameterised cases sweep a block inside a small grid in four
 * directions with ordinary and extreme steps. The remaining tests sweep the whole grid, and also
 * cover blocks that do not fit it and a direction outside the listed ones.
 */
#include "GeneratorPageTesting.h"
#include "effects/pages/CurtainGenerator.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// f foreground, b background, '.' black
QStringList Cells(const Frame& f)
{
    // A cell the page failed to paint keeps its fill bytes, matches no legend entry and shows as
    // '?', so it cannot pass for black.
    return Picture(f, {{0, '.'}, {kRed, 'f'}, {kBlue, 'b'}});
}

// Leaves the region at its default, which makes the page sweep the whole grid; a test that wants a
// block sets p.region afterwards.
CurtainParams Params(int rows, int cols, int step, CurtainDirection direction)
{
    CurtainParams p;
    p.rows = rows;
    p.cols = cols;
    p.foreground = kRed;
    p.background = kBlue;
    p.cellsPerStep = step;
    p.direction = direction;
    return p;
}

// An expected run, one picture per frame in painting order. An empty list means that the page
// makes no frames.
struct CurtainCase
{
    const char* name;
    CurtainDirection direction;
    int step;
    std::vector<QStringList> frames;
};

class CurtainFramesTest : public ::testing::TestWithParam<CurtainCase> {};

// A 4 x 6 grid with the block of columns 1..4, rows 1..2.
TEST_P(CurtainFramesTest, SweepsTheBlockAndLeavesTheRestBlack)
{
    const CurtainCase& c = GetParam();
    // The block is 4 columns wide but 2 rows high, so at a step of 1 a sideways sweep takes four
    // frames and a vertical one two. Mixing up the axes would change the frame count.
    CurtainParams p = Params(4, 6, c.step, c.direction);
    p.region = Block(1, 1, 4, 2);
    const CurtainGenerator page(p);
    EXPECT_EQ(page.StoreRule(), RunStoreRule::InsertAfterElseAdvance);
    // The frames start as the editor makes them, here all 0x7F: every cell is set.
    const std::vector<Frame> frames = RenderRun(page, 0x7F);
    // Must stop the test on a mismatch, since the loop indexes c.frames by the number of rendered
    // frames.
    ASSERT_EQ(frames.size(), c.frames.size());
    for (size_t k = 0; k < frames.size(); ++k)
        EXPECT_EQ(Cells(frames[k]), c.frames[k]) << "frame " << k + 1;
}

const QStringList kCovered{"......", ".ffff.", ".ffff.", "......"};

// Each run that makes frames ends with the block fully covered, even when the last step is only
// partly used. The INT_MAX cases matter because adding such a step to a column or row number does
// not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Directions, CurtainFramesTest,
    ::testing::Values(
        // ceil(4 / 3) = 2 frames; b = min(1 + 3, 5) = 4.
        CurtainCase{"LeftToRight", CurtainDirection::LeftToRight, 3,
                    {{"......", ".fffb.", ".fffb.", "......"}, kCovered}},
        // b = max(4 - 3, 0) = 1: column 1 background.
        CurtainCase{"RightToLeft", CurtainDirection::RightToLeft, 3,
                    {{"......", ".bfff.", ".bfff.", "......"}, kCovered}},
        CurtainCase{"TopToBottom", CurtainDirection::TopToBottom, 1,
                    {{"......", ".ffff.", ".bbbb.", "......"}, kCovered}},
        CurtainCase{"BottomToTop", CurtainDirection::BottomToTop, 1,
                    {{"......", ".bbbb.", ".ffff.", "......"}, kCovered}},
        // 0 counts as 1: four columns, four frames.
        CurtainCase{"ZeroStepCountsAsOne", CurtainDirection::LeftToRight, 0,
                    {{"......", ".fbbb.", ".fbbb.", "......"},
                     {"......", ".ffbb.", ".ffbb.", "......"},
                     {"......", ".fffb.", ".fffb.", "......"},
                     kCovered}},
        // A step past the block covers it at once; a huge one does not wrap.
        CurtainCase{"StepWiderThanTheBlock", CurtainDirection::RightToLeft, 9, {kCovered}},
        CurtainCase{"LargestStep", CurtainDirection::LeftToRight, INT_MAX, {kCovered}},
        CurtainCase{"LargestStepUpwards", CurtainDirection::BottomToTop, INT_MAX, {kCovered}},
        CurtainCase{"NegativeStepMakesNoFrames", CurtainDirection::LeftToRight, -2, {}}),
    [](const ::testing::TestParamInfo<CurtainCase>& tp) { return std::string(tp.param.name); });

// ceil(40 / 3) = 14: thirteen steps cover 39 columns and the last frame takes the one that
// remains. The first frame covers columns 0 to 2.
TEST(Curtain, FortyColumnsInStepsOfThreeMakeFourteenFrames)
{
    const CurtainGenerator page(Params(24, 40, 3, CurtainDirection::LeftToRight));
    const std::vector<Frame> frames = RenderRun(page);
    ASSERT_EQ(frames.size(), 14u);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(frames[0].At(x, 23), x <= 2 ? kRed : kBlue) << x;
    EXPECT_TRUE(std::all_of(frames[13].m_pixels.begin(), frames[13].m_pixels.end(),
                            [](COLORREF c) { return c == kRed; }));
}

TEST(Curtain, TwentyFourRowsInOneStepUpwardsIsOneFullFrame)
{
    const CurtainGenerator page(Params(24, 40, 24, CurtainDirection::BottomToTop));
    const std::vector<Frame> frames = RenderRun(page);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(std::all_of(frames[0].m_pixels.begin(), frames[0].m_pixels.end(),
                            [](COLORREF c) { return c == kRed; }));
}

// A block being drawn or lying off the grid is the whole grid.
TEST(Curtain, AnUnusableBlockMeansTheWholeGrid)
{
    // On this grid of 2 rows and 3 columns the blocks start left of column 0, end past column 2,
    // and lie below the last row. Clipping the second one to the grid would leave one column and
    // one frame; the three frames expected show that the whole grid is swept.
    for (const BlockRegion& region : {Block(-1, 0, 2, 1), Block(2, 0, 6, 1), Block(0, 3, 2, 4)}) {
        CurtainParams p = Params(2, 3, 1, CurtainDirection::LeftToRight);
        p.region = region;
        const std::vector<Frame> frames = RenderRun(CurtainGenerator(p));
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_EQ(Cells(frames[0]), (QStringList{"fbb", "fbb"}));
    }
}

TEST(Curtain, AnUnknownDirectionSweepsFromTheLeft)
{
    const std::vector<Frame> frames = RenderRun(CurtainGenerator(Params(1, 3, 1, CurtainDirection(9))));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(Cells(frames[0]), QStringList{"fbb"});
}

}  // namespace
