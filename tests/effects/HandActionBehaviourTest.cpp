// Brightness, zoom, ring moves, rotation turns, the table caches and bad input of
// the hand actions, driven through the engine with a test host.
#include "HandTestHost.h"
#include "effects/PaletteCycle.h"
#include "effects/hand/HandIntensity.h"
#include "effects/hand/HandRings.h"
#include "effects/hand/HandSectors.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// --- brightness ---

struct IntensityCase
{
    // This becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores and must differ from the other names in the table.
    const char* name;
    // Colours are laid out as 0x00BBGGRR: 0x0000FF is red and 0xFF0000 is blue.
    COLORREF color;
    COLORREF dimmed;
    // Taken from color, not from dimmed. Pure red gives 0xFF here, while brightening its dimmed
    // 0xF2 gives 0xFE, which is a case of its own.
    COLORREF brightened;
};

// GoogleTest prints the parameter of a failing case through this operator and would otherwise show
// the raw bytes. It sits in the namespace of the type so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const IntensityCase& c)
{
    return os << c.name;
}

class IntensityTest : public ::testing::TestWithParam<IntensityCase> {};

// Whole colours are compared without tolerance, so a change of rounding that moves one channel by
// a single step makes a case fail.
TEST_P(IntensityTest, ScalesBitExactlyInSinglePrecision)
{
    const IntensityCase& c = GetParam();
    EXPECT_EQ(ScaleIntensity(c.color, kDimFactor), c.dimmed);
    EXPECT_EQ(ScaleIntensity(c.color, kBrightenFactor), c.brightened);
}

// The expected values agree with channel factors of 0.95 and 1.05, the fraction dropped and the
// result held at 255. Grey 0x80 is 128, so 121.6 gives 0x79 and 134.4 gives 0x86. In the mint case
// 0xEE is 238 and 249.9 gives 0xF9, while the full green channel stays at 0xFF. A blue of 1 dims
// to 0.95 and so to black.
const IntensityCase kIntensityCases[] = {
    {"PureRed", 0x0000FF, 0x0000F2, 0x0000FF},
    {"DimmedRedBrightensToFE", 0x0000F2, 0x0000E5, 0x0000FE},
    {"WhiteIsCappedAtFullIntensity", 0xFFFFFF, 0xF2F2F2, 0xFFFFFF},
    {"GreyStaysGrey", 0x808080, 0x797979, 0x868686},
    {"GreenHue120", 0x00FF00, 0x00F200, 0x00FF00},
    {"BlueHue240", 0xFF0000, 0xF20000, 0xFF0000},
    {"Orange", 0x0080FF, 0x0079F2, 0x0086FF},
    {"SteelBlue", 0x336699, 0x306091, 0x356BA0},
    {"DarkBlue", 0x123456, 0x113151, 0x12365A},
    {"MintBeyondTheCap", 0xC0FFEE, 0xB6F2E2, 0xC9FFF9},
    {"FaintBlueRoundsToBlack", 0x010000, 0x000000, 0x010000},
    {"Black", 0x000000, 0x000000, 0x000000},
    {"Magenta", 0xFF00FF, 0xF200F2, 0xFF00FF},
    {"TopByteIgnored", 0x7F0000FF, 0x0000F2, 0x0000FF},
};

// The lambda replaces the numbered suffixes with the case names, so a filter can pick one case by
// its name.
INSTANTIATE_TEST_SUITE_P(Colors, IntensityTest, ::testing::ValuesIn(kIntensityCases),
                         [](const ::testing::TestParamInfo<IntensityCase>& p) { return std::string(p.param.name); });

