/*
 * Checks the note bars against pictures worked out by hand for a known random seed, then against
 * rules that hold for longer runs. Params() builds the settings, the generator lays out bar
 * lengths over time, and RenderRun() turns them into frames that Cells() prints as letters. The
 * random state is shared by the whole process, so the fixture seeds it around each test, and a
 * test that compares two runs must seed it again in between.
 */
#include "GeneratorPageTesting.h"
#include "app/ClassicRand.h"
#include "effects/pages/NoteBarGenerator.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Palette slots 0, 1, 2 as R, G, B; '.' black.
QStringList Cells(const Frame& f)
{
    return Picture(f, {{0, '.'}, {kRed, 'R'}, {kGreen, 'G'}, {kBlue, 'B'}});
}

NoteBarParams Params(int rows, int cols, bool vertical, NoteBarRange range, int count)
{
    NoteBarParams p;
    p.rows = rows;
    p.cols = cols;
    p.vertical = vertical;
    p.range = range;
    p.frameCount = count;
    p.palette = {kRed, kGreen, kBlue};
    return p;
}

class NoteBarTest : public ::testing::Test
{
protected:
    // The expected pictures hold for this seed alone. Seeding again in TearDown() keeps the values
    // a test has drawn from shifting what runs after it.
    void SetUp() override { SeedClassicRand(1); }
    void TearDown() override { SeedClassicRand(1); }
};

// From the start state the generator's values modulo 4 give the peaks 1, 3, 2, (0), 1,
// (0), 2, 2, 2, (0), 1, 1, 1, 3, 1, 3, 3, 2, 3: the timeline reaches frame 50 inside
// the third peak of 3, so the kept frames start at its lengths 2, 1, then 1, 2, 2, 1.
TEST_F(NoteBarTest, OneColumnShowsTheBarsTimelineFromFrameFifty)
{
    const std::vector<Frame> frames = RenderRun(NoteBarGenerator(Params(4, 1, true, NoteBarRange::All, 6)));
    // A peak p is shown as the lengths 1 to p and then p back to 1. The six lengths 2, 1, 1, 2, 2,
    // 1 are therefore the tail of a peak of 3 followed by a whole peak of 2.
    const std::vector<QStringList> expected = {
        {".", ".", "R", "G"}, {".", ".", ".", "R"}, {".", ".", ".", "R"},
        {".", ".", "R", "G"}, {".", ".", "R", "G"}, {".", ".", ".", "R"},
    };
    ASSERT_EQ(frames.size(), expected.size());
    for (size_t k = 0; k < frames.size(); ++k)
        EXPECT_EQ(Cells(frames[k]), expected[k]) << "frame " << k + 1;
}

TEST_F(NoteBarTest, HorizontalBarsGrowFromTheLeftWithTheTipFirst)
{
    const std::vector<Frame> frames = RenderRun(NoteBarGenerator(Params(1, 4, false, NoteBarRange::All, 6)));
    // The same lengths as in the vertical test, since four columns give the same peaks as four
    // rows. Slot 0 (red) sits at the tip, so a bar of length 2 reads "GR" from its base on the
    // left.
    const QStringList expected[] = {{"GR.."}, {"R..."}, {"R..."}, {"GR.."}, {"GR.."}, {"R..."}};
    ASSERT_EQ(frames.size(), 6u);
    for (size_t k = 0; k < frames.size(); ++k)
        EXPECT_EQ(Cells(frames[k]), expected[k]) << "frame " << k + 1;
}

struct RangeCase
{
    const char* name;
    NoteBarRange range;
    std::vector<int> bars;
};

class NoteBarRangeTest : public NoteBarTest, public ::testing::WithParamInterface<RangeCase> {};

// The first bar takes the same values as a bar of its own; the columns not chosen stay black.
TEST_P(NoteBarRangeTest, DrawsOnlyTheChosenColumns)
{
    const RangeCase& c = GetParam();
    const NoteBarGenerator page(Params(4, 5, true, c.range, 30));
    EXPECT_EQ(page.Bars(), c.bars);
    const std::vector<Frame> frames = RenderRun(page);
    // Without a new seed the single bar would continue from the values the first run left behind,
    // and the two could not be compared.
    SeedClassicRand(1);
    const std::vector<Frame> alone = RenderRun(NoteBarGenerator(Params(4, 1, true, NoteBarRange::All, 30)));
    for (size_t k = 0; k < frames.size(); ++k)
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 4; ++y) {
                const bool chosen = std::find(c.bars.begin(), c.bars.end(), x) != c.bars.end();
                if (!chosen) {
                    EXPECT_EQ(frames[k].At(x, y), 0u) << k << ": " << x << "," << y;
                } else if (x == c.bars.front()) {
                    // Just the first bar can be compared cell by cell: the bars after it draw
                    // later values from the same sequence.
                    EXPECT_EQ(frames[k].At(x, y), alone[k].At(0, y)) << k << ": " << x << "," << y;
                }
            }
}

