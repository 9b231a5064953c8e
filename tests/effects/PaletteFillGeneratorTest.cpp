/*
 * Runs the palette fills on small grids and compares the results, as letters, with expected
 * pictures. Washes, rings and wedges go through PaletteFillGenerator, which makes a new frame per
 * step, while the sweeps report no steps and are done by SweepPaletteInPlace() on a frame the test
 * holds. Params() takes the current frame as a picture and derives the grid size from it. Where
 * untouched cells matter, the run starts from a marker fill that can't be mistaken for black or a
 * palette colour.
 */
#include "GeneratorPageTesting.h"
#include "effects/ColorMix.h"
#include "effects/pages/PaletteFillGenerator.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// R, G, B, W; '.' black, '?' anything else.
QStringList Cells(const Frame& f)
{
    return Picture(f, {{0, '.'}, {kRed, 'R'}, {kGreen, 'G'}, {kBlue, 'B'}, {kWhite, 'W'}});
}

// The first row sets the width, so there must be at least one row and the others must not be
// shorter. Letters other than W and R become black, which these tests use as the background.
Frame FrameOf(const QStringList& rows)
{
    Frame f(int(rows.size()), int(rows[0].size()), 0);
    for (int y = 0; y < f.m_rows; ++y)
        for (int x = 0; x < f.m_cols; ++x)
            f.At(x, y) = rows[y][x] == QLatin1Char('W') ? kWhite : rows[y][x] == QLatin1Char('R') ? kRed : 0;
    return f;
}

PaletteFillParams Params(PaletteFillMode mode, const QStringList& current, int startIndex = 0)
{
    PaletteFillParams p;
    p.current = FrameOf(current);
    p.rows = p.current.m_rows;
    p.cols = p.current.m_cols;
    p.mode = mode;
    p.palette = {kRed, kGreen, kBlue};
    p.startIndex = startIndex;
    return p;
}

// One wash over the picture "W.." / ".W.", with the frames it must give in order. Without a block
// the region keeps its default.
struct WashCase
{
    const char* name;
    PaletteFillMode mode;
    int startIndex;
    int mixOp;
    std::optional<BlockRegion> block;
    std::vector<QStringList> frames;
};

class PaletteWashTest : public ::testing::TestWithParam<WashCase> {};

TEST_P(PaletteWashTest, MixesEachColourFromTheIndexOnIntoACopyOfTheCurrentFrame)
{
    const WashCase& c = GetParam();
    PaletteFillParams p = Params(c.mode, {"W..", ".W."}, c.startIndex);
    p.mixOp = c.mixOp;
    if (c.block)
        p.region = *c.block;
    const PaletteFillGenerator page(p);
    EXPECT_EQ(page.StoreRule(), RunStoreRule::AlwaysInsertAfter);
    // New frames are filled with 0x7F bytes, so a cell the wash failed to set from the current
    // frame would print as '?' and not pass for background.
    const std::vector<Frame> frames = RenderRun(page, 0x7F);
    ExpectFrames(frames, c.frames, Cells);
}

// A wash makes one frame per colour from the index to the end of the palette and does not wrap:
// index 1 of 3 gives green and blue, index 3 gives nothing. Block corners are inclusive, so (1,
// 0)-(2, 0) covers two cells. A block reaching column 5 of a three-column grid is not clipped but
// dropped, and the white cell at (0, 0) is recoloured too.
INSTANTIATE_TEST_SUITE_P(
    Washes, PaletteWashTest,
    ::testing::Values(
        WashCase{"EveryCellFromIndexOne", PaletteFillMode::WashAll, 1, MixReplace, std::nullopt,
                 {{"GGG", "GGG"}, {"BBB", "BBB"}}},
        // Or: white stays white, black takes the colour.
        WashCase{"MixedByTheOperation", PaletteFillMode::WashAll, 2, MixOr, std::nullopt, {{"WBB", "BWB"}}},
        WashCase{"SkippingTheBackground", PaletteFillMode::WashSkippingBackground, 0, MixReplace, std::nullopt,
                 {{"R..", ".R."}, {"G..", ".G."}, {"B..", ".B."}}},
        WashCase{"InsideTheBlockOnly", PaletteFillMode::WashAll, 2, MixReplace, Block(1, 0, 2, 0), {{"WBB", ".W."}}},
        WashCase{"ABlockOffTheGridIsTheWholeGrid", PaletteFillMode::WashAll, 2, MixReplace, Block(1, 0, 5, 0),
                 {{"BBB", "BBB"}}},
        WashCase{"AnIndexAtTheCountMakesNothing", PaletteFillMode::WashAll, 3, MixReplace, std::nullopt, {}}),
    [](const ::testing::TestParamInfo<WashCase>& tp) { return std::string(tp.param.name); });

