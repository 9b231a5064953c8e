// The line, freehand curve, polygon and Bezier curve: hit tests, handles,
// selection, moving, resizing and mirroring.
#include "CanvasDriver.h"
#include "canvas/StrokeObjects.h"

#include <gtest/gtest.h>

namespace {

// The width is a parameter because the reach of the handles depends on it.
std::unique_ptr<CDLine> Line(QPoint a, QPoint b, int width = 1)
{
    auto line = std::make_unique<CDLine>();
    line->m_p1 = a;
    line->m_p2 = b;
    line->m_penWidth = width;
    return line;
}

TEST(UnitDefaults, BaseObjectNeverHitsAndHasNoHandle)
{
    // The probes are the middle of the two points and exactly the first point, so the zeros show
    // that the base class ignores its geometry. A derived class has to supply its own tests to be
    // selectable.
    CUnit unit;
    unit.m_p1 = {0, 0};
    unit.m_p2 = {50, 50};
    EXPECT_EQ(unit.HitTest(25, 25), 0);
    EXPECT_EQ(unit.HitTestHandle(0, 0), 0);
    EXPECT_EQ(unit.m_rop2, R2_COPYPEN);
    EXPECT_EQ(unit.m_bkColor, 0xFFFFFFu);
    EXPECT_EQ(unit.m_bkMode, TRANSPARENT);
    EXPECT_EQ(unit.m_state, 1);
    EXPECT_TRUE(unit.ClassName().isEmpty());
}

TEST(UnitDefaults, ClassesAreCreatedByTheirStoredNames)
{
    // Goes from name to object, from object to tool and from tool back to an object of the same
    // name. Two classes sharing a tool, or a changed name, would break the round trip.
    for (const char* name : {"CDLine", "CCurve", "CRectangle", "CRoundRectangle", "CEllipse", "CRound", "CPolygon",
                             "CLiEllipse", "CRoundArc", "CEllipseArc", "CPolyBezier", "CText"}) {
        auto object = CUnit::CreateObject(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->ClassName(), QByteArray(name));
        EXPECT_EQ(CUnit::CreateForTool(object->Tool())->ClassName(), QByteArray(name));
    }
    EXPECT_EQ(CUnit::CreateObject("CUnit"), nullptr);
    // A name that is merely the beginning of a known one must not match.
    EXPECT_EQ(CUnit::CreateObject("CDLin"), nullptr);
    EXPECT_EQ(CUnit::CreateForTool(ToolNone), nullptr);
}

// --- CDLine ---

struct PointCase
{
    const char* name;
    QPoint a, b;
    QPoint probe;
    bool hit;
};

// The band is not the same on both sides of a slanting line. For the rising line x + y = 100, the
// points (58, 52) and (44, 46) are both 7.07 away, yet only the one below right hits. When the
// ends coincide the test is a small box that includes its left edge and leaves out its right and
// bottom edges.
const PointCase kLineHits[] = {
    {"HorizontalOnTheLine", {10, 50}, {100, 50}, {50, 50}, true},
    {"HorizontalWithinTheBand", {10, 50}, {100, 50}, {50, 46}, true},
    {"HorizontalAboveTheBand", {10, 50}, {100, 50}, {50, 44}, false},
    {"HorizontalPastTheEnd", {10, 50}, {100, 50}, {110, 50}, false},
    {"VerticalOnTheLine", {50, 10}, {50, 100}, {50, 60}, true},
    {"VerticalBesideTheBand", {50, 10}, {50, 100}, {56, 60}, false},
    {"RisingOnTheLine", {0, 100}, {100, 0}, {50, 50}, true},
    {"RisingBelowRightInTheBand", {0, 100}, {100, 0}, {58, 52}, true},
    {"RisingAboveLeftOutside", {0, 100}, {100, 0}, {44, 46}, false},
    {"FallingOnTheLine", {0, 0}, {100, 100}, {50, 50}, true},
    {"FallingFarOff", {0, 0}, {100, 100}, {20, 80}, false},
    {"CoincidentEndsBoxCorner", {50, 50}, {50, 50}, {45, 46}, true},
    {"CoincidentEndsBoxRightEdge", {50, 50}, {50, 50}, {55, 50}, false},
    {"CoincidentEndsBoxBottomEdge", {50, 50}, {50, 50}, {50, 54}, false},
};

class LineHitTest : public ::testing::TestWithParam<PointCase>
{
};

TEST_P(LineHitTest, BandAroundTheSegment)
{
    const PointCase& c = GetParam();
    auto line = Line(c.a, c.b);
    // HitTest answers an int, so the comparison with 0 turns it into a yes or no.
    EXPECT_EQ(line->HitTest(c.probe.x(), c.probe.y()) != 0, c.hit);
}

// GoogleTest needs the names that CaseName() yields to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, LineHitTest, ::testing::ValuesIn(kLineHits),
                         CaseName());

