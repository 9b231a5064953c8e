// The colour panel's computations: gradient tables, the working list and its range
// appends, the selected cell and the sliders, the cell under a point.
#include "effects/ColorPanelModel.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One gradient table to build and what is expected of it. baseColors and levelItem pass through
// GradientSegments and GradientLevels, so segments and levels are expected results, not inputs: 3
// base colours give 7 rows, and level item 0 of a gradient program gives 16 columns.
struct TableCase
{
    const char* name;
    int baseColors;
    int levelItem;
    bool gradientProgram;
    GradientMode mode;
    COLORREF start;
    COLORREF end;
    int segments;
    int levels;
    // (row, column, colour) samples of the table.
    std::vector<std::tuple<int, int, COLORREF>> cells;
};

class GradientTableTest : public ::testing::TestWithParam<TableCase>
{};

// The dimensions are asserted before the samples are read, because a table of the wrong size would
// make the row and column pairs point at other cells or past the end.
TEST_P(GradientTableTest, HasTheColoursOfItsKindAtItsEndsAndSteps)
{
    const TableCase& c = GetParam();
    const GradientTable t = BuildGradientTable(GradientSegments(c.baseColors),
                                               GradientLevels(c.levelItem, c.gradientProgram), c.mode, c.start,
                                               c.end);
    ASSERT_EQ(t.segments, c.segments);
    ASSERT_EQ(t.levels, c.levels);
    ASSERT_EQ(int(t.cells.size()), c.segments * c.levels);
    for (const auto& [row, col, color] : c.cells)
        EXPECT_EQ(t.At(row, col), color) << "row " << row << " column " << col;
}

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// The sampled values can be worked out from the step. Pure32 steps by 8, so column 30 holds 255 -
// 30 * 8 = 15 and column 31 ends at 7, not at black. In the mixed table row 1 fades red out of
// yellow, 255 - 17 = 238 at column 1, and row 2 adds blue to green, 3 * 17 = 51 at column 3.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GradientTableTest,
    ::testing::Values(
        // Pure: each row fades its base colour to black by the step (17 for 16 levels).
        TableCase{"Pure16", 3, 0, true, GradientPure, 0, 0, 7, 16,
                  {{0, 0, kRed}, {0, 1, RGB(238, 0, 0)}, {0, 14, RGB(17, 0, 0)}, {0, 15, 0},
                   {1, 1, RGB(238, 238, 0)}, {6, 15, 0}, {6, 2, RGB(221, 221, 221)}}},
        TableCase{"Pure32", 3, 1, true, GradientPure, 0, 0, 7, 32,
                  {{0, 0, kRed}, {0, 1, RGB(247, 0, 0)}, {0, 30, RGB(15, 0, 0)}, {0, 31, RGB(7, 0, 0)}}},
        TableCase{"Pure256OneBaseColour", 1, 4, true, GradientPure, 0, 0, 1, 256,
                  {{0, 0, kRed}, {0, 255, 0}, {0, 100, RGB(155, 0, 0)}}},
        TableCase{"MixedTwoBaseColours", 2, 0, true, GradientMixed, 0, 0, 3, 16,
                  {{0, 0, kRed}, {0, 15, kYellow}, {1, 1, RGB(238, 255, 0)}, {2, 3, RGB(0, 255, 51)}}},
        TableCase{"MixedLastRows", 3, 0, true, GradientMixed, 0, 0, 7, 16,
                  {{3, 15, RGB(0, 0, 255)}, {4, 15, RGB(255, 0, 255)}, {5, 15, RGB(255, 255, 255)},
                   {6, 0, RGB(255, 255, 255)}, {6, 15, kRed}}},
        // Custom: row 0 steps from the start colour (column 0 is one step on), the
        // last column is the end colour, the other rows are black.
        TableCase{"CustomRedToYellow", 3, 0, true, GradientCustom, kRed, kYellow, 7, 16,
                  {{0, 0, RGB(255, 17, 0)}, {0, 13, RGB(255, 238, 0)}, {0, 14, kYellow}, {0, 15, kYellow},
                   {1, 0, 0}, {6, 15, 0}}},
        TableCase{"CustomStepsNeverPassTheEnd", 3, 0, true, GradientCustom, RGB(0, 0, 10), RGB(3, 0, 0), 7, 16,
                  {{0, 0, RGB(1, 0, 9)}, {0, 2, RGB(3, 0, 7)}, {0, 9, RGB(3, 0, 0)}, {0, 15, RGB(3, 0, 0)}}},
        // A normal program: one column of the full base colours.
        TableCase{"NormalProgram", 3, 3, false, GradientPure, 0, 0, 7, 1,
                  {{0, 0, kRed}, {3, 0, RGB(0, 255, 255)}, {6, 0, RGB(255, 255, 255)}}}),
    [](const ::testing::TestParamInfo<TableCase>& c) { return std::string(c.param.name); });