TEST(HandBrightnessTest, DimChangesOnlyTheRegionAndNotThePalette)
{
    HandTestHost host(3, 4);
    std::fill(host.current.m_pixels.begin(), host.current.m_pixels.end(), 0x0000FF);
    host.SetRegion(1, 1, 2, 1);
    // Neither the mix nor the cycle may show in the result: mixing 0xF2 into 0xFF by XOR would
    // give 0x0D, and a palette feed would move the index.
    host.settings = {HandActionMove, 1, MixXor, PaletteCycleHuge};
    CHandActionEngine engine(&host);
    ASSERT_TRUE(engine.Run(HandKey::B));
    const Frame& f = *host.stored.back();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(f.At(x, y), y == 1 && (x == 1 || x == 2) ? 0x0000F2u : 0x0000FFu) << x << "," << y;
    EXPECT_EQ(host.index, 0);
    // Makes the stored frame the current one, so that F works on the dimmed colour and 0xF2
    // becomes 0xFE. From the original 0xFF the result would be 0xFF again.
    host.Advance();
    ASSERT_TRUE(engine.Run(HandKey::F));
    EXPECT_EQ(host.stored.back()->At(1, 1), 0x0000FEu);
}

// --- zoom ---

class HandZoomTest : public ::testing::Test
{
protected:
    // A 24 x 12 grid whose region (2, 1)-(21, 10) is 20 x 10 cells: its four
    // quadrants red, green, blue and white; outside it grey.
    HandZoomTest() : host(12, 24)
    {
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 24; ++x)
                host.current.At(x, y) = Quadrant(x, y);
        host.SetRegion(2, 1, 21, 10);
    }
    // Serves both to paint the grid and as the expected colour in the tests. The region splits
    // evenly, into columns 2 to 11 and 12 to 21 and rows 1 to 5 and 6 to 10.
    static COLORREF Quadrant(int x, int y)
    {
        if (x < 2 || x > 21 || y < 1 || y > 10)
            return 0x808080;
        const bool right = x >= 12, bottom = y >= 6;
        return bottom ? (right ? 0xFFFFFF : 0xFF0000) : (right ? 0x00FF00 : 0x0000FF);
    }
    // Runs one press with the Symmetry action, under which B shrinks the picture and F enlarges
    // it. The returned reference points at a frame held through host.stored, so it must not be
    // used once that list is cleared.
    const Frame& Zoom(HandKey key, int step)
    {
        host.settings = {HandActionSymmetry, step, MixReplace, PaletteCycleSingle};
        // EXPECT and not ASSERT, because the fatal macros return without a value and do not
        // compile in a function that returns a reference.
        EXPECT_TRUE(engine.Run(key));
        return *host.stored.back();
    }
    // Declared before engine, which takes its address: members are built in this order and
    // destroyed in reverse, so the host outlives the engine.
    HandTestHost host;
    CHandActionEngine engine{&host};
};

TEST_F(HandZoomTest, ZoomOutShrinksThePictureInsideABackgroundMargin)
{
    // The step works as a percentage for each side: 10 percent of 20 columns is 2 and of 10 rows
    // is 1. The picture therefore covers columns 2 + 2 = 4 to 21 - 2 = 19 and rows 2 to 9.
    const Frame& f = Zoom(HandKey::B, 10);  // margins 2 and 1
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool picture = x >= 4 && x <= 19 && y >= 2 && y <= 9;
            // The grey cells outside the region count as margin too and are blanked, so this press
            // writes beyond the region.
            if (!picture) {
                EXPECT_EQ(f.At(x, y), BlankCellColor(kTestBackground)) << x << "," << y;
                continue;
            }
            // The corners of the shrunk picture keep their quadrant colours.
            if ((x == 4 || x == 19) && (y == 2 || y == 9)) {
                // A corner of the shrunk picture is traced back to the corner of the region: (19,
                // 9) must show the colour of (21, 10), which is white.
                EXPECT_EQ(f.At(x, y), Quadrant(x == 4 ? 2 : 21, y == 2 ? 1 : 10)) << x << "," << y;
            }
            EXPECT_NE(f.At(x, y), BlankCellColor(kTestBackground));
        }
    }
    // The cycle is Single, yet a zoom takes no palette colour and so does not step the index.
    EXPECT_EQ(host.index, 0);
}

