#include "GeneratorPageTesting.h"
#include "effects/pages/DripGenerator.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// f foreground, b background
QStringList Cells(const Frame& f)
{
    return Picture(f, {{kRed, 'f'}, {kBlue, 'b'}});
}

DripParams Params(int rows, int cols)
{
    DripParams p;
    p.rows = rows;
    p.cols = cols;
    p.foreground = kRed;
    p.background = kBlue;
    return p;
}

struct DripCase
{
    const char* name;
    int rows, cols;
    std::vector<QStringList> frames;
};

class DripFramesTest : public ::testing::TestWithParam<DripCase> {};

TEST_P(DripFramesTest, DropsFallAndSpreadRowByRowFromTheBottom)
{
    const DripCase& c = GetParam();
    const DripGenerator page(Params(c.rows, c.cols));
    EXPECT_EQ(page.StoreRule(), RunStoreRule::AlwaysInsertAfter);
    const std::vector<Frame> frames = RenderRun(page, 0x7F);
    ExpectFrames(frames, c.frames, Cells);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, DripFramesTest,
    ::testing::Values(
        // 3 x 3: the drop falls in column 1; each row spreads in one frame.
        DripCase{"ThreeByThree", 3, 3,
                 {{"bfb", "bbb", "bbb"}, {"bbb", "bfb", "bbb"}, {"bbb", "bbb", "bfb"}, {"bbb", "bbb", "fff"},
                  {"bfb", "bbb", "fff"}, {"bbb", "bfb", "fff"}, {"bbb", "fff", "fff"},
                  {"bfb", "fff", "fff"}, {"fff", "fff", "fff"}}},
        // Two columns: the drop falls in column 1, one spread covers both.
        DripCase{"TwoColumns", 2, 2, {{"bf", "bb"}, {"bb", "bf"}, {"bb", "ff"}, {"bf", "ff"}, {"ff", "ff"}}},
        // One column: only falls.
        DripCase{"OneColumn", 3, 1,
                 {{"f", "b", "b"}, {"b", "f", "b"}, {"b", "b", "f"}, {"f", "b", "f"}, {"b", "f", "f"},
                  {"f", "f", "f"}}},
        // One row of four: the drop in column 2, then two spreads.
        DripCase{"OneRow", 1, 4, {{"bbfb"}, {"bfff"}, {"ffff"}}},
        DripCase{"OneCell", 1, 1, {{"f"}}},
        DripCase{"NoCells", 0, 0, {}}),
    [](const ::testing::TestParamInfo<DripCase>& tp) { return std::string(tp.param.name); });

TEST(Drip, TheEditorGridMakesSevenHundredEightyFrames)
{
    const DripGenerator page(Params(24, 40));
    ASSERT_EQ(page.StepCount(), 780);
    Frame first(24, 40, 0), last(24, 40, 0);
    page.PaintStep(0, first);
    page.PaintStep(779, last);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            EXPECT_EQ(first.At(x, y), x == 20 && y == 0 ? kRed : kBlue) << x << "," << y;
            EXPECT_EQ(last.At(x, y), kRed) << x << "," << y;
        }
}

// The largest grid's count is a count, not a wrap: the memory check refuses it later.
TEST(Drip, TheLargestGridCountsWithoutWrapping)
{
    const DripGenerator page(Params(32767, 128));
    EXPECT_EQ(page.StepCount(), qint64(32767) * 32768 / 2 + qint64(32767) * 64);
}

}  // namespace
