#include "controller/WiringOrder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The visit of a 3-column, 2-row rectangle at columns 1..3, rows 5..6, as "col,row" steps.
std::string Visit(int order)
{
    std::string out;
    ForEachCellInOrder(CellRect{1, 5, 3, 6}, order, [&](int col, int row) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(col) + ',' + std::to_string(row);
    });
    return out;
}

TEST(WiringOrderTest, SixteenVisitOrders)
{
    const struct { int order; const char* visit; } cases[] = {
        {0, "1,5 2,5 3,5 1,6 2,6 3,6"},   // rows down, each left to right
        {1, "3,5 2,5 1,5 3,6 2,6 1,6"},   // rows down, each right to left
        {2, "3,5 3,6 2,5 2,6 1,5 1,6"},   // columns leftward, each down
        {3, "3,6 3,5 2,6 2,5 1,6 1,5"},   // columns leftward, each up
        {4, "1,5 2,5 3,5 3,6 2,6 1,6"},   // rows down, serpentine from the left
        {5, "1,6 2,6 3,6 3,5 2,5 1,5"},   // rows up, serpentine from the left
        {6, "3,5 2,5 1,5 1,6 2,6 3,6"},   // rows down, serpentine from the right
        {7, "3,6 2,6 1,6 1,5 2,5 3,5"},   // rows up, serpentine from the right
        {8, "1,5 1,6 2,6 2,5 3,5 3,6"},   // columns rightward, serpentine from the top
        {9, "1,6 1,5 2,5 2,6 3,6 3,5"},   // columns rightward, serpentine from the bottom
        {10, "3,5 3,6 2,6 2,5 1,5 1,6"},  // columns leftward, serpentine from the top
        {11, "3,6 3,5 2,5 2,6 1,6 1,5"},  // columns leftward, serpentine from the bottom
        {12, "1,6 2,6 3,6 1,5 2,5 3,5"},  // rows up, each left to right
        {13, "3,6 2,6 1,6 3,5 2,5 1,5"},  // rows up, each right to left
        {14, "1,5 1,6 2,5 2,6 3,5 3,6"},  // columns rightward, each down
        {15, "1,6 1,5 2,6 2,5 3,6 3,5"},  // columns rightward, each up
    };
    for (const auto& c : cases)
        EXPECT_EQ(Visit(c.order), c.visit) << "order " << c.order;
}

TEST(WiringOrderTest, SerpentineCountsFromTheFirstLineOnThreeRows)
{
    std::string out;
    ForEachCellInOrder(CellRect{0, 0, 1, 2}, OrderRowsUpSnakeLeft, [&](int col, int row) {
        out += std::to_string(col) + std::to_string(row) + ' ';
    });
    EXPECT_EQ(out, "12 02 01 11 10 00 ");
}

TEST(WiringOrderTest, KeyAndDirectionTable)
{
    // Rows: none, Ctrl, Shift, Alt. Columns: press at top-left, top-right,
    // bottom-right, bottom-left.
    const int table[4][4] = {{0, 1, 13, 12}, {4, 6, 7, 5}, {14, 2, 3, 15}, {8, 10, 11, 9}};
    for (int m = 0; m < 4; ++m)
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(WiringOrderFor(m, d), table[m][d]) << "modifier " << m << " direction " << d;
}

TEST(WiringOrderTest, FirstLampIsAlwaysAtThePressCell)
{
    const CellRect r{2, 3, 6, 7};
    const CellPos corner[4] = {{2, 3}, {6, 3}, {6, 7}, {2, 7}};
    for (int m = 0; m < 4; ++m)
        for (int d = 0; d < 4; ++d) {
            CellPos first{-1, -1};
            int n = 0;
            ForEachCellInOrder(r, WiringOrderFor(m, d), [&](int col, int row) {
                if (n++ == 0)
                    first = {col, row};
            });
            EXPECT_EQ(first, corner[d]) << "modifier " << m << " direction " << d;
            EXPECT_EQ(n, 25);
        }
}

TEST(WiringOrderTest, AltFromBottomRightWiresColumnsLeftwardFirstUpward)
{
    EXPECT_EQ(WiringOrderFor(ModifierAlt, DirBottomRight), OrderColsLeftwardSnakeUp);
    EXPECT_EQ(Visit(OrderColsLeftwardSnakeUp).substr(0, 11), "3,6 3,5 2,5");
}

TEST(WiringOrderTest, SingleCellAndEmptyRectangles)
{
    for (int order = 0; order < 16; ++order) {
        int n = 0;
        ForEachCellInOrder(CellRect{4, 4, 4, 4}, order, [&](int, int) { ++n; });
        EXPECT_EQ(n, 1);
        ForEachCellInOrder(CellRect{4, 4, 3, 4}, order, [&](int, int) { ++n; });
        EXPECT_EQ(n, 1);
    }
}

}  // namespace
