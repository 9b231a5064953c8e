// The rotatable ellipse and elliptic arc, plotted pixel by pixel, and the circular
// arc through three points.
#include "CanvasDriver.h"
#include "canvas/RotatedObjects.h"

#include <algorithm>
#include <limits>
#include <gtest/gtest.h>

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// A COLORREF keeps red in its low byte, so this is pure red. QImage pixels keep red in the high
// byte, which is why comparisons go through ToQRgb.
constexpr COLORREF kPen = 0x0000FF;

// Collects the pixels that have the pen colour, with the alpha byte masked off. A test that shifts
// the window origin passes the same origin here, so that device pixel (0, 0) is reported in the
// logical coordinates the test drew with.
Pixels PenPixels(const QImage& image, QPoint origin = QPoint())
{
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (ToQRgb(kPen) & 0xFFFFFF))
                pixels.emplace_back(x + origin.x(), y + origin.y());
    // The scan runs row by row, but pairs compare x first. Without the sort, the expected lists,
    // written column by column, would not match.
    std::sort(pixels.begin(), pixels.end());
    return pixels;
}

// The segment only supplies the rotation through SetRotation; its length does not enter the radii,
// which are set directly. For both classes a horizontal segment puts radius a on the vertical.
template <class T>
std::unique_ptr<T> Curve(QPoint centre, QPoint segmentFrom, QPoint segmentTo, int a, int b, int width = 1)
{
    auto curve = std::make_unique<T>();
    curve->m_center = centre;
    curve->SetRotation(segmentFrom.x(), segmentFrom.y(), segmentTo.x(), segmentTo.y());
    curve->m_radiusA = a;
    curve->m_radiusB = b;
    curve->m_penWidth = width;
    curve->m_penColor = kPen;
    return curve;
}

// Draws on a fresh square picture whose pixels run from 0 to size - 1. Whatever falls outside is
// lost, so an empty result can also mean that the curve lies off the picture.
Pixels Drawn(CUnit& curve, int size = 40)
{
    CanvasDriver d(size, size);
    curve.Draw(d.dc);
    return PenPixels(d.picture);
}

// Expected pixels worked out by hand from the midpoint rule, the rotation, the
// half-up rule and the pen runs.
TEST(EllipsePixels, AlongAVerticalSegmentTheAxesStayUpright)
{
    // Radius a = 3 spans x from 7 to 13 and b = 2 spans y from 8 to 12, with the centre at (10,
    // 10).
    auto e = Curve<CEllipse>({10, 10}, {10, 0}, {10, 20}, 3, 2);
    EXPECT_EQ(Drawn(*e), (Pixels{{7, 10}, {8, 9}, {8, 11}, {9, 8}, {9, 12}, {10, 8}, {10, 12}, {11, 8}, {11, 12},
                                 {12, 9}, {12, 11}, {13, 10}}));
}

TEST(EllipsePixels, AlongAHorizontalSegmentTheEllipseTurnsAQuarter)
{
    // The same radii now span y from 7 to 13 and x from 8 to 12. With sine 0 and cosine -1 each
    // offset changes axis, so the tip at distance 3 lands above or below the centre.
    auto e = Curve<CEllipse>({10, 10}, {0, 10}, {20, 10}, 3, 2);
    EXPECT_DOUBLE_EQ(e->m_sin, 0.0);
    EXPECT_DOUBLE_EQ(e->m_cos, -1.0);
    EXPECT_EQ(Drawn(*e), (Pixels{{8, 9}, {8, 10}, {8, 11}, {9, 8}, {9, 12}, {10, 7}, {10, 13}, {11, 8}, {11, 12},
                                 {12, 9}, {12, 10}, {12, 11}}));
}

TEST(EllipsePixels, PenWidthThreeMakesRunsTowardTheUpperRight)
{
    // Eight base pixels each start a run of three that steps right and up. From (9, 11) the run
    // goes on to (10, 10) and (11, 9), which is why the centre is coloured although the outline
    // misses it. Overlapping runs leave 19 pixels of 24.
    auto e = Curve<CEllipse>({10, 10}, {0, 10}, {20, 10}, 2, 1, 3);
    EXPECT_EQ(Drawn(*e), (Pixels{{9, 9}, {9, 10}, {9, 11}, {10, 8}, {10, 9}, {10, 10}, {10, 12}, {11, 7}, {11, 8},
                                 {11, 9}, {11, 10}, {11, 11}, {12, 6}, {12, 8}, {12, 9}, {12, 10}, {13, 7}, {13, 8},
                                 {13, 9}}));
}

