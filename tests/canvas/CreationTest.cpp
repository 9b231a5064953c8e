// Every drawing class created from a sequence of clicks and drags as the canvas
// view drives it: the points stored, and the picture the rubber bands leave.
#include "CanvasDriver.h"
#include "canvas/StrokeObjects.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

struct CreationCase
{
    const char* name;
    int tool;
    std::vector<QPoint> clicks;
    bool closeWithDoubleClick;
    // Checks the points the object stored.
    std::function<void(CUnit&)> expectPoints;
};

void ExpectP1P2(CUnit& u, QPoint p1, QPoint p2)
{
    EXPECT_EQ(u.m_p1, p1);
    EXPECT_EQ(u.m_p2, p2);
}

const CreationCase kRubberBandClasses[] = {
    {"Line", ToolLine, {{20, 30}, {150, 90}}, false, [](CUnit& u) { ExpectP1P2(u, {20, 30}, {150, 90}); }},
    {"Rectangle", ToolRectangle, {{140, 120}, {30, 20}}, false, [](CUnit& u) { ExpectP1P2(u, {140, 120}, {30, 20}); }},
    {"RoundRectangle", ToolRoundRectangle, {{30, 20}, {150, 110}}, false,
     [](CUnit& u) { ExpectP1P2(u, {30, 20}, {150, 110}); }},
    {"LiEllipse", ToolLiEllipse, {{30, 20}, {160, 100}}, false, [](CUnit& u) { ExpectP1P2(u, {30, 20}, {160, 100}); }},
    {"Circle", ToolCircle, {{100, 100}, {130, 140}}, false,
     [](CUnit& u) {
         EXPECT_EQ(u.m_center, QPoint(100, 100));
         EXPECT_EQ(u.m_radius, 50);
         ExpectP1P2(u, {50, 50}, {150, 150});
     }},
    {"Polygon", ToolPolygon, {{30, 30}, {160, 40}, {150, 160}, {40, 140}}, true,
     [](CUnit& u) {
         EXPECT_EQ(*u.m_pPoints, (std::vector<QPoint>{{30, 30}, {160, 40}, {150, 160}, {40, 140}}));
     }},
    {"RoundArc", ToolRoundArc, {{60, 100}, {100, 140}, {140, 100}}, false,
     [](CUnit& u) {
         EXPECT_EQ(u.m_p1, QPoint(60, 100));
         EXPECT_EQ(u.m_p2, QPoint(100, 140));
         EXPECT_EQ(u.m_p3, QPoint(140, 100));
         EXPECT_EQ(u.m_center, QPoint(100, 100));
         EXPECT_EQ(u.m_radiusA, 40);
     }},
};

class RubberBandCreation : public ::testing::TestWithParam<CreationCase>
{
};

