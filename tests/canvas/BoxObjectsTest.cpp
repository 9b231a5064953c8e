// The rectangle, rounded rectangle, bounded ellipse and circle: hit frames and
// rings, handles and their tolerances, corner tables, moving and resizing.
#include "CanvasDriver.h"
#include "canvas/BoxObjects.h"

#include <gtest/gtest.h>

namespace {

// Stores the corners exactly as given, without ordering them, so a test can build a box that was
// dragged backwards.
template <class T>
std::unique_ptr<T> Box(QPoint a, QPoint b)
{
    auto box = std::make_unique<T>();
    box->m_p1 = a;
    box->m_p2 = b;
    return box;
}

struct HitCase
{
    const char* name;
    QPoint probe;
    bool rectangle;  // the rectangle's frame
    bool ellipse;    // the bounded ellipse's ring
};

// The box (20, 20)-(120, 80).
const HitCase kBoxHits[] = {
    {"OnTheLeftEdge", {20, 50}, true, true},
    {"ThreeOutsideLeft", {17, 50}, true, true},
    {"FiveOutsideLeft", {15, 50}, false, false},
    {"ThreeInsideLeft", {23, 50}, true, true},
    {"FourInsideLeft", {24, 50}, false, false},
    {"Centre", {70, 50}, false, false},
    {"TopMiddle", {70, 20}, true, true},
    {"RightEdgeInflated", {123, 50}, true, true},
    {"RightEdgeTooFar", {124, 50}, false, false},
    {"Corner", {21, 21}, true, false},
};

// The probes pin the frame's tolerance in whole pixels. Around the left edge at x = 20, the
// columns 17 and 23 hit while 15 and 24 miss; at the right edge, 123 hits and 124 misses. The
// probe (21, 21) separates the shapes: it lies on the rectangle's frame but far from the ellipse's
// ring.
class BoxHitTest : public ::testing::TestWithParam<HitCase>
{
};

TEST_P(BoxHitTest, FrameOfTheRectangleAndRingOfTheEllipse)
{
    const HitCase& c = GetParam();
    // The three boxes cover the same area but get their corners in different orders, so the shared
    // expectations also show that HitTest does not depend on the direction of the drag.
    EXPECT_EQ(Box<CRectangle>({120, 80}, {20, 20})->HitTest(c.probe.x(), c.probe.y()) != 0, c.rectangle);
    EXPECT_EQ(Box<CRoundRectangle>({20, 20}, {120, 80})->HitTest(c.probe.x(), c.probe.y()) != 0, c.rectangle);
    EXPECT_EQ(Box<CLiEllipse>({20, 80}, {120, 20})->HitTest(c.probe.x(), c.probe.y()) != 0, c.ellipse);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxHitTest, ::testing::ValuesIn(kBoxHits),
                         CaseName());

TEST(RectangleHandles, CornerWithinTenLeftOrAboveAndNineRightOrBelowTheMouse)
{
    auto r = Box<CRectangle>({20, 20}, {120, 80});
    // Handle 1 sits at (20, 20). A mouse at 30 has it ten to the left and above, which still hits;
    // a mouse at 11 has it nine to the right and below, the last hit on that side, and 10 misses.
    EXPECT_EQ(r->HitTestHandle(30, 30), 1);
    EXPECT_EQ(r->HitTestHandle(11, 11), 1);
    EXPECT_EQ(r->HitTestHandle(10, 20), 0);
    EXPECT_EQ(r->HitTestHandle(120, 20), 2);
    EXPECT_EQ(r->HitTestHandle(120, 80), 3);
    EXPECT_EQ(r->HitTestHandle(20, 80), 4);
    // Handle 5 is the centre, ((20 + 120) / 2, (20 + 80) / 2) = (70, 50). The hit also stores the
    // handle's own position in m_handlePoint, from which a drag later starts.
    EXPECT_EQ(r->HitTestHandle(70, 50), 5);
    EXPECT_EQ(r->m_handlePoint, QPoint(70, 50));
    auto rr = Box<CRoundRectangle>({20, 20}, {120, 80});
    // The rounded rectangle has tighter limits: four pixels with the handle to the left or above,
    // three with it to the right or below.
    EXPECT_EQ(rr->HitTestHandle(24, 24), 1);
    EXPECT_EQ(rr->HitTestHandle(25, 20), 0);
    EXPECT_EQ(rr->HitTestHandle(17, 17), 1);
    EXPECT_EQ(rr->HitTestHandle(16, 20), 0);
}

TEST(RectangleHandles, CornersDraggedBackwardsStayUntilTheFirstHitTest)
{
    auto r = Box<CRectangle>({120, 80}, {20, 20});
    EXPECT_EQ(r->m_p1, QPoint(120, 80));
    EXPECT_EQ(r->HitTestHandle(120, 80), 1) << "before reordering, handle 1 is the first corner";
    // Called for its side effect. The point (0, 0) misses the frame, yet HitTest still puts the
    // corners in order, and with that the handle numbers change their places: handle 1 moves from
    // (120, 80) to (20, 20).
    r->HitTest(0, 0);
    EXPECT_EQ(r->m_p1, QPoint(20, 20));
    EXPECT_EQ(r->m_p2, QPoint(120, 80));
    EXPECT_EQ(r->HitTestHandle(20, 20), 1);
}

struct CornerCase
{
    const char* name;
    QPoint grab;
    QPoint fixed;
};

const CornerCase kCorners[] = {
    {"TopLeft", {20, 20}, {120, 80}},
    {"TopRight", {120, 20}, {20, 80}},
    {"BottomRight", {120, 80}, {20, 20}},
    {"BottomLeft", {20, 80}, {120, 20}},
};

class RectangleCorner : public ::testing::TestWithParam<CornerCase>
{
};

TEST_P(RectangleCorner, OppositeCornerStaysAndTheGrabbedOneFollowsTheMouse)
{
    for (bool rounded : {false, true}) {
        CanvasDriver d;
        // The casts give both branches of the conditional the common type CUnit&, since the two
        // box classes are different types.
        CUnit& r = rounded ? static_cast<CUnit&>(d.Place(Box<CRoundRectangle>({20, 20}, {120, 80})))
                           : static_cast<CUnit&>(d.Place(Box<CRectangle>({20, 20}, {120, 80})));
        d.ChooseSelect();
        // The first press lands on the left edge, away from the handles, and selects the box. Only
        // a selected box is then grabbed by the next press on a corner.
        d.Press({20, 50});
        ASSERT_TRUE(r.m_selected);
        d.Press(GetParam().grab);
        EXPECT_EQ(d.view.m_op, OpResize);
        // Grabbing makes the opposite corner m_p1, so that m_p2 can follow the mouse whichever
        // corner was taken. For TopRight, m_p1 becomes (20, 80).
        EXPECT_EQ(r.m_p1, GetParam().fixed);
        d.Move({70, 60});
        d.Move({60, 55});
        EXPECT_EQ(r.m_p1, GetParam().fixed);
        EXPECT_EQ(r.m_p2, QPoint(60, 55));
    }
}

INSTANTIATE_TEST_SUITE_P(FourCorners, RectangleCorner, ::testing::ValuesIn(kCorners),
                         CaseName());

TEST(RectangleMove, TheCentreMovesTheBox)
{
    CanvasDriver d;
    CRectangle& r = d.Place(Box<CRectangle>({20, 20}, {120, 80}));
    d.SelectThenGrab({20, 50}, {70, 50});
    EXPECT_EQ(d.view.m_op, OpMove);
    d.Move({75, 60});
    d.Move({80, 70});
    // The box moves by the mouse's whole way from the centre handle: (80, 70) - (70, 50) = (10,
    // 20), added to both corners.
    EXPECT_EQ(r.m_p1, QPoint(30, 40));
    EXPECT_EQ(r.m_p2, QPoint(130, 100));
}

TEST(RoundRectangleShape, CornerEllipseIsAThirdOfTheBox)
{
    CanvasDriver d;
    auto rr = Box<CRoundRectangle>({10, 10}, {40, 22});
    rr->m_brushStyle = BS_SOLID;
    rr->m_brushColor = 0x00FF00;
    rr->Draw(d.dc);
    QImage expected = d.WhitePicture();
    CCanvasDC dc(expected);
    dc.SelectPen(CanvasPen{PS_SOLID, 1, 0});
    dc.SelectBrush(CanvasBrush{BS_SOLID, 0x00FF00, 0});
    // The box is 30 wide and 12 high, so a third gives a corner ellipse of 10 by 4. The pen chosen
    // here must equal the one the object starts with, as the test sets only its brush.
    dc.RoundRect(CRect{10, 10, 40, 22}, 10, 4);
    EXPECT_EQ(d.picture, expected);
}

TEST(LiEllipseHandles, EdgeMiddlesTruncateTowardZero)
{
    // A box five wide: the top middle lies at x = 2, the bottom middle at x = 3.
    auto e = Box<CLiEllipse>({0, 0}, {5, 50});
    // The middles of a width of 5 differ by the end they are counted from: 0 + 5 / 2 = 2 from the
    // left, 5 + (0 - 5) / 2 = 3 from the right, because integer division drops the fraction toward
    // zero.
    EXPECT_EQ(e->HitTestHandle(2, 0), 1);
    EXPECT_EQ(e->m_handlePoint, QPoint(2, 0));
    EXPECT_EQ(e->HitTestHandle(3, 50), 3);
    EXPECT_EQ(e->m_handlePoint, QPoint(3, 50));
    EXPECT_EQ(e->HitTestHandle(5, 25), 2);
    EXPECT_EQ(e->HitTestHandle(0, 25), 4);
    auto big = Box<CLiEllipse>({20, 20}, {120, 80});
    EXPECT_EQ(big->HitTestHandle(70, 50), 5);
    // Ten pixels below the centre already misses, while the rectangle's corner handle still hits
    // at ten.
    EXPECT_EQ(big->HitTestHandle(70, 60), 0);
}

TEST(LiEllipseHandles, TopAndLeftHandlesSwapTheCornersSoTheTopLeftFollows)
{
    CanvasDriver d;
    CLiEllipse& e = d.Place(Box<CLiEllipse>({20, 20}, {120, 80}));
    d.SelectThenGrab({20, 50}, {70, 20});
    EXPECT_EQ(d.view.m_op, OpResize);
    // The grabbed top handle needs the top left corner in m_p2, the one that follows the mouse, so
    // the bottom right corner becomes the fixed m_p1.
    EXPECT_EQ(e.m_p1, QPoint(120, 80));
    d.Move({10, 10});
    EXPECT_EQ(e.m_p2, QPoint(10, 10));
    EXPECT_EQ(e.m_p1, QPoint(120, 80));
}

TEST(CircleTests, RadiusIsTheTruncatedDistance)
{
    CRound c;
    // The offset (3, 4) has length 5. The bounding corners follow from it as centre minus and plus
    // radius, 10 - 5 and 10 + 5.
    EXPECT_EQ(c.SetRadiusFromPoint(10, 10, 13, 14), 5);
    EXPECT_EQ(c.m_p1, QPoint(5, 5));
    EXPECT_EQ(c.m_p2, QPoint(15, 15));
    // The root of 2 is about 1.41 and is cut to 1.
    EXPECT_EQ(c.SetRadiusFromPoint(10, 10, 11, 11), 1);
    EXPECT_EQ(c.m_radius, 1);
    EXPECT_EQ(c.m_brushStyle, BS_HOLLOW);
    EXPECT_EQ(c.m_hatch, HS_CROSS);
}

TEST(CircleTests, HitsItsRingAndItsHandlesAreTheEdgeMiddlesAndTheCentre)
{
    auto c = std::make_unique<CRound>();
    c->m_center = {100, 100};
    c->SetRadiusFromPoint(100, 100, 100, 150);
    EXPECT_EQ(c->HitTest(100, 51), 1);
    EXPECT_EQ(c->HitTest(100, 100), 0);
    EXPECT_EQ(c->HitTest(100, 44), 0);
    // The handles count clockwise from the top: top, right, bottom, left, then the centre as 5.
    EXPECT_EQ(c->HitTestHandle(100, 50), 1);
    EXPECT_EQ(c->HitTestHandle(150, 100), 2);
    EXPECT_EQ(c->HitTestHandle(100, 150), 3);
    EXPECT_EQ(c->HitTestHandle(50, 100), 4);
    EXPECT_EQ(c->HitTestHandle(100, 100), 5);
}

TEST(CircleTests, AnEdgeHandleResizesAboutTheFixedCentreAndTheCentreMoves)
{
    CanvasDriver d;
    auto owned = std::make_unique<CRound>();
    owned->m_center = {100, 100};
    owned->SetRadiusFromPoint(100, 100, 100, 150);
    CRound& c = d.Place(std::move(owned));
    d.SelectThenGrab({100, 51}, {150, 100});
    EXPECT_EQ(d.view.m_op, OpResize);
    d.Move({160, 100});
    d.Move({170, 100});
    EXPECT_EQ(c.m_center, QPoint(100, 100));
    EXPECT_EQ(c.m_radius, 70);
    // This press only drops the circle. It brings the click count to 0, and the driver looks for
    // hits at a count of 1, so the circle stays selected and another press is needed to grab its
    // centre.
    d.Press({170, 100});
    EXPECT_EQ(d.view.m_op, OpSelect);
    EXPECT_TRUE(c.m_selected);
    d.Press({100, 100});
    EXPECT_EQ(d.view.m_op, OpMove);
    d.Move({110, 105});
    EXPECT_EQ(c.m_center, QPoint(110, 105));
    // The radius of 70 survives the move: 110 - 70 = 40 and 105 - 70 = 35.
    EXPECT_EQ(c.m_p1, QPoint(40, 35));
}

}  // namespace
