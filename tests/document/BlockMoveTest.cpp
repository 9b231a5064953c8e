// The block by numbers: redefine and move, always inside the grid.
#include "document/BlockMove.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <string>

namespace {

constexpr int kRows = 10;
constexpr int kCols = 12;

struct BlockCase
{
    const char* name;
    BlockRegion before;
    // Redefine (x, y, width, height) when redefine, else move by (x, y).
    bool redefine;
    // A region counts cells from 0 and includes both corners, while redefining takes a place
    // counted from 1. So 2, 3, 4, 2 gives columns 1 to 4 and rows 2 to 3. A move leaves c and d
    // unused.
    qint64 a, b, c, d;
    BlockRegion after;
};

// The corners are compared even when the block is undefined, because a move shifts them and leaves
// the flag as it was.
bool Same(const BlockRegion& l, const BlockRegion& r)
{
    return l.m_defined == r.m_defined && l.x0 == r.x0 && l.y0 == r.y0 && l.x1 == r.x1 && l.y1 == r.y1;
}

class BlockMoveTest : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P(BlockMoveTest, TheBlockAfterwards)
{
    const BlockCase& c = GetParam();
    BlockRegion r = c.before;
    if (c.redefine)
        RedefineBlock(r, c.a, c.b, c.c, c.d, kRows, kCols);
    else
        MoveBlock(r, c.a, c.b, kRows, kCols);
    EXPECT_TRUE(Same(r, c.after)) << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1 << " defined " << r.m_defined;
    // An undefined block may hold leftover corners, so only a defined one has to be usable.
    if (r.m_defined) {
        EXPECT_TRUE(r.IsUsable(kRows, kCols));
    }
}

// A move keeps the block's width and height and pushes it back inside: columns 7 to 9 moved by 3
// would be 10 to 12, and become 9 to 11. Only a block wider than the grid is cut. Redefining trims
// instead: from column 11 with width 5 it would cover 10 to 14, and keeps 10 to 11. A size of 0
// counts as 1, and a place of 0 counts as 1. The INT64 cases require that sums with the offsets
// and sizes don't overflow.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockMoveTest,
    ::testing::Values(
        BlockCase{"MoveByItsWidth", {true, 3, 1, 5, 2}, false, 3, 0, 0, 0, {true, 6, 1, 8, 2}},
        BlockCase{"MoveStopsAtTheRightEdge", {true, 9, 1, 11, 2}, false, 3, 0, 0, 0, {true, 9, 1, 11, 2}},
        BlockCase{"MoveCutAtTheRightEdge", {true, 7, 1, 9, 2}, false, 3, 0, 0, 0, {true, 9, 1, 11, 2}},
        BlockCase{"MoveFarLeftKeepsTheWidth", {true, 3, 1, 5, 2}, false, -100, 0, 0, 0, {true, 0, 1, 2, 2}},
        BlockCase{"MoveDownStopsAtTheBottom", {true, 3, 1, 5, 2}, false, 0, 50, 0, 0, {true, 3, 8, 5, 9}},
        BlockCase{"MoveUp", {true, 3, 4, 5, 6}, false, 0, -2, 0, 0, {true, 3, 2, 5, 4}},
        BlockCase{"MoveKeepsTheFlag", {false, 3, 1, 5, 2}, false, 1, 1, 0, 0, {false, 4, 2, 6, 3}},
        // Regions that did not lie inside the grid end inside it.
        BlockCase{"MoveWiderThanTheGrid", {true, 0, 0, 20, 2}, false, 3, 0, 0, 0, {true, 0, 0, 11, 2}},
        BlockCase{"MoveOffTheGridAfterAGridChange", {true, 14, 1, 16, 2}, false, 0, 0, 0, 0, {true, 9, 1, 11, 2}},
        BlockCase{"MoveWhileBeingDrawn", {true, -1, 0, 2, 1}, false, 1, 0, 0, 0, {true, 0, 0, 3, 1}},
        BlockCase{"Redefine", {false, 0, 0, 0, 0}, true, 2, 3, 4, 2, {true, 1, 2, 4, 3}},
        BlockCase{"RedefineLargerThanTheGrid", {false, 0, 0, 0, 0}, true, 1, 1, 100, 100, {true, 0, 0, 11, 9}},
        BlockCase{"RedefineCutAtTheFarEdge", {true, 0, 0, 0, 0}, true, 11, 9, 5, 5, {true, 10, 8, 11, 9}},
        BlockCase{"RedefineZeroSizeIsOneCell", {true, 0, 0, 0, 0}, true, 4, 4, 0, 0, {true, 3, 3, 3, 3}},
        BlockCase{"RedefineBeyondTheGrid", {true, 0, 0, 0, 0}, true, 50, 40, 3, 3, {true, 11, 9, 11, 9}},
        BlockCase{"RedefineFromZero", {true, 0, 0, 0, 0}, true, 0, 0, 2, 2, {true, 0, 0, 1, 1}},
        // The largest numbers the edits take: the block still ends at an edge.
        BlockCase{"MoveByTheLargestOffsets", {true, 3, 1, 5, 2}, false, INT64_MAX, INT64_MIN, 0, 0,
                  {true, 9, 0, 11, 1}},
        BlockCase{"MoveByTheSmallestOffsets", {true, 3, 1, 5, 2}, false, INT64_MIN, INT64_MAX, 0, 0,
                  {true, 0, 8, 2, 9}},
        BlockCase{"RedefineWithTheLargestSize", {false, 0, 0, 0, 0}, true, 3, 2, INT64_MAX, INT64_MAX,
                  {true, 2, 1, 11, 9}},
        BlockCase{"RedefineAtTheLargestPlace", {false, 0, 0, 0, 0}, true, INT64_MAX, INT64_MAX, INT64_MAX, 1,
                  {true, 11, 9, 11, 9}}),
    CaseName());

}  // namespace