TEST(EllipsePixels, ArcPenWidthTwoMakesRunsTowardTheLowerRight)
{
    // Here each base pixel is joined by its neighbour one to the right and one down: the lowest
    // pixel (20, 26) adds (21, 27). The picture therefore reaches one pixel past the radii on the
    // right and at the bottom, but not on the left or at the top.
    auto arc = Curve<CEllipseArc>({20, 20}, {0, 20}, {40, 20}, 6, 4, 2);
    EXPECT_EQ(Drawn(*arc),
              (Pixels{{16, 18}, {16, 19}, {16, 20}, {16, 21}, {16, 22}, {17, 16}, {17, 17}, {17, 19}, {17, 20}, {17, 21},
                      {17, 22}, {17, 23}, {17, 24}, {18, 15}, {18, 17}, {18, 18}, {18, 24}, {18, 25}, {19, 14}, {19, 16},
                      {19, 26}, {20, 14}, {20, 15}, {20, 26}, {20, 27}, {21, 14}, {21, 15}, {21, 26}, {21, 27}, {22, 15},
                      {22, 25}, {22, 27}, {23, 16}, {23, 17}, {23, 23}, {23, 24}, {23, 26}, {24, 17}, {24, 18}, {24, 19},
                      {24, 20}, {24, 21}, {24, 22}, {24, 24}, {24, 25}, {25, 19}, {25, 20}, {25, 21}, {25, 22},
                      {25, 23}}));
}

TEST(EllipsePixels, ArcWindowKeepsTheQuarterFromZeroToNinetyDegreesAndNotesItsEnds)
{
    auto arc = Curve<CEllipseArc>({20, 20}, {0, 20}, {40, 20}, 6, 4);
    // The start and end angles limit the drawing once this flag is set; the arc in the previous
    // test leaves it unset and gets the full ellipse.
    arc->m_anglesSet = true;
    arc->m_startAngle = 0;
    arc->m_endAngle = 90;
    EXPECT_EQ(Drawn(*arc), (Pixels{{20, 26}, {21, 26}, {22, 25}, {23, 23}, {23, 24}, {24, 20}, {24, 21}, {24, 22}}));
    // The end pixels are results of the drawing above, so these checks have to come after Drawn.
    // Angle 0 points right and meets radius b at x = 24; angle 90 points down and meets radius a
    // at y = 26.
    EXPECT_EQ(arc->m_arcStartPixel, QPoint(24, 20));
    EXPECT_EQ(arc->m_arcEndPixel, QPoint(20, 26));
    EXPECT_EQ(arc->HitTestHandle(24, 20), 1);
    EXPECT_EQ(arc->HitTestHandle(20, 26), 2);
    EXPECT_EQ(arc->HitTestHandle(20, 20), 3);
}

TEST(EllipsePixels, BothClassesDrawTheSameEllipseThoughTheirCosinesDiffer)
{
    // The opposite cosine signs swap pixels that mirror each other through the centre, so the set
    // stays the same. Pen width 1 matters: wider runs lean up for one class and down for the
    // other, and the pictures would differ.
    auto e = Curve<CEllipse>({20, 20}, {0, 20}, {40, 20}, 9, 5);
    auto arc = Curve<CEllipseArc>({20, 20}, {0, 20}, {40, 20}, 9, 5);
    EXPECT_DOUBLE_EQ(e->m_cos, -1.0);
    EXPECT_DOUBLE_EQ(arc->m_cos, 1.0);
    EXPECT_EQ(Drawn(*e), Drawn(*arc));
}

TEST(EllipsePixels, ZeroRadiiPlotTheCentreOrASegment)
{
    // The two radii are not treated alike. With b = 0 only the centre is plotted, although a is 5,
    // while a = 0 still gives the full segment of 2 * 3 + 1 = 7 pixels, laid across by the quarter
    // turn.
    auto dot = Curve<CEllipse>({10, 10}, {10, 0}, {10, 20}, 5, 0);
    EXPECT_EQ(Drawn(*dot), (Pixels{{10, 10}}));
    auto bar = Curve<CEllipse>({10, 10}, {0, 10}, {20, 10}, 0, 3);
    EXPECT_EQ(Drawn(*bar), (Pixels{{7, 10}, {8, 10}, {9, 10}, {10, 10}, {11, 10}, {12, 10}, {13, 10}}));
}