TEST(LineHandles, ToleranceGrowsWithThePenAndIsOnePixelShorterRightAndBelow)
{
    // Pen width 10 gives a tolerance of 15 around (100, 100): 85 to 114 hit, 84 and 115 miss. A
    // hit also stores the exact handle point, not the probed position.
    auto line = Line({100, 100}, {300, 100}, 10);
    EXPECT_EQ(line->HitTestHandle(85, 85), 1);
    EXPECT_EQ(line->m_handlePoint, QPoint(100, 100));
    EXPECT_EQ(line->HitTestHandle(114, 114), 1);
    EXPECT_EQ(line->HitTestHandle(84, 100), 0);
    EXPECT_EQ(line->HitTestHandle(115, 100), 0);
    EXPECT_EQ(line->HitTestHandle(300, 100), 2);
    EXPECT_EQ(line->HitTestHandle(200, 100), 3);
    EXPECT_EQ(line->m_handlePoint, QPoint(200, 100));
}

TEST(LineHandles, MidpointTruncatesTowardZero)
{
    auto line = Line({-3, -3}, {0, 6});
    // With the default width the box around the first end, (-3, -3), would cover the probe and
    // answer 1. The negative width shrinks the boxes until the middle handle alone can answer, and
    // a midpoint rounded down to -2 would miss.
    line->m_penWidth = -4;  // tolerance 1
    EXPECT_EQ(line->HitTestHandle(-1, 1), 3);
    EXPECT_EQ(line->m_handlePoint, QPoint(-1, 1)) << "-3 / 2 is -1";
}

TEST(LineSelection, ClickOnTheLineSelectsItAndDrawsItsMarksWhichASecondClickRemoves)
{
    CanvasDriver d;
    CDLine& line = d.Place(Line({20, 100}, {180, 100}));
    // Kept from before the marks, to show that removing them restores each pixel.
    const QImage drawn = d.picture;
    d.ChooseSelect();
    // One pixel off the line and 40 away from the nearest handle, so this counts as a click on the
    // body.
    d.Press({60, 101});
    EXPECT_TRUE(line.m_selected);
    EXPECT_TRUE(d.view.m_selectionToggled);
    EXPECT_NE(d.picture, drawn);
    // In a QRgb value blue is the low byte, the reverse of a COLORREF.
    EXPECT_EQ(d.picture.pixel(180, 100) & 0xFFFFFF, 0x0000FFu) << "a blue mark over white";
    d.Press({60, 101});
    EXPECT_FALSE(line.m_selected);
    EXPECT_EQ(d.picture, drawn);
}

