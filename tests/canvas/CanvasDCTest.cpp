// The drawing layer: raster operations, the XOR identities of every figure, the
// shape edge rules, pens, brushes and backgrounds, direct pixels and text, the
// logical-to-device mapping and the hit-test regions.
#include "CanvasDriver.h"
#include "canvas/CanvasDC.h"
#include "canvas/CanvasRegion.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

QImage Filled(QRgb colour, int w = 40, int h = 30)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage White(int w = 40, int h = 30) { return Filled(qRgb(255, 255, 255), w, h); }

// A picture of many colours, so that an XOR mistake anywhere shows.
QImage Noise(int w = 60, int h = 50)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A fixed start value gives the same picture on each call, so a failure can be repeated.
    uint32_t x = 12345;
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            // The unsigned product wraps modulo 2^32, which is well defined. The lowest bits of
            // such a sequence repeat after a few steps, so the shift by 8 below drops them and
            // uses the upper 24 bits as the colour. The top byte is set to 0xFF, the opaque value
            // that RGB32 pictures carry.
            x = x * 1103515245u + 12345u;
            image.setPixel(xx, yy, 0xFF000000u | (x >> 8));
        }
    return image;
}

// Reads a pixel as a COLORREF, which has red in its lowest byte, whereas a QRgb has blue there.
// Expected colours in these tests are therefore written as 0x00BBGGRR: 0x0000FF is red.
COLORREF At(const QImage& image, int x, int y) { return FromQRgb(image.pixel(x, y)); }

// Sets all the drawing attributes a figure depends on except the raster operation. The background
// 0x4080C0 differs from the pens, the brushes and the white picture, so painted gaps can be told
// from untouched ones.
void PenAndBrush(CCanvasDC& dc, CanvasPen pen, CanvasBrush brush, int bkMode = TRANSPARENT)
{
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    dc.SetBkMode(bkMode);
    dc.SetBkColor(0x4080C0);
}

// --- raster operations ---

struct RopCase
{
    const char* name;
    int rop;
    // Works on whole 32-bit values. A complement such as ~p also sets the top byte, so the test
    // masks the result to 24 bits before comparing.
    uint32_t (*expected)(uint32_t pen, uint32_t dst);
};

// The rows follow the numeric order of the R2 codes, 1 to 16, one for each way to combine a pen
// bit with a picture bit.
const RopCase kRops[] = {
    {"Black", R2_BLACK, [](uint32_t, uint32_t) { return 0u; }},
    {"NotMergePen", R2_NOTMERGEPEN, [](uint32_t p, uint32_t d) { return ~(d | p); }},
    {"MaskNotPen", R2_MASKNOTPEN, [](uint32_t p, uint32_t d) { return d & ~p; }},
    {"NotCopyPen", R2_NOTCOPYPEN, [](uint32_t p, uint32_t) { return ~p; }},
    {"MaskPenNot", R2_MASKPENNOT, [](uint32_t p, uint32_t d) { return p & ~d; }},
    {"Not", R2_NOT, [](uint32_t, uint32_t d) { return ~d; }},
    {"XorPen", R2_XORPEN, [](uint32_t p, uint32_t d) { return p ^ d; }},
    {"NotMaskPen", R2_NOTMASKPEN, [](uint32_t p, uint32_t d) { return ~(d & p); }},
    {"MaskPen", R2_MASKPEN, [](uint32_t p, uint32_t d) { return d & p; }},
    {"NotXorPen", R2_NOTXORPEN, [](uint32_t p, uint32_t d) { return ~(d ^ p); }},
    {"Nop", R2_NOP, [](uint32_t, uint32_t d) { return d; }},
    {"MergeNotPen", R2_MERGENOTPEN, [](uint32_t p, uint32_t d) { return d | ~p; }},
    {"CopyPen", R2_COPYPEN, [](uint32_t p, uint32_t) { return p; }},
    {"MergePenNot", R2_MERGEPENNOT, [](uint32_t p, uint32_t d) { return p | ~d; }},
    {"MergePen", R2_MERGEPEN, [](uint32_t p, uint32_t d) { return d | p; }},
    {"White", R2_WHITE, [](uint32_t, uint32_t) { return 0xFFFFFFu; }},
};

class RasterOperation : public ::testing::TestWithParam<RopCase>
{
};