TEST(EllipsePixels, HugeRadiiOrPenWidthsPlotQuicklyAndStayOnThePicture)
{
    // The rim lies far outside the 40 pixel picture, so nothing may appear. The radius fits an
    // int, but its square, 4e18, does not, and a loop over each step of the outline would run for
    // billions of rounds.
    auto huge = Curve<CEllipse>({10, 10}, {10, 0}, {10, 20}, 2000000000, 2000000000);
    EXPECT_TRUE(Drawn(*huge).empty());
    // The outline itself is on the picture, and each run of two billion pixels has to end once it
    // leaves it.
    auto wide = Curve<CEllipse>({10, 10}, {10, 0}, {10, 20}, 3, 2, 2000000000);
    EXPECT_FALSE(Drawn(*wide).empty());
    // A record may carry any rotation terms, also ones that are not numbers.
    auto broken = Curve<CEllipse>({10, 10}, {10, 0}, {10, 20}, 3, 2, 2000000000);
    // Comparisons with a NaN are false, so a check that asks whether a value is out of range lets
    // it through, and converting it to int is undefined in C++. A point without a usable position
    // must plot nothing.
    broken->m_sin = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(Drawn(*broken).empty());
}

TEST(PlotPointRule, HalvesRoundUpAboveTheTruncationAndNegativeHalvesDoNot)
{
    CanvasDriver d(40, 40);
    // Moves logical (-20, -20) to the top left pixel, so that points with negative coordinates
    // land on the picture and can be read back.
    d.dc.SetWindowOrg(QPoint(-20, -20));
    CEllipse e;
    e.m_penColor = kPen;
    e.m_sin = 0.5;  // (x, y) about the origin becomes (x / 2, y / 2)
    e.m_cos = 0;
    e.PlotPoint(d.dc, 21, 20, kPen);   // 10.5 -> 11
    e.PlotPoint(d.dc, -21, -4, kPen);  // -10.5 -> -10
    // Now -20 * 0.4995 = -9.99 becomes -9, where rounding to nearest would give -10. Values are
    // cut toward zero, and only a positive fraction of a half or more adds one. Replacing this
    // with a library rounding call would shift pixels on the negative side.
    e.m_sin = 0.4995;
    e.PlotPoint(d.dc, 21, -20, kPen);  // 10.49 -> 10, -9.99 -> -9
    EXPECT_EQ(PenPixels(d.picture, QPoint(-20, -20)), (Pixels{{-10, -2}, {10, -9}, {11, 10}}));
}

TEST(PlotPointRule, PenWidthFourIsADiagonalRunOfFour)
{
    CanvasDriver d(40, 40);
    for (bool arc : {false, true}) {
        std::unique_ptr<CUnit> u = arc ? std::unique_ptr<CUnit>(std::make_unique<CEllipseArc>())
                                       : std::unique_ptr<CUnit>(std::make_unique<CEllipse>());
        u->m_sin = 1;
        u->m_cos = 0;
        u->m_penWidth = 4;
        // Each class gets a white picture of its own; otherwise the ellipse's run would still be
        // there when the arc is checked.
        QImage image = d.WhitePicture();
        CCanvasDC dc(image);
        // PlotPoint is called on the concrete class, hence the casts. Sine 1 and cosine 0 leave
        // the point where it is, so only the direction of the run differs.
        if (arc)
            static_cast<CEllipseArc&>(*u).PlotPoint(dc, 10, 20, kPen);
        else
            static_cast<CEllipse&>(*u).PlotPoint(dc, 10, 20, kPen);
        const Pixels upRight{{10, 20}, {11, 19}, {12, 18}, {13, 17}};
        const Pixels downRight{{10, 20}, {11, 21}, {12, 22}, {13, 23}};
        EXPECT_EQ(PenPixels(image), arc ? downRight : upRight);
    }
}

