#include "AllocationProbe.h"
#include "support/AppFixture.h"
#include "app/MemoryCheck.h"

namespace {

class FrameTest : public AppFixture {};

TEST_F(FrameTest, BlankFrameTakesTheLowByteOfTheBackgroundInEveryByte)
{
    theApp.m_backgroundFill = 0x00123440;
    Frame f(2, 3);
    ASSERT_EQ(f.CellCount(), 6);
    for (COLORREF c : f.m_pixels)
        EXPECT_EQ(c, 0x40404040u);
    theApp.m_backgroundFill = 0;
    EXPECT_EQ(Frame(1, 1).m_pixels[0], 0u);
}

TEST_F(FrameTest, OverwriteModesStartFromTheCurrentFrame)
{
    auto& doc = MakeDocument();
    doc.InsertFrameAfterCurrent(FilledFrame(2, 2, 0x0000FF));
    for (BYTE mode : {OverwriteAndAdvance, OverwriteCurrent}) {
        theApp.m_insertMode = mode;
        Frame f(2, 2);
        for (COLORREF c : f.m_pixels)
            EXPECT_EQ(c, 0x0000FFu);
    }
    theApp.m_insertMode = InsertAfter;
    EXPECT_EQ(Frame(2, 2).m_pixels[3], 0u);
}

TEST_F(FrameTest, CopyTakesOnlyWhatTheCurrentFrameHolds)
{
    auto& doc = MakeDocument();
    doc.InsertFrameAfterCurrent(FilledFrame(1, 2, 0x0000FF));
    theApp.m_insertMode = OverwriteCurrent;
    theApp.m_backgroundFill = 0x11;
    // A frame larger than the current one: the first cells copied, the rest blank.
    Frame big(2, 3);
    EXPECT_EQ(big.m_pixels[0], 0x0000FFu);
    EXPECT_EQ(big.m_pixels[1], 0x0000FFu);
    EXPECT_EQ(big.m_pixels[2], 0x11111111u);
    EXPECT_EQ(big.m_pixels[5], 0x11111111u);
    // A block-sized frame copies the first cells by index.
    Frame small(1, 1);
    EXPECT_EQ(small.m_pixels[0], 0x0000FFu);
}

TEST(FrameList, PositionsStayValidAcrossInsertAndRemove)
{
    FrameList list;
    auto make = [](COLORREF c) { return FilledFrame(1, 1, c); };
    FramePos a = list.AddTail(make(1));
    FramePos c = list.AddTail(make(3));
    FramePos b = list.InsertAfter(a, make(2));
    FramePos z = list.InsertBefore(a, make(0));
    FramePos d = list.InsertAfter(c, make(4));
    ASSERT_EQ(list.GetCount(), 5);
    std::vector<COLORREF> order;
    for (Frame* f : list)
        order.push_back(f->m_pixels[0]);
    EXPECT_EQ(order, (std::vector<COLORREF>{0, 1, 2, 3, 4}));

    auto removed = list.RemoveAt(b);
    EXPECT_EQ(removed->m_pixels[0], 2u);
    EXPECT_EQ(FrameList::Next(a), c);
    EXPECT_EQ(FrameList::Prev(c), a);
    EXPECT_EQ(list.GetHeadPosition(), z);
    EXPECT_EQ(list.GetTailPosition(), d);
    EXPECT_EQ(list.IndexOf(c), 2);
    EXPECT_EQ(list.FindIndex(3), d);
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.IndexOf(nullptr), -1);

    list.RemoveHead();
    list.RemoveAt(d);
    EXPECT_EQ(list.GetHeadPosition(), a);
    EXPECT_EQ(list.GetTailPosition(), c);
    EXPECT_EQ(FrameList::Next(c), nullptr);
    EXPECT_EQ(FrameList::Prev(a), nullptr);

    FrameList other;
    other.AddTail(make(9));
    list.TakeAll(other);
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(FrameList::At(list.GetTailPosition())->m_pixels[0], 9u);
    list.DeleteAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST_F(FrameTest, OverlapCopyKeepsPlacesAndLeavesTheRestAlone)
{
    // Cells numbered by place, so a cell taken from the wrong row or column shows.
    Frame source(2, 3, uint8_t(0));
    for (int i = 0; i < source.CellCount(); ++i)
        source.m_pixels[size_t(i)] = COLORREF(i + 1);

    Frame wider(3, 2, uint8_t(0x77));  // fewer columns, more rows than the source
    wider.CopyOverlapFrom(source);
    EXPECT_EQ(wider.m_pixels, (std::vector<COLORREF>{1, 2, 4, 5, 0x77777777, 0x77777777}));

    Frame larger(3, 4, uint8_t(0));
    larger.CopyOverlapFrom(source);
    EXPECT_EQ(larger.m_pixels, (std::vector<COLORREF>{1, 2, 3, 0, 4, 5, 6, 0, 0, 0, 0, 0}));

    Frame empty(0, 0, uint8_t(0));
    larger.CopyOverlapFrom(empty);  // nothing shared, nothing changes
    EXPECT_EQ(larger.At(2, 1), 6u);
}

}  // namespace

// The memory check must count what a frame in the document's list really takes:
// its cells, the frame object and the list node, each with the heap's overhead.
TEST(FrameList, TheMemoryCheckCountsWhatAFrameReallyCosts)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps a heap of its own";
#endif
    // The heap taken by n frames added to a list; the cost of a frame is the
    // difference between two counts, so that anything allocated once drops out.
    const auto heapFor = [](int n, int rows, int cols) {
        FrameList frames;
        AllocationProbe probe;
        for (int i = 0; i < n; ++i)
            frames.AddTail(std::make_unique<Frame>(rows, cols, uint8_t(0)));
        return double(probe.HeapBytes());
    };
    struct Size { int rows, cols; };
    for (const Size s : {Size{1, 1}, Size{2, 3}, Size{1, 9}, Size{64, 64}}) {
        const double perFrame = (heapFor(2000, s.rows, s.cols) - heapFor(1000, s.rows, s.cols)) / 1000;
        // Within what the heap's own state moves it by (a block may come from a
        // slightly larger free one).
        EXPECT_NEAR(double(FrameBytes(s.rows, s.cols)), perFrame, perFrame * 0.15) << s.rows << " x " << s.cols;
    }
}