TEST_P(RasterOperation, CombinesThePenWithEachPixelOfALineAndLeavesItsEndPixel)
{
    // The two colours contain all four pairs of pen and picture bit, 0x3C against 0x5A alone
    // having them all, so no two operations give the same result. For R2_XORPEN the line becomes
    // 0x3C96D2 ^ 0x5A0FA5 = 0x669977.
    const COLORREF pen = 0x3C96D2;
    const COLORREF dst = 0x5A0FA5;
    QImage image = Filled(ToQRgb(dst));
    CCanvasDC dc(image);
    dc.SetROP2(GetParam().rop);
    dc.SelectPen(CanvasPen{PS_SOLID, 1, pen});
    dc.MoveTo(QPoint(1, 1));
    dc.LineTo(QPoint(4, 1));
    // The colours are 0x00BBGGRR; the operations work bit by bit, so the byte order
    // does not change the result.
    const uint32_t want = GetParam().expected(pen, dst) & 0xFFFFFF;
    for (int x = 1; x < 4; ++x)
        EXPECT_EQ(At(image, x, 1), want) << "x " << x;
    EXPECT_EQ(At(image, 4, 1), dst) << "the end pixel is not drawn";
    EXPECT_EQ(At(image, 0, 1), dst);
}

INSTANTIATE_TEST_SUITE_P(AllSixteen, RasterOperation, ::testing::ValuesIn(kRops),
                         CaseName());

TEST(CanvasDCState, RefusesAnUnknownRasterOperationAndKeepsTheCurrentOne)
{
    QImage image = White();
    CCanvasDC dc(image);
    // SetROP2 returns the mode it replaces, here the initial R2_COPYPEN. As valid codes start at
    // 1, the return value 0 is free to mean a refusal.
    EXPECT_EQ(dc.SetROP2(R2_NOTXORPEN), R2_COPYPEN);
    EXPECT_EQ(dc.SetROP2(0), 0);
    EXPECT_EQ(dc.SetROP2(17), 0);
    EXPECT_EQ(dc.GetROP2(), R2_NOTXORPEN);
}

TEST(CanvasDCState, ScopedStateGivesEverythingBack)
{
    QImage image = White();
    CCanvasDC dc(image);
    // A copy by value, so the changes made inside the block cannot reach it.
    const CanvasDCState before = dc.State();
    {
        // The braces matter: the state comes back when keep is destroyed at the end of the block,
        // and the checks must run after that.
        ScopedDCState keep(dc);
        dc.SetROP2(R2_XORPEN);
        dc.SelectPen(CanvasPen{PS_DOT, 7, 0x123456});
        dc.SelectBrush(CanvasBrush{BS_HATCHED, 0x00FF00, HS_CROSS});
        dc.SetBkMode(TRANSPARENT);
        dc.SetBkColor(0x111111);
        dc.SetTextColor(0x222222);
        dc.SetBrushOrg(QPoint(3, 5));
    }
    EXPECT_EQ(dc.GetROP2(), before.rop2);
    EXPECT_EQ(dc.State().pen.width, before.pen.width);
    EXPECT_EQ(dc.State().brush.style, before.brush.style);
    EXPECT_EQ(dc.State().bkMode, before.bkMode);
    EXPECT_EQ(dc.State().bkColor, before.bkColor);
    EXPECT_EQ(dc.State().brushOrg, before.brushOrg);
}

// --- XOR identities ---

struct FigureCase
{
    const char* name;
    // None of the figures sets a raster operation, because the test runs each of them under
    // several.
    std::function<void(CCanvasDC&)> draw;
};

