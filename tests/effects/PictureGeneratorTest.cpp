/*
 * Checks how a picture becomes a run of frames and how the page gets that picture. The run tests
 * build a generator from a numbered picture and run parameters, render each step over a frame
 * filled with a known byte, and compare cells with the standing picture, with black or with that
 * fill. The canvas tests cover the step between, where pixels with alpha become opaque cells. The
 * page tests load files or take a frame, and check that a refused file leaves the earlier picture
 * in place.
 */
#include "GeneratorPageTesting.h"
#include "StuntLooks.h"
#include "app/ClassicRand.h"
#include "app/MemoryCheck.h"
#include "effects/pages/PagePicture.h"
#include "effects/pages/PictureGenerator.h"
#include "effects/stunt/CanvasCells.h"
#include "effects/stunt/StuntRenderer.h"
#include "support/AppFixture.h"
#include "support/BmpBuilder.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

using E = StuntEffect;

// Grid 6 x 8; the block of columns 2..5, rows 1..3 (4 x 3 cells).
constexpr int kRows = 6;
constexpr int kCols = 8;
constexpr uint8_t kFill = 0x11;
// A cell nobody wrote: the fill byte repeated in its four bytes. It differs from black, so an
// untouched cell and one painted black can be told apart.
constexpr COLORREF kBlank = 0x11111111;

PictureRunParams Params(StuntEffect effect, int entrance, int waiting, int exit)
{
    PictureRunParams p;
    p.rows = kRows;
    p.cols = kCols;
    // The corners are inclusive, so this is the same area as the fixture's QRect with origin (2,
    // 1), width 4 and height 3.
    p.region = Block(2, 1, 5, 3);
    p.effect = effect;
    p.entranceFrames = entrance;
    p.waitingFrames = waiting;
    p.exitFrames = exit;
    return p;
}

// The picture scaled into the block, as the cells should show it.
Frame Standing(const QImage& picture, QRect target)
{
    QImage canvas = NewStuntCanvas(target.width(), target.height());
    // Step 1 of 1 is the end of the entrance, where the picture covers the whole canvas. The frame
    // gets the same fill as the rendered runs, so whole frames can be compared, surroundings
    // included.
    RenderStuntFrame(canvas, E::CoverLeft, picture, QImage(), 1, 1, true, target.width(), target.height());
    Frame f(kRows, kCols, kFill);
    CopyCanvasToFrame(canvas, f, target.topLeft());
    return f;
}

// The rectangle must lie on the frame, since the cells are read without a bounds check here.
bool BlackInside(const Frame& f, QRect r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (f.At(x, y) != 0)
                return false;
    return true;
}

// Together with BlackInside this shows that a run painted its block and nothing else.
bool BlankOutside(const Frame& f, QRect r)
{
    for (int y = 0; y < f.m_rows; ++y)
        for (int x = 0; x < f.m_cols; ++x)
            if (!r.contains(x, y) && f.At(x, y) != kBlank)
                return false;
    return true;
}

class PictureRunTest : public ::testing::Test
{
protected:
    // The random sequence is global. A fixed seed makes its first values 41 and 18467, which the
    // Random test relies on.
    void SetUp() override { SeedClassicRand(1); }
    // As large as the grid, with a red value per column and a green value per row, so a cell's
    // colour tells which pixel it came from.
    const QImage picture = Numbered(kCols, kRows);
    const QRect block{2, 1, 4, 3};
};

TEST_F(PictureRunTest, EntersStandsAndLeavesInItsFrameCounts)
{
    const PictureGenerator page(picture, Params(E::CoverLeft, 3, 2, 2));
    EXPECT_EQ(page.StoreRule(), RunStoreRule::AlwaysInsertAfter);
    const std::vector<Frame> frames = RenderRun(page, kFill);
    // 3 entrance, 2 waiting and 2 exit frames.
    ASSERT_EQ(frames.size(), 7u);
    const Frame standing = Standing(picture, block);
    // Entrance: Wi = 1, 2, 4 columns of the block.
    EXPECT_EQ(frames[0].At(2, 1), standing.At(2, 1));
    // The width is 4 * step / 3 in whole numbers: 1, 2, then 4. In frame 0 only column 2 shows the
    // picture, and the rest of the block is already black.
    EXPECT_EQ(frames[0].At(3, 1), 0u);
    EXPECT_EQ(frames[1].At(3, 1), standing.At(3, 1));
    EXPECT_EQ(frames[1].At(4, 1), 0u);
    EXPECT_EQ(frames[2].m_pixels, standing.m_pixels);
    // Waiting: the last entrance frame again.
    EXPECT_EQ(frames[3].m_pixels, standing.m_pixels);
    EXPECT_EQ(frames[4].m_pixels, standing.m_pixels);
    // Exit: only the transparent other picture is drawn, so the block goes black.
    for (size_t k = 5; k < 7; ++k) {
        EXPECT_TRUE(BlackInside(frames[k], block)) << k;
        EXPECT_TRUE(BlankOutside(frames[k], block)) << k;
    }
}

