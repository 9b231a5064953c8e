// The block selection's drag state machine and the snapping of its rectangle to
// the cells of the grid.
#include "support/CaseNames.h"
#include "ui/view/TrackerDrag.h"

#include <gtest/gtest.h>

namespace {

// 8 columns x 6 rows of 20 x 20 pixels, the grid's top-left corner at (100, 40).
GridGeometry Grid(double zoom = 1.0)
{
    GridGeometry g;
    g.zoom = zoom;
    g.cols = 8;
    g.rows = 6;
    g.cellWidth = 20;
    g.cellHeight = 20;
    g.origin = QPoint(100 + int(zoom * 80), 40 + int(zoom * 60));
    return g;
}

struct SnapCase
{
    const char* name;
    QRect rect;
    int x0, y0, x1, y1;
};

class SnapTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapTest, EdgesGoToTheNearestBoundaryAndStayOnTheGrid)
{
    const SnapCase& c = GetParam();
    const BlockRegion r = SnapToCells(c.rect, Grid());
    EXPECT_TRUE(r.m_defined);
    EXPECT_EQ(QRect(QPoint(r.x0, r.y0), QPoint(r.x1, r.y1)), QRect(QPoint(c.x0, c.y0), QPoint(c.x1, c.y1)));
    EXPECT_TRUE(r.IsUsable(6, 8));
}

INSTANTIATE_TEST_SUITE_P(
    Rects, SnapTest,
    ::testing::Values(
        // Exactly on the cell edges of columns 2..5, rows 1..3.
        SnapCase{"OnTheCellEdges", QRect(140, 60, 80, 60), 2, 1, 5, 3},
        // Edges up to half a cell off snap to the nearest boundary.
        SnapCase{"EdgesJustBeforeABoundary", QRect(149, 69, 59, 40), 2, 1, 4, 2},
        SnapCase{"EdgesJustPastABoundary", QRect(151, 71, 80, 60), 3, 2, 6, 4},
        // Anything beyond the grid is clamped into it.
        SnapCase{"LargerThanTheGrid", QRect(-500, -500, 2000, 2000), 0, 0, 7, 5},
        SnapCase{"PastTheBottomRight", QRect(400, 300, 50, 50), 7, 5, 7, 5},
        SnapCase{"BeforeTheTopLeft", QRect(-100, -100, 30, 30), 0, 0, 0, 0},
        // Smaller than a cell: the last edge never comes before the first.
        SnapCase{"SmallerThanACell", QRect(165, 65, 4, 4), 3, 1, 3, 1}),
    NameOfCase());

TEST(SnapToCells, FollowsTheZoom)
{
    // At zoom 2 the cells are 40 pixels: columns 1..2, rows 0..1.
    const GridGeometry g = Grid(2.0);
    const BlockRegion r = SnapToCells(QRect(g.Left() + 40, g.Top(), 80, 80), g);
    EXPECT_EQ(QRect(QPoint(r.x0, r.y0), QPoint(r.x1, r.y1)), QRect(QPoint(1, 0), QPoint(2, 1)));
}

TEST(TrackerDrag, RubberBandFollowsTheMouseAndKeepsTheMinimumSize)
{
    TrackerDrag drag;
    drag.BeginRubberBand(QPoint(200, 100), QSize(20, 20));
    EXPECT_TRUE(drag.Active());
    EXPECT_EQ(drag.CurrentMode(), TrackerDrag::RubberBand);
    EXPECT_EQ(drag.Current(), QRect(200, 100, 20, 20));
    drag.Move(QPoint(150, 160));
    EXPECT_EQ(drag.Current(), QRect(150, 100, 50, 60));
    // Back near the press: one minimum size on the mouse's side.
    drag.Move(QPoint(195, 104));
    EXPECT_EQ(drag.Current(), QRect(180, 100, 20, 20));
    const auto r = drag.End(QPoint(260, 40));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, QRect(200, 40, 60, 60));
    EXPECT_FALSE(drag.Active());
    EXPECT_FALSE(drag.End(QPoint(0, 0)).has_value());
}

TEST(TrackerDrag, HandlesResizeTheirSidesOnly)
{
    RectTracker tracker;
    tracker.m_rect = QRect(100, 100, 80, 60);
    tracker.m_handleSize = 5;
    tracker.m_minSize = QSize(20, 20);

    TrackerDrag drag;
    // Inside the rectangle or away from the handles nothing starts.
    EXPECT_FALSE(drag.BeginResize(tracker, QPoint(120, 120)));
    EXPECT_FALSE(drag.BeginResize(tracker, QPoint(50, 50)));
    EXPECT_FALSE(drag.Active());

    struct Case
    {
        int handle;
        QPoint by;
        QRect result;
    };
    const Case cases[] = {
        {RectTracker::HitBottomRight, {40, 20}, QRect(100, 100, 120, 80)},
        {RectTracker::HitTopLeft, {-10, 30}, QRect(90, 130, 90, 30)},
        {RectTracker::HitRight, {0, 500}, QRect(100, 100, 80, 60)},  // only the right side moves
        {RectTracker::HitTop, {0, 55}, QRect(100, 140, 80, 20)},      // stops at the minimum
        {RectTracker::HitLeft, {200, 0}, QRect(180, 100, 120, 60)},   // crosses the other side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        const QPoint press = tracker.HandleRect(c.handle).center();
        ASSERT_TRUE(drag.BeginResize(tracker, press));
        // A press that does not move changes nothing.
        EXPECT_EQ(drag.Current(), tracker.m_rect);
        drag.Move(press + c.by / 2);
        const auto r = drag.End(press + c.by);
        if (c.result == tracker.m_rect) {
            EXPECT_FALSE(r.has_value());
        } else {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(*r, c.result);
        }
    }
}

}  // namespace