struct SweepCase
{
    const char* name;
    PaletteFillMode mode;
    int startIndex;
    QStringList result;
};

class PaletteSweepTest : public ::testing::TestWithParam<SweepCase> {};

// Columns or rows holding no cell but the background keep the palette where it is.
TEST_P(PaletteSweepTest, RecoloursTheFrameInPlaceLineByLine)
{
    const SweepCase& c = GetParam();
    const PaletteFillParams p = Params(c.mode, {"W.WW", "W..R"}, c.startIndex);
    // A sweep changes the current frame and adds none, so the generator has nothing to run.
    EXPECT_EQ(PaletteFillGenerator(p).StepCount(), 0);
    Frame frame = p.current;
    SweepPaletteInPlace(frame, p);
    EXPECT_EQ(Cells(frame), c.result);
}

// The palette moves on once per line that holds something. From the left, column 0 turns red, the
// empty column 1 uses no colour, column 2 turns green and column 3 blue. The red cell of the
// picture is recoloured like the white ones. Index 4 of 3 colours starts at 4 - 3 = 1, green.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, PaletteSweepTest,
    ::testing::Values(SweepCase{"LeftToRight", PaletteFillMode::SweepLeftToRight, 0, {"R.GB", "R..B"}},
                      SweepCase{"RightToLeft", PaletteFillMode::SweepRightToLeft, 0, {"B.GR", "B..R"}},
                      SweepCase{"TopToBottom", PaletteFillMode::SweepTopToBottom, 1, {"G.GG", "B..B"}},
                      SweepCase{"BottomToTop", PaletteFillMode::SweepBottomToTop, 2, {"R.RR", "B..B"}},
                      // An index past the count wraps instead of reading past the palette.
                      SweepCase{"IndexPastTheCountWraps", PaletteFillMode::SweepLeftToRight, 4, {"G.BR", "G..R"}}),
    [](const ::testing::TestParamInfo<SweepCase>& tp) { return std::string(tp.param.name); });

TEST(PaletteSweep, AllBackgroundChangesNothing)
{
    const PaletteFillParams p = Params(PaletteFillMode::SweepLeftToRight, {"...", "..."});
    Frame frame = p.current;
    SweepPaletteInPlace(frame, p);
    EXPECT_EQ(Cells(frame), (QStringList{"...", "..."}));
}

TEST(PaletteRings, TheEditorGridMakesSeventeenRingsFromAFlatOne)
{
    PaletteFillParams p = Params(PaletteFillMode::RingsOutward, QStringList(24, QString(40, '.')));
    const PaletteFillGenerator outward(p);
    ASSERT_EQ(outward.StepCount(), 17);
    // The first ring is one row high, so it is drawn as a plain line from column 9 to 31. Each
    // further ring grows by one cell on every side.
    EXPECT_EQ(outward.RingBounds(0), QRect(QPoint(9, 12), QPoint(31, 12)));
    EXPECT_EQ(outward.RingBounds(1), QRect(QPoint(8, 11), QPoint(32, 13)));
    Frame first(24, 40, 0);
    outward.PaintStep(0, first);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(first.At(x, y), y == 12 && x >= 9 && x <= 31 ? kRed : 0u) << x << "," << y;
    p.mode = PaletteFillMode::RingsInward;
    const PaletteFillGenerator inward(p);
    EXPECT_EQ(inward.StepCount(), 17);
    // The inward run starts from that flat ring grown by 17: 9 - 17 = -8, 12 - 17 = -5, 31 + 17 =
    // 48 and 12 + 17 = 29. Much of such a ring lies off the grid, so bounds must not be used as
    // cell positions unchecked.
    EXPECT_EQ(inward.RingBounds(0), QRect(QPoint(-8, -5), QPoint(48, 29)));
}

TEST(PaletteRings, ARingIsAOneCellOutlineInTheColourOfItsStep)
{
    EXPECT_EQ(EllipseOutlineCells(QRect(QPoint(3, 0), QPoint(1, 2)), 5, 5).size(), 0u);  // inverted
    PaletteFillParams p = Params(PaletteFillMode::RingsInward, QStringList(5, "....."), 1);
    const PaletteFillGenerator page(p);
    Frame frame(5, 5, 0);
    // Both corners belong to the box, so it spans the full five cells. The outline touches each
    // side in three cells and leaves the four corner cells free.
    const QRect corners(QPoint(0, 0), QPoint(4, 4));
    for (const QPoint& cell : EllipseOutlineCells(corners, 5, 5))
        frame.At(cell.x(), cell.y()) = kGreen;
    EXPECT_EQ(Cells(frame), (QStringList{".GGG.", "G...G", "G...G", "G...G", ".GGG."}));
}

