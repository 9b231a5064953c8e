/*
 * Puts block rectangles into theApp on a grid of 10 rows and 20 columns and checks that
 * UsableBlockRegion accepts or refuses each one, and that BlockOrWholeGrid falls back to the full
 * grid for the refused ones.
 */
#include "document/BlockRegion.h"
#include "support/AppFixture.h"

namespace {

class BlockRegionTest : public AppFixture {};

TEST_F(BlockRegionTest, UsableOnlyWhenDefinedAndInsideTheGrid)
{
    theApp.m_rows = 10;
    theApp.m_cols = 20;
    struct Case { bool defined; int x0, y0, x1, y1; bool usable; };
    const Case cases[] = {
        {true, 0, 0, 19, 9, true},
        {true, 3, 4, 3, 4, true},
        {false, 0, 0, 1, 1, false},   // not defined
        {true, -1, 0, 5, 5, false},   // being drawn
        {true, 5, 0, 4, 1, false},    // reversed
        {true, 0, 0, 20, 9, false},   // off the grid after a grid change
        {true, 0, 0, 19, 10, false},
    };
    BlockRegion region;
    theApp.m_pBlockRegion = &region;
    for (const Case& c : cases) {
        region = BlockRegion{c.defined, c.x0, c.y0, c.x1, c.y1};
        EXPECT_EQ(UsableBlockRegion().has_value(), c.usable) << c.x0 << "," << c.y0 << "-" << c.x1 << "," << c.y1;
        // QRect built from two points includes both corners, so 3,4-3,4 is one cell; the fallback
        // is x, y, width, height.
        EXPECT_EQ(BlockOrWholeGrid(), c.usable ? QRect(QPoint(c.x0, c.y0), QPoint(c.x1, c.y1)) : QRect(0, 0, 20, 10));
    }
    theApp.m_pBlockRegion = nullptr;
    EXPECT_FALSE(UsableBlockRegion());
    EXPECT_EQ(BlockOrWholeGrid(), QRect(0, 0, 20, 10));
}

}  // namespace