TEST(PolarAngles, MeasuredClockwiseOnTheScreenFromTheRight)
{
    // The point comes first and the centre second. Since y grows downward, the angle grows
    // clockwise: (10, 11) is below the centre and near 90, (10, 9) is above it and near 270.
    EXPECT_DOUBLE_EQ(PolarAngle(11, 10, 10, 10), 0.0);
    EXPECT_DOUBLE_EQ(PolarAngle(9, 10, 10, 10), 180.0);
    EXPECT_NEAR(PolarAngle(10, 9, 10, 10), 270.0, 1e-5);
    // A point straight below gives slightly less than 90, and the tolerance is tight enough to
    // reject an exact 90. This lets a window that ends at 90 keep the pixel straight below the
    // centre, as the quarter arc above expects.
    EXPECT_NEAR(PolarAngle(10, 11, 10, 10), 89.9999987, 1e-7);
    EXPECT_LT(PolarAngle(10, 11, 10, 10), 90.0);
    EXPECT_NEAR(PolarAngle(11, 11, 10, 10), 45.0, 1e-5);
    EXPECT_NEAR(PolarAngle(9, 9, 10, 10), 225.0, 1e-5);
}

TEST(ArcWindow, AcrossZeroAndTheLongWayRound)
{
    // Draws a circle of radius 40 about (50, 50) and returns a probe for it. Angle 0 is at (90,
    // 50), 90 at (50, 90) and 180 at (10, 50).
    const auto drawnAt = [](double start, double end) {
        auto arc = Curve<CEllipseArc>({50, 50}, {0, 50}, {100, 50}, 40, 40);
        arc->m_anglesSet = true;
        arc->m_startAngle = start;
        arc->m_endAngle = end;
        CanvasDriver d(100, 100);
        arc->Draw(d.dc);
        // The picture is captured by value because the driver is destroyed when the outer lambda
        // returns.
        return [image = d.picture](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == (ToQRgb(kPen) & 0xFFFFFF); };
    };
    // A start greater than the end means the window runs through 0: from 350 up to 360 and on to
    // 10. A plain test for start <= angle <= end would draw nothing here.
    const auto across = drawnAt(350, 10);
    EXPECT_TRUE(across(90, 50)) << "0 degrees";
    EXPECT_FALSE(across(10, 50)) << "180 degrees";
    EXPECT_FALSE(across(50, 90)) << "90 degrees";
    const auto longWay = drawnAt(10, 350);
    EXPECT_FALSE(longWay(90, 50));
    EXPECT_TRUE(longWay(10, 50));
    EXPECT_TRUE(longWay(50, 90));
    // Equal angles stand for the full circle, not for a single point: 0 and 180 are both drawn,
    // though neither is near 30.
    const auto whole = drawnAt(30, 30);
    EXPECT_TRUE(whole(90, 50));
    EXPECT_TRUE(whole(10, 50));
}

TEST(ArcAngles, SetFromPointsAboutTheCentre)
{
    CEllipseArc arc;
    arc.m_center = {10, 10};
    EXPECT_FALSE(arc.m_anglesSet);
    arc.SetArcStartFromPoint(20, 10);
    arc.SetArcEndFromPoint(10, 0);
    EXPECT_TRUE(arc.m_anglesSet);
    EXPECT_DOUBLE_EQ(arc.m_startAngle, 0.0);
    EXPECT_NEAR(arc.m_endAngle, 270.0, 1e-5);
    // A radius is the distance between the two points given: 3, 4 makes 5 and 6, 8 makes 10. The 5
    // does not survive the call that sets b, so the order of the two calls matters.
    arc.SetRadiusA(0, 0, 3, 4);
    arc.SetRadiusB(0, 0, 6, 8);
    EXPECT_EQ(arc.m_radiusB, 10);
    EXPECT_EQ(arc.m_radiusA, 0) << "setting b clears a";
}

TEST(RotatedRing, InnerBoxIsFiveSixthsForTheEllipseAndHalfForTheArc)
{
    for (bool arc : {false, true}) {
        std::unique_ptr<CUnit> u = arc ? std::unique_ptr<CUnit>(std::make_unique<CEllipseArc>())
                                       : std::unique_ptr<CUnit>(std::make_unique<CEllipse>());
        u->m_center = {100, 100};
        u->m_sin = 1;
        u->m_cos = 0;
        // The outer limits are 60 and 30. Five sixths puts the ellipse's inner limits at 50 and
        // 25, and one half puts the arc's at 30 and 15; a hit lies between inner and outer.
        u->m_radiusA = 60;
        u->m_radiusB = 30;
        EXPECT_EQ(u->HitTest(155, 100), 1);
        EXPECT_EQ(u->HitTest(165, 100), 0);
        // The offset 45 tells the classes apart: it is inside the ellipse's inner limit of 50 but
        // beyond the arc's limit of 30.
        EXPECT_EQ(u->HitTest(145, 100), arc ? 1 : 0);
        EXPECT_EQ(u->HitTest(125, 100), 0);
        EXPECT_EQ(u->HitTest(100, 128), 1);
        EXPECT_EQ(u->HitTest(100, 100), 0);
    }
}