TEST_F(HandZoomTest, ZoomInEnlargesTheMiddleAndKeepsTheCellsOutside)
{
    // One percent of 20 or of 10 is less than a cell, and the margin is still one cell on each
    // side. The region then shows the middle 20 x 10 cells of the 22 x 12 picture.
    const Frame& f = Zoom(HandKey::F, 1);  // margins 1 and 1: 22 x 12 stretched
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 24; ++x) {
            if (x < 2 || x > 21 || y < 1 || y > 10) {
                EXPECT_EQ(f.At(x, y), 0x808080u) << x << "," << y;
            }
        }
    }
    // Well inside each quadrant the colour stays; the picture's own corners are
    // cut off, so the region's corners show the quadrants too.
    for (const auto& [x, y] : {std::pair(2, 1), std::pair(21, 1), std::pair(2, 10), std::pair(21, 10), std::pair(5, 3), std::pair(18, 8)})
        EXPECT_EQ(f.At(x, y), Quadrant(x, y)) << x << "," << y;
}

// Margins of 20 columns and 10 rows on each side would leave a negative size. One cell has to
// survive at the middle, rounded down: (20 - 1) / 2 = 9 columns and (10 - 1) / 2 = 4 rows into the
// region.
TEST_F(HandZoomTest, ZoomOutWithMarginsLargerThanTheRegionLeavesOneCellInTheMiddle)
{
    const Frame& f = Zoom(HandKey::B, 100);
    // Counted because the position checks in the loop would never run, and so never fail, if no
    // picture cell were left.
    int picture = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 24; ++x)
            if (f.At(x, y) != BlankCellColor(kTestBackground)) {
                ++picture;
                EXPECT_EQ(x, 2 + 9);
                EXPECT_EQ(y, 1 + 4);
            }
    EXPECT_EQ(picture, 1);
}

// The region is the last cell of the grid, so a rectangle grown by even one cell would pass both
// the last column and the last row. With either key the cell has to come back unchanged.
TEST(HandZoomEdgeTest, ZoomOfACellInTheLastColumnStaysInTheFrame)
{
    for (HandKey key : {HandKey::B, HandKey::F}) {
        HandTestHost host(3, 4);
        host.SetRegion(3, 2, 3, 2);
        host.current.At(3, 2) = 0x00FF00;
        host.settings = {HandActionSymmetry, 50, MixReplace, PaletteCycleNone};
        CHandActionEngine engine(&host);
        ASSERT_TRUE(engine.Run(key));
        EXPECT_EQ(host.stored.back()->At(3, 2), 0x00FF00u);
        EXPECT_EQ(host.stored.back()->CellCount(), 12);
    }
}

// --- ring moves ---

TEST(HandRingMoveTest, OutwardOnOneCellFeedsItAndStepsTheIndex)
{
    HandTestHost host(5, 7);
    host.SetRegion(3, 2, 3, 2);
    // With F the Screw action moves whole rings of cells and does not follow the spiral path that
    // A uses.
    host.settings = {HandActionScrew, 1, MixReplace, PaletteCycleSingle};
    host.index = 1;
    CHandActionEngine engine(&host);
    ASSERT_TRUE(engine.Run(HandKey::F));
    // A single cell makes a single ring, innermost and outermost at once. It loses its seed colour
    // 18 and takes entry 1, the one at the index before the press; the index then moves on to 2.
    EXPECT_EQ(host.stored.back()->At(3, 2), kPaletteBase + 1);
    EXPECT_EQ(host.index, 2);
}