const FigureCase kFigures[] = {
    {"ThinLine", [](CCanvasDC& dc) { PenAndBrush(dc, {PS_SOLID, 1, 0x0000FF}, {}); dc.MoveTo({2, 3}); dc.LineTo({50, 41}); }},
    {"WideLine", [](CCanvasDC& dc) { PenAndBrush(dc, {PS_SOLID, 6, 0x00FF00}, {}); dc.MoveTo({5, 40}); dc.LineTo({55, 7}); }},
    {"DashedOpaqueLine",
     [](CCanvasDC& dc) {
         // An opaque dashed line colours its gaps too. The dash pattern has to start at the same
         // place on both passes, or dashes and gaps would not cancel.
         PenAndBrush(dc, {PS_DASHDOT, 1, 0xFF0000}, {}, OPAQUE);
         dc.MoveTo({1, 20});
         dc.LineTo({58, 22});
     }},
    {"SelfCrossingPolyline",
     [](CCanvasDC& dc) {
         // The segments cross each other, so some pixels may be combined more than once within one
         // pass; the second pass has to repeat that exactly.
         PenAndBrush(dc, {PS_SOLID, 1, 0x00FFFF}, {});
         dc.Polyline({{5, 5}, {40, 40}, {40, 5}, {5, 40}, {30, 2}});
     }},
    {"HollowRectangle", [](CCanvasDC& dc) { PenAndBrush(dc, {PS_SOLID, 1, 0x102030}, {BS_HOLLOW, 0, 0}); dc.Rectangle({4, 4, 30, 20}); }},
    {"SolidWideRectangle",
     [](CCanvasDC& dc) {
         PenAndBrush(dc, {PS_SOLID, 5, 0x0000FF}, {BS_SOLID, 0x00FF00, 0});
         // The corners are given from bottom right to top left, so this row also covers a box that
         // must be put in order.
         dc.Rectangle({30, 25, 6, 3});
     }},
    {"HatchedOpaqueRectangle",
     [](CCanvasDC& dc) {
         PenAndBrush(dc, {PS_SOLID, 1, 0xFF00FF}, {BS_HATCHED, 0x00FF00, HS_DIAGCROSS}, OPAQUE);
         dc.Rectangle({2, 2, 50, 45});
     }},
    {"StyledRectangle",
     [](CCanvasDC& dc) {
         PenAndBrush(dc, {PS_DOT, 1, 0x0000FF}, {BS_SOLID, 0xFFFF00, 0}, OPAQUE);
         dc.Rectangle({3, 3, 40, 30});
     }},
    {"SolidEllipse",
     [](CCanvasDC& dc) {
         PenAndBrush(dc, {PS_SOLID, 1, 0x0000FF}, {BS_SOLID, 0x808080, 0});
         dc.Ellipse({3, 4, 50, 40});
     }},
    {"HatchedRoundRect",
     [](CCanvasDC& dc) {
         PenAndBrush(dc, {PS_SOLID, 3, 0x0000FF}, {BS_HATCHED, 0x00FF00, HS_CROSS});
         dc.RoundRect({3, 4, 50, 40}, 15, 12);
     }},
    {"Arc", [](CCanvasDC& dc) { PenAndBrush(dc, {PS_SOLID, 2, 0x0000FF}, {}); dc.Arc({5, 5, 45, 45}, {45, 25}, {25, 5}); }},
    {"Bezier",
     [](CCanvasDC& dc) {
         // Seven points are one start and two groups of three, that is, two joined curves.
         PenAndBrush(dc, {PS_SOLID, 1, 0x0000FF}, {});
         dc.PolyBezier({{2, 40}, {10, -20}, {40, 70}, {55, 5}, {50, 20}, {30, 30}, {10, 10}});
     }},
    {"FocusRect", [](CCanvasDC& dc) { dc.DrawFocusRect({3, 3, 33, 21}); }},
};

class FigureIdentity : public ::testing::TestWithParam<FigureCase>
{
};

