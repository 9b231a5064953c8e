// The frames the hand actions make from a numbered 7 x 5 seed (cell names 01..35,
// palette colours p0.., the background bg), one case per action, key and mode.
#include "HandTestHost.h"
#include "effects/PaletteCycle.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Inclusive corners in the order SetRegion takes them; Region{0, 0, 2, 0} is three cells of the
// top row.
struct Region
{
    int x0, y0, x1, y1;
};

// One press described completely: the settings and the index before it, then the frame and the
// index after it.
struct ActionCase
{
    const char* name;
    int type;
    HandKey key;
    // In the Move cases None repeats the edge colour, PenOnly brings a row's own colours round
    // again, and the other modes feed palette entries. Sidelong differs: its None case still takes
    // p0 and steps the index.
    int mode;
    // May exceed the length of the path. Screw with step 10 on four cells fills them all with p0
    // in Single, while PenOnly on nine cells leaves every colour in place.
    int step;
    // Empty means that SetRegion is not called and the host keeps the region it starts with, which
    // these cases expect to be the whole grid.
    std::optional<Region> region;
    // Sets where the feed wraps: with 3 entries, MoveS_Large fills seven cells with p0 p1 p2 p0 p1
    // p2 p0.
    int paletteCount;
    int startIndex;
    // Names are separated by spaces and rows by " / ". A number tells which cell the colour came
    // from, as cell (x, y) starts with y * 7 + x + 1: 16 is column 1 of row 2.
    const char* frame;  // the rows of the stored frame
    // Counted modulo the palette size. MoveW_SmallStep2 starts at 2 with 3 entries, uses p2 and
    // p0, and ends at 1.
    int endIndex;
};

// Lets GoogleTest show the case name in a failure message in place of the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ActionCase& c)
{
    return os << c.name;
}

class HandActionTableTest : public ::testing::TestWithParam<ActionCase> {};

// Sets up a new host and engine for each case, so no phase, table or index reaches the next one.
// The region, settings and index must be in place before Run, which reads them through the host.
TEST_P(HandActionTableTest, StoresTheExpectedFrame)
{
    const ActionCase& c = GetParam();
    HandTestHost host(5, 7, c.paletteCount);
    if (c.region)
        host.SetRegion(c.region->x0, c.region->y0, c.region->x1, c.region->y1);
    // MixReplace is the same for the whole table, so a stored colour is exactly the colour that
    // moved or was fed and can be written as a single name.
    host.settings = {c.type, c.step, MixReplace, c.mode};
    host.index = c.startIndex;
    CHandActionEngine engine(&host);

    // Fatal, because without a stored frame the comparison below would have nothing to read.
    ASSERT_TRUE(engine.Run(c.key));
    EXPECT_EQ(host.Stored(), QString::fromUtf8(c.frame));
    EXPECT_EQ(host.index, c.endIndex);
    // One press must raise this counter exactly once, including the presses that leave the index
    // where it was.
    EXPECT_EQ(host.selects, 1);
}

// Short names that keep each case of the table on two lines; they are plain copies of the cycle
// constants.
constexpr int None = PaletteCycleNone, Single = PaletteCycleSingle, Small = PaletteCycleSmall,
              Large = PaletteCycleLarge, Huge = PaletteCycleHuge, PenOnly = PaletteCyclePenOnly;
constexpr auto A = HandKey::A, D = HandKey::D, W = HandKey::W, S = HandKey::S;
constexpr auto kWhole = std::nullopt;

