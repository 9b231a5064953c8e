// Video samples into frames: the bitmap scaler's row reversal, the conversion of
// samples into the block, and the converter's numbers for unknown frame times and
// durations.
#include "document/BlockRegion.h"
#include "media/BitmapScaling.h"
#include "media/CaptureConversion.h"
#include "media/VideoSampling.h"
#include "support/AppFixture.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A video sample of two bands: rows stored bottom first, as the packed DIB has them.
std::unique_ptr<CapturedFrame> TwoBandSample(int w, int h, QRgb top, QRgb bottom)
{
    // Rows are mirrored by hand: in a 64 x 48 sample, picture row 0 goes to stored row 47, from
    // index 3008 on. The mask drops the opaque alpha byte that qRgb sets, leaving a plain 24-bit
    // colour.
    auto sample = std::make_unique<CapturedFrame>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sample->m_pixels[size_t(h - 1 - y) * size_t(w) + size_t(x)] = (y < h / 2 ? top : bottom) & 0x00FFFFFFu;
    return sample;
}

TEST(ScaleBitmapToPixelBufferTest, ReversesTheRowsOfTheBitmap)
{
    // The 2 x 2 upright bitmap with red at the top left puts red at the start of the
    // buffer's second row.
    QImage bitmap(2, 2, QImage::Format_RGB32);
    bitmap.fill(qRgb(0, 0, 0));
    bitmap.setPixel(0, 0, qRgb(255, 0, 0));
    // The filler is no colour the bitmap holds, so a cell that was never written cannot pass for
    // black. The red check also covers the channel order, since QRgb and COLORREF keep red at
    // opposite ends of the 24 bits.
    std::vector<COLORREF> buffer(4, 0xDEADBEEF);
    ScaleBitmapToPixelBuffer(bitmap, 2, 2, buffer.data());
    EXPECT_EQ(buffer[2], RGB(255, 0, 0));
    EXPECT_EQ(buffer[0], RGB(0, 0, 0));
    EXPECT_EQ(buffer[3], RGB(0, 0, 0));
}

TEST(ScaleBitmapToPixelBufferTest, StretchesSolidColoursAndIgnoresNullArguments)
{
    QImage bitmap(64, 48, QImage::Format_RGB32);
    bitmap.fill(qRgb(10, 200, 30));
    // The width does not divide evenly (64 / 5 = 12.8 source columns for each cell), but in a
    // solid picture any blending must still give the same colour.
    std::vector<COLORREF> buffer(5 * 3, 0);
    ScaleBitmapToPixelBuffer(bitmap, 5, 3, buffer.data());
    for (const COLORREF c : buffer)
        EXPECT_EQ(c, RGB(10, 200, 30));
    std::vector<COLORREF> untouched(4, 7);
    ScaleBitmapToPixelBuffer(QImage(), 2, 2, untouched.data());
    ScaleBitmapToPixelBuffer(bitmap, 2, 2, nullptr);
    ScaleBitmapToPixelBuffer(bitmap, 0, 2, untouched.data());
    EXPECT_EQ(untouched, std::vector<COLORREF>(4, 7));
}

class VideoSampleConversionTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        MakeDocumentWithFrame(24, 40, kOld);
    }
    void TearDown() override
    {
        // The pointer leads to a member of this fixture, while theApp outlives it.
        theApp.m_pBlockRegion = nullptr;
        AppFixture::TearDown();
    }
    static constexpr COLORREF kOld = 0x00112233;
    BlockRegion m_block;
};