// Each ring takes the colour of the first cell of the ring outside it. The outermost ring has no
// such neighbour and, with no palette feed in this mode, keeps its colours cell by cell.
TEST(HandRingMoveTest, InwardInModeNoneKeepsTheOutermostRing)
{
    HandTestHost host(7, 9);
    host.settings = {HandActionInterleave, 1, MixReplace, PaletteCycleNone};
    CHandActionEngine engine(&host);
    ASSERT_TRUE(engine.Run(HandKey::B));
    // HandRect is filled as x0, x1, y0, y1, while SetRegion takes x0, y0, x1, y1; this is 9
    // columns by 7 rows. The rings come ordered from the outside in, which the comparisons below
    // depend on.
    const std::vector<CellList> rings = BuildEllipseRings({0, 8, 0, 6}, 9);
    ASSERT_GE(rings.size(), 3u);
    const Frame& f = *host.stored.back();
    for (int32_t c : rings.front())
        EXPECT_EQ(f.m_pixels[size_t(c)], host.current.m_pixels[size_t(c)]);
    // The old colours are read from host.current, which still holds the frame from before the
    // press because the host was not advanced.
    for (size_t j = 1; j < rings.size(); ++j)
        for (int32_t c : rings[j])
            EXPECT_EQ(f.m_pixels[size_t(c)], host.current.m_pixels[size_t(rings[j - 1].front())]);
    EXPECT_EQ(host.index, 0);
}

// In this mode the rings form a closed loop: the outermost colour enters again at the middle. No
// palette colour is used, yet the index steps from 0 to 1, whereas a PenOnly Move in the table
// test leaves it alone.
TEST(HandRingMoveTest, PenOnlyOutwardFeedsTheOutermostColourInAndSteps)
{
    HandTestHost host(7, 9);
    host.settings = {HandActionKindling, 1, MixReplace, PaletteCyclePenOnly};
    CHandActionEngine engine(&host);
    ASSERT_TRUE(engine.Run(HandKey::F));
    const std::vector<CellList> rings = BuildEllipseRings({0, 8, 0, 6}, 9);
    for (int32_t c : rings.back())
        EXPECT_EQ(host.stored.back()->m_pixels[size_t(c)], host.current.m_pixels[size_t(rings.front().front())]);
    EXPECT_EQ(host.index, 1);
}

// A refused press must leave no trace: Run returns false, no frame is stored, and the index and
// the selects counter stay at 0.
TEST(HandRingMoveTest, BackAndForwardDoNothingWithRotateAndPegtop)
{
    for (int type : {HandActionRotate, HandActionPegtop}) {
        for (HandKey key : {HandKey::B, HandKey::F}) {
            HandTestHost host(5, 7);
            host.settings = {type, 1, MixReplace, PaletteCycleSingle};
            CHandActionEngine engine(&host);
            EXPECT_FALSE(engine.Run(key));
            EXPECT_TRUE(host.stored.empty());
            EXPECT_EQ(host.selects, 0);
            EXPECT_EQ(host.index, 0);
        }
    }
}

// --- rotation ---

class RotateSectorsTest : public ::testing::Test
{
protected:
    // Four one-cell sectors coloured a, b, c, d (1..4) on a 1 x 4 frame.
    RotateSectorsTest() : cur(1, 4, uint8_t(0)), out(1, 4, uint8_t(0))
    {
        cur.m_pixels = {1, 2, 3, 4};
        // Five entries but four live sectors. The distance of a move and the range of the phase
        // count just the live ones.
        table = {{0}, {}, {1}, {2}, {3}};  // an empty sector is skipped
    }
    // Plays one press and returns the new row. out starts as a copy of cur, so cells that no
    // sector writes keep their colour, and cur then takes over the result. As phase and palette
    // are kept as well, successive calls build on each other.
    std::vector<COLORREF> Turn(int mode, int direction)
    {
        out = cur;
        HandWork work{cur, out, MixReplace, mode, palette, 0};
        RotateSectors(work, table, direction, phase);
        cur = out;
        return out.m_pixels;
    }
    Frame cur, out;
    SectorTable table;
    // Must stand before palette, which is initialised from it.
    COLORREF colors[3] = {0x100, 0x101, 0x102};
    HandPalette palette{colors, 3, 0};
    int phase = 0;
};

