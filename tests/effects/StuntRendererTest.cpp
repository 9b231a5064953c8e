#include "StuntLooks.h"
#include "app/ClassicRand.h"
#include "effects/stunt/StuntRenderer.h"

#include <QtMath>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using E = StuntEffect;

// Every effect on a canvas of 24 x 12 in 4 steps. At step 1: Wi = 6, Wr = 18,
// Hi = 3, Hr = 9; at step 2: Wi = Wr = 12, Hi = Hr = 6.
constexpr int W = 24;
constexpr int H = 12;
constexpr int N = 4;

struct EffectCase
{
    StuntEffect effect;
    Look start;   // step 1
    Look middle;  // step 2
};

QImage Render(StuntEffect effect, const QImage& a, const QImage& b, int i, int n, bool entering,
              int w = W, int h = H)
{
    // Mosaic cells come from the generator: each step starts from the same values.
    SeedClassicRand(1);
    QImage canvas = NewStuntCanvas(w, h);
    EXPECT_TRUE(RenderStuntFrame(canvas, effect, a, b, i, n, entering, w, h));
    return canvas;
}

const QPointF kCentre(12, 6);

ShapeTest Cells(int x0, int y0, int x1, int y1)
{
    return Rects({QRect(QPoint(x0, y0), QPoint(x1, y1))});
}

// The ellipse of the rotations is bounded by (-12, -6, 48, 24), centred at (12, 6).
ShapeTest Turned(std::vector<int> starts, int sweep)
{
    return Sectors(kCentre, std::move(starts), sweep);
}