TEST(LineSelection, GrabbingTheFirstEndSwapsTheEndsAndTheGrabbedEndFollowsTheMouse)
{
    CanvasDriver d;
    CDLine& line = d.Place(Line({20, 100}, {180, 40}));
    // The first click is the exact middle of the line and selects it. The second is one pixel off
    // the first end, and that end jumps to the mouse at once.
    d.SelectThenGrab({100, 70}, {21, 101});
    EXPECT_TRUE(d.view.m_handleGrabbed);
    EXPECT_EQ(d.view.m_op, OpResize);
    EXPECT_EQ(d.view.m_handle, 1);
    // After the swap the moving end is m_p2 and the fixed end m_p1, while m_handle still says 1.
    EXPECT_EQ(line.m_p1, QPoint(180, 40));
    EXPECT_EQ(line.m_p2, QPoint(21, 101));
    for (QPoint p : {QPoint(30, 120), QPoint(40, 150)})
        d.Move(p);
    EXPECT_EQ(line.m_p2, QPoint(40, 150));
    // A press while resizing drops the end where it is and returns the view to OpSelect.
    d.Press({40, 150});
    EXPECT_EQ(d.view.m_op, OpSelect);
    EXPECT_EQ(line.m_p1, QPoint(180, 40));
    EXPECT_EQ(line.m_p2, QPoint(40, 150));
}

TEST(LineSelection, GrabbingTheMiddleMovesTheWholeLine)
{
    CanvasDriver d;
    CDLine& line = d.Place(Line({20, 100}, {180, 100}));
    d.SelectThenGrab({60, 100}, {100, 100});
    EXPECT_EQ(d.view.m_op, OpMove);
    // The steps are (10, -5) and (20, -15), together (30, -20). Each must be measured from the
    // previous mouse position; measuring the second from the grab point would shift the line by 40
    // in x.
    d.Move({110, 95});
    d.Move({130, 80});
    EXPECT_EQ(line.m_p1, QPoint(50, 80));
    EXPECT_EQ(line.m_p2, QPoint(210, 80));
}

TEST(LineMirror, ReflectsAcrossThePerpendicularBisector)
{
    auto line = Line({0, 0}, {10, 0});
    // The four numbers are the ends of a segment, and the mirror is the line halfway between them
    // at right angles: here x = 5, so x becomes 10 - x.
    line->Mirror(0, 0, 10, 0);
    EXPECT_EQ(line->m_p1, QPoint(10, 0));
    EXPECT_EQ(line->m_p2, QPoint(0, 0));
    auto diagonal = Line({0, 0}, {10, 10});
    diagonal->Mirror(0, 0, 10, 10);
    EXPECT_EQ(diagonal->m_p1, QPoint(10, 10));
    EXPECT_EQ(diagonal->m_p2, QPoint(0, 0));
    // The line need not touch the mirror's segment: 2 goes to 8 and 4 to 6, and each end keeps its
    // role.
    auto other = Line({2, 0}, {4, 0});
    other->Mirror(0, 0, 10, 0);
    EXPECT_EQ(other->m_p1, QPoint(8, 0));
    EXPECT_EQ(other->m_p2, QPoint(6, 0));
}

TEST(LineDefaults, ItsOwnResetTouchesOnlyThePenAndTheEnds)
{
    auto line = Line({3, 4}, {5, 6}, 7);
    line->m_bkColor = 0x123456;
    line->m_penColor = 0x0000FF;
    // Pen width, pen colour and ends go back to their defaults, but the background colour set
    // above must survive.
    line->InitDefaults();
    EXPECT_EQ(line->m_p1, QPoint());
    EXPECT_EQ(line->m_penWidth, 1);
    EXPECT_EQ(line->m_penColor, 0u);
    EXPECT_EQ(line->m_bkColor, 0x123456u);
}

// --- CCurve ---

std::unique_ptr<CCurve> Curve(int points)
{
    auto curve = std::make_unique<CCurve>();
    // Point i lies at (3 * i, 50), so 25 points reach from x = 0 to x = 72.
    for (int i = 0; i < points; ++i)
        curve->Points().push_back(QPoint(i * 3, 50));
    return curve;
}

TEST(CurveTests, EveryTenthPointIsAHandleAnsweringTwiceItsIndex)
{
    auto curve = Curve(25);
    // Handles sit at indexes 0, 10 and 20. Handle 0 answers 0, so a miss has to be -1, and callers
    // must not read 0 as nothing found.
    EXPECT_EQ(curve->HitTestHandle(1, 51), 0);
    EXPECT_EQ(curve->HitTestHandle(30, 50), 20);
    EXPECT_EQ(curve->m_handlePoint, QPoint(30, 50));
    EXPECT_EQ(curve->HitTestHandle(9, 50), -1) << "point 3 is no handle";
    EXPECT_EQ(curve->HitTestHandle(30, 70), -1);
}