TEST_F(VideoSampleConversionTest, SamplesGoUprightIntoTheBlockOnly)
{
    // Both corners are inclusive: columns 5 to 14 and rows 3 to 7.
    m_block = BlockRegion{true, 5, 3, 14, 7};  // 10 x 5 cells
    theApp.m_pBlockRegion = &m_block;
    CapturedFrameList samples;
    samples.AddTail(TwoBandSample(64, 48, qRgb(255, 0, 0), qRgb(0, 0, 255)));
    CaptureConversion how;
    how.scaler = CaptureScaler::ScaleBitmap;
    how.target = BlockOrWholeGrid();
    EXPECT_EQ(StoreCaptures(samples, how, nullptr).stored, 1);
    // Fatal, because the next line dereferences the second frame.
    ASSERT_EQ(m_doc->m_frames.GetCount(), 2);
    const Frame& made = *FrameList::At(m_doc->m_frames.FindIndex(1));
    // Cells outside the block must equal those of a newly constructed frame, so sample colours may
    // not spill over the edges.
    const Frame blank(24, 40);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            // Each of the five block rows covers 48 / 5 = 9.6 sample rows. The colours meet at
            // sample row 24, inside the third block row (19.2 to 28.8), which is why row 5 has no
            // exact colour to compare.
            if (!m_block.Cells().contains(x, y)) {
                ASSERT_EQ(made.At(x, y), blank.At(x, y)) << x << "," << y;
                continue;
            }
            // Block rows 3..4 are the top band, 6..7 the bottom; row 5 is the blend.
            if (y != 5) {
                ASSERT_EQ(made.At(x, y), y < 5 ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x << "," << y;
            }
        }
}

struct TimingCase
{
    const char* name;
    double timePerFrame;
    int fps;
    int interval;
};

// Fractions are cut off: 30000 / 1001 is 29.97 and gives 29, and 33.37 ms gives 33. Times without
// a usable value expect 0 frames and the 10 ms minimum. NaN has its own row because it fails every
// ordered comparison, so a test for "zero or less" alone would let it through. In the last row
// only the interval is raised, from 1 to 10; the rate stays 1000.
const TimingCase kTimings[] = {
    {"FortyMilliseconds", 0.04, 25, 40},
    {"NtscRate", 1001.0 / 30000.0, 29, 33},
    {"OneSecond", 1.0, 1, 1000},
    {"Unknown", 0.0, 0, 10},
    {"Negative", -0.5, 0, 10},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), 0, 10},
    {"FasterThanTheTimer", 0.001, 1000, 10},
};

class VideoTimingTest : public ::testing::TestWithParam<TimingCase>
{
};

TEST_P(VideoTimingTest, FrameRateAndIntervalNeverDivideByZero)
{
    EXPECT_EQ(FramesPerSecondOf(GetParam().timePerFrame), GetParam().fps);
    EXPECT_EQ(SampleIntervalOf(GetParam().timePerFrame), GetParam().interval);
}

// The name becomes part of the test's name, so each row needs a unique one made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Times, VideoTimingTest, ::testing::ValuesIn(kTimings),
                         [](const ::testing::TestParamInfo<TimingCase>& p) { return std::string(p.param.name); });

// The slider runs from 0 to 1000: 500 of 60 s is 30 s, and with a zero duration 500 is 0.5 s.
// Positions outside the video stop at the ends, as 90 s of 60 s would be 1500. Sample intervals
// are held within 10 to 500 ms.
TEST(VideoSliderTest, ThousandthsOfTheDurationAndZeroDurationsCountAsOneSecond)
{
    EXPECT_DOUBLE_EQ(SeekSecondsOf(500, 60.0), 30.0);
    EXPECT_DOUBLE_EQ(SeekSecondsOf(500, 0.0), 0.5);
    EXPECT_EQ(SliderPositionOf(30.0, 60.0), 500);
    EXPECT_EQ(SliderPositionOf(0.25, 0.0), 250);
    EXPECT_EQ(SliderPositionOf(90.0, 60.0), 1000);
    EXPECT_EQ(SliderPositionOf(-1.0, 60.0), 0);
    EXPECT_EQ(ClampSampleInterval(5), 10);
    EXPECT_EQ(ClampSampleInterval(900), 500);
    EXPECT_EQ(ClampSampleInterval(40), 40);
}

}  // namespace