// Among four sectors, two places forward and two places back are the same move, so both directions
// expect the same swap and a second press restores the start.
TEST_F(RotateSectorsTest, ColoursMoveTwoSectorsAPress)
{
    EXPECT_EQ(Turn(PaletteCycleNone, 0), (std::vector<COLORREF>{3, 4, 1, 2}));
    EXPECT_EQ(Turn(PaletteCycleNone, 0), (std::vector<COLORREF>{1, 2, 3, 4}));
    EXPECT_EQ(Turn(PaletteCycleNone, 1), (std::vector<COLORREF>{3, 4, 1, 2}));
    EXPECT_EQ(palette.Index(), 0);
}

// The colours move first, then the palette colour overwrites one sector. Press one turns 1 2 3 4
// into 3 4 1 2, and sector 2 takes 0x100. Press two gives 0x100 2 3 4, and sector 3 takes 0x101.
// The press back gives 3 0x101 0x100 2, and sector 0 takes 0x102.
TEST_F(RotateSectorsTest, ThePaletteColourEntersBesideTheWanderingPhase)
{
    // Direction 0: the phase goes 1, 2, 3, 0 and the colour enters at phase + 1.
    EXPECT_EQ(Turn(PaletteCycleSingle, 0), (std::vector<COLORREF>{3, 4, 0x100, 2}));
    EXPECT_EQ(phase, 1);
    EXPECT_EQ(Turn(PaletteCycleSingle, 0), (std::vector<COLORREF>{0x100, 2, 3, 0x101}));
    EXPECT_EQ(phase, 2);
    EXPECT_EQ(palette.Index(), 2);
    // Direction 1: the phase goes back by one and the colour enters before it.
    EXPECT_EQ(Turn(PaletteCycleSingle, 1), (std::vector<COLORREF>{0x102, 0x101, 0x100, 2}));
    EXPECT_EQ(phase, 1);
}

TEST_F(RotateSectorsTest, APhaseFromMoreSectorsIsBroughtIntoRange)
{
    // Stands for a phase reached on a larger table; used as it is, it would point far past the
    // four sectors. The test pins the range and not an exact value.
    phase = 40;
    Turn(PaletteCycleNone, 1);
    EXPECT_GE(phase, 0);
    EXPECT_LT(phase, 4);
}

TEST(HandRotateTest, SectorCountIsTheStepOrThePaletteInHugeAndAtLeastThree)
{
    // The third argument is the palette size. In Huge it replaces the step, so 12 sectors are
    // built and not 5, while a step of 1 in mode None is raised to 3.
    HandTestHost host(16, 16, 12);
    CHandActionEngine engine(&host);
    host.settings = {HandActionRotate, 1, MixReplace, PaletteCycleNone};
    ASSERT_TRUE(engine.Run(HandKey::A));
    EXPECT_EQ(engine.SpiralSectors().size(), 3u);
    host.settings = {HandActionRotate, 5, MixReplace, PaletteCycleHuge};
    ASSERT_TRUE(engine.Run(HandKey::D));
    EXPECT_EQ(engine.SpiralSectors().size(), 12u);
}

TEST(HandRotateTest, EachSectorTakesOneColourOfAnotherAndCellsOfNoSectorStay)
{
    HandTestHost host(12, 12);
    host.settings = {HandActionRotate, 4, MixReplace, PaletteCycleNone};
    CHandActionEngine engine(&host);
    ASSERT_TRUE(engine.Run(HandKey::A));
    const Frame& f = *host.stored.back();
    std::vector<bool> inSector(f.m_pixels.size(), false);
    // In mode None the sectors exchange colours and nothing enters or is lost, so both collections
    // must match, whatever the distance of the move. A sector is represented by its first cell.
    std::multiset<COLORREF> before, after;
    for (const CellList& s : engine.SpiralSectors()) {
        if (s.empty())
            continue;
        before.insert(host.current.m_pixels[size_t(s[0])]);
        after.insert(f.m_pixels[size_t(s[0])]);
        for (int32_t c : s) {
            inSector[size_t(c)] = true;
            EXPECT_EQ(f.m_pixels[size_t(c)], f.m_pixels[size_t(s[0])]);
        }
    }
    EXPECT_EQ(before, after);
    // Spiral sectors need not cover the rectangle, so the cells left over are checked against the
    // old frame.
    for (size_t c = 0; c < inSector.size(); ++c)
        if (!inSector[c]) {
            EXPECT_EQ(f.m_pixels[c], host.current.m_pixels[c]);
        }
}