TEST_P(FigureIdentity, DrawnTwiceInXorModesLeavesThePictureAsItWas)
{
    // Each of these modes undoes itself: (d ^ p) ^ p = d, the complemented form cancels in the
    // same way, and ~~d = d. The rubber band relies on this when it removes an outline by drawing
    // it again.
    for (int rop : {R2_NOTXORPEN, R2_XORPEN, R2_NOT}) {
        const QImage original = Noise();
        QImage image = original;
        CCanvasDC dc(image);
        dc.SetROP2(rop);
        GetParam().draw(dc);
        // Without this check a figure that draws nothing would pass the identity below.
        EXPECT_NE(image, original) << "the figure draws something, mode " << rop;
        GetParam().draw(dc);
        EXPECT_EQ(image, original) << "mode " << rop;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFigure, FigureIdentity, ::testing::ValuesIn(kFigures),
                         CaseName());

TEST(CanvasXor, NotXorPenOverWhiteGivesThePenColour)
{
    QImage image = White();
    CCanvasDC dc(image);
    dc.SetROP2(R2_NOTXORPEN);
    dc.SelectPen(CanvasPen{PS_SOLID, 1, 0x3366CC});
    dc.MoveTo({0, 5});
    dc.LineTo({10, 5});
    // With white as the picture, ~(0xFFFFFF ^ p) is p again, so an outline drawn on blank canvas
    // shows in its true colour.
    EXPECT_EQ(At(image, 3, 5), 0x3366CCu);
}

// --- shape rules ---

TEST(CanvasShapes, RectangleLeavesItsRightAndBottomEdgeAndFillsInside)
{
    QImage image = White();
    CCanvasDC dc(image);
    PenAndBrush(dc, {PS_SOLID, 1, 0x0000FF}, {BS_SOLID, 0x00FF00, 0});
    // The box covers the columns 2 to 7 and the rows 2 to 5. The pixel (7, 5) is thus the last
    // corner of the outline, and (4, 3) lies inside.
    dc.Rectangle({2, 2, 8, 6});
    EXPECT_EQ(At(image, 2, 2), 0x0000FFu);
    EXPECT_EQ(At(image, 7, 5), 0x0000FFu);
    EXPECT_EQ(At(image, 8, 4), 0xFFFFFFu) << "right edge excluded";
    EXPECT_EQ(At(image, 4, 6), 0xFFFFFFu) << "bottom edge excluded";
    EXPECT_EQ(At(image, 4, 3), 0x00FF00u);
}

TEST(CanvasShapes, CornersGivenInAnyOrderDrawTheSameBox)
{
    QImage a = White();
    QImage b = a;
    CCanvasDC da(a), db(b);
    // Goes over pointers so that the settings reach the two contexts themselves and not copies of
    // them.
    for (CCanvasDC* dc : {&da, &db})
        PenAndBrush(*dc, {PS_SOLID, 1, 0}, {BS_SOLID, 0x00FF00, 0});
    da.Ellipse({3, 4, 30, 25});
    db.Ellipse({30, 25, 3, 4});
    EXPECT_EQ(a, b);
}

TEST(CanvasShapes, EllipseStaysInsideItsBoxAndFillsItsMiddle)
{
    QImage image = White();
    CCanvasDC dc(image);
    PenAndBrush(dc, {PS_SOLID, 1, 0x0000FF}, {BS_SOLID, 0x00FF00, 0});
    // A box from 0 to 20 and 0 to 10 allows the columns 0 to 19 and the rows 0 to 9. The loops
    // walk all of column 20 and row 10 to catch a single stray pixel.
    dc.Ellipse({0, 0, 20, 10});
    EXPECT_EQ(At(image, 10, 5), 0x00FF00u);
    EXPECT_EQ(At(image, 0, 0), 0xFFFFFFu) << "the corners of the box stay";
    for (int y = 0; y < 30; ++y)
        EXPECT_EQ(At(image, 20, y), 0xFFFFFFu) << "right edge excluded, row " << y;
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(At(image, x, 10), 0xFFFFFFu) << "bottom edge excluded, column " << x;
}

TEST(CanvasShapes, HollowBrushLeavesTheInsideAndNullPenTheEdge)
{
    QImage image = White();
    CCanvasDC dc(image);
    PenAndBrush(dc, {PS_SOLID, 1, 0x0000FF}, {BS_HOLLOW, 0x00FF00, 0});
    dc.RoundRect({0, 0, 30, 20}, 9, 6);
    EXPECT_EQ(At(image, 15, 10), 0xFFFFFFu);
    // The middle of the top edge lies between the rounded corners, which reach only a few pixels
    // in from the sides, so the pen must show here.
    EXPECT_EQ(At(image, 15, 0), 0x0000FFu);
    PenAndBrush(dc, {PS_NULL, 1, 0x0000FF}, {BS_SOLID, 0x00FF00, 0});
    dc.Rectangle({32, 0, 40, 8});
    // With no pen the brush reaches the outermost pixels of the box, and no unpainted rim is left
    // where the outline would have been.
    EXPECT_EQ(At(image, 32, 0), 0x00FF00u);
}

TEST(CanvasShapes, DiagonalLineStopsBeforeItsEnd)
{
    QImage image = White();
    CCanvasDC dc(image);
    // No pen is selected, so this also shows that a new context draws in black.
    dc.MoveTo({0, 0});
    dc.LineTo({4, 4});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(At(image, i, i), 0u);
    EXPECT_EQ(At(image, 4, 4), 0xFFFFFFu);
}

TEST(CanvasShapes, LineFarOffThePictureDrawsOnlyItsVisiblePixels)
{
    QImage image = White();
    CCanvasDC dc(image);
    // The line is 4,000,000,000 pixels long, more than a 32-bit int can hold, so its extent cannot
    // be computed in int. Stepping through all of it would also take far too long; it has to be
    // clipped to the picture.
    dc.MoveTo({-2000000000, 10});
    dc.LineTo({2000000000, 10});
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(At(image, x, 10), 0u);
}

TEST(CanvasShapes, ArcRunsCounterClockwiseFromStartToEnd)
{
    QImage image = White(60, 60);
    CCanvasDC dc(image);
    // From the right (0 degrees) counter-clockwise to the top: the upper right quarter.
    dc.Arc({10, 10, 50, 50}, {50, 30}, {30, 0});
    // The end point (30, 0) is not on the ellipse, whose top is at y = 10. It gives only the
    // direction from the centre (30, 30).
    int upperRight = 0, others = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (At(image, x, y) == 0)
                (x >= 30 && y < 30 ? upperRight : others) += 1;
    // A quarter of a circle with radius 20 is about 31 pixels long, so more than 20 shows that the
    // arc is really there. The two pixels allowed elsewhere leave room for rounding where it meets
    // the axes.
    EXPECT_GT(upperRight, 20);
    EXPECT_LE(others, 2);
}

TEST(CanvasShapes, BezierNeedsOnePlusThreePoints)
{
    QImage image = White();
    const QImage blank = image;
    CCanvasDC dc(image);
    // Five points and three points do not fit the form 1 + 3n. The call returns false and must
    // leave the picture alone rather than draw the part that would fit.
    EXPECT_FALSE(dc.PolyBezier({{0, 0}, {5, 5}, {9, 0}, {12, 3}, {20, 20}}));
    EXPECT_FALSE(dc.PolyBezier({{0, 0}, {5, 5}, {9, 0}}));
    EXPECT_EQ(image, blank);
    EXPECT_TRUE(dc.PolyBezier({{0, 0}, {5, 25}, {9, 0}, {30, 20}}));
    EXPECT_NE(image, blank);
}

TEST(CanvasShapes, BezierAlongItsChordCoversTheSameLineWhateverItsControlPoints)
{
    // The rubber band of a Bezier curve removes a straight segment by drawing it
    // again with other control points on the same chord.
    QImage image = White();
    const QImage blank = image;
    CCanvasDC dc(image);
    dc.SetROP2(R2_NOTXORPEN);
    // Both control points lie on the start here and on the end in the second call, so the curve
    // runs along the chord at a different pace. The pixels it covers must depend on the segment
    // alone, or the second pass would leave traces.
    dc.PolyBezier({{2, 3}, {2, 3}, {2, 3}, {33, 17}});
    EXPECT_NE(image, blank);
    dc.PolyBezier({{2, 3}, {33, 17}, {33, 17}, {33, 17}});
    EXPECT_EQ(image, blank);
}

// --- pens, brushes and backgrounds ---

TEST(CanvasPens, DashedPenLeavesGapsOrFillsThemWithTheBackground)
{
    for (int mode : {TRANSPARENT, OPAQUE}) {
        QImage image = White(60, 5);
        CCanvasDC dc(image);
        PenAndBrush(dc, {PS_DASH, 1, 0x0000FF}, {}, mode);
        dc.MoveTo({0, 2});
        // The line covers 48 pixels, two full periods of 18 dash and 6 gap pixels, which gives 2 *
        // 18 = 36 and 2 * 6 = 12.
        dc.LineTo({48, 2});
        int pen = 0, gap = 0;
        for (int x = 0; x < 48; ++x) {
            // A pixel of some third colour is counted in neither group, so the two exact totals
            // also rule out blended edges.
            const COLORREF c = At(image, x, 2);
            if (c == 0x0000FF)
                ++pen;
            else if (c == (mode == OPAQUE ? 0x4080C0u : 0xFFFFFFu))
                ++gap;
        }
        EXPECT_EQ(pen, 36) << "two dashes of 18";
        EXPECT_EQ(gap, 12) << "mode " << mode;
    }
}

TEST(CanvasPens, StyledPenWiderThanOnePixelDrawsSolid)
{
    QImage dashed = White(60, 12);
    QImage solid = dashed;
    CCanvasDC dd(dashed), ds(solid);
    PenAndBrush(dd, {PS_DASH, 3, 0x0000FF}, {});
    PenAndBrush(ds, {PS_SOLID, 3, 0x0000FF}, {});
    for (CCanvasDC* dc : {&dd, &ds}) {
        dc->MoveTo({2, 6});
        dc->LineTo({55, 6});
    }
    EXPECT_EQ(dashed, solid);
}

TEST(CanvasBrushes, HatchFollowsTheBrushOrigin)
{
    // Returns the rows in which column 8 shows the hatch colour. The pen is PS_NULL, so that no
    // outline adds rows of its own.
    const auto hatchedRows = [](QPoint origin) {
        QImage image = White(16, 16);
        CCanvasDC dc(image);
        PenAndBrush(dc, {PS_NULL, 1, 0}, {BS_HATCHED, 0x00FF00, HS_HORIZONTAL});
        dc.SetBrushOrg(origin);
        dc.Rectangle({0, 0, 16, 16});
        std::vector<int> rows;
        for (int y = 0; y < 16; ++y)
            if (At(image, 8, y) == 0x00FF00u)
                rows.push_back(y);
        return rows;
    };
    const std::vector<int> base = hatchedRows(QPoint(0, 0));
    ASSERT_EQ(base.size(), 2u) << "one line every eight rows";
    EXPECT_EQ(base[1] - base[0], 8);
    const std::vector<int> shifted = hatchedRows(QPoint(0, 3));
    ASSERT_EQ(shifted.size(), 2u);
    // Adding 8 before the remainder keeps the value from going negative, as % in C++ takes the
    // sign of its left side. Rows 7 and 2, for instance, give (2 - 7 + 8) % 8 = 3.
    EXPECT_EQ((shifted[0] - base[0] + 8) % 8, 3);
}

TEST(CanvasBrushes, OpaqueHatchFillsBetweenItsLinesWithTheBackground)
{
    QImage image = White(16, 16);
    CCanvasDC dc(image);
    PenAndBrush(dc, {PS_NULL, 1, 0}, {BS_HATCHED, 0x00FF00, HS_CROSS}, OPAQUE);
    dc.Rectangle({0, 0, 16, 16});
    // The sum equals all 16 * 16 pixels, so none is left white between the lines.
    EXPECT_EQ(PixelsOfColor(image, 0x00FF00u) + PixelsOfColor(image, 0x4080C0u), 256);
}

// --- direct pixels, text, focus rectangle ---

TEST(CanvasPixels, SetPixelAndTextIgnoreTheRasterOperation)
{
    QImage image = White(80, 30);
    CCanvasDC dc(image);
    // R2_NOT would turn the white pixel black if SetPixel obeyed it; the exact colour read back
    // shows that it does not.
    dc.SetROP2(R2_NOT);
    dc.SetPixel({3, 4}, 0x123456);
    EXPECT_EQ(dc.GetPixel({3, 4}), 0x123456u);
    EXPECT_EQ(At(image, 3, 4), 0x123456u);
    // Under R2_NOP a pen would leave the picture unchanged, so any red pixel comes from text that
    // ignores the mode.
    dc.SetROP2(R2_NOP);
    dc.SetTextColor(0x0000FF);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectFont(PointFont(120, "DejaVu Sans"));
    dc.TextOut({5, 5}, QStringLiteral("Hi"));
    EXPECT_GT(PixelsOfColor(image, 0x0000FFu), 10);
    // A colour uses 24 bits, so the value with all 32 set cannot be mistaken for one.
    EXPECT_EQ(dc.GetPixel({-1, 0}), 0xFFFFFFFFu) << "outside the picture";
}

TEST(CanvasPixels, OpaqueTextPaintsItsBackgroundBox)
{
    QImage image = White(80, 30);
    CCanvasDC dc(image);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(0x00FFFF);
    dc.TextOut({2, 2}, QStringLiteral("W"));
    // The background box starts exactly at the text position, so its first pixel already has the
    // background colour.
    EXPECT_EQ(At(image, 2, 2), 0x00FFFFu);
    const TextMetrics tm = dc.GetTextMetrics();
    EXPECT_GT(tm.tmHeight, 0);
    EXPECT_GT(tm.tmMaxCharWidth, 0);
}

TEST(CanvasPixels, FocusRectangleIsDottedAndInvertsItsPixels)
{
    QImage image = White(20, 20);
    CCanvasDC dc(image);
    dc.DrawFocusRect({2, 2, 12, 10});
    // Every other pixel is inverted, beginning with the corner: black at x = 2, white at 3, black
    // at 4. No pen or raster operation is chosen for it.
    EXPECT_EQ(At(image, 2, 2), 0u);
    EXPECT_EQ(At(image, 3, 2), 0xFFFFFFu);
    EXPECT_EQ(At(image, 4, 2), 0u);
    EXPECT_EQ(At(image, 12, 2), 0xFFFFFFu) << "right edge excluded";
    EXPECT_EQ(At(image, 5, 5), 0xFFFFFFu) << "inside untouched";
}

// --- mapping ---

TEST(CanvasMapping, WindowOriginAndScrollMoveLogicalPointsOnThePicture)
{
    QImage image = White(20, 20);
    CCanvasDC dc(image);
    dc.SetWindowOrg(QPoint(-400, -400));
    EXPECT_EQ(dc.LPtoDP(QPoint(-400, -400)), QPoint(0, 0));
    // A device point is the logical point minus the window origin minus the scroll position: -390
    // + 400 - 10 = 0 and -380 + 400 - 20 = 0. The way back adds them again, 5 + 10 - 400 = -385.
    dc.SetScrollPosition(QPoint(10, 20));
    EXPECT_EQ(dc.LPtoDP(QPoint(-390, -380)), QPoint(0, 0));
    EXPECT_EQ(dc.DPtoLP(QPoint(5, 6)), QPoint(-385, -374));
    dc.SetPixel(QPoint(-385, -374), 0x0000FF);
    EXPECT_EQ(At(image, 5, 6), 0x0000FFu);
    dc.MoveTo(QPoint(-390, -370));
    dc.LineTo(QPoint(-380, -370));
    EXPECT_EQ(At(image, 0, 10), 0u);
    // The bounds are the part of the logical plane now on the picture: its 20 by 20 pixels,
    // starting at the logical point that maps to (0, 0).
    EXPECT_EQ(dc.LogicalBounds(), (CRect{-390, -380, -370, -360}));
}

// --- regions ---

TEST(CanvasRegions, PolygonHoldsItsInsideAndTwoPointsHoldNothing)
{
    // Regions follow the same edge rule as the shapes: the left and top edges belong to them, the
    // right and bottom edges do not.
    const CanvasRegion square = CanvasRegion::Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_TRUE(square.Contains({5, 5}));
    EXPECT_TRUE(square.Contains({0, 0}));
    EXPECT_FALSE(square.Contains({10, 5})) << "right edge out";
    EXPECT_FALSE(square.Contains({-1, 5}));
    // Two points enclose no area, so even the points on the segment between them are outside. A
    // straight piece therefore cannot be hit through such a region.
    const CanvasRegion segment = CanvasRegion::Polygon({{0, 0}, {10, 10}});
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(segment.Contains({i, i}));
    EXPECT_FALSE(CanvasRegion().Contains({0, 0}));
}

TEST(CanvasRegions, EllipseRegionIsTheInscribedEllipse)
{
    const CanvasRegion e = CanvasRegion::Ellipse({0, 0, 20, 10});
    EXPECT_TRUE(e.Contains({10, 5}));
    // The leftmost point of the ellipse is in, while its counterpart at x = 20 is out, as with the
    // drawn shape.
    EXPECT_TRUE(e.Contains({0, 5}));
    EXPECT_FALSE(e.Contains({20, 5})) << "right edge out";
    EXPECT_FALSE(e.Contains({0, 0})) << "corner of the box";
    EXPECT_FALSE(e.Contains({10, 10})) << "bottom edge out";
}

}  // namespace