const std::vector<EffectCase> kEffects = {
    {E::MoveLeft, Shift(18, 0), Shift(12, 0)},
    {E::MoveRight, Shift(-18, 0), Shift(-12, 0)},
    {E::MoveUp, Shift(0, 9), Shift(0, 6)},
    {E::MoveDown, Shift(0, -9), Shift(0, -6)},
    {E::MoveUpLeft, Shift(18, 9), Shift(12, 6)},
    {E::MoveUpRight, Shift(-18, 9), Shift(-12, 6)},
    {E::MoveDownLeft, Shift(18, -9), Shift(12, -6)},
    {E::MoveDownRight, Shift(-18, -9), Shift(-12, -6)},
    {E::ZoomCenter, Scaled(QRect(9, 4, 6, 3)), Scaled(QRect(6, 3, 12, 6))},
    {E::ZoomTopLeft, Scaled(QRect(0, 0, 6, 3)), Scaled(QRect(0, 0, 12, 6))},
    {E::ZoomTopRight, Scaled(QRect(18, 0, 6, 3)), Scaled(QRect(12, 0, 12, 6))},
    {E::ZoomBottomLeft, Scaled(QRect(0, 9, 6, 3)), Scaled(QRect(0, 6, 12, 6))},
    {E::ZoomBottomRight, Scaled(QRect(18, 9, 6, 3)), Scaled(QRect(12, 6, 12, 6))},
    // Step 1: the picture mirrored in the parallelogram (4, 9), (28, 9), (-4, 3),
    // six rows of about 20 pixels; step 2: Hi = Hr, a flat parallelogram.
    {E::Deform, Scatter(100, 144), Scatter(0, 0)},
    {E::StretchLeft, Scaled(QRect(0, 0, 6, 12)), Scaled(QRect(0, 0, 12, 12))},
    {E::StretchRight, Scaled(QRect(18, 0, 6, 12)), Scaled(QRect(12, 0, 12, 12))},
    {E::StretchUp, Scaled(QRect(0, 0, 24, 3)), Scaled(QRect(0, 0, 24, 6))},
    {E::StretchDown, Scaled(QRect(0, 9, 24, 3)), Scaled(QRect(0, 6, 24, 6))},
    // 3 x 2 cells of 10: six draws from seed 1 give cells 5, 5, 4, 4, 5, 4.
    {E::MosaicSmall, In(Cells(10, 10, 23, 11)), In(Cells(10, 10, 23, 11))},
    // 2 x 1 cells of 20: the draws give both.
    {E::MosaicLarge, Whole(), Whole()},
    {E::CoverLeft, In(Cells(0, 0, 5, 11)), In(Cells(0, 0, 11, 11))},
    {E::CoverRight, In(Cells(18, 0, 23, 11)), In(Cells(12, 0, 23, 11))},
    {E::CoverTop, In(Cells(0, 0, 23, 2)), In(Cells(0, 0, 23, 5))},
    {E::CoverBottom, In(Cells(0, 9, 23, 11)), In(Cells(0, 6, 23, 11))},
    {E::CornerCoverTopLeft, In(Cells(0, 0, 5, 2)), In(Cells(0, 0, 11, 5))},
    {E::CornerCoverTopRight, In(Cells(18, 0, 23, 2)), In(Cells(12, 0, 23, 5))},
    {E::CornerCoverBottomLeft, In(Cells(0, 9, 5, 11)), In(Cells(0, 6, 11, 11))},
    {E::CornerCoverBottomRight, In(Cells(18, 9, 23, 11)), In(Cells(12, 6, 23, 11))},
    // d = 9, then 18.
    {E::DiagonalCoverTopLeft, In(HalfPlane(1, 1, 9)), In(HalfPlane(1, 1, 18))},
    {E::DiagonalCoverTopRight, In(HalfPlane(-1, 1, 9 - 24)), In(HalfPlane(-1, 1, 18 - 24))},
    {E::DiagonalCoverBottomLeft, In(HalfPlane(1, -1, 9 - 12)), In(HalfPlane(1, -1, 18 - 12))},
    {E::DiagonalCoverBottomRight, In(HalfPlane(-1, -1, 9 - 36)), In(HalfPlane(-1, -1, 18 - 36))},
    {E::SplitLeftRight, In(Cells(9, 0, 14, 11)), In(Cells(6, 0, 17, 11))},
    {E::SplitUpDown, In(Cells(0, 4, 23, 6)), In(Cells(0, 3, 23, 8))},
    {E::CloseLeftRight, In(Outside(Cells(3, 0, 20, 11))), In(Outside(Cells(6, 0, 17, 11)))},
    {E::CloseUpDown, In(Outside(Cells(0, 1, 23, 9))), In(Outside(Cells(0, 3, 23, 8)))},
    // Slats of 5, then 10, every 20 pixels.
    {E::BlindsHorizontal, In(Rects({QRect(0, 0, 5, 12), QRect(20, 0, 5, 12)})),
     In(Rects({QRect(0, 0, 10, 12), QRect(20, 0, 10, 12)}))},
    {E::BlindsVertical, In(Cells(0, 0, 23, 4)), In(Cells(0, 0, 23, 9))},
    {E::Fade, Fading(0.25), Fading(0.5)},
    {E::RotateLeft360, In(Turned({0}, 90)), In(Turned({0}, 180))},
    {E::RotateRight360, In(Turned({0}, -90)), In(Turned({0}, -180))},
    {E::RotateLeft180, In(Turned({0, 180}, 45)), In(Turned({0, 180}, 90))},
    {E::RotateRight180, In(Turned({0, 180}, -45)), In(Turned({0, 180}, -90))},
    {E::RotateLeft90, In(Turned({0, 180, 90, 270}, 22)), In(Turned({0, 180, 90, 270}, 45))},
    {E::RotateRight90, In(Turned({0, 180, 90, 270}, -22)), In(Turned({0, 180, 90, 270}, -45))},
    {E::RectOut, In(Cells(9, 4, 14, 6)), In(Cells(6, 3, 17, 8))},
    {E::RectIn, In(Outside(Cells(3, 1, 20, 9))), In(Outside(Cells(6, 3, 17, 8)))},
    // e = 4 and 9; inward 13 and 9.
    {E::DiamondOut, In(Diamond(kCentre, 4)), In(Diamond(kCentre, 9))},
    {E::DiamondIn, In(Outside(Diamond(kCentre, 13))), In(Outside(Diamond(kCentre, 9)))},
    // 24 x 1.414 / 4 = 8.48 -> 8 by 4; then 16 by 8. Inward with 3 steps: 25 by 12,
    // its left edge (24 - 25) / 2 truncated to 0.
    {E::EllipseOut, In(Ellipse(QRect(8, 4, 8, 4))), In(Ellipse(QRect(4, 2, 16, 8)))},
    {E::EllipseIn, In(Outside(Ellipse(QRect(0, 0, 25, 12)))), In(Outside(Ellipse(QRect(4, 2, 16, 8))))},
    {E::CrossOut, In(Rects({QRect(9, 0, 6, 12), QRect(0, 4, 24, 3)})),
     In(Rects({QRect(6, 0, 12, 12), QRect(0, 3, 24, 6)}))},
    {E::CrossIn, In(Outside(Rects({QRect(3, 0, 18, 12), QRect(0, 1, 24, 9)}))),
     In(Outside(Rects({QRect(6, 0, 12, 12), QRect(0, 3, 24, 6)})))},
};