// TablesBuilt counts builds of the spiral and the wedge tables together, so each expected number
// is a running total over the presses so far.
TEST(HandRotateTest, TheSpiralTableIsKeptUntilTheCountTheRegionOrTheGridChanges)
{
    HandTestHost host(16, 16);
    host.settings = {HandActionRotate, 4, MixReplace, PaletteCycleSingle};
    CHandActionEngine engine(&host);
    ASSERT_TRUE(engine.Run(HandKey::A));
    ASSERT_TRUE(engine.Run(HandKey::D));
    ASSERT_TRUE(engine.Run(HandKey::A));
    EXPECT_EQ(engine.TablesBuilt(), 1);
    // Wedges are their own table; the spiral one stays.
    ASSERT_TRUE(engine.Run(HandKey::W));
    ASSERT_TRUE(engine.Run(HandKey::A));
    EXPECT_EQ(engine.TablesBuilt(), 2);
    host.settings.step = 5;
    ASSERT_TRUE(engine.Run(HandKey::A));
    EXPECT_EQ(engine.TablesBuilt(), 3);
    host.SetRegion(2, 2, 9, 9);
    ASSERT_TRUE(engine.Run(HandKey::A));
    EXPECT_EQ(engine.TablesBuilt(), 4);
    for (const CellList& s : engine.SpiralSectors())
        for (int32_t c : s)
            EXPECT_TRUE(c % 16 >= 2 && c % 16 <= 9 && c / 16 >= 2 && c / 16 <= 9);
    // Another grid of the same region.
    host.current = Frame(16, 20, uint8_t(0));
    // On 20 columns cell (2, 2) is number 42 and no longer 34, so kept cell numbers would name
    // other cells although the region is the same.
    ASSERT_TRUE(engine.Run(HandKey::A));
    EXPECT_EQ(engine.TablesBuilt(), 5);
    // Empties the tables but not the counter, which is why the next press brings it to 6 and not
    // to 1.
    engine.Reset();
    EXPECT_TRUE(engine.SpiralSectors().empty());
    ASSERT_TRUE(engine.Run(HandKey::A));
    EXPECT_EQ(engine.TablesBuilt(), 6);
}

// --- the common flow and bad input ---

TEST(HandActionFlowTest, WithoutACurrentFrameNothingIsStored)
{
    HandTestHost host(5, 7);
    host.hasFrame = false;
    host.settings = {HandActionMove, 1, MixReplace, PaletteCycleSingle};
    CHandActionEngine engine(&host);
    // The frame is required by the brightness keys B and F just as by the four keys that shift
    // cells.
    for (HandKey key : {HandKey::A, HandKey::D, HandKey::W, HandKey::S, HandKey::B, HandKey::F})
        EXPECT_FALSE(engine.Run(key));
    EXPECT_TRUE(host.stored.empty());
    EXPECT_EQ(host.index, 0);
    EXPECT_EQ(host.selects, 0);
}

TEST(HandActionFlowTest, PlaybackStopsBeforeTheFrameIsStored)
{
    HandTestHost host(5, 7);
    host.playing = true;
    CHandActionEngine engine(&host);
    ASSERT_TRUE(engine.Run(HandKey::A));
    // Comparing the whole list checks the order and also that neither call happens twice.
    EXPECT_EQ(host.calls, QStringList({"stop", "store"}));
}