TEST(CurveTests, HitAnswersTheFirstPointNearTheMouse)
{
    auto curve = Curve(25);
    // Point 5 lies exactly at (15, 50), but the search stops at the first point in reach: point 3
    // at x = 9. The answer is an index in drawing order, not the nearest point.
    EXPECT_EQ(curve->HitTest(15, 50), 3);
    EXPECT_EQ(curve->HitTest(15, 58), 3);
    EXPECT_EQ(curve->HitTest(15, 60), -1);
    EXPECT_EQ(curve->HitTest(200, 50), -1);
    CCurve empty;
    EXPECT_EQ(empty.HitTest(0, 0), -1);
    EXPECT_EQ(empty.HitTestHandle(0, 0), -1);
}

TEST(CurveTests, AnyHandleMovesTheWholeCurve)
{
    CanvasDriver d;
    CCurve& curve = d.Place(Curve(25));
    // Point 10 at (30, 50) answers 20, and the view still starts a move, since no handle of a
    // curve resizes it.
    d.SelectThenGrab({15, 50}, {30, 50});
    EXPECT_EQ(d.view.m_op, OpMove);
    EXPECT_EQ(d.view.m_handle, 20);
    d.Move({35, 60});
    EXPECT_EQ(curve.Points().front(), QPoint(5, 60));
    EXPECT_EQ(curve.Points().back(), QPoint(77, 60));
    // The curve is flat, so its box has no height. The right edge is the last point itself, not
    // one past it.
    EXPECT_EQ(curve.GetBoundingRect(), (CRect{5, 60, 77, 60}));
}

// --- CPolygon ---

std::unique_ptr<CPolygon> Square()
{
    auto polygon = std::make_unique<CPolygon>();
    // Only the vertices are stored. The edge from the last one back to the first, here the left
    // side, is implied.
    polygon->Points() = {{40, 40}, {160, 40}, {160, 160}, {40, 160}};
    return polygon;
}

TEST(PolygonTests, VerticesAndEdgeMiddlesAreHandlesButNotTheClosingEdge)
{
    auto polygon = Square();
    EXPECT_EQ(polygon->HitTestHandle(160, 41), 1);
    EXPECT_EQ(polygon->m_curVertex, 1);
    // Vertices answer their index and edge middles answer -11 minus the edge number, so edge 2
    // gives -13. The offset keeps them clear of -1, which means no handle.
    EXPECT_EQ(polygon->HitTestHandle(100, 40), -11) << "middle of the edge from vertex 0 to 1";
    EXPECT_EQ(polygon->m_handlePoint, QPoint(100, 40));
    EXPECT_EQ(polygon->HitTestHandle(100, 160), -13);
    EXPECT_EQ(polygon->HitTestHandle(40, 100), -1) << "the closing edge has no middle handle";
    EXPECT_EQ(polygon->HitTestHandle(100, 100), -1);
}

TEST(PolygonTests, HitsItsEdgesIncludingTheClosingOneAndNotItsInside)
{
    auto polygon = Square();
    EXPECT_EQ(polygon->HitTest(100, 41), 1);
    EXPECT_EQ(polygon->HitTest(41, 100), 1) << "closing edge";
    // The centre is 60 away from each edge. Unlike HitTestHandle, this test answers 0 for a miss
    // and 1 for a hit.
    EXPECT_EQ(polygon->HitTest(100, 100), 0);
    EXPECT_EQ(polygon->HitTest(190, 100), 0);
    CPolygon empty;
    EXPECT_EQ(empty.HitTest(0, 0), 0);
    EXPECT_EQ(empty.HitTestHandle(0, 0), -1);
}

