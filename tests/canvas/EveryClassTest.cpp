// What every drawing class shares: moving by the view's drag step, and selection
// marks and outlines that go again when drawn a second time in NOT-XOR.
#include "CanvasDriver.h"
#include "canvas/BoxObjects.h"
#include "canvas/RotatedObjects.h"
#include "canvas/StrokeObjects.h"
#include "canvas/TextObject.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

struct ClassCase
{
    const char* name;
    // A factory and not a shared object, because the move test changes the object it gets.
    std::function<std::unique_ptr<CUnit>()> make;
    // The points a move shifts, read from the object.
    std::function<std::vector<QPoint>(CUnit&)> movedPoints;
    // Whether the object's own drawing is XOR-drawn (the plotted curves are not).
    bool xorDrawing;
};

// For the classes whose position is given by their two corner or end points alone.
std::vector<QPoint> Ends(CUnit& u) { return {u.m_p1, u.m_p2}; }

// Builds an object from two points and sets the centre to their midpoint. Classes that need more,
// such as a radius or a third point, add it in their own table entry.
template <class T>
std::unique_ptr<CUnit> WithBox(QPoint a, QPoint b)
{
    auto u = std::make_unique<T>();
    u->m_p1 = a;
    u->m_p2 = b;
    u->m_center = Midpoint(a, b);
    u->m_penColor = 0x0000FF;
    // NOT-XOR gives ~(pixel ^ pen). On white the first pass leaves the pen colour and the second
    // restores white, which the drawn-twice test relies on.
    u->m_rop2 = R2_NOTXORPEN;
    return u;
}

const ClassCase kClasses[] = {
    {"Line", [] { return WithBox<CDLine>({20, 30}, {150, 120}); }, Ends, true},
    {"Curve",
     [] {
         auto u = std::make_unique<CCurve>();
         u->Points() = {{20, 20}, {60, 90}, {120, 40}};
         u->m_rop2 = R2_NOTXORPEN;
         return std::unique_ptr<CUnit>(std::move(u));
     },
     [](CUnit& u) { return *u.m_pPoints; }, true},
    {"Rectangle", [] { return WithBox<CRectangle>({20, 30}, {150, 120}); }, Ends, true},
    {"RoundRectangle", [] { return WithBox<CRoundRectangle>({20, 30}, {150, 120}); }, Ends, true},
    {"LiEllipse", [] { return WithBox<CLiEllipse>({20, 30}, {150, 120}); }, Ends, true},
    {"Circle",
     [] {
         auto u = WithBox<CRound>({0, 0}, {0, 0});
         u->m_center = {90, 90};
         // The distance from (90, 90) to (90, 140) makes the radius 50. The two zero points passed
         // to WithBox are only placeholders for this entry.
         u->SetRadiusFromPoint(90, 90, 90, 140);
         return u;
     },
     [](CUnit& u) { return std::vector<QPoint>{u.m_p1, u.m_p2, u.m_center}; }, true},
    {"Polygon",
     [] {
         auto u = std::make_unique<CPolygon>();
         u->Points() = {{30, 30}, {160, 40}, {100, 150}};
         u->m_rop2 = R2_NOTXORPEN;
         return std::unique_ptr<CUnit>(std::move(u));
     },
     [](CUnit& u) { return *u.m_pPoints; }, true},
    {"RoundArc",
     [] {
         auto u = WithBox<CRoundArc>({60, 100}, {100, 140});
         u->m_p3 = {140, 100};
         u->SetFirstChord(60, 100, 100, 140);
         u->SetSecondChord(100, 140, 140, 100);
         return u;
     },
     [](CUnit& u) { return std::vector<QPoint>{u.m_p1, u.m_p2, u.m_p3, u.m_center}; }, true},
    {"Ellipse",
     [] {
         // The midpoint of these two points puts the centre at (100, 100). For both elliptic
         // classes the move test compares only that centre.
         auto u = WithBox<CEllipse>({60, 100}, {140, 100});
         u->SetRotation(60, 100, 140, 100);
         u->m_radiusA = 50;
         u->m_radiusB = 40;
         return u;
     },
     [](CUnit& u) { return std::vector<QPoint>{u.m_center}; }, false},
    {"EllipseArc",
     [] {
         auto u = WithBox<CEllipseArc>({60, 100}, {140, 100});
         u->SetRotation(60, 100, 140, 100);
         u->m_radiusA = 50;
         u->m_radiusB = 40;
         return u;
     },
     [](CUnit& u) { return std::vector<QPoint>{u.m_center}; }, false},
};

class EveryClass : public ::testing::TestWithParam<ClassCase>
{
};

TEST_P(EveryClass, MoveAddsTheDragStepToItsPoints)
{
    CanvasDriver d;
    auto u = GetParam().make();
    const std::vector<QPoint> before = GetParam().movedPoints(*u);
    d.view.m_op = OpMove;
    // The step is the drag point minus the anchor: (15 - 10, 3 - 10) = (5, -7). Unequal parts with
    // different signs reveal swapped axes or a lost sign.
    d.view.m_anchor = {10, 10};
    d.view.m_dragPoint = {15, 3};
    u->DragTo(d.dc, d.view, 15, 3);
    std::vector<QPoint> expected;
    for (QPoint p : before)
        expected.push_back(p + QPoint(5, -7));
    EXPECT_EQ(GetParam().movedPoints(*u), expected);
}

TEST_P(EveryClass, MarksAndOutlineDrawnTwiceLeaveThePicture)
{
    CanvasDriver d;
    auto u = GetParam().make();
    const QImage white = d.WhitePicture();
    // The marks are tested for all the classes, including the elliptic ones, whose curves are not
    // drawn in NOT-XOR.
    u->DrawHandles(d.dc);
    EXPECT_NE(d.picture, white) << "the marks show";
    u->DrawHandles(d.dc);
    EXPECT_EQ(d.picture, white);
    // Plotted curves set their pixels directly, so a second drawing would not remove them.
    // EllipticCurvesStayWhenPlottedAgain covers them instead.
    if (!GetParam().xorDrawing)
        return;
    d.dc.SetROP2(R2_NOTXORPEN);
    // A zero offset puts the outline at the object's own place. Both calls must use the same
    // offset to cancel each other.
    u->DrawOutline(d.dc, 0, 0);
    EXPECT_NE(d.picture, white);
    u->DrawOutline(d.dc, 0, 0);
    EXPECT_EQ(d.picture, white);
    u->Draw(d.dc);
    u->Draw(d.dc);
    EXPECT_EQ(d.picture, white);
}

INSTANTIATE_TEST_SUITE_P(Classes, EveryClass, ::testing::ValuesIn(kClasses), CaseName());

TEST(EveryClassPlotted, EllipticCurvesStayWhenPlottedAgain)
{
    // Pixels are set directly, so the second plot changes nothing and the curve
    // stays until the canvas is repainted.
    for (const ClassCase& c : kClasses) {
        if (c.xorDrawing)
            continue;
        // A new driver for each class starts from a white picture, so the curve of the previous
        // class cannot hide a missing one.
        CanvasDriver d;
        auto u = c.make();
        u->Draw(d.dc);
        // QImage shares its data until one side is written to, so this copy keeps the first plot
        // while the second goes into d.picture.
        const QImage once = d.picture;
        EXPECT_NE(once, d.WhitePicture()) << c.name;
        u->Draw(d.dc);
        EXPECT_EQ(d.picture, once) << c.name;
    }
}

}  // namespace