class StuntEffectTest : public ::testing::TestWithParam<EffectCase>
{
protected:
    const QImage picture = Numbered(W, H);
    const QImage other = Numbered(H, W).mirrored(true, false);
};

TEST_P(StuntEffectTest, EntersFromItsStartThroughItsMiddleToThePictureInPlace)
{
    const EffectCase& c = GetParam();
    EXPECT_EQ(Mismatches(Render(c.effect, picture, QImage(), 1, N, true), picture, c.start), "") << "start";
    EXPECT_EQ(Mismatches(Render(c.effect, picture, QImage(), 2, N, true), picture, c.middle), "") << "middle";
    EXPECT_EQ(Mismatches(Render(c.effect, picture, QImage(), N, N, true), picture, Whole()), "") << "end";
}

TEST_P(StuntEffectTest, OneStepIsTheFinishedPicture)
{
    EXPECT_EQ(Mismatches(Render(GetParam().effect, picture, other, 1, 1, true), picture, Whole()), "");
}

TEST_P(StuntEffectTest, LeavingEndsOnTheOtherPictureWhole)
{
    const QImage b = Numbered(W, H).mirrored(true, true);
    EXPECT_EQ(Mismatches(Render(GetParam().effect, picture, b, N, N, false), b, Whole()), "");
}

INSTANTIATE_TEST_SUITE_P(AllEffects, StuntEffectTest, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<EffectCase>& tp) {
                             return std::string(StuntEffectName(tp.param.effect));
                         });

// Apart from the moves, zooms, Deform and stretches, leaving shows the other picture
// where entering shows the subject, and never draws the subject.
class StuntRegionEffectTest : public StuntEffectTest {};