TEST(PolygonTests, DraggingVertexZeroRedrawsItsTwoEdgesAsARubberBand)
{
    CanvasDriver d;
    CPolygon& polygon = d.Place(Square());
    d.SelectThenGrab({100, 41}, {40, 40});
    EXPECT_EQ(d.view.m_op, OpResize);
    EXPECT_EQ(d.view.m_handle, 0);
    for (QPoint p : {QPoint(30, 30), QPoint(20, 25), QPoint(10, 10)})
        d.Move(p);
    EXPECT_EQ(polygon.Points()[0], QPoint(10, 10));
    // Vertex 0 has the last vertex as its predecessor, so the neighbour index has to wrap round.
    // The two points hold the fixed ends of the edges being dragged.
    EXPECT_EQ(polygon.m_p1, QPoint(40, 160)) << "the edge from the last vertex";
    EXPECT_EQ(polygon.m_p2, QPoint(160, 40)) << "the edge to vertex 1";
}

TEST(PolygonTests, AnEdgeMiddleMovesTheWholePolygon)
{
    CanvasDriver d;
    CPolygon& polygon = d.Place(Square());
    d.SelectThenGrab({100, 41}, {100, 40});
    EXPECT_EQ(d.view.m_op, OpMove);
    // The mouse moved by (10, 5) from the edge middle, and all four vertices shift by that amount.
    d.Move({110, 45});
    EXPECT_EQ(polygon.Points(), (std::vector<QPoint>{{50, 45}, {170, 45}, {170, 165}, {50, 165}}));
}

// --- CPolyBezier ---

std::unique_ptr<CPolyBezier> Bezier()
{
    auto bezier = std::make_unique<CPolyBezier>();
    // The first and last points lie on the curve; the two between them are control points that
    // shape it.
    bezier->m_points = {{20, 150}, {60, 20}, {140, 30}, {170, 160}};
    return bezier;
}

TEST(PolyBezierTests, HitTestSkipsTheFinalEndPoint)
{
    auto bezier = Bezier();
    // The probe is 5 off the start point in both directions. The exact end point, tested next,
    // does not count, so a click there cannot select the curve.
    EXPECT_EQ(bezier->HitTest(25, 155), 1);
    EXPECT_EQ(bezier->HitTest(170, 160), 0);
    EXPECT_EQ(bezier->HitTest(100, 100), 0);
}

TEST(PolyBezierTests, EveryControlPointIsAHandleAndFollowsTheMouse)
{
    CanvasDriver d;
    CPolyBezier& bezier = d.Place(Bezier());
    // Handles are numbered from 1: index 1 answers 2, and 0 means none. Handle 3 below therefore
    // drags m_points[2].
    EXPECT_EQ(bezier.HitTestHandle(62, 22), 2);
    EXPECT_EQ(bezier.HitTestHandle(100, 100), 0);
    d.ChooseSelect();
    d.Press({22, 152});
    ASSERT_TRUE(bezier.m_selected);
    const QImage selected = d.picture;
    d.Press({140, 30});
    EXPECT_EQ(d.view.m_op, OpResize);
    EXPECT_EQ(d.view.m_handle, 3);
    d.Move({120, 80});
    EXPECT_EQ(bezier.m_points[2], QPoint(120, 80));
    EXPECT_NE(d.picture, selected);
}

TEST(PolyBezierTests, MarksShowOnCurveAndControlPointsAndGoWhenDrawnAgain)
{
    CanvasDriver d;
    auto bezier = Bezier();
    bezier->DrawHandles(d.dc);
    EXPECT_EQ(d.picture.pixel(20, 150) & 0xFFFFFF, 0x0000FFu) << "blue mark on the start";
    EXPECT_EQ(d.picture.pixel(60, 20) & 0xFFFFFF, 0xFF0000u) << "red mark on a control point";
    EXPECT_EQ(d.picture.pixel(170, 160) & 0xFFFFFF, 0x0000FFu);
    // The second drawing must cancel both the blue and the red marks and leave plain white.
    bezier->DrawHandles(d.dc);
    EXPECT_EQ(DifferentPixels(d.picture, d.WhitePicture()), 0);
}

}  // namespace