// One wedge mode: accumulates tells whether earlier wedges stay visible in later frames.
struct WedgeCase
{
    const char* name;
    PaletteFillMode mode;
    bool accumulates;
    bool keepsTheCorner;  // the new frame's top-left cell survives (outer ellipse, not from black)
};

class PaletteWedgeTest : public ::testing::TestWithParam<WedgeCase> {};

TEST_P(PaletteWedgeTest, TwentyFourWedgesCyclingThroughThePalette)
{
    const WedgeCase& c = GetParam();
    const PaletteFillGenerator page(Params(c.mode, QStringList(12, QString(16, '.'))));
    const std::vector<Frame> frames = RenderRun(page, 0x7F);
    ASSERT_EQ(frames.size(), 24u);
    // The marker as a whole pixel: a cell with this value has not been painted since the frame was
    // made.
    const COLORREF initial = 0x7F7F7F7F;
    const COLORREF colors[] = {kRed, kGreen, kBlue};
    qint64 painted = 0;
    for (size_t k = 0; k < frames.size(); ++k) {
        const Frame& f = frames[k];
        qint64 own = 0;
        for (int y = 0; y < f.m_rows; ++y)
            for (int x = 0; x < f.m_cols; ++x) {
                const COLORREF v = f.At(x, y);
                // Wedge k has colour k modulo 3, so wedge 3 is red again. In an accumulating run
                // the count also takes in earlier wedges of that colour.
                own += v == colors[k % 3] ? 1 : 0;
                if (!c.accumulates) {
                    // In a single-wedge run the rest of the frame must be black, so neither the
                    // marker nor the colour of the wedge before may show.
                    EXPECT_TRUE(v == 0 || v == colors[k % 3]) << k << ": " << x << "," << y;
                } else if (k > 0 && frames[k - 1].At(x, y) != initial && frames[k - 1].At(x, y) != 0) {
                    // A cell painted in the frame before may take a new colour where wedges meet,
                    // but must not fall back to the marker.
                    EXPECT_NE(v, initial) << "a wedge was lost at " << k;
                }
            }
        EXPECT_GT(own, 0) << "frame " << k;
        painted += own;
    }
    // The ellipse does not reach the corner, so after the last wedge it still shows what the run
    // started from: the marker, or black.
    EXPECT_EQ(frames.back().At(0, 0) == initial, c.keepsTheCorner);
    EXPECT_GT(painted, 24);
}

// The modes are given by number: 8 to 11 use the outer ellipse, 12 to 15 the inner one, and in
// each group of four the first two accumulate. Mode 9 starts from black while its inner
// counterpart 13 does not, so the two groups can't share one rule.
INSTANTIATE_TEST_SUITE_P(
    Wedges, PaletteWedgeTest,
    ::testing::Values(WedgeCase{"OuterClockwiseAccumulating", PaletteFillMode(8), true, true},
                      WedgeCase{"OuterCounterClockwiseFromBlack", PaletteFillMode(9), true, false},
                      WedgeCase{"OuterClockwiseSingle", PaletteFillMode(10), false, false},
                      WedgeCase{"OuterCounterClockwiseSingle", PaletteFillMode(11), false, false},
                      WedgeCase{"InnerClockwiseAccumulating", PaletteFillMode(12), true, true},
                      WedgeCase{"InnerCounterClockwiseAccumulating", PaletteFillMode(13), true, true},
                      WedgeCase{"InnerClockwiseSingle", PaletteFillMode(14), false, false},
                      WedgeCase{"InnerCounterClockwiseSingle", PaletteFillMode(15), false, false}),
    [](const ::testing::TestParamInfo<WedgeCase>& tp) { return std::string(tp.param.name); });

TEST(PaletteFill, AnEmptyPaletteMakesNothingAndOneCellOneRing)
{
    PaletteFillParams p = Params(PaletteFillMode::RingsOutward, {"..."});
    p.palette.clear();
    EXPECT_EQ(PaletteFillGenerator(p).StepCount(), 0);
    PaletteFillParams one = Params(PaletteFillMode::RingsOutward, {"."});
    // A single cell still counts as one step even though its ring has no cells to paint, so
    // callers get one unchanged frame and not an empty run.
    EXPECT_EQ(PaletteFillGenerator(one).StepCount(), 1);
    // Its ellipse's corners are inverted (1, 1)-(0, 0): the frame stays as it starts.
    EXPECT_EQ(Cells(RenderRun(PaletteFillGenerator(one))[0]), QStringList{"."});
}

}  // namespace
