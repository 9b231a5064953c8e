#include "GeneratorPageTesting.h"
#include "effects/pages/BlindsGenerator.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// f foreground, b background, '.' black
QStringList Cells(const Frame& f)
{
    return Picture(f, {{0, '.'}, {kRed, 'f'}, {kBlue, 'b'}});
}

BlindsParams Params(int rows, int cols, int step, int slats, BlindsDirection direction, int repetitions = 1)
{
    BlindsParams p;
    p.rows = rows;
    p.cols = cols;
    p.foreground = kRed;
    p.background = kBlue;
    p.cellsPerStep = step;
    p.slats = slats;
    p.repetitions = repetitions;
    p.direction = direction;
    return p;
}

struct BlindsCase
{
    const char* name;
    BlindsParams params;
    std::vector<QStringList> frames;
};

class BlindsFramesTest : public ::testing::TestWithParam<BlindsCase> {};

TEST_P(BlindsFramesTest, OpensThenClosesEverySlat)
{
    const BlindsCase& c = GetParam();
    const BlindsGenerator page(c.params);
    EXPECT_EQ(page.StoreRule(), RunStoreRule::AlwaysInsertAfter);
    // Frames start as 0x7F in every byte: every cell is set, black outside the region.
    const std::vector<Frame> frames = RenderRun(page, 0x7F);
    ExpectFrames(frames, c.frames, Cells);
}

BlindsParams WithBlock(BlindsParams p, int x0, int y0, int x1, int y1)
{
    p.region = Block(x0, y0, x1, y1);
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BlindsFramesTest,
    ::testing::Values(
        // Two slats of 2 columns: S = 2, T = 2, 4 frames.
        BlindsCase{"LeftToRight", Params(1, 4, 1, 2, BlindsDirection::LeftToRight),
                   {{"fbfb"}, {"ffff"}, {"bfbf"}, {"bbbb"}}},
        BlindsCase{"RightToLeft", Params(1, 4, 1, 2, BlindsDirection::RightToLeft),
                   {{"bfbf"}, {"ffff"}, {"fbfb"}, {"bbbb"}}},
        BlindsCase{"TopToBottom", Params(4, 1, 1, 2, BlindsDirection::TopToBottom),
                   {{"f", "b", "f", "b"}, {"f", "f", "f", "f"}, {"b", "f", "b", "f"}, {"b", "b", "b", "b"}}},
        BlindsCase{"BottomToTop", Params(4, 2, 1, 2, BlindsDirection::BottomToTop),
                   {{"bb", "ff", "bb", "ff"}, {"ff", "ff", "ff", "ff"}, {"ff", "bb", "ff", "bb"},
                    {"bb", "bb", "bb", "bb"}}},
        // S = 3 in steps of 2: T = 2.
        BlindsCase{"TwoCellsAStep", Params(1, 6, 2, 2, BlindsDirection::LeftToRight),
                   {{"ffbffb"}, {"ffffff"}, {"bbfbbf"}, {"bbbbbb"}}},
        // A region of 5 columns in 2 slats: S = 3; the second slat has only 2 columns and,
        // swept from its right edge beyond the region, turns its far column first.
        BlindsCase{"ShortLastSlatFromTheRight",
                   WithBlock(Params(2, 7, 1, 2, BlindsDirection::RightToLeft), 1, 1, 5, 1),
                   {{".......", ".bbfbb."}, {".......", ".bffbf."}, {".......", ".fffff."},
                    {".......", ".ffbff."}, {".......", ".fbbfb."}, {".......", ".bbbbb."}}},
        BlindsCase{"RepeatedTwice", Params(1, 2, 1, 2, BlindsDirection::LeftToRight, 2),
                   {{"ff"}, {"bb"}, {"ff"}, {"bb"}}},
        // Zero and negative values count as 1; a step past the slat covers it at once.
        BlindsCase{"ZeroAndNegativeCountAsOne", Params(1, 2, 0, -3, BlindsDirection::LeftToRight, -1),
                   {{"fb"}, {"ff"}, {"bf"}, {"bb"}}},
        BlindsCase{"LargestStep", Params(1, 4, INT_MAX, 1, BlindsDirection::RightToLeft), {{"ffff"}, {"bbbb"}}},
        // More slats than cells: every cell is a slat of its own.
        BlindsCase{"MoreSlatsThanCells", Params(1, 3, 1, INT_MAX, BlindsDirection::LeftToRight), {{"fff"}, {"bbb"}}},
        BlindsCase{"OneCell", Params(1, 1, 1, 2, BlindsDirection::BottomToTop), {{"f"}, {"b"}}},
        // A block off the grid is the whole grid.
        BlindsCase{"BlockOffTheGrid", WithBlock(Params(1, 2, 1, 1, BlindsDirection::LeftToRight), 1, 0, 5, 0),
                   {{"fb"}, {"ff"}, {"bf"}, {"bb"}}}),
    [](const ::testing::TestParamInfo<BlindsCase>& tp) { return std::string(tp.param.name); });

TEST(Blinds, FortyColumnsInTwoSlatsMakeFortyFrames)
{
    const std::vector<Frame> frames = RenderRun(BlindsGenerator(Params(24, 40, 1, 2, BlindsDirection::LeftToRight)));
    ASSERT_EQ(frames.size(), 40u);
    auto column = [](const Frame& f, int x) { return f.At(x, 5); };
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(column(frames[0], x), x == 0 || x == 20 ? kRed : kBlue) << x;
        EXPECT_EQ(column(frames[19], x), kRed) << x;
        EXPECT_EQ(column(frames[38], x), x == 19 || x == 39 ? kRed : kBlue) << x;
        EXPECT_EQ(column(frames[39], x), kBlue) << x;
    }
}

TEST(Blinds, ThreeCellsAStepOpenTwentyInSevenSteps)
{
    const BlindsGenerator page(Params(24, 40, 3, 2, BlindsDirection::LeftToRight));
    EXPECT_EQ(page.StepsPerSweep(), 7);
    const std::vector<Frame> frames = RenderRun(page);
    ASSERT_EQ(frames.size(), 14u);
    EXPECT_TRUE(std::all_of(frames[6].m_pixels.begin(), frames[6].m_pixels.end(),
                            [](COLORREF c) { return c == kRed; }));
}

// A huge repetition count is a count, not a wrap: the memory check refuses it later.
TEST(Blinds, HugeRepetitionsCountWithoutWrapping)
{
    const BlindsGenerator page(Params(24, 40, 1, 2, BlindsDirection::LeftToRight, INT_MAX));
    EXPECT_EQ(page.StepCount(), 2 * 20 * qint64(INT_MAX));
}

}  // namespace