TEST_P(RubberBandCreation, StoresTheClickedPointsAndLeavesOnlyTheFinishedFigure)
{
    const CreationCase& c = GetParam();
    CanvasDriver d;
    d.ChooseTool(c.tool);
    d.ClickThrough(c.clicks, 5);
    if (c.closeWithDoubleClick)
        d.DoubleClick(c.clicks.back());
    ASSERT_NE(d.Current(), nullptr);
    CUnit& u = *d.Current();
    EXPECT_EQ(u.Tool(), c.tool);
    EXPECT_EQ(u.m_rop2, R2_NOTXORPEN);
    EXPECT_EQ(u.m_penColor, d.style.penColor);
    c.expectPoints(u);
    EXPECT_EQ(d.view.m_clicks, 0) << "the figure is complete";
    EXPECT_EQ(d.model.ArrayForTool(c.tool)->size(), 1u);
    // Every rubber band was drawn exactly twice, so the picture holds only the
    // figure drawn once in NOT-XOR over white.
    QImage expected = d.WhitePicture();
    CCanvasDC dc(expected);
    u.Draw(dc);
    EXPECT_NE(expected, d.WhitePicture());
    EXPECT_EQ(DifferentPixels(d.picture, expected), 0);
    // Drawing the finished figure once more removes it.
    u.Draw(d.dc);
    EXPECT_EQ(DifferentPixels(d.picture, d.WhitePicture()), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryClass, RubberBandCreation, ::testing::ValuesIn(kRubberBandClasses),
                         CaseName());

TEST(CurveCreation, StoresTheFirstClickTwiceThenEveryMouseMoveAndDrawsTheStrokeDirectly)
{
    CanvasDriver d;
    d.ChooseTool(ToolCurve);
    d.Press({10, 10});
    for (QPoint p : {QPoint(20, 12), QPoint(30, 20), QPoint(35, 40)})
        d.Move(p);
    d.Press({35, 40});
    CCurve& curve = static_cast<CCurve&>(*d.Current());
    EXPECT_EQ(curve.Points(), (std::vector<QPoint>{{10, 10}, {10, 10}, {20, 12}, {30, 20}, {35, 40}}));
    EXPECT_EQ(d.picture.pixel(10, 10) & 0xFFFFFF, ToQRgb(d.style.penColor) & 0xFFFFFF);
    EXPECT_EQ(d.picture.pixel(30, 20) & 0xFFFFFF, ToQRgb(d.style.penColor) & 0xFFFFFF);
    // Moving tracks the outline in NOT-XOR: drawn twice it goes.
    const QImage before = d.picture;
    curve.Draw(d.dc);
    EXPECT_NE(d.picture, before);
    curve.Draw(d.dc);
    EXPECT_EQ(d.picture, before);
}

TEST(PolyBezierCreation, ThreeClicksAndConfirmLeaveOneSegmentAndItsMarks)
{
    CPolyBezier::SharedTrackingStep() = 0;
    CanvasDriver d;
    d.ChooseTool(ToolPolyBezier);
    d.ClickThrough({{20, 150}, {60, 20}, {140, 30}}, 4);
    const QPoint last(170, 160);
    for (int s = 1; s <= 4; ++s)
        d.Move(QPoint(140, 30) + (last - QPoint(140, 30)) * s / 4);
    d.Confirm();
    auto& bezier = static_cast<CPolyBezier&>(*d.Current());
    EXPECT_EQ(bezier.m_points, (std::vector<QPoint>{{20, 150}, {60, 20}, {140, 30}, last}));
    EXPECT_TRUE(bezier.m_selected);
    EXPECT_EQ(d.view.m_op, OpSelect);
    EXPECT_EQ(d.view.undoSteps, 1);
    // The curve drawn once, the marks of the third click and the mark of the
    // confirmed end point: every rubber segment before was drawn twice.
    QImage expected = d.WhitePicture();
    CCanvasDC dc(expected);
    dc.SetROP2(R2_NOTXORPEN);
    bezier.Draw(dc);
    CUnit::DrawMark(dc, {20, 150}, kMarkBlue);
    CUnit::DrawMark(dc, {60, 20}, kMarkRed);
    CUnit::DrawMark(dc, {140, 30}, kMarkRed);
    CUnit::DrawMark(dc, last, kMarkBlue);
    EXPECT_EQ(DifferentPixels(d.picture, expected), 0);
}

TEST(PolyBezierCreation, ConfirmedAfterOneClickHoldsFourPoints)
{
    CPolyBezier::SharedTrackingStep() = 0;
    CanvasDriver d;
    d.ChooseTool(ToolPolyBezier);
    d.Press({30, 30});
    d.Move({50, 60});
    d.Confirm();
    EXPECT_EQ(d.Current()->m_points, (std::vector<QPoint>{{30, 30}, {30, 30}, {30, 30}, {50, 60}}));
}

TEST(PolyBezierCreation, ContextMenuOnlyWhileDrawing)
{
    CanvasDriver d;
    d.ChooseTool(ToolPolyBezier);
    d.Press({30, 30});
    d.Current()->ShowContextMenu(d.view, 300, 200);
    d.view.m_op = OpSelect;
    d.Current()->ShowContextMenu(d.view, 300, 200);
    EXPECT_EQ(d.view.menus, (std::vector<int>{kPolyBezierMenu}));
}

// The elliptic curves are plotted pixel by pixel and stay; the guide lines drawn
// in NOT-XOR all go, except where a curve was plotted over them.
struct EllipticCase
{
    const char* name;
    int tool;
    std::vector<QPoint> clicks;
};

const EllipticCase kElliptic[] = {
    {"Ellipse", ToolEllipse, {{60, 100}, {140, 100}, {100, 40}}},
    {"EllipseArc", ToolEllipseArc, {{60, 100}, {140, 100}, {100, 40}, {150, 110}}},
};

class EllipticCreation : public ::testing::TestWithParam<EllipticCase>
{
};

TEST_P(EllipticCreation, LeavesTheCurveAndNoGuideLines)
{
    const EllipticCase& c = GetParam();
    CanvasDriver d;
    d.ChooseTool(c.tool);
    d.ClickThrough(c.clicks, 6);
    CUnit& u = *d.Current();
    EXPECT_EQ(d.view.m_clicks, 0);
    EXPECT_EQ(u.m_center, QPoint(100, 100));
    EXPECT_EQ(u.m_radiusB, 40) << "half the first two clicks' distance";
    EXPECT_EQ(u.m_radiusA, 60) << "the distance of the last drag from the centre";
    const QRgb pen = ToQRgb(d.style.penColor) & 0xFFFFFF;
    int foreign = 0;
    for (int y = 0; y < d.picture.height(); ++y)
        for (int x = 0; x < d.picture.width(); ++x) {
            const QRgb p = d.picture.pixel(x, y) & 0xFFFFFF;
            if (p != pen && p != 0xFFFFFF)
                ++foreign;
        }
    EXPECT_LE(foreign, 6) << "only where a curve crossed a guide line";
    QImage finished = d.WhitePicture();
    CCanvasDC dc(finished);
    u.Draw(dc);
    for (int y = 0; y < finished.height(); ++y) {
        for (int x = 0; x < finished.width(); ++x) {
            // The first guide line is removed after the curve was plotted over its
            // ends, so the curve's pixels at the first two clicks are toggled.
            const bool nearGuideEnd = (QPoint(x, y) - u.m_p1).manhattanLength() <= 2
                || (QPoint(x, y) - u.m_p2).manhattanLength() <= 2;
            if (!nearGuideEnd && (finished.pixel(x, y) & 0xFFFFFF) == pen) {
                ASSERT_EQ(d.picture.pixel(x, y) & 0xFFFFFF, pen) << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothClasses, EllipticCreation, ::testing::ValuesIn(kElliptic),
                         CaseName());

}  // namespace
