#include "GeneratorPageTesting.h"
#include "effects/PaletteFlowFill.h"
#include "effects/pages/BlocksGenerator.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// f bricks, b background, G / W palette colours, '.' the new frame's own content.
QStringList Cells(const Frame& f)
{
    return Picture(f, {{kRed, 'f'}, {kBlue, 'b'}, {kGreen, 'G'}, {kWhite, 'W'}, {0x7F7F7F7F, '.'}});
}

BlocksParams Params(int rows, int cols, int bh, int bw, int frequency, BlocksDirection direction)
{
    BlocksParams p;
    p.rows = rows;
    p.cols = cols;
    p.drawColor = kRed;
    p.background = kBlue;
    p.brickHeight = bh;
    p.brickWidth = bw;
    p.frequency = frequency;
    p.direction = direction;
    return p;
}

struct BlocksCase
{
    const char* name;
    BlocksParams params;
    std::vector<QStringList> frames;
};

class BlocksFramesTest : public ::testing::TestWithParam<BlocksCase> {};

TEST_P(BlocksFramesTest, BricksTravelAndPileUp)
{
    const BlocksCase& c = GetParam();
    const BlocksGenerator page(c.params);
    EXPECT_EQ(page.StoreRule(), RunStoreRule::ByInsertMode);
    const std::vector<Frame> frames = RenderRun(page, 0x7F);
    ExpectFrames(frames, c.frames, Cells);
}

BlocksParams WithBlock(BlocksParams p, int x0, int y0, int x1, int y1)
{
    p.region = Block(x0, y0, x1, y1);
    return p;
}

BlocksParams WithFlow(BlocksParams p, int flow, int index)
{
    p.flow = flow;
    p.palette = {kRed, kGreen, kWhite};
    p.paletteIndex = index;
    return p;
}

const QStringList kFull4(4, "ffff");

INSTANTIATE_TEST_SUITE_P(
    Runs, BlocksFramesTest,
    ::testing::Values(
        // One at a time: the next brick enters when the last one stands in its place.
        BlocksCase{"LeftToRightOneAtATime", Params(1, 4, 1, 2, 0, BlocksDirection::LeftToRight),
                   {{"ffbb"}, {"bffb"}, {"ffff"}}},
        BlocksCase{"RightToLeftOneAtATime", Params(1, 4, 1, 2, 0, BlocksDirection::RightToLeft),
                   {{"bbff"}, {"bffb"}, {"ffff"}}},
        // Every frame a brick: the run ends in the frame of the last one, still on its way.
        BlocksCase{"TopToBottomEveryFrame", Params(4, 1, 2, 2, 1, BlocksDirection::TopToBottom),
                   {{"f", "f", "b", "b"}, {"f", "f", "f", "b"}}},
        BlocksCase{"BottomToTopOneAtATime", Params(4, 1, 2, 2, 0, BlocksDirection::BottomToTop),
                   {{"b", "b", "f", "f"}, {"b", "f", "f", "b"}, {"f", "f", "f", "f"}}},
        // Two lanes of rows, a brick every two frames.
        BlocksCase{"TwoLanesEveryOtherFrame", Params(2, 4, 1, 2, 2, BlocksDirection::LeftToRight),
                   {{"ffbb", "bbbb"}, {"bffb", "bbbb"}, {"bbff", "ffbb"}, {"bbff", "bffb"},
                    {"ffff", "bbff"}, {"ffff", "bbff"}, {"ffff", "ffff"}}},
        // Top to bottom one at a time falls layer by layer, lane by lane, then shows it full.
        BlocksCase{"TopToBottomLayered", Params(4, 4, 2, 2, 0, BlocksDirection::TopToBottom),
                   {{"ffbb", "ffbb", "bbbb", "bbbb"}, {"bbbb", "ffbb", "ffbb", "bbbb"},
                    {"bbff", "bbff", "ffbb", "ffbb"}, {"bbbb", "bbff", "ffff", "ffbb"}, kFull4}},
        BlocksCase{"LayeredBrickTallerThanTheRegionIsOneFullFrame",
                   Params(2, 2, 5, 1, -3, BlocksDirection::TopToBottom), {{"ff", "ff"}}},
        // A short last layer beyond the entry: its brick stops at the entry.
        BlocksCase{"RightToLeftShortLastLayer", Params(1, 5, 1, 2, 0, BlocksDirection::RightToLeft),
                   {{"bbbff"}, {"bbffb"}, {"bffbb"}, {"ffbff"}, {"fffff"}}},
        // Inside the block only; the rest keeps the new frame's content. Two lanes on the
        // grid's two rows, but the block's one row is lane 0: lane 1's brick covers nothing.
        BlocksCase{"InsideTheBlock", WithBlock(Params(2, 4, 1, 2, 0, BlocksDirection::LeftToRight), 1, 1, 2, 1),
                   {{"....", ".ff."}, {"....", ".ff."}}},
        BlocksCase{"BlockOffTheGridIsTheWholeGrid",
                   WithBlock(Params(1, 2, 1, 2, 0, BlocksDirection::LeftToRight), 1, 0, 3, 0), {{"ff"}}},
        BlocksCase{"BrickLongerThanTheRegionMakesNothing", Params(1, 4, 1, 5, 4, BlocksDirection::LeftToRight), {}},
        BlocksCase{"ZeroAndNegativeSizesCountAsOne", Params(1, 2, 0, -4, 0, BlocksDirection::LeftToRight),
                   {{"fb"}, {"ff"}}},
        // A flow recolours the bricks, one palette entry further every frame; the background stays.
        BlocksCase{"FlowUpRecolours", WithFlow(Params(1, 4, 1, 2, 0, BlocksDirection::LeftToRight), FlowUp, 1),
                   {{"GGbb"}, {"bWWb"}, {"ffff"}}},
        BlocksCase{"OneCell", Params(1, 1, 1, 1, 4, BlocksDirection::BottomToTop), {{"f"}}}),
    [](const ::testing::TestParamInfo<BlocksCase>& tp) { return std::string(tp.param.name); });