// The expected steps equal 255 / (levels - 1) cut to a whole number, for example 255 / 31 = 8 for
// 32 levels. One level would make that divisor zero, and its step is 255.
TEST(GradientTable, StepsByLevels)
{
    EXPECT_EQ(GradientStep(16), 17.0);
    EXPECT_EQ(GradientStep(32), 8.0);
    EXPECT_EQ(GradientStep(64), 4.0);
    EXPECT_EQ(GradientStep(128), 2.0);
    EXPECT_EQ(GradientStep(256), 1.0);
    EXPECT_EQ(GradientStep(1), 255.0);
    // Base colour counts outside 1..3 are taken into that range.
    EXPECT_EQ(GradientSegments(0), 1);
    // 9 counts as 3 base colours, hence 7 rows, the same as in the tables above.
    EXPECT_EQ(GradientSegments(9), 7);
}

// Points are given as (x, y) but cells as {row, column}: (35, 12) lies in column 35 / 10 = 3 and
// row 12 / 10 = 1. A point outside the area gives an empty result instead of the nearest cell.
TEST(GradientTable, CellUnderAPointExcludesTheRightAndBottomEdges)
{
    const QSize area(160, 70);  // cells of 10 x 10 for 16 levels and 7 rows
    EXPECT_EQ(GradientCellAt(area, 7, 16, QPoint(0, 0)), (GradientCell{0, 0}));
    EXPECT_EQ(GradientCellAt(area, 7, 16, QPoint(159, 69)), (GradientCell{6, 15}));
    EXPECT_EQ(GradientCellAt(area, 7, 16, QPoint(35, 12)), (GradientCell{1, 3}));
    EXPECT_FALSE(GradientCellAt(area, 7, 16, QPoint(160, 10)));
    EXPECT_FALSE(GradientCellAt(area, 7, 16, QPoint(10, 70)));
    EXPECT_FALSE(GradientCellAt(area, 7, 16, QPoint(-1, 0)));
    // Uneven sizes truncate the float cell edges.
    EXPECT_EQ(GradientCellEdge(100, 3, 1), 33);
    // 2 * 100 / 3 is 66.67 and becomes 66, while the last edge is the full 100, so the cells cover
    // the area without a gap at the end.
    EXPECT_EQ(GradientCellEdge(100, 3, 2), 66);
    EXPECT_EQ(GradientCellEdge(100, 3, 3), 100);
}

// Starts each test with three base colours in a gradient program and a working list of two palette
// colours. The table then has 7 rows of 16 columns, so the linear index of a cell is row * 16 +
// column.
class ColorPanelModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const COLORREF palette[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
        model.Init(3, true, palette, 2);
    }
    // The colours added since the list had `from` entries; `from` must not exceed the present
    // count.
    std::vector<COLORREF> Appended(int from) const
    {
        return std::vector<COLORREF>(model.Colors() + from, model.Colors() + model.Count());
    }
    // The table colours from one linear index to another, both included, in the order a range
    // append should produce them.
    std::vector<COLORREF> TableRun(int first, int last) const
    {
        std::vector<COLORREF> run;
        // Counts down when first is above last, so TableRun(33, 3) begins with cell 33. Equal
        // indexes give a single cell.
        for (int i = first; first <= last ? i <= last : i >= last; i += first <= last ? 1 : -1)
            run.push_back(model.Table().cells[size_t(i)]);
        return run;
    }
    CColorPanelModel model;
};

