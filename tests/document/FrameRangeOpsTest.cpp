// The eight frame-range operations on four frames (frame 3 current), with the exact
// cells of every frame, the current frame and the clipboard afterwards.
#include "FrameOpsFixture.h"
#include "support/CaseName.h"
#include "app/MemoryCheck.h"

#include "document/FrameClipboard.h"
#include "document/FrameOps.h"

namespace {

// Original yields 0x10 to 0x45 for the four frames, so this value cannot be mistaken for a copied
// cell.
constexpr COLORREF kMarker = 0xABCDEF;

// One operation with its expected outcome. The range start and end count from 1 with both ends
// included, while current and the k in Original(k) count from 0: the range 2 to 3 covers F(1) and
// F(2).
struct RangeCase
{
    const char* name;
    FrameRangeOp op;
    bool block;
    int start, end;
    std::vector<Cells> frames;
    int current;
    // Untouched: the one-cell marker frame the clipboard held before.
    std::vector<Cells> clipboard;
    int clipRows, clipCols;
};

// Removing every frame leaves one blank frame, since the document is expected to keep a current
// frame. Its colour goes through BlankCellColor, whereas cut or cleared cells get kBackground
// itself.
const Cells kBlank(6, BlankCellColor(kBackground));
const std::vector<Cells> kMarkerClip = {{kMarker}};

// Each case starts with index 2 current. After a removal, the current frame is the one now at the
// start of the removed range, or the last one if nothing follows: cutting 2 to 3 gives index 1,
// cutting 4 gives index 2. Deleting the first frame gives index 0, even though the old current
// frame survives.
std::vector<RangeCase> RangeCases()
{
    const auto F = Original;
    const auto cut = [](int k) { return WithBlock(k, kBackground); };
    return {
        {"BlockCutFirst", FrameRangeOp::BlockCut, true, 1, 1, {cut(0), F(1), F(2), F(3)}, 2, {BlockOf(0)}, 2, 2},
        {"BlockCutAll", FrameRangeOp::BlockCut, true, 1, 4, {cut(0), cut(1), cut(2), cut(3)}, 2,
         {BlockOf(0), BlockOf(1), BlockOf(2), BlockOf(3)}, 2, 2},
        {"FrameCutMiddle", FrameRangeOp::FrameCut, false, 2, 3, {F(0), F(3)}, 1, {F(1), F(2)}, 2, 3},
        {"FrameCutLast", FrameRangeOp::FrameCut, false, 4, 4, {F(0), F(1), F(2)}, 2, {F(3)}, 2, 3},
        {"FrameCutAll", FrameRangeOp::FrameCut, false, 1, 4, {kBlank}, 0, {F(0), F(1), F(2), F(3)}, 2, 3},
        {"BlockCopyMiddle", FrameRangeOp::BlockCopy, true, 2, 3, {F(0), F(1), F(2), F(3)}, 2,
         {BlockOf(1), BlockOf(2)}, 2, 2},
        {"FrameCopyOne", FrameRangeOp::FrameCopy, false, 3, 3, {F(0), F(1), F(2), F(3)}, 2, {F(2)}, 2, 3},
        {"BlockClearLast", FrameRangeOp::BlockClear, true, 4, 4, {F(0), F(1), F(2), cut(3)}, 2, kMarkerClip, 1, 1},
        {"FrameDeleteFirst", FrameRangeOp::FrameDelete, false, 1, 1, {F(1), F(2), F(3)}, 0, kMarkerClip, 1, 1},
        {"FrameDeleteMiddleHoldingTheCurrent", FrameRangeOp::FrameDelete, false, 2, 3, {F(0), F(3)}, 1, kMarkerClip, 1, 1},
        {"FrameDeleteAll", FrameRangeOp::FrameDelete, false, 1, 4, {kBlank}, 0, kMarkerClip, 1, 1},
        {"BlockInvertAll", FrameRangeOp::BlockInvert, true, 1, 4,
         {Inverted(0, true), Inverted(1, true), Inverted(2, true), Inverted(3, true)}, 2, kMarkerClip, 1, 1},
        {"FrameInvertMiddle", FrameRangeOp::FrameInvert, false, 2, 2, {F(0), Inverted(1, false), F(2), F(3)}, 2,
         kMarkerClip, 1, 1},
        // A block operation without a usable block works on whole frames.
        {"BlockClearWithoutBlock", FrameRangeOp::BlockClear, false, 2, 2,
         {F(0), Cells(6, kBackground), F(2), F(3)}, 2, kMarkerClip, 1, 1},
    };
}

class FrameRangeOpsTest : public FrameOpsFixture, public ::testing::WithParamInterface<RangeCase>
{
protected:
    void SetUp() override
    {
        FrameOpsFixture::SetUp();
        MakeFrames(4, 2);
        FrameClipboard& clip = TheFrameClipboard();
        // The marker must be in place before the operation runs, because the cases that do not
        // copy expect to find it, with size 1 x 1, afterwards.
        clip.frames.AddTail(FilledFrame(1, 1, kMarker));
        clip.rows = clip.cols = 1;
    }
};

TEST_P(FrameRangeOpsTest, CellsCurrentFrameAndClipboard)
{
    const RangeCase& c = GetParam();
    // Without this call the region keeps its default state, which the case without a block relies
    // on to reach whole frames.
    if (c.block)
        DefineBlock();
    // Kept only to compare addresses later; a removal may destroy the frame, so it must not be
    // dereferenced.
    const Frame* current = theApp.m_pCurFrame;
    const FrameOpResult r = RunFrameRangeOp(*doc, c.op, c.start, c.end);
    ASSERT_EQ(r.status, FrameOpStatus::Done);
    EXPECT_EQ(Pixels(), c.frames);
    ASSERT_EQ(CurrentIndex(), c.current);
    // Position and pointer are stored separately in theApp and have to agree after the operation.
    EXPECT_EQ(theApp.m_pCurFrame, FrameList::At(theApp.m_curFramePos));
    EXPECT_EQ(Clipboard(), c.clipboard);
    EXPECT_EQ(TheFrameClipboard().rows, c.clipRows);
    EXPECT_EQ(TheFrameClipboard().cols, c.clipCols);

    // Clear, invert and block cut fall in neither group: they keep the number of frames but still
    // change cells, so they stop playback.
    const bool removes = c.op == FrameRangeOp::FrameCut || c.op == FrameRangeOp::FrameDelete;
    const bool copies = c.op == FrameRangeOp::BlockCopy || c.op == FrameRangeOp::FrameCopy;
    if (!removes) {
        EXPECT_EQ(theApp.m_pCurFrame, current) << "the current frame stays";
    }
    // Everything but a copy changes frames, so playback stopped first.
    EXPECT_EQ(main.playing, copies);
    EXPECT_EQ(main.calls.contains(QStringLiteral("stop")), !copies);
    if (removes) {
        // The play strip shows the new count and the real current frame.
        EXPECT_EQ(view.calls.mid(view.calls.size() - 3),
                  QStringList({QStringLiteral("count %1").arg(c.frames.size()), QStringLiteral("show %1").arg(c.current),
                               QStringLiteral("total")}));
    }
    // The operation leaves the modified flag unset even when it changed cells.
    EXPECT_FALSE(doc->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Ops, FrameRangeOpsTest, ::testing::ValuesIn(RangeCases()),
                         CaseName());

class FrameRangeRefusalTest : public FrameOpsFixture
{
};

TEST_F(FrameRangeRefusalTest, ARangeOutsideTheAnimationChangesNothing)
{
    MakeFrames(4, 1);
    TheFrameClipboard().frames.AddTail(FilledFrame(1, 1, kMarker));
    const struct
    {
        // The bounds are 64-bit so that a value such as 2 to the power 40, which does not fit an
        // int, reaches the range check whole.
        qint64 start, end;
    } ranges[] = {{0, 1}, {3, 2}, {1, 5}, {5, 5}, {-1, 2}, {2, 0}, {qint64(1) << 40, 3}};
    // One snapshot serves all rounds, because a refused operation must leave the document exactly
    // as it was, including which frame object is current.
    const DocumentState before = StateOf(*doc);
    for (FrameRangeOp op : {FrameRangeOp::BlockCut, FrameRangeOp::FrameCut, FrameRangeOp::FrameCopy,
                            FrameRangeOp::FrameDelete, FrameRangeOp::BlockInvert}) {
        for (const auto& r : ranges) {
            SCOPED_TRACE(testing::Message() << int(op) << ": " << r.start << ".." << r.end);
            EXPECT_EQ(RunFrameRangeOp(*doc, op, r.start, r.end).status, FrameOpStatus::BadRange);
            EXPECT_EQ(StateOf(*doc), before);
            EXPECT_EQ(Clipboard(), kMarkerClip);
        }
    }
    EXPECT_TRUE(main.playing) << "nothing changed, so playback goes on";
}

TEST_F(FrameRangeRefusalTest, ABlockOffTheGridIsTheWholeGrid)
{
    // Being drawn, lying past the last column after a grid change, upside down.
    for (const BlockRegion& r : {BlockRegion{true, -1, 0, 1, 1}, BlockRegion{true, 1, 0, 5, 1},
                                 BlockRegion{true, 2, 1, 1, 0}}) {
        // The previous round cut frame 0, so the frames are made anew.
        MakeFrames(2, 0);
        region = r;
        ASSERT_EQ(RunFrameRangeOp(*doc, FrameRangeOp::BlockCut, 1, 1).status, FrameOpStatus::Done);
        EXPECT_EQ(Pixels(), (std::vector<Cells>{Cells(6, kBackground), Original(1)}));
        EXPECT_EQ(Clipboard(), std::vector<Cells>{Original(0)});
        EXPECT_EQ(TheFrameClipboard().rows, 2);
        EXPECT_EQ(TheFrameClipboard().cols, 3);
    }
}

TEST_F(FrameRangeRefusalTest, ACopyWithoutMemoryKeepsTheClipboard)
{
    MakeFrames(4, 0);
    TheFrameClipboard().frames.AddTail(FilledFrame(1, 1, kMarker));
    // The budget holds exactly three 2 x 3 frames, so copying four is refused as a whole rather
    // than cut short.
    SetMemoryBudgetForTests(FrameBytes(2, 3) * 3);
    EXPECT_EQ(RunFrameRangeOp(*doc, FrameRangeOp::FrameCopy, 1, 4).status, FrameOpStatus::OutOfMemory);
    EXPECT_EQ(Clipboard(), kMarkerClip);
    // No block is defined, so this cut also needs four whole frames. It has to fail before any
    // cell is cleared, or the colours would be lost without a copy.
    EXPECT_EQ(RunFrameRangeOp(*doc, FrameRangeOp::BlockCut, 1, 4).status, FrameOpStatus::OutOfMemory);
    EXPECT_EQ(Pixels(), (std::vector<Cells>{Original(0), Original(1), Original(2), Original(3)}));
    // Three frames fit.
    EXPECT_EQ(RunFrameRangeOp(*doc, FrameRangeOp::FrameCopy, 2, 4).status, FrameOpStatus::Done);
    EXPECT_EQ(Clipboard(), (std::vector<Cells>{Original(1), Original(2), Original(3)}));
}

TEST_F(FrameRangeRefusalTest, InvertingTwiceRestoresTheColoursWithTheTopByteCleared)
{
    MakeFrames(1, 0);
    FrameList::At(doc->m_frames.GetHeadPosition())->m_pixels[0] = 0x33445566;
    RunFrameRangeOp(*doc, FrameRangeOp::FrameInvert, 1, 1);
    RunFrameRangeOp(*doc, FrameRangeOp::FrameInvert, 1, 1);
    Cells expected = Original(0);
    // The first inversion gives 0x00BBAA99 and the second 0x00445566; the top byte 0x33 does not
    // come back.
    expected[0] = 0x00445566;
    EXPECT_EQ(Pixels(), std::vector<Cells>{expected});
}

}  // namespace

namespace {

TEST_F(FrameRangeRefusalTest, EachOperationNamesWhatItChanged)
{
    struct Case
    {
        const char* name;
        FrameRangeOp op;
        qint64 start, end;
        // These count from 0, unlike start and end, and refer to the frames as they stand after
        // the operation.
        int first, last;
        QRect cells;
    };
    // The same cells as DefineBlock's corners (1, 0) and (2, 1), written as position and size.
    const QRect block(1, 0, 2, 2);
    const QRect grid(0, 0, 3, 2);
    for (const Case& c : {Case{"block cut", FrameRangeOp::BlockCut, 2, 3, 1, 2, block},
                          Case{"block clear", FrameRangeOp::BlockClear, 4, 4, 3, 3, block},
                          Case{"frame invert", FrameRangeOp::FrameInvert, 1, 2, 0, 1, grid},
                          // The frames after the removed ones moved up.
                          Case{"frame delete", FrameRangeOp::FrameDelete, 2, 2, 1, 2, grid},
                          Case{"frame cut at the end", FrameRangeOp::FrameCut, 3, 4, 1, 1, grid}}) {
        SCOPED_TRACE(c.name);
        // Cuts and deletions shorten the list, so each case needs four fresh frames for its range
        // to be valid.
        MakeFrames(4, 0);
        DefineBlock();
        const FrameEdit e = RunFrameRangeOp(*doc, c.op, c.start, c.end).edit;
        EXPECT_EQ(e.first, c.first);
        // Deleting frame 2 of four leaves three, and indexes 1 to 2 hold moved frames. Cutting 3
        // to 4 leaves two with nothing moved up, yet the edit still names the last remaining
        // frame, index 1, instead of being empty.
        EXPECT_EQ(e.last, c.last);
        EXPECT_EQ(e.cells, c.cells);
    }
    MakeFrames(4, 0);
    EXPECT_TRUE(RunFrameRangeOp(*doc, FrameRangeOp::FrameCopy, 1, 4).edit.IsEmpty()) << "a copy changes no frame";
}

}  // namespace