INSTANTIATE_TEST_SUITE_P(Ranges, NoteBarRangeTest,
                         ::testing::Values(RangeCase{"All", NoteBarRange::All, {0, 1, 2, 3, 4}},
                                           RangeCase{"FromTheFirst", NoteBarRange::FromFirst, {0, 2, 4}},
                                           RangeCase{"FromTheSecond", NoteBarRange::FromSecond, {1, 3}}),
                         [](const ::testing::TestParamInfo<RangeCase>& tp) { return std::string(tp.param.name); });

// A bar's peak shows twice in a row, and a vertical bar never reaches the top row.
TEST_F(NoteBarTest, PeaksShowTwiceAndBarsStayBelowTheTop)
{
    const NoteBarGenerator page(Params(24, 2, true, NoteBarRange::All, 400));
    // The frames run from 1 to StepCount() - 2, so both neighbours of f exist. A peak held for two
    // frames has an equal neighbour, so being longer than both sides means it was shown once.
    for (int bar = 0; bar < 2; ++bar)
        for (qint64 f = 1; f + 1 < page.StepCount(); ++f) {
            const int h = page.Length(bar, f);
            EXPECT_LT(h, 24);
            if (h > page.Length(bar, f - 1) && h > page.Length(bar, f + 1))
                ADD_FAILURE() << "a single-frame peak at " << f;
        }
}

// Slots past the palette's colours come from the table as it is; past the table, black.
TEST_F(NoteBarTest, SlotsPastThePaletteTableAreBlack)
{
    NoteBarParams p = Params(24, 1, true, NoteBarRange::All, 200);
    const NoteBarGenerator page(p);
    bool longBar = false;
    for (qint64 f = 0; f < page.StepCount(); ++f) {
        // Five cells are the shortest bar that has a blue cell, a black one after it and a
        // separate bottom cell. With h = 5 the bar fills rows 19 to 23: red, green, blue, black,
        // black.
        const int h = page.Length(0, f);
        if (h < 5)
            continue;
        longBar = true;
        Frame frame(24, 1, 0);
        page.PaintStep(f, frame);
        EXPECT_EQ(frame.At(0, 24 - h), kRed);
        EXPECT_EQ(frame.At(0, 24 - h + 2), kBlue);
        EXPECT_EQ(frame.At(0, 24 - h + 3), 0u);
        EXPECT_EQ(frame.At(0, 23), 0u);
        break;
    }
    // Fails the test if no bar was long enough, as the checks in the loop would then never have
    // run.
    EXPECT_TRUE(longBar);
}

struct BlackCase
{
    const char* name;
    int rows, cols;
    bool vertical;
    NoteBarRange range;
};

class NoteBarBlackTest : public NoteBarTest, public ::testing::WithParamInterface<BlackCase> {};

// Bars one cell long can never be drawn: the run ends with black frames.
TEST_P(NoteBarBlackTest, EndsWithBlackFrames)
{
    const BlackCase& c = GetParam();
    // Peaks are values modulo the cells along the bar, and modulo 1 that is 0 each time, so
    // waiting for a visible bar would not end. In the last case the single row is not among the
    // chosen ones, so there is no bar at all.
    const std::vector<Frame> frames = RenderRun(NoteBarGenerator(Params(c.rows, c.cols, c.vertical, c.range, 7)));
    ASSERT_EQ(frames.size(), 7u);
    for (const Frame& f : frames)
        EXPECT_TRUE(std::all_of(f.m_pixels.begin(), f.m_pixels.end(), [](COLORREF v) { return v == 0; }));
}

INSTANTIATE_TEST_SUITE_P(
    Grids, NoteBarBlackTest,
    ::testing::Values(BlackCase{"VerticalOnOneRow", 1, 5, true, NoteBarRange::All},
                      BlackCase{"HorizontalOnOneColumn", 5, 1, false, NoteBarRange::All},
                      BlackCase{"OneCell", 1, 1, true, NoteBarRange::All},
                      BlackCase{"SecondRowsOfOneRow", 1, 5, false, NoteBarRange::FromSecond}),
    [](const ::testing::TestParamInfo<BlackCase>& tp) { return std::string(tp.param.name); });

TEST_F(NoteBarTest, ZeroOrNegativeCountsMakeNoFrames)
{
    // The kept frames begin at frame 50 of the timeline, so the counts lie on both sides of that
    // lead: -1 + 50 is still positive, -51 + 50 is not. INT_MIN is the extreme, where subtracting
    // anything would overflow.
    for (int count : {0, -1, -51, INT_MIN}) {
        const NoteBarGenerator page(Params(4, 4, true, NoteBarRange::All, count));
        EXPECT_EQ(page.StepCount(), 0) << count;
    }
}

}  // namespace