TEST_F(ColorPanelModelTest, AFreshPanelHoldsTheApplicationPaletteAndAClickAppendsLast)
{
    ASSERT_EQ(model.Count(), 2);
    EXPECT_EQ(model.Colors()[1], RGB(4, 5, 6));
    EXPECT_EQ(model.LeftClick({0, 2}, false), CColorPanelModel::Append::Appended);
    ASSERT_EQ(model.Count(), 3);
    // Index 2 follows the two palette colours, and column 2 of the red row is 255 - 2 * 17 = 221.
    EXPECT_EQ(model.Colors()[2], RGB(221, 0, 0));
    EXPECT_EQ(model.Selected(), (GradientCell{0, 2}));
    EXPECT_EQ(model.Anchor(), (GradientCell{0, 2}));
}

TEST_F(ColorPanelModelTest, CtrlLeftRangesRunByLinearIndexBothWays)
{
    model.LeftClick({0, 3}, false);  // the anchor, and one colour
    const int before = model.Count();
    // From (0, 3), index 3, to (2, 1), index 2 * 16 + 1 = 33, is 31 cells. The range includes the
    // anchor, so the colour the plain click already appended goes into the list a second time.
    EXPECT_EQ(model.LeftClick({2, 1}, true), CColorPanelModel::Append::Appended);
    EXPECT_EQ(Appended(before), TableRun(3, 33));
    EXPECT_EQ(model.Count() - before, 31);

    const int again = model.Count();
    model.LeftClick({0, 3}, true);  // back from (2, 1), the anchor now
    EXPECT_EQ(Appended(again), TableRun(33, 3));
}

TEST_F(ColorPanelModelTest, CtrlOnTheAnchorAppendsNothingButASecondRightClickAppendsIt)
{
    model.LeftClick({1, 4}, false);
    const int count = model.Count();
    EXPECT_EQ(model.LeftClick({1, 4}, true), CColorPanelModel::Append::Nothing);
    EXPECT_EQ(model.Count(), count);

    // The first Ctrl right click only opens a range and leaves it pending. The second closes it,
    // and since both ends are the same cell, exactly one colour is added.
    EXPECT_EQ(model.RightClick({1, 4}, true), CColorPanelModel::Append::Nothing);
    EXPECT_TRUE(model.RangePending());
    EXPECT_EQ(model.Count(), count);
    EXPECT_EQ(model.RightClick({1, 4}, true), CColorPanelModel::Append::Appended);
    EXPECT_FALSE(model.RangePending());
    ASSERT_EQ(model.Count(), count + 1);
    EXPECT_EQ(model.Colors()[count], model.Table().At(1, 4));
}

TEST_F(ColorPanelModelTest, AFullListRefusesAndARangeStopsAtTheFirstRefusal)
{
    // Leaves two free places. The plain click takes one, and the six-cell range that follows can
    // store only its first cell before it is refused, so Full can be returned although the list
    // has grown.
    std::vector<COLORREF> many(CColorPanelModel::kMaxColors - 2, RGB(9, 9, 9));
    model.SetColors(many.data(), int(many.size()));
    model.LeftClick({0, 0}, false);
    EXPECT_EQ(model.LeftClick({0, 5}, true), CColorPanelModel::Append::Full);
    EXPECT_EQ(model.Count(), CColorPanelModel::kMaxColors);
    // The range took its first cell, then the list was full.
    EXPECT_EQ(model.Colors()[CColorPanelModel::kMaxColors - 1], model.Table().At(0, 0));
    // Once the list is full, a left click, a right click and a direct append are all refused
    // alike.
    EXPECT_EQ(model.LeftClick({3, 3}, false), CColorPanelModel::Append::Full);
    EXPECT_EQ(model.RightClick({3, 3}, false), CColorPanelModel::Append::Full);
    EXPECT_EQ(model.AppendColor(0), CColorPanelModel::Append::Full);
}