TEST_F(PictureRunTest, MovesLeaveWithBlackBehindThePicture)
{
    const std::vector<Frame> frames = RenderRun(PictureGenerator(picture, Params(E::MoveLeft, 1, 0, 2)), kFill);
    ASSERT_EQ(frames.size(), 3u);
    const Frame standing = Standing(picture, block);
    // Exit step 1 of 2: the picture at x = -Wi = -2 within the block.
    EXPECT_EQ(frames[1].At(2, 2), standing.At(4, 2));
    EXPECT_EQ(frames[1].At(3, 2), standing.At(5, 2));
    // The two columns the picture has left must be black, not the fill of the frame.
    EXPECT_EQ(frames[1].At(4, 2), 0u);
    EXPECT_EQ(frames[1].At(5, 2), 0u);
    EXPECT_TRUE(BlackInside(frames[2], block));
    EXPECT_TRUE(BlankOutside(frames[1], block));
}

TEST_F(PictureRunTest, LeavingStretchLeftDrawsThePictureAtItsOwnHeight)
{
    // The grid-sized picture (6 rows) drawn 6 rows high into the 3-row block: the
    // block shows the picture's top rows, unscaled in height.
    const std::vector<Frame> frames = RenderRun(PictureGenerator(picture, Params(E::StretchLeft, 1, 0, 2)), kFill);
    ASSERT_EQ(frames.size(), 3u);
    // Green depends on the row alone: 10, 29 and 48 for rows 0 to 2. Scaling 6 rows into 3 would
    // skip rows and give other values, while the squeeze in width leaves green as it is.
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(GetGValue(frames[1].At(2, 1 + j)), qGreen(picture.pixel(0, j))) << "row " << j;
    EXPECT_EQ(frames[1].At(4, 1), 0u);  // Wr = 2 columns of picture, then black
}

TEST_F(PictureRunTest, CountsBelowTheirLeastAreTheLeast)
{
    // An entrance of 0 counts as 1, and negative waiting and exit counts as 0, so one frame
    // remains and it shows the finished picture.
    const PictureGenerator page(picture, Params(E::CoverTop, 0, -5, -1));
    EXPECT_EQ(page.StepCount(), 1);
    const std::vector<Frame> frames = RenderRun(page, kFill);
    EXPECT_EQ(frames[0].m_pixels, Standing(picture, block).m_pixels);
}

TEST_F(PictureRunTest, LargeCountsAreCountedWithoutWrapping)
{
    const PictureGenerator page(picture, Params(E::CoverTop, INT_MAX, INT_MAX, INT_MAX));
    // The sum is 6442450941, which needs 64 bits. The steps are only counted here, not rendered.
    EXPECT_EQ(page.StepCount(), 3 * qint64(INT_MAX));
}

TEST_F(PictureRunTest, RandomIsDrawnOnceForTheWholeRun)
{
    const PictureGenerator page(picture, Params(E::Random, 2, 1, 2));
    EXPECT_EQ(page.Effect(), StuntEffect(41));  // the generator's first value, 41
    // The effect is chosen in the constructor. Drawing again while rendering would let the effect
    // change between frames, and the next value would no longer be the second of the sequence.
    RenderRun(page, kFill);
    EXPECT_EQ(ClassicRand(), 18467);  // nothing more was drawn
}

TEST_F(PictureRunTest, ABlockOffTheGridMeansTheWholeGrid)
{
    PictureRunParams p = Params(E::CoverLeft, 1, 0, 0);
    p.region = Block(2, 1, 8, 3);  // column 8 is past the grid
    const PictureGenerator page(picture, p);
    // The block is dropped as a whole, not clipped to columns 2 to 7.
    EXPECT_EQ(page.Target(), QRect(0, 0, kCols, kRows));
    const std::vector<Frame> frames = RenderRun(page, kFill);
    // Row 5 lies below the requested block, so this cell can only be painted if the whole grid is
    // the target. Picture and grid have the same size, so pixel and cell match one to one.
    EXPECT_EQ(frames[0].At(7, 5), FromQRgb(picture.pixel(7, 5)));
}

TEST_F(PictureRunTest, NoPictureMakesNoFrames)
{
    EXPECT_EQ(PictureGenerator(QImage(), Params(E::CoverLeft, 3, 3, 3)).StepCount(), 0);
}

