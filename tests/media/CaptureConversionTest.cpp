// Captures into grid frames without the sampling dialog: into the block region or
// the whole grid, a capture of the target's size copied and any other resampled
// (each capture on its own), the rest of each frame by the insert mode's rule,
// progress per frame, and a status instead of a message when memory runs out.
#include "app/MemoryCheck.h"
#include "document/BlockRegion.h"
#include "media/CaptureConversion.h"
#include "support/AppFixture.h"
#include "support/RecordingLinks.h"

#include <vector>

namespace {

constexpr int kRows = 6;
constexpr int kCols = 8;
constexpr COLORREF kOld = 0x00ABCDEF;

class CaptureConversionTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        MakeDocumentWithFrame(kRows, kCols, kOld);
    }
    // A capture of w x h whose pixel (x, y) reads 0x00RRGGBB of x, y and tag.
    void AddCapture(int w, int h, int tag)
    {
        auto c = std::make_unique<CapturedFrame>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                c->m_pixels[size_t(y) * size_t(w) + size_t(x)] = (quint32(x) << 16) | (quint32(y) << 8) | quint32(tag);
        captures.AddTail(std::move(c));
    }
    CaptureConversion Into(const QRect& target) const
    {
        CaptureConversion how;
        how.displayMode = DisplayStretch;
        how.smooth = false;
        how.target = target;
        return how;
    }
    const Frame& DocFrame(int i) const { return *FrameList::At(m_doc->m_frames.FindIndex(i)); }

    CapturedFrameList captures;
    RecordingMainFrame progress;
    BlockRegion block;
};

TEST_F(CaptureConversionTest, SameSizeCapturesGoIntoTheRegionAndTheRestFollowsTheInsertMode)
{
    block = BlockRegion{true, 2, 1, 5, 3};  // 4 x 3 cells
    theApp.m_pBlockRegion = &block;
    theApp.m_insertMode = OverwriteAndAdvance;
    AddCapture(4, 3, 1);
    AddCapture(4, 3, 2);
    const CaptureStoreResult r = StoreCaptures(captures, Into(BlockOrWholeGrid()), &progress);
    EXPECT_EQ(r.stored, 2);
    EXPECT_FALSE(r.outOfMemory);
    // Overwrite and advance: frames 0 and 1 written, a copy of the last one appended.
    ASSERT_EQ(m_doc->m_frames.GetCount(), 3);
    for (int f = 0; f < 2; ++f) {
        const Frame& frame = DocFrame(f);
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kCols; ++x) {
                const bool inside = block.Cells().contains(x, y);
                ASSERT_EQ(frame.At(x, y), inside ? RGB(x - 2, y - 1, f + 1) : kOld) << f << " " << x << " " << y;
            }
    }
    EXPECT_EQ(progress.progress, QList<int>({0, 1, 0}));
}

TEST_F(CaptureConversionTest, EachCaptureIsCopiedOrResampledByItsOwnSize)
{
    AddCapture(kCols, kRows, 1);
    AddCapture(2 * kCols, 3 * kRows, 2);
    CaptureConversion how = Into(BlockOrWholeGrid());
    how.displayMode = DisplayZoom;
    ASSERT_EQ(StoreCaptures(captures, how, nullptr).stored, 2);
    ASSERT_EQ(m_doc->m_frames.GetCount(), 3);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x)
            ASSERT_EQ(DocFrame(1).At(x, y), RGB(x, y, 1)) << x << " " << y;
    std::vector<COLORREF> fitted(size_t(kRows * kCols));
    ResampleFrame(*captures.At(captures.FindIndex(1)), kCols, kRows, DisplayZoom, false, fitted.data());
    EXPECT_EQ(DocFrame(2).m_pixels, fitted);
}

TEST_F(CaptureConversionTest, ProgressCountsFramesModuloFiftyAndEndsAtZero)
{
    for (int i = 0; i < 52; ++i)
        AddCapture(1, 1, i);
    ASSERT_EQ(StoreCaptures(captures, Into(QRect(0, 0, 1, 1)), &progress).stored, 52);
    ASSERT_EQ(progress.progress.size(), 53);
    EXPECT_EQ(progress.progress[49], 49);
    EXPECT_EQ(progress.progress[50], 0);
    EXPECT_EQ(progress.progress[51], 1);
    EXPECT_EQ(progress.progress.last(), 0);
}

TEST_F(CaptureConversionTest, RunningOutOfMemoryStopsWithAStatusAndStoresNothingMore)
{
    AddCapture(kCols, kRows, 1);
    AddCapture(kCols, kRows, 2);
    SetMemoryBudgetForTests(0);
    const CaptureStoreResult r = StoreCaptures(captures, Into(BlockOrWholeGrid()), &progress);
    EXPECT_TRUE(r.outOfMemory);
    EXPECT_EQ(r.stored, 0);
    EXPECT_EQ(m_doc->m_frames.GetCount(), 1);
    EXPECT_EQ(DocFrame(0).At(0, 0), kOld);
    // The caller shows the message.
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 0);
    EXPECT_EQ(progress.progress, QList<int>({0}));
}

TEST_F(CaptureConversionTest, WithoutFramesInTheDocumentNothingHappens)
{
    m_doc->DeleteAllFrames();
    AddCapture(kCols, kRows, 1);
    const CaptureStoreResult r = StoreCaptures(captures, Into(BlockOrWholeGrid()), &progress);
    EXPECT_EQ(r.stored, 0);
    EXPECT_FALSE(r.outOfMemory);
    EXPECT_EQ(m_doc->m_frames.GetCount(), 0);
    EXPECT_TRUE(progress.progress.isEmpty());
}

}  // namespace