TEST(HandActionFlowTest, CellsTakeTheirColourMixedWithTheOldOne)
{
    HandTestHost host(1, 3);
    host.current.m_pixels = {0x0000FF, 0x000001, 0x00FF00};
    host.settings = {HandActionMove, 1, MixAdd, PaletteCycleSingle};
    host.palette = {0x010000};
    CHandActionEngine engine(&host);
    ASSERT_TRUE(engine.Run(HandKey::A));
    // MixAdd adds the colours as whole numbers, so a carry crosses into the next channel: 0x0000FF
    // + 0x000001 is 0x000100. The last cell has no right neighbour and adds the palette colour
    // 0x010000 to its own 0x00FF00.
    EXPECT_EQ(host.stored.back()->m_pixels, (std::vector<COLORREF>{0x000100, 0x00FF01, 0x01FF00}));
}

TEST(HandActionFlowTest, AnEmptyPaletteFeedsNothingAndKeepsTheIndex)
{
    HandTestHost host(5, 7, 0);
    host.settings = {HandActionMove, 1, MixReplace, PaletteCycleHuge};
    CHandActionEngine engine(&host);
    ASSERT_TRUE(engine.Run(HandKey::A));
    // The last column has no cell to its right. With nothing to feed, its own seed colour 7 stays,
    // the same result as in mode None.
    EXPECT_EQ(host.stored.back()->At(6, 0), 7u);
    EXPECT_EQ(host.index, 0);
}

TEST(HandActionFlowTest, ARectangleReachingPastTheFrameIsCutToIt)
{
    HandTestHost host(5, 7);
    host.SetRegion(4, 3, 20, 20);
    host.settings = {HandActionMove, 1, MixReplace, PaletteCycleSingle};
    CHandActionEngine engine(&host);
    ASSERT_TRUE(engine.Run(HandKey::A));
    // The region is cut to columns 4 to 6 and rows 3 and 4, and section skips the three rows above
    // it. In row 3 the colour 26 drops out, 27 and 28 move left and p0 enters at the edge.
    EXPECT_EQ(FrameNames(*host.stored.back()).section(" / ", 3),
              QStringLiteral("22 23 24 25 27 28 p0 / 29 30 31 32 34 35 p0"));
    // Nothing of this region is left after the cut, so the press is refused and not run on an
    // empty rectangle.
    host.SetRegion(9, 9, 12, 12);
    EXPECT_FALSE(engine.Run(HandKey::A));
}

// Every action, key and mode on degenerate grids and regions, with steps up to
// and past their size: a frame of the grid's size comes out, the cells outside the
// working rectangle keep their colours (zoom out clears them on purpose), and the
// palette index names an entry.
struct GridCase
{
    const char* name;
    int rows, cols;
    // Inclusive corners with the column first, while the grid size above gives the rows first.
    int x0, y0, x1, y1;
};

std::ostream& operator<<(std::ostream& os, const GridCase& c)
{
    return os << c.name;
}

class HandBadInputTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(HandBadInputTest, EveryActionStaysInsideTheFrameAndTheRegion)
{
    const GridCase& g = GetParam();
    HandTestHost host(g.rows, g.cols, 4);
    host.SetRegion(g.x0, g.y0, g.x1, g.y1);
    const QRect r = host.rect;
    // One host and one engine serve the whole run, so the palette index and any kept tables pass
    // from one combination to the next. The current frame is never advanced, so each press starts
    // from the same colours.
    CHandActionEngine engine(&host);
    // The loops walk the enumerators by value, so the first and last names used here and for the
    // modes must stay the ends of their ranges.
    for (int type = HandActionMove; type <= HandActionPegtop; ++type) {
        for (HandKey key : {HandKey::A, HandKey::D, HandKey::W, HandKey::S, HandKey::B, HandKey::F}) {
            for (int mode = PaletteCycleNone; mode <= PaletteCyclePenOnly; ++mode) {
                for (int step : {0, 1, 2, 7, 40, 9999}) {
                    // XOR makes a stray write visible: a cell outside the region mixed with its
                    // own colour would turn to 0.
                    host.settings = {type, step, MixXor, mode};
                    // Drops the frame of the previous combination, so that back() can only be the
                    // one from this press.
                    host.stored.clear();
                    const bool stored = engine.Run(key);
                    const bool backOrForward = key == HandKey::B || key == HandKey::F;
                    // Relies on Rotate and Pegtop having the highest action values; these two have
                    // no back or forward move.
                    ASSERT_EQ(stored, !(backOrForward && type >= HandActionRotate));
                    if (!stored)
                        continue;
                    const Frame& f = *host.stored.back();
                    ASSERT_EQ(f.m_rows, g.rows);
                    ASSERT_EQ(f.m_cols, g.cols);
                    ASSERT_GE(host.index, 0);
                    ASSERT_LT(host.index, 4);
                    if (key == HandKey::B && type == HandActionSymmetry)
                        continue;
                    for (int y = 0; y < g.rows; ++y)
                        for (int x = 0; x < g.cols; ++x)
                            if (!r.contains(x, y)) {
                                ASSERT_EQ(f.At(x, y), host.current.At(x, y))
                                    << "type " << type << " key " << int(key) << " mode " << mode << " step " << step;
                            }
                }
            }
        }
    }
}

const GridCase kGridCases[] = {
    {"OneCellGrid", 1, 1, 0, 0, 0, 0},
    {"OneRowGrid", 1, 7, 0, 0, 6, 0},
    {"OneColumnGrid", 5, 1, 0, 0, 0, 4},
    {"WholeGrid", 5, 7, 0, 0, 6, 4},
    {"BlockRegion", 5, 7, 2, 1, 4, 3},
    {"OneCellRegion", 5, 7, 6, 4, 6, 4},
    {"OneRowRegion", 5, 7, 1, 2, 5, 2},
    {"OneColumnRegion", 5, 7, 3, 0, 3, 4},
};

INSTANTIATE_TEST_SUITE_P(Grids, HandBadInputTest, ::testing::ValuesIn(kGridCases),
                         [](const ::testing::TestParamInfo<GridCase>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

TEST(HandPegtopTest, SquareRingsOnAnEvenGridTurnByStepAndTwiceStep)
{
    // 8 columns (even): growth 1, so the rings of a 5 x 5 region turn by 1 and 2.
    HandTestHost host(6, 8);
    // The outer ring of 16 cells turns by 2 and the inner ring of 8 by 1. Corner (0, 0) takes 03
    // from two cells further along its ring, and (1, 1) takes 11 from the next cell. The centre 19
    // belongs to no ring and stays.
    host.SetRegion(0, 0, 4, 4);
    host.settings = {HandActionPegtop, 1, MixReplace, PaletteCycleNone};
    CHandActionEngine engine(&host);
    ASSERT_TRUE(engine.Run(HandKey::W));
    EXPECT_EQ(host.Stored(), QStringLiteral("03 04 05 13 21 06 07 08 / 02 11 12 20 29 14 15 16 / 01 10 19 28 37 22 23 24 / "
                                            "09 18 26 27 36 30 31 32 / 17 25 33 34 35 38 39 40 / 41 42 43 44 45 46 47 48"));
}

TEST(HandKindlingTest, OutwardOnAnOddRegionFeedsOnlyTheCentre)
{
    HandTestHost host(5, 7);
    host.SetRegion(1, 0, 5, 4);
    host.settings = {HandActionKindling, 1, MixReplace, PaletteCycleSingle};
    CHandActionEngine engine(&host);
    ASSERT_TRUE(engine.Run(HandKey::A));
    // An odd region has one middle cell, here (3, 2), while a 4 x 4 region feeds four. Counting
    // guards against a frame in which no cell was fed and the position checks never ran.
    int fed = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            if (host.stored.back()->At(x, y) == kPaletteBase) {
                ++fed;
                EXPECT_EQ(x, 3);
                EXPECT_EQ(y, 2);
            }
    EXPECT_EQ(fed, 1);
}

}  // namespace