// Neighbouring cases often differ in one setting. PegtopA_Huge and PegtopA_Large both feed one
// cell in each of two rings: Huge runs on, giving p0 and p1 and ending at 2, while Large starts
// each ring again, giving p0 twice and ending at 1. In MoveD_HugeStepLargerThanTheRow the step of
// 5 is cut to the three cells of the row, so the index ends at 3; five steps on five entries would
// have brought it back to 0.
const ActionCase kCases[] = {
    // Move: each row or column shifted, the vacated cells fed by the line feed.
    {"MoveA_Single", HandActionMove, A, Single, 1, kWhole, 3, 0,
     "02 03 04 05 06 07 p0 / 09 10 11 12 13 14 p0 / 16 17 18 19 20 21 p0 / 23 24 25 26 27 28 p0 / 30 31 32 33 34 35 p0", 1},
    {"MoveA_None", HandActionMove, A, None, 1, kWhole, 3, 0,
     "02 03 04 05 06 07 07 / 09 10 11 12 13 14 14 / 16 17 18 19 20 21 21 / 23 24 25 26 27 28 28 / 30 31 32 33 34 35 35", 0},
    {"MoveA_PenOnlyRotates", HandActionMove, A, PenOnly, 1, kWhole, 3, 2,
     "02 03 04 05 06 07 01 / 09 10 11 12 13 14 08 / 16 17 18 19 20 21 15 / 23 24 25 26 27 28 22 / 30 31 32 33 34 35 29", 2},
    {"MoveD_PenOnlyStep2", HandActionMove, D, PenOnly, 2, kWhole, 3, 0,
     "06 07 01 02 03 04 05 / 13 14 08 09 10 11 12 / 20 21 15 16 17 18 19 / 27 28 22 23 24 25 26 / 34 35 29 30 31 32 33", 0},
    {"MoveW_SmallStep2", HandActionMove, W, Small, 2, kWhole, 3, 2,
     "15 16 17 18 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35 / p2 p2 p2 p2 p2 p2 p2 / p0 p0 p0 p0 p0 p0 p0", 1},
    {"MoveS_Large", HandActionMove, S, Large, 1, kWhole, 3, 0,
     "p0 p1 p2 p0 p1 p2 p0 / 01 02 03 04 05 06 07 / 08 09 10 11 12 13 14 / 15 16 17 18 19 20 21 / 22 23 24 25 26 27 28", 1},
    {"MoveD_HugeStepLargerThanTheRow", HandActionMove, D, Huge, 5, Region{0, 0, 2, 0}, 5, 0,
     "p2 p1 p0 04 05 06 07 / 08 09 10 11 12 13 14 / 15 16 17 18 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 3},
    {"MoveA_StepZeroChangesNothing", HandActionMove, A, Single, 0, kWhole, 3, 0,
     "01 02 03 04 05 06 07 / 08 09 10 11 12 13 14 / 15 16 17 18 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 1},

    // Symmetry: the halves move toward the middle (A, W) or apart (D, S).
    {"SymmetryA_Single", HandActionSymmetry, A, Single, 1, kWhole, 3, 0,
     "p0 01 02 03 06 07 p0 / p0 08 09 10 13 14 p0 / p0 15 16 17 20 21 p0 / p0 22 23 24 27 28 p0 / p0 29 30 31 34 35 p0", 1},
    {"SymmetryD_None", HandActionSymmetry, D, None, 1, kWhole, 3, 0,
     "02 03 04 04 05 05 06 / 09 10 11 11 12 12 13 / 16 17 18 18 19 19 20 / 23 24 25 25 26 26 27 / 30 31 32 32 33 33 34", 0},
    {"SymmetryW_PenOnly", HandActionSymmetry, W, PenOnly, 1, kWhole, 3, 0,
     "15 16 17 18 19 20 21 / 01 02 03 04 05 06 07 / 08 09 10 11 12 13 14 / 29 30 31 32 33 34 35 / 22 23 24 25 26 27 28", 0},
    {"SymmetryS_HugeBothHalvesFromTheSameIndex", HandActionSymmetry, S, Huge, 1, kWhole, 3, 0,
     "08 09 10 11 12 13 14 / 15 16 17 18 19 20 21 / p0 p1 p2 p0 p1 p2 p0 / p0 p1 p2 p0 p1 p2 p0 / 22 23 24 25 26 27 28", 1},

    // Interleave: even and odd rows (columns) of the grid shift opposite ways.
    {"InterleaveA_Single", HandActionInterleave, A, Single, 1, kWhole, 3, 0,
     "02 03 04 05 06 07 p0 / p0 08 09 10 11 12 13 / 16 17 18 19 20 21 p0 / p0 22 23 24 25 26 27 / 30 31 32 33 34 35 p0", 1},
    {"InterleaveS_SmallStep2", HandActionInterleave, S, Small, 2, kWhole, 4, 3,
     "p0 16 p0 18 p0 20 p0 / p3 23 p3 25 p3 27 p3 / 01 30 03 32 05 34 07 / 08 p3 10 p3 12 p3 14 / 15 p0 17 p0 19 p0 21", 1},

    // Sidelong: rows move up or down, the end rows sideways, the colour enters a corner.
    {"SidelongA_Single", HandActionSidelong, A, Single, 1, kWhole, 3, 0,
     "08 09 10 11 12 13 14 / 15 16 17 18 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35 / 30 31 32 33 34 35 p0", 1},
    {"SidelongS_HugeStep2", HandActionSidelong, S, Huge, 2, kWhole, 5, 0,
     "p0 p0 01 02 03 04 05 / p0 p0 08 09 10 11 12 / 01 02 03 04 05 06 07 / 08 09 10 11 12 13 14 / 15 16 17 18 19 20 21", 3},
    {"SidelongA_NoneRegionStillFedAndStepped", HandActionSidelong, A, None, 1, Region{2, 1, 4, 3}, 3, 0,
     "01 02 03 04 05 06 07 / 08 09 17 18 19 13 14 / 15 16 24 25 26 20 21 / 22 23 25 26 p0 27 28 / 29 30 31 32 33 34 35", 1},

    // Screw: along the clockwise (A, D) or counter-clockwise (W, S) spiral.
    {"ScrewA_Single2x2", HandActionScrew, A, Single, 1, Region{0, 0, 1, 1}, 3, 0,
     "02 09 03 04 05 06 07 / p0 08 10 11 12 13 14 / 15 16 17 18 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 1},
    {"ScrewD_PenOnly2x2", HandActionScrew, D, PenOnly, 1, Region{0, 0, 1, 1}, 3, 0,
     "08 01 03 04 05 06 07 / 09 02 10 11 12 13 14 / 15 16 17 18 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 0},
    {"ScrewW_HugeStep2", HandActionScrew, W, Huge, 2, Region{0, 0, 2, 2}, 3, 0,
     "15 p0 09 04 05 06 07 / 16 p1 02 11 12 13 14 / 17 10 03 18 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 2},
    {"ScrewS_Single3x2", HandActionScrew, S, Single, 1, Region{0, 0, 2, 1}, 3, 0,
     "p0 03 10 04 05 06 07 / 01 08 09 11 12 13 14 / 15 16 17 18 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 1},
    {"ScrewA_SingleStepLargerThanThePath", HandActionScrew, A, Single, 10, Region{0, 0, 1, 1}, 3, 0,
     "p0 p0 03 04 05 06 07 / p0 p0 10 11 12 13 14 / 15 16 17 18 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 1},
    {"ScrewA_PenOnlyStepLargerThanThePathKeepsColours", HandActionScrew, A, PenOnly, 10, Region{0, 0, 2, 2}, 3, 0,
     "01 02 03 04 05 06 07 / 08 09 10 11 12 13 14 / 15 16 17 18 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 0},

    // Kindling: out of the middle (A), into it (D), to the corners along diagonals (W).
    {"KindlingA_Single4x4", HandActionKindling, A, Single, 1, Region{1, 0, 4, 3}, 3, 0,
     "01 10 10 11 11 06 07 / 08 10 p0 p0 11 13 14 / 15 17 p0 p0 18 20 21 / 22 17 17 18 18 27 28 / 29 30 31 32 33 34 35", 1},
    {"KindlingA_PenOnlyFeedsTheFirstCell", HandActionKindling, A, PenOnly, 1, kWhole, 3, 0,
     "09 10 11 11 11 12 13 / 16 17 18 18 18 19 20 / 16 17 18 01 18 19 20 / 16 17 18 18 18 19 20 / 23 24 25 25 25 26 27", 0},
    {"KindlingD_SingleFeedsTheBorder", HandActionKindling, D, Single, 1, kWhole, 3, 0,
     "p0 p0 p0 p0 p0 p0 p0 / p0 01 02 05 06 07 p0 / p0 22 23 26 27 28 p0 / p0 29 30 33 34 35 p0 / p0 p0 p0 p0 p0 p0 p0", 1},
    {"KindlingW_Single3x3SharesTheMiddle", HandActionKindling, W, Single, 1, Region{0, 0, 2, 2}, 3, 0,
     "08 09 10 04 05 06 07 / 09 p0 09 11 12 13 14 / 08 09 10 18 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 1},

    // Rotate W: the wedges of a 3 x 3 region, sectors 0 (right and centre), 1 (left), 2 (below).
    {"RotateW_None3x3", HandActionRotate, W, None, 1, Region{0, 0, 2, 2}, 3, 0,
     "02 16 16 04 05 06 07 / 02 16 16 11 12 13 14 / 02 01 01 18 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 0},
    {"RotateW_SingleEntersBesideThePhase", HandActionRotate, W, Single, 1, Region{0, 0, 2, 2}, 3, 0,
     "p0 16 16 04 05 06 07 / p0 16 16 11 12 13 14 / p0 01 01 18 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 1},

    // Pegtop A and D: rectangular rings turned by the step.
    {"PegtopA_None4x3", HandActionPegtop, A, None, 1, Region{0, 0, 3, 2}, 3, 0,
     "02 03 04 11 05 06 07 / 01 10 09 18 12 13 14 / 08 15 16 17 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 0},
    {"PegtopD_Single4x3", HandActionPegtop, D, Single, 1, Region{0, 0, 3, 2}, 3, 0,
     "p0 01 02 03 05 06 07 / 15 p0 09 04 12 13 14 / 16 17 18 11 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 1},
    {"PegtopA_HugeRunsOverTheRings", HandActionPegtop, A, Huge, 1, Region{0, 0, 3, 2}, 3, 0,
     "02 03 04 11 05 06 07 / p0 10 p1 18 12 13 14 / 08 15 16 17 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 2},
    {"PegtopA_LargeStartsEachRingAgain", HandActionPegtop, A, Large, 1, Region{0, 0, 3, 2}, 3, 0,
     "02 03 04 11 05 06 07 / p0 10 p0 18 12 13 14 / 08 15 16 17 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 1},
    // Square rings of a 6 x 2 region reach above and below it: the cells whose
    // source lies outside take the background (odd grid width: growth 2).
    {"PegtopS_NonePlaceholdersGiveBackground", HandActionPegtop, S, None, 1, Region{0, 0, 5, 1}, 3, 0,
     "bg bg 10 03 bg bg 07 / bg bg 11 04 bg bg 14 / 15 16 17 18 19 20 21 / 22 23 24 25 26 27 28 / 29 30 31 32 33 34 35", 0},
};

// The case name is used as the test name, so a new row needs a unique name without spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(Actions, HandActionTableTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ActionCase>& p) { return std::string(p.param.name); });

}  // namespace