TEST(CanvasCells, PixelsAreCompositedOverBlack)
{
    QImage canvas(3, 1, QImage::Format_ARGB32);
    canvas.setPixel(0, 0, qRgba(200, 100, 50, 255));
    canvas.setPixel(1, 0, qRgba(200, 100, 50, 128));
    canvas.setPixel(2, 0, qRgba(200, 100, 50, 0));
    Frame f(2, 3, kFill);
    // The canvas starts at column 1 of a frame with columns 0 to 2, so canvas pixel 2 would land
    // in column 3 and is left out.
    CopyCanvasToFrame(canvas, f, QPoint(1, 1));  // the last pixel falls off the frame
    EXPECT_EQ(f.At(0, 1), kBlank);
    EXPECT_EQ(f.At(1, 1), RGB(200, 100, 50));
    // Alpha 128 is about half: 200 * 128 / 255 = 100, and likewise 50 and 25.
    EXPECT_EQ(f.At(2, 1), RGB(100, 50, 25));
    EXPECT_EQ(f.At(0, 0), kBlank);
}

TEST(CanvasCells, AFadeDarkensTheCells)
{
    QImage a(1, 1, QImage::Format_ARGB32_Premultiplied);
    a.fill(qRgb(200, 200, 200));
    QImage canvas = NewStuntCanvas(1, 1);
    RenderStuntFrame(canvas, E::Fade, a, QImage(), 1, 4, true, 1, 1);
    Frame f(1, 1, 0);
    CopyCanvasToFrame(canvas, f, QPoint());
    // Step 1 of 4 is a quarter of the opacity, and 200 / 4 = 50 over black. The tolerance allows
    // for rounding in the alpha arithmetic.
    EXPECT_NEAR(GetRValue(f.At(0, 0)), 50, 1);
}

// Loading and taking the page's picture.
class PagePictureTest : public AppFixture
{
protected:
    QString WriteImage(const QString& name, const QImage& image, const char* format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // EXPECT, because an ASSERT macro can't be used in a function that returns a value.
        EXPECT_TRUE(image.save(&buffer, format));
        return WriteAppFile(name, bytes);
    }

    // A picture already loaded: red on the left half, blue on the right.
    void LoadHalves()
    {
        QImage halves(2, 1, QImage::Format_RGB32);
        halves.setPixel(0, 0, qRgb(255, 0, 0));
        halves.setPixel(1, 0, qRgb(0, 0, 255));
        ASSERT_EQ(picture.LoadFile(WriteImage("halves.bmp", halves, "BMP"), kRows, kCols), PictureLoadResult::Loaded);
        before = picture.Picture();
    }

    PagePicture picture;
    // The picture as LoadHalves left it, to compare with after a refused load.
    QImage before;
};

TEST_F(PagePictureTest, ABmpIsScaledToTheGrid)
{
    LoadHalves();
    ASSERT_EQ(before.size(), QSize(kCols, kRows));
    EXPECT_EQ(before.pixel(0, 0), qRgb(255, 0, 0));
    // Two pixels spread over 8 columns give 4 columns each. Columns 3 and 4 meet at the border and
    // must hold the pure colours, so the scaling may not blend.
    EXPECT_EQ(before.pixel(3, 5), qRgb(255, 0, 0));
    EXPECT_EQ(before.pixel(4, 0), qRgb(0, 0, 255));
}

TEST_F(PagePictureTest, AJpegIsRead)
{
    QImage green(16, 16, QImage::Format_RGB32);
    green.fill(qRgb(0, 200, 0));
    ASSERT_EQ(picture.LoadFile(WriteImage("green.jpg", green, "JPEG"), kRows, kCols), PictureLoadResult::Loaded);
    // JPEG is lossy, so the value is only close to 200.
    EXPECT_NEAR(qGreen(picture.Picture().pixel(3, 3)), 200, 4);
}

TEST_F(PagePictureTest, APictureOfOnePixelFillsTheGrid)
{
    BmpSpec s;
    s.width = 1;
    s.height = 1;
    s.pixels = ColorRows(24, 1, {{qRgb(10, 20, 30)}});
    ASSERT_EQ(picture.LoadFile(WriteAppFile("dot.bmp", MakeBmp(s)), kRows, kCols), PictureLoadResult::Loaded);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x)
            ASSERT_EQ(picture.Picture().pixel(x, y), qRgb(10, 20, 30));
}

TEST_F(PagePictureTest, ALargePictureIsScaledDown)
{
    QImage large(3000, 2000, QImage::Format_RGB32);
    large.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 2000; ++y)
        for (int x = 1500; x < 3000; ++x)
            large.setPixel(x, y, qRgb(0, 0, 255));
    ASSERT_EQ(picture.LoadFile(WriteImage("large.png", large, "PNG"), kRows, kCols), PictureLoadResult::Loaded);
    EXPECT_EQ(picture.Picture().size(), QSize(kCols, kRows));
    // Opposite corners are checked, far from the colour border.
    EXPECT_EQ(picture.Picture().pixel(0, 5), qRgb(255, 0, 0));
    EXPECT_EQ(picture.Picture().pixel(7, 0), qRgb(0, 0, 255));
}