// A region of 4 x 4 on the editor's 40 columns: three lanes of 2-column stripes.
TEST(Blocks, FourByFourInTheEditorGridTopToBottom)
{
    BlocksParams p = Params(24, 40, 2, 2, 1, BlocksDirection::TopToBottom);
    p.region = Block(0, 0, 3, 3);
    const BlocksGenerator interval(p);
    EXPECT_EQ(interval.Lanes(), 3);
    EXPECT_EQ(interval.BrickCount(), 6);
    EXPECT_EQ(interval.StepCount(), 6);
    p.frequency = 0;
    EXPECT_EQ(BlocksGenerator(p).StepCount(), 7);
}

struct LaneCase
{
    const char* name;
    int brick;
    int lanes;
};

class BlocksLanesTest : public ::testing::TestWithParam<LaneCase> {};

TEST_P(BlocksLanesTest, LanesFollowTheBrickAgainstTheGrid)
{
    const LaneCase& c = GetParam();
    EXPECT_EQ(BlocksGenerator(Params(24, 40, 2, c.brick, 4, BlocksDirection::TopToBottom)).Lanes(), c.lanes);
}

INSTANTIATE_TEST_SUITE_P(Widths, BlocksLanesTest,
                         ::testing::Values(LaneCase{"NarrowerThanHalf", 19, 3}, LaneCase{"Half", 20, 2},
                                           LaneCase{"AlmostAll", 39, 2}, LaneCase{"All", 40, 1},
                                           LaneCase{"Wider", INT_MAX, 1}),
                         [](const ::testing::TestParamInfo<LaneCase>& tp) { return std::string(tp.param.name); });

// A huge frequency is a count, not a wrap: the memory check refuses it later.
TEST(Blocks, HugeFrequencyCountsWithoutWrapping)
{
    const BlocksGenerator page(Params(24, 40, 2, 2, INT_MAX, BlocksDirection::LeftToRight));
    EXPECT_EQ(page.StepCount(), (page.BrickCount() - 1) * qint64(INT_MAX) + 1);
}

}  // namespace