TEST_P(StuntRegionEffectTest, LeavesByShowingOnlyTheOtherPicture)
{
    const StuntEffect e = GetParam().effect;
    for (int i = 1; i < N; ++i) {
        const QImage entering = Render(e, picture, other, i, N, true);
        const QImage leaving = Render(e, other, picture, i, N, false);
        EXPECT_EQ(entering, leaving) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(RegionEffects, StuntRegionEffectTest,
                         ::testing::ValuesIn(kEffects.begin() + int(E::MosaicSmall), kEffects.end()),
                         [](const ::testing::TestParamInfo<EffectCase>& tp) {
                             return std::string(StuntEffectName(tp.param.effect));
                         });

TEST(StuntEffectTable, ListsEveryEffectOnceInOrder)
{
    ASSERT_EQ(int(kEffects.size()), STUNT_EFFECT_COUNT);
    for (int k = 0; k < STUNT_EFFECT_COUNT; ++k)
        EXPECT_EQ(int(kEffects[size_t(k)].effect), k);
    EXPECT_STREQ(StuntEffectName(E::Random), "Random");
    EXPECT_STREQ(StuntEffectName(StuntEffect(54)), "");
}

TEST(StuntEffectChoice, RandomIsDrawnFromTheProjectGenerator)
{
    SeedClassicRand(1);
    EXPECT_EQ(ResolveStuntEffect(int(E::Random)), StuntEffect(41 % 53));  // first value 41
    EXPECT_EQ(ClassicRand(), 18467);                                      // one value taken
    EXPECT_EQ(ResolveStuntEffect(int(E::Fade)), E::Fade);
    EXPECT_EQ(ClassicRand(), 6334);  // a chosen effect takes none
}

// Leaving steps of the effects that draw the subject on its way out, against an
// opaque other picture.
struct LeavingCase
{
    const char* name;
    StuntEffect effect;
    int step;
    // where the subject shows (shifted by `shift`), the rest being the other picture
    QRect subject;
    QPoint shift;
    bool scaled = false;  // the subject scaled into its rectangle
};

class StuntLeavingTest : public ::testing::TestWithParam<LeavingCase> {};

TEST_P(StuntLeavingTest, TheSubjectGoesAndTheOtherPictureTakesItsPlace)
{
    const LeavingCase& c = GetParam();
    const QImage a = Numbered(W, H);
    QImage b(W, H, QImage::Format_ARGB32_Premultiplied);
    b.fill(qRgb(0, 0, 255));
    const QImage canvas = Render(c.effect, a, b, c.step, N, false);
    int bad = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const QPoint from = QPoint(x, y) - c.shift;
            const QRgb got = canvas.pixel(x, y);
            if (!c.subject.contains(x, y))
                bad += got != b.pixel(x, y);
            else if (c.scaled)
                bad += got == b.pixel(x, y) || qAlpha(got) != 255;
            else
                bad += got != a.pixel(from);
        }
    }
    EXPECT_EQ(bad, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, StuntLeavingTest,
    ::testing::Values(
        // B slides in at x = Wr, A moves out to x = -Wi.
        LeavingCase{"MoveLeft", E::MoveLeft, 2, QRect(0, 0, 12, 12), QPoint(-12, 0)},
        // B stretched into the strip (0, 0, Wi, H), A at x = Wi.
        LeavingCase{"MoveRight", E::MoveRight, 1, QRect(6, 0, 18, 12), QPoint(6, 0)},
        LeavingCase{"MoveUp", E::MoveUp, 1, QRect(0, 0, 24, 9), QPoint(0, -3)},
        LeavingCase{"MoveDown", E::MoveDown, 2, QRect(0, 6, 24, 6), QPoint(0, 6)},
        // B stands still behind A.
        LeavingCase{"MoveUpLeft", E::MoveUpLeft, 1, QRect(0, 0, 18, 9), QPoint(-6, -3)},
        LeavingCase{"MoveDownRight", E::MoveDownRight, 2, QRect(12, 6, 12, 6), QPoint(12, 6)},
        // Zoom leaving: A at the remaining size (Wr, Hr), B everywhere else.
        LeavingCase{"ZoomTopLeft", E::ZoomTopLeft, 2, QRect(0, 0, 12, 6), QPoint(0, 0), true},
        LeavingCase{"ZoomCenter", E::ZoomCenter, 1, QRect(3, 1, 18, 9), QPoint(0, 0), true},
        // Stretch leaving: A squeezed into (Wi, 0, Wr, H), B into (0, 0, Wi, H).
        LeavingCase{"StretchRight", E::StretchRight, 1, QRect(6, 0, 18, 12), QPoint(0, 0), true},
        LeavingCase{"StretchDown", E::StretchDown, 2, QRect(0, 6, 24, 6), QPoint(0, 0), true}),
    [](const ::testing::TestParamInfo<LeavingCase>& tp) { return std::string(tp.param.name); });

TEST(StuntLeaving, StretchLeftKeepsThePicturesOwnHeight)
{
    // A of 24 x 24 on a canvas of 24 x 12: leaving draws it at (0, 0, Wr, 24), so the
    // canvas shows its top half; B fills (Wr, 0, Wi, H).
    const QImage a = Numbered(24, 24);
    QImage b(W, H, QImage::Format_ARGB32_Premultiplied);
    b.fill(qRgb(0, 0, 255));
    const QImage canvas = Render(E::StretchLeft, a, b, 2, N, false);
    for (int y = 0; y < H; ++y) {
        EXPECT_EQ(qGreen(canvas.pixel(0, y)), qGreen(a.pixel(0, y))) << "row " << y;
        EXPECT_EQ(canvas.pixel(12, y), qRgb(0, 0, 255)) << "row " << y;
    }
}

TEST(StuntLeaving, DeformShowsTheOtherPictureInTheParallelogram)
{
    const QImage a = Numbered(W, H);
    QImage b(W, H, QImage::Format_ARGB32_Premultiplied);
    b.fill(qRgb(0, 0, 255));
    // Step 1: B in the parallelogram over rows 3..8, A everywhere else.
    const QImage canvas = Render(E::Deform, a, b, 1, N, false);
    EXPECT_EQ(canvas.pixel(12, 6), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(12, 0), a.pixel(12, 0));
    EXPECT_EQ(canvas.pixel(12, 11), a.pixel(12, 11));
}

TEST(StuntDeform, MirrorsThePictureInTheParallelogramWhileBelowHalfWay)
{
    // Step 1 of 4 on 24 x 12: k = Hr / 2 = 4; the picture's top edge goes to y = 9
    // from x = 4, its left edge down to (-4, 3): rows 3..8 hold it upside down.
    const QImage a = Numbered(W, H);
    const QImage canvas = Render(E::Deform, a, QImage(), 1, N, true);
    for (int y = 0; y < H; ++y) {
        const bool inside = y >= 3 && y <= 8;
        EXPECT_EQ(canvas.pixel(12, y) != 0, inside) << "row " << y;
    }
    EXPECT_GT(qGreen(canvas.pixel(12, 3)), qGreen(canvas.pixel(12, 8)));  // mirrored
    // The slanted left edge: at row 8 it lies at x = 4 - 0.5 x 8 / 6 = 3.33.
    EXPECT_EQ(canvas.pixel(2, 8), 0u);
    EXPECT_NE(canvas.pixel(3, 8), 0u);
    // At row 3 at x = -3.33, so the right edge at 20.67.
    EXPECT_NE(canvas.pixel(20, 3), 0u);
    EXPECT_EQ(canvas.pixel(21, 3), 0u);
}

// The renderer's worked examples.
TEST(StuntExamples, MoveLeftEntersAtSixThreeAndZero)
{
    const QImage a = Numbered(10, 4);
    for (const auto& [i, x] : {std::pair{1, 6}, {2, 3}, {3, 0}})
        EXPECT_EQ(Mismatches(Render(E::MoveLeft, a, QImage(), i, 3, true, 10, 4), a, Shift(x, 0)), "") << i;
}

TEST(StuntExamples, CornerCoverBottomRightLeavesTheBottomRowUntilTheLastStep)
{
    // H = 10, n = 3, i = 1: from y = 6, 3 rows high; W = 10 gives x from 6.
    const QImage a = Numbered(10, 10);
    EXPECT_EQ(Mismatches(Render(E::CornerCoverBottomRight, a, QImage(), 1, 3, true, 10, 10), a,
                         In(Cells(6, 6, 9, 8))),
              "");
    EXPECT_EQ(Mismatches(Render(E::CornerCoverBottomRight, a, QImage(), 2, 3, true, 10, 10), a,
                         In(Cells(3, 3, 9, 8))),
              "");
}

TEST(StuntExamples, RotateRight360TurnsFiftyOneDegreesInTheFirstOfSevenSteps)
{
    // Canvas 40 x 40, centre (20, 20): -51 degrees turns up from the x axis.
    const QImage a = Numbered(40, 40);
    const QImage canvas = Render(E::RotateRight360, a, QImage(), 1, 7, true, 40, 40);
    EXPECT_EQ(Mismatches(canvas, a, In(Sectors(QPointF(20, 20), {0}, -51))), "");
    auto at = [&](double degrees) {
        const double t = qDegreesToRadians(degrees);
        return canvas.pixel(int(20 + 15 * std::cos(t)), int(20 + 15 * std::sin(t)));
    };
    EXPECT_NE(at(-45), 0u);
    EXPECT_EQ(at(-57), 0u);
    EXPECT_EQ(at(10), 0u);
}

TEST(StuntExamples, MosaicCellsAreDrawnAfreshAtEveryStep)
{
    // 40 x 30 in cells of 10: 5 x 4 = 20 cells, 20 / 4 + 5 = 10 draws per step.
    const QImage a = Numbered(40, 30);
    SeedClassicRand(1);
    for (int i = 1; i <= 2; ++i) {
        std::vector<QRect> cells;
        for (int d = 0; d < 10; ++d) {
            const int k = ClassicRand() % 20;
            cells.push_back(QRect(10 * (k % 5), 10 * (k / 5), 10, 10));
        }
        QImage canvas = NewStuntCanvas(40, 30);
        ASSERT_TRUE(RenderStuntFrame(canvas, E::MosaicSmall, a, QImage(), i, 4, true, 40, 30));
        // The generator ran on: render again from the same values.
        SeedClassicRand(1);
        for (int skip = 0; skip < 10 * (i - 1); ++skip)
            ClassicRand();
        canvas = NewStuntCanvas(40, 30);
        ASSERT_TRUE(RenderStuntFrame(canvas, E::MosaicSmall, a, QImage(), i, 4, true, 40, 30));
        EXPECT_EQ(Mismatches(canvas, a, In(Rects(cells))), "") << "step " << i;
    }
}

TEST(StuntExamples, EllipseOutCoversEvenTinyCanvasesAtTheEnd)
{
    for (int size = 1; size <= 7; ++size) {
        const QImage a = Numbered(size, size);
        EXPECT_EQ(Mismatches(Render(E::EllipseOut, a, QImage(), 5, 5, true, size, size), a, Whole()), "")
            << size;
    }
}

TEST(StuntFade, ScalesTheWholePictureToTheCanvas)
{
    // A picture twice the canvas size fades in whole, as every other effect shows it.
    const QImage a = Numbered(48, 24);
    EXPECT_EQ(Render(E::Fade, a, QImage(), N, N, true), Render(E::CoverLeft, a, QImage(), N, N, true));
}

// Bad input draws nothing and says so; large step counts neither wrap nor crash.
TEST(StuntBadInput, NoStepsNoCanvasOrAnUnknownEffectDrawNothing)
{
    const QImage a = Numbered(W, H);
    QImage canvas = NewStuntCanvas(W, H);
    EXPECT_FALSE(RenderStuntFrame(canvas, E::CoverLeft, a, a, 1, 0, true, W, H));
    EXPECT_FALSE(RenderStuntFrame(canvas, E::CoverLeft, a, a, 1, -3, true, W, H));
    EXPECT_FALSE(RenderStuntFrame(canvas, E::Random, a, a, 1, 1, true, W, H));
    EXPECT_FALSE(RenderStuntFrame(canvas, StuntEffect(-1), a, a, 1, 1, true, W, H));
    EXPECT_EQ(canvas, NewStuntCanvas(W, H));
    QImage none;
    EXPECT_FALSE(RenderStuntFrame(none, E::CoverLeft, a, a, 1, 1, true, W, H));
}

TEST(StuntBadInput, AMissingPictureDrawsNothing)
{
    QImage canvas = NewStuntCanvas(W, H);
    EXPECT_TRUE(RenderStuntFrame(canvas, E::MoveLeft, QImage(), QImage(), 2, 4, true, W, H));
    EXPECT_EQ(canvas, NewStuntCanvas(W, H));
}

TEST(StuntBadInput, StepCountsPastSixteenBitsKeepTheirValue)
{
    const QImage a = Numbered(W, H);
    // 65536 steps: step 65536 is the end, step 32768 the middle.
    EXPECT_EQ(Mismatches(Render(E::MoveLeft, a, QImage(), 65536, 65536, true), a, Whole()), "");
    EXPECT_EQ(Mismatches(Render(E::MoveLeft, a, QImage(), 32768, 65536, true), a, Shift(12, 0)), "");
    // W x i past 32 bits.
    EXPECT_EQ(Mismatches(Render(E::CoverLeft, a, QImage(), 2000000000, 2000000000, true), a, Whole()), "");
    // A step past the count is the last step.
    EXPECT_EQ(Mismatches(Render(E::CoverLeft, a, QImage(), 9, 4, true), a, Whole()), "");
}

}  // namespace