struct BadPicture
{
    const char* name;
    // Null bytes mean that no file is written. An empty but non-null array writes an empty file,
    // so Missing and Empty are different cases.
    QByteArray bytes;
    PictureLoadResult result;
};

class PagePictureRefusalTest : public PagePictureTest, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(PagePictureRefusalTest, KeepsThePreviousPicture)
{
    LoadHalves();
    const BadPicture& c = GetParam();
    const QString path = c.bytes.isNull() ? AppFile("missing.bmp") : WriteAppFile("bad.bmp", c.bytes);
    EXPECT_EQ(picture.LoadFile(path, kRows, kCols), c.result);
    EXPECT_EQ(picture.Picture(), before);
}

// Describes a 24-bit picture whose stated size is larger than the pixel data that follows. The
// product is taken in 64 bits, as 200000 * 200000 * 3 does not fit an int. For 64 x 64 it is 12288
// bytes, of which 100 are given.
BmpSpec Promising(int width, int height, int bodyBytes)
{
    BmpSpec s;
    s.width = width;
    s.height = height;
    s.pixels = QByteArray(bodyBytes, '\x7F');
    s.sizeImage = qint64(width) * height * 3;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PagePictureRefusalTest,
    ::testing::Values(BadPicture{"Missing", QByteArray(), PictureLoadResult::Unreadable},
                      BadPicture{"NotAPicture", QByteArray("this is no picture at all"), PictureLoadResult::Unreadable},
                      BadPicture{"Empty", QByteArray(""), PictureLoadResult::Unreadable},
                      // 200000 x 200000 promised (320 GB decoded), a few bytes given.
                      BadPicture{"PromisesAHugePicture", MakeBmp(Promising(200000, 200000, 64)),
                                 PictureLoadResult::Unreadable},
                      BadPicture{"ShortBody", MakeBmp(Promising(64, 64, 100)), PictureLoadResult::Unreadable}),
    [](const ::testing::TestParamInfo<BadPicture>& tp) { return std::string(tp.param.name); });

TEST_F(PagePictureTest, APictureThatNeedsMoreMemoryThanThereIsIsRefused)
{
    LoadHalves();
    // One byte less than 100 x 100 pixels need at 8 bytes each. The budget is set after
    // LoadHalves, so the first picture loads without it.
    SetMemoryBudgetForTests(100 * 100 * 8 - 1);
    QImage square(100, 100, QImage::Format_RGB32);
    square.fill(Qt::green);
    EXPECT_EQ(picture.LoadFile(WriteImage("square.png", square, "PNG"), kRows, kCols), PictureLoadResult::TooLarge);
    EXPECT_EQ(picture.Picture(), before);
}

TEST_F(PagePictureTest, ANewPictureReplacesTheOldOneAlsoWhereItIsTransparent)
{
    LoadHalves();
    QImage clear(2, 2, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    ASSERT_EQ(picture.LoadFile(WriteImage("clear.png", clear, "PNG"), kRows, kCols), PictureLoadResult::Loaded);
    // Drawing the clear picture over the old one would leave the red and blue halves visible.
    // Alpha 0 shows that the pixels were replaced.
    EXPECT_EQ(qAlpha(picture.Picture().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.Picture().pixel(7, 5)), 0);
}

TEST_F(PagePictureTest, TheCurrentFrameBecomesAnOpaquePicture)
{
    Frame f(kRows, kCols, 0);
    f.At(1, 2) = RGB(1, 2, 3);
    picture.TakeFrame(f, kRows, kCols);
    EXPECT_EQ(picture.Picture().pixel(1, 2), qRgb(1, 2, 3));
    EXPECT_EQ(picture.Picture().pixel(0, 0), qRgb(0, 0, 0));
    // A cell stores red in its lowest byte, a QRgb stores blue there, so 0x030201 becomes 0x010203
    // with full alpha added.
    EXPECT_EQ(FrameToPicture(f).pixel(1, 2), 0xFF010203u);
}

TEST_F(PagePictureTest, ThePictureKeepsItsFirstSizeAfterTheGridChanges)
{
    Frame f(kRows, kCols, 0);
    picture.TakeFrame(f, kRows, kCols);
    Frame small(2, 2, 0xFF);
    picture.TakeFrame(small, 2, 2);
    // The second frame is not stretched: it fills the top left 2 x 2 pixels of the 8 x 6 picture.
    // Pixel (5, 5) was opaque black after the first call and is now transparent, so the old
    // content is cleared first.
    EXPECT_EQ(picture.Picture().size(), QSize(kCols, kRows));
    EXPECT_EQ(picture.Picture().pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(picture.Picture().pixel(5, 5)), 0);
}

}  // namespace