TEST_F(ColorPanelModelTest, SlidersRecolourTheSelectedCellInStepMultiples)
{
    model.SetMode(0, GradientCustom);  // custom colours are not step multiples
    const COLORREF custom = model.Table().At(0, 0);
    model.LeftClick({0, 0}, false);
    EXPECT_EQ(model.Colors()[model.Count() - 1], custom);  // the appended colour is the cell's own
    // Each position is a multiple of the step of 17, so {15, 1, 0} stands for (255, 17, 0).
    // Applying the positions of a custom colour therefore rounds the cell to step multiples.
    const auto pos = model.SliderPositionsFor(custom);
    EXPECT_EQ(pos, (std::array<int, 3>{15, 1, 0}));
    EXPECT_TRUE(model.ApplySliders(pos[0], pos[1], pos[2]));
    EXPECT_EQ(model.Table().At(0, 0), RGB(255, 17, 0));
    EXPECT_TRUE(model.ApplySliders(2, 3, 4));
    // 2 * 17 = 34, 3 * 17 = 51 and 4 * 17 = 68.
    EXPECT_EQ(model.Table().At(0, 0), RGB(34, 51, 68));
}

// With one level the step is 255 and the positions for green come out as all zero. Applying them
// would turn the cell black, so ApplySliders has to return false and leave the table as it is.
TEST(ColorPanelModel, ANormalProgramKeepsTheClickedBaseColour)
{
    CColorPanelModel model;
    model.Init(3, false, nullptr, 0);
    model.LeftClick({2, 0}, false);
    const auto pos = model.SliderPositionsFor(model.Table().At(2, 0));
    EXPECT_EQ(pos, (std::array<int, 3>{0, 0, 0}));
    EXPECT_FALSE(model.ApplySliders(pos[0], pos[1], pos[2]));
    EXPECT_EQ(model.Table().At(2, 0), RGB(0, 255, 0));
    // The list began empty, so this second click lands at index 1 and must still append the full
    // green.
    model.LeftClick({2, 0}, false);
    EXPECT_EQ(model.Colors()[1], RGB(0, 255, 0));
}

TEST_F(ColorPanelModelTest, AnAnchorOffASmallerTableGoesBackToTheFirstCell)
{
    model.Refresh(4, GradientPure);  // 256 levels
    model.LeftClick({6, 200}, false);
    model.Refresh(0, GradientPure);  // 16 levels: (6, 200) is no cell any more
    EXPECT_EQ(model.Anchor(), (GradientCell{0, 0}));
    const int before = model.Count();
    // With the anchor back at (0, 0), the range to (0, 2) has three cells. An anchor left at (6,
    // 200) would have no place in the 16-column table.
    model.LeftClick({0, 2}, true);
    EXPECT_EQ(model.Count() - before, 3);
    // A mode change always starts the range at the first cell.
    model.LeftClick({1, 1}, false);
    // (1, 1) still exists in the new table, so the return to the first cell comes from the mode
    // change and not from the size. The selection is dropped as well.
    model.SetMode(0, GradientMixed);
    EXPECT_EQ(model.Anchor(), (GradientCell{0, 0}));
    EXPECT_FALSE(model.Selected());
}

TEST_F(ColorPanelModelTest, ClearDeleteAndSetColors)
{
    model.DeleteLast();
    EXPECT_EQ(model.Count(), 1);
    model.Clear();
    EXPECT_EQ(model.Count(), 0);
    // Deleting from an empty list must leave the count at 0 and not take it below.
    model.DeleteLast();
    EXPECT_EQ(model.Count(), 0);
    // More colours than the list can hold: the surplus is cut off and the count stops at
    // kMaxColors.
    std::vector<COLORREF> tooMany(2000, 7);
    model.SetColors(tooMany.data(), int(tooMany.size()));
    EXPECT_EQ(model.Count(), CColorPanelModel::kMaxColors);
}

}  // namespace