TEST(EllipseHandles, ComputedWhenTheMarksAreDrawnOnTheRotatedAxes)
{
    CanvasDriver d;
    auto e = Curve<CEllipse>({100, 100}, {0, 100}, {200, 100}, 50, 20);
    EXPECT_EQ(e->HitTestHandle(100, 150), 0) << "no handles before the marks were drawn";
    // This call also stores the handle points that HitTestHandle compares with. Handles 1 and 3
    // are the ends of a, 2 and 4 the ends of b, and 5 is the centre.
    e->DrawHandles(d.dc);
    EXPECT_EQ(e->HitTestHandle(100, 150), 1) << "a turned onto the vertical";
    EXPECT_EQ(e->HitTestHandle(80, 100), 2);
    EXPECT_EQ(e->HitTestHandle(100, 50), 3);
    EXPECT_EQ(e->HitTestHandle(120, 100), 4);
    EXPECT_EQ(e->HitTestHandle(100, 100), 5);
    // Drawing the marks a second time takes them off again, so the picture must be plain white.
    e->DrawHandles(d.dc);
    EXPECT_EQ(DifferentPixels(d.picture, d.WhitePicture()), 0);
}

TEST(EllipseHandles, AnAxisHandleResizesThatAxisAndTheCentreMoves)
{
    CanvasDriver d;
    auto owned = Curve<CEllipse>({100, 100}, {0, 100}, {200, 100}, 50, 20);
    owned->m_rop2 = R2_NOTXORPEN;
    // Taken before the move: the model then owns the object, which stays at the same address, so
    // the reference remains valid.
    CEllipse& e = *owned;
    d.model.Add(std::move(owned));
    e.DrawHandles(d.dc);  // the handle points exist once the marks were drawn
    e.DrawHandles(d.dc);
    // The first click, 48 from the centre along a, falls in the ring between 50 * 5 / 6 = 41.7 and
    // 50 and selects the ellipse; the second takes handle 1 at the tip.
    d.SelectThenGrab({100, 148}, {100, 150});
    EXPECT_EQ(d.view.m_op, OpResize);
    EXPECT_EQ(d.view.m_handle, 1);
    d.Move({100, 160});
    EXPECT_EQ(e.m_radiusA, 60);
    EXPECT_EQ(e.m_radiusB, 20);
    // This press ends the resize; the next one grabs the centre handle, which starts a move
    // instead.
    d.Press({100, 160});
    d.Press({100, 100});
    EXPECT_EQ(d.view.m_op, OpMove);
    d.Move({90, 95});
    EXPECT_EQ(e.m_center, QPoint(90, 95));
}

TEST(EllipseContextMenu, OnlyWhileMovingAndTheRotateItemFollowsTheMode)
{
    CanvasDriver d;
    CEllipse e;
    CEllipseArc arc;
    // Four calls leave three menus. This one comes before the view is in OpMove and adds none,
    // while the arc further down gets its menu in OpDraw.
    e.ShowContextMenu(d.view, 0, 0);
    d.view.m_op = OpMove;
    e.ShowContextMenu(d.view, 0, 0);
    EXPECT_TRUE(e.ToggleRotateMode(d.dc, d.view));
    e.ShowContextMenu(d.view, 0, 0);
    d.view.m_op = OpDraw;
    arc.ShowContextMenu(d.view, 0, 0);
    EXPECT_EQ(d.view.menus, (std::vector<int>{361, 361, 361}));
    EXPECT_EQ(d.view.checkedCommands, (std::vector<int>{0, 32821, 0}));
}

// --- CRoundArc ---

std::unique_ptr<CRoundArc> ArcThrough(QPoint a, QPoint b, QPoint c)
{
    auto arc = std::make_unique<CRoundArc>();
    arc->m_p1 = a;
    arc->m_p2 = b;
    arc->m_p3 = c;
    arc->m_penColor = kPen;
    // The two chords share the middle point and together fix the circle, whose centre is where
    // their perpendicular bisectors cross. Centre and radius can be read after the second call,
    // without drawing.
    arc->SetFirstChord(a.x(), a.y(), b.x(), b.y());
    arc->SetSecondChord(b.x(), b.y(), c.x(), c.y());
    return arc;
}

TEST(RoundArcCircle, CentreAndRadiusTruncatedAsComputed)
{
    // All three points are 40 away from (100, 100), so nothing is lost to truncation here.
    auto arc = ArcThrough({60, 100}, {100, 140}, {140, 100});
    EXPECT_EQ(arc->m_center, QPoint(100, 100));
    EXPECT_EQ(arc->m_radiusA, 40);
    // A horizontal first chord stands in with a huge slope: 4.99999999999995 -> 4.
    auto skewed = ArcThrough({0, 0}, {10, 0}, {10, 10});
    // The exact circle has its centre at (5, 5) and radius 7.07. The x just below 5 is cut to 4,
    // so a centre can be one pixel off.
    EXPECT_EQ(skewed->m_center, QPoint(4, 5));
    EXPECT_EQ(skewed->m_radiusA, 7);
}

TEST(RoundArcCircle, ThreePointsOnALineGiveNoRadiusAndDrawNoArc)
{
    for (auto points : {std::array<QPoint, 3>{QPoint(0, 0), QPoint(10, 10), QPoint(20, 20)},
                        std::array<QPoint, 3>{QPoint(0, 0), QPoint(10, 0), QPoint(20, 0)}}) {
        auto arc = ArcThrough(points[0], points[1], points[2]);
        EXPECT_EQ(arc->m_radiusA, 0);
        CanvasDriver d;
        arc->Draw(d.dc);
        EXPECT_EQ(DifferentPixels(d.picture, d.WhitePicture()), 0);
    }
}

TEST(RoundArcHits, WithinLessThanThreeOfTheCircle)
{
    auto arc = ArcThrough({-10, 0}, {0, 10}, {10, 0});
    // The probes below are measured from exactly this centre and radius, so the test stops here if
    // either is wrong.
    ASSERT_EQ(arc->m_center, QPoint(0, 0));
    ASSERT_EQ(arc->m_radiusA, 10);
    EXPECT_EQ(arc->HitTest(9, 9), 1) << "2.73 outside";
    // The distance is 13 by the 5-12-13 triangle, exactly 3 outside, and already a miss. The limit
    // is just as strict inside: (8, 0) is 2 off and hits, (7, 0) is 3 off and does not.
    EXPECT_EQ(arc->HitTest(12, 5), 0) << "3.0 outside";
    EXPECT_EQ(arc->HitTest(13, 0), 0);
    EXPECT_EQ(arc->HitTest(8, 0), 1);
    EXPECT_EQ(arc->HitTest(7, 0), 0);
    EXPECT_EQ(arc->HitTestHandle(0, 10), 2);
    EXPECT_EQ(arc->HitTestHandle(0, 0), 4);
}

TEST(RoundArcDrawing, CounterClockwiseFromTheFirstToTheThirdPoint)
{
    // Left, bottom, right run counter-clockwise on the screen, so the arc from the
    // first point to the third passes the second, below, and not the top.
    auto arc = ArcThrough({60, 100}, {100, 140}, {140, 100});
    arc->m_rop2 = R2_COPYPEN;
    CanvasDriver d;
    arc->Draw(d.dc);
    const Pixels pixels = PenPixels(d.picture);
    // The full circle would span y from 60 to 140. The arc's ends lie at y = 100, and the limit of
    // 98 leaves them a little room.
    const bool anyAbove = std::any_of(pixels.begin(), pixels.end(), [](auto p) { return p.second < 98; });
    const bool bottom = std::any_of(pixels.begin(), pixels.end(), [](auto p) { return p.second >= 138; });
    EXPECT_FALSE(anyAbove);
    EXPECT_TRUE(bottom);
}

TEST(RoundArcDrawing, DraggingTheThirdPointRecomputesTheCircle)
{
    CanvasDriver d;
    CRoundArc& arc = d.Place(ArcThrough({60, 100}, {100, 140}, {140, 100}));
    d.SelectThenGrab({100, 139}, {140, 100});
    EXPECT_EQ(d.view.m_op, OpResize);
    EXPECT_EQ(d.view.m_handle, 3);
    // The new point lies on the same circle, so centre and radius must come out unchanged although
    // the second chord is now vertical.
    d.Move({100, 60});
    EXPECT_EQ(arc.m_p3, QPoint(100, 60));
    EXPECT_EQ(arc.m_center, QPoint(100, 100));
    EXPECT_EQ(arc.m_radiusA, 40);
}

}  // namespace
