// Paste from the frame clipboard: the position walk of insert and overwrite with
// reversal and repeats, the block paste with mirrors, transparency and the mix, and
// the refusals.
#include "FrameOpsFixture.h"
#include "support/CaseName.h"
#include "app/MemoryCheck.h"

#include "document/FrameClipboard.h"
#include "document/FrameOps.h"

namespace {

// Clipboard frame k (0-based) of whole-frame size: 0xA0 + 0x10 * k + i in cell i.
Cells Clip(int k)
{
    Cells c(6);
    for (int i = 0; i < 6; ++i)
        c[size_t(i)] = COLORREF(0xA0 + 0x10 * k + i);
    return c;
}

class PasteFixture : public FrameOpsFixture
{
protected:
    void SetUp() override
    {
        FrameOpsFixture::SetUp();
        MakeFrames(5, 1);
    }
    void FillClipboard(const std::vector<Cells>& frames, int rows, int cols)
    {
        FrameClipboard& clip = TheFrameClipboard();
        clip.Clear();
        for (const Cells& c : frames) {
            auto f = std::make_unique<Frame>(rows, cols, uint8_t(0));
            f->m_pixels = c;
            clip.frames.AddTail(std::move(f));
        }
        clip.rows = rows;
        clip.cols = cols;
    }
};

// Whole-frame pastes over frames F0..F4 (F1 current) with clipboard c0 c1 c2.
struct WalkCase
{
    const char* name;
    bool overwrite;
    bool reverse;
    qint64 start, repeats;
    // "F<k>" an original frame, "c<k>" a clipboard frame.
    std::vector<std::string> frames;
    int current;
};

std::vector<WalkCase> WalkCases()
{
    return {
        {"InsertAfterTheStartTwice", false, false, 2, 2,
         {"F0", "F1", "c0", "c1", "c2", "c0", "c1", "c2", "F2", "F3", "F4"}, 7},
        {"InsertReversed", false, true, 2, 2, {"F0", "F1", "c2", "c1", "c0", "c2", "c1", "c0", "F2", "F3", "F4"}, 7},
        {"InsertAfterTheLast", false, false, 5, 1, {"F0", "F1", "F2", "F3", "F4", "c0", "c1", "c2"}, 7},
        {"InsertFromStartZeroAppends", false, false, 0, 1, {"F0", "F1", "F2", "F3", "F4", "c0", "c1", "c2"}, 7},
        {"InsertNoRound", false, false, 3, 0, {"F0", "F1", "F2", "F3", "F4"}, 2},
        {"OverwriteFromTheFirst", true, false, 1, 1, {"c0", "c1", "c2", "F3", "F4"}, 3},
        {"OverwriteRunsPastTheEnd", true, false, 4, 1, {"F0", "F1", "F2", "c0", "c1", "c2"}, 5},
        {"OverwriteReachesTheEnd", true, false, 3, 1, {"F0", "F1", "c0", "c1", "c2"}, 4},
        // The round condition counts the frames appended so far.
        {"OverwriteTwicePastTheEnd", true, false, 4, 2, {"F0", "F1", "F2", "c0", "c1", "c2", "c0", "c1", "c2"}, 8},
        {"OverwriteReversed", true, true, 2, 1, {"F0", "c2", "c1", "c0", "F4"}, 4},
        {"OverwriteBeyondTheLastPastesNothing", true, false, 6, 1, {"F0", "F1", "F2", "F3", "F4"}, 4},
        {"OverwriteNoRound", true, false, 2, -3, {"F0", "F1", "F2", "F3", "F4"}, 1},
    };
}

class PasteWalkTest : public PasteFixture, public ::testing::WithParamInterface<WalkCase>
{
};

TEST_P(PasteWalkTest, FramesInOrderAndTheCurrentFrame)
{
    const WalkCase& c = GetParam();
    FillClipboard({Clip(0), Clip(1), Clip(2)}, 2, 3);
    PasteOptions o;
    o.overwrite = c.overwrite;
    o.reverse = c.reverse;
    o.start = c.start;
    o.repeats = c.repeats;
    ASSERT_EQ(PasteFrames(*doc, o).status, FrameOpStatus::Done);
    std::vector<Cells> expected;
    for (const std::string& f : c.frames)
        expected.push_back(f[0] == 'F' ? Original(f[1] - '0') : Clip(f[1] - '0'));
    EXPECT_EQ(Pixels(), expected);
    EXPECT_EQ(CurrentIndex(), c.current);
    EXPECT_EQ(theApp.m_pCurFrame, FrameList::At(theApp.m_curFramePos));
    // The clipboard keeps its frames for further pastes.
    EXPECT_EQ(Clipboard(), (std::vector<Cells>{Clip(0), Clip(1), Clip(2)}));
    EXPECT_FALSE(main.playing);
    EXPECT_EQ(view.calls.mid(view.calls.size() - 3),
              QStringList({QStringLiteral("count %1").arg(c.frames.size()), QStringLiteral("show %1").arg(c.current),
                           QStringLiteral("total")}));
}

INSTANTIATE_TEST_SUITE_P(Walk, PasteWalkTest, ::testing::ValuesIn(WalkCases()),
                         CaseName());

// A 2 x 2 clipboard frame pasted into the block (1, 0)-(2, 1) of frame F1.
struct BlockCase
{
    const char* name;
    bool overwrite;
    int mirror;
    bool transparent;
    bool orMix;
    BYTE insertMode;
    // The target frame afterwards: cells 0..5.
    Cells frame;
};

constexpr COLORREF kB = kBackground;

std::vector<BlockCase> BlockCases()
{
    // The clipboard block: 0x01 0x02 / 0x03 kB (row 0, row 1); F1 is 0x20..0x25.
    const COLORREF blank = BlankCellColor(kB);
    return {
        {"InsertOriginal", false, MirrorNone, false, false, InsertAfter, {blank, 0x01, 0x02, blank, 0x03, kB}},
        {"InsertHorizontal", false, MirrorHorizontal, false, false, InsertAfter, {blank, 0x02, 0x01, blank, kB, 0x03}},
        {"InsertVertical", false, MirrorVertical, false, false, InsertAfter, {blank, 0x03, kB, blank, 0x01, 0x02}},
        {"InsertCentre", false, MirrorCentre, false, false, InsertAfter, {blank, kB, 0x03, blank, 0x02, 0x01}},
        // Transparency has no effect on inserted frames.
        {"InsertTransparentCopiesAll", false, MirrorNone, true, false, InsertAfter,
         {blank, 0x01, 0x02, blank, 0x03, kB}},
        // In the overwrite insert modes a new frame starts as a copy of the current one.
        {"InsertStartsFromTheCurrentFrame", false, MirrorNone, false, false, OverwriteAndAdvance,
         {0x20, 0x01, 0x02, 0x23, 0x03, kB}},
        {"OverwriteReplaces", true, MirrorNone, false, false, InsertAfter, {0x20, 0x01, 0x02, 0x23, 0x03, kB}},
        {"OverwriteTransparentKeepsUnderTheBackground", true, MirrorNone, true, false, InsertAfter,
         {0x20, 0x01, 0x02, 0x23, 0x03, 0x25}},
        {"OverwriteMixes", true, MirrorCentre, true, true, InsertAfter, {0x20, 0x21, 0x03 | 0x22, 0x23, 0x02 | 0x24, 0x01 | 0x25}},
    };
}

class PasteBlockTest : public PasteFixture, public ::testing::WithParamInterface<BlockCase>
{
};

TEST_P(PasteBlockTest, TheTargetFrameCells)
{
    const BlockCase& c = GetParam();
    theApp.m_insertMode = c.insertMode;
    DefineBlock();
    FillClipboard({{0x01, 0x02, 0x03, kB}}, 2, 2);
    PasteOptions o;
    o.overwrite = c.overwrite;
    o.mirror = c.mirror;
    o.transparent = c.transparent;
    o.start = 2;
    if (c.orMix)
        o.mix = [](COLORREF target, COLORREF incoming) { return (target | incoming) & 0x00FFFFFF; };
    ASSERT_EQ(PasteFrames(*doc, o).status, FrameOpStatus::Done);
    // Inserted after F1, or F1 overwritten.
    const std::vector<Cells> frames = Pixels();
    ASSERT_EQ(frames.size(), c.overwrite ? 5u : 6u);
    EXPECT_EQ(frames[c.overwrite ? 1 : 2], c.frame);
    EXPECT_EQ(frames[0], Original(0));
    EXPECT_EQ(frames.back(), Original(4));
}

INSTANTIATE_TEST_SUITE_P(Block, PasteBlockTest, ::testing::ValuesIn(BlockCases()),
                         CaseName());

class PasteRefusalTest : public PasteFixture
{
};

TEST_F(PasteRefusalTest, AnEmptyClipboardOrOneOfAnotherSizeChangesNothing)
{
    const DocumentState before = StateOf(*doc);
    EXPECT_EQ(PasteFrames(*doc, PasteOptions()).status, FrameOpStatus::EmptyClipboard);
    // Frames of the whole grid do not fit a block, nor a block the whole grid.
    FillClipboard({Clip(0)}, 2, 3);
    DefineBlock();
    EXPECT_EQ(PasteFrames(*doc, PasteOptions()).status, FrameOpStatus::SizeMismatch);
    FillClipboard({{1, 2, 3, 4}}, 2, 2);
    region.m_defined = false;
    EXPECT_EQ(PasteFrames(*doc, PasteOptions()).status, FrameOpStatus::SizeMismatch);
    // A region being drawn counts as none.
    region = BlockRegion{true, -1, 0, 0, 1};
    EXPECT_EQ(PasteFrames(*doc, PasteOptions()).status, FrameOpStatus::SizeMismatch);
    EXPECT_EQ(StateOf(*doc), before);
    EXPECT_TRUE(main.playing);
}

TEST_F(PasteRefusalTest, OutOfMemoryKeepsTheFramesStoredSoFar)
{
    FillClipboard({Clip(0), Clip(1), Clip(2)}, 2, 3);
    SetMemoryBudgetForTests(FrameBytes(2, 3) * 4);
    PasteOptions o;
    o.start = 1;
    o.repeats = 1000000000;
    EXPECT_EQ(PasteFrames(*doc, o).status, FrameOpStatus::OutOfMemory);
    EXPECT_EQ(Pixels(), (std::vector<Cells>{Original(0), Clip(0), Clip(1), Clip(2), Clip(0), Original(1), Original(2),
                                            Original(3), Original(4)}));
    EXPECT_EQ(CurrentIndex(), 4);

    // Overwriting needs memory only for the frames appended past the end.
    MakeFrames(2, 0);
    o.overwrite = true;
    o.repeats = 2;
    SetMemoryBudgetForTests(FrameBytes(2, 3) * 2);
    EXPECT_EQ(PasteFrames(*doc, o).status, FrameOpStatus::OutOfMemory);
    EXPECT_EQ(Pixels(), (std::vector<Cells>{Clip(0), Clip(1), Clip(2), Clip(0)}));
    EXPECT_EQ(CurrentIndex(), 3);
}

TEST_F(PasteRefusalTest, TheLargestRepeatCountStillPastesTheFramesThatFit)
{
    // Rounds times clipboard frames is past every 64-bit count.
    FillClipboard({Clip(0), Clip(1)}, 2, 3);
    SetMemoryBudgetForTests(FrameBytes(2, 3) * 3);
    PasteOptions o;
    o.start = 1;
    o.repeats = INT64_MAX;
    EXPECT_EQ(PasteFrames(*doc, o).status, FrameOpStatus::OutOfMemory);
    EXPECT_EQ(Pixels(), (std::vector<Cells>{Original(0), Clip(0), Clip(1), Clip(0), Original(1), Original(2),
                                            Original(3), Original(4)}));
    EXPECT_EQ(CurrentIndex(), 3);
}

TEST_F(PasteRefusalTest, AnEmptyDocumentStaysWithoutACurrentFrameWhenNothingIsPasted)
{
    doc->DeleteAllFrames();
    FillClipboard({Clip(0)}, 2, 3);
    PasteOptions o;
    o.overwrite = true;
    EXPECT_EQ(PasteFrames(*doc, o).status, FrameOpStatus::Done);
    EXPECT_EQ(theApp.m_curFramePos, nullptr);
    EXPECT_EQ(theApp.m_pCurFrame, nullptr);
    o.overwrite = false;
    o.repeats = 0;
    EXPECT_EQ(PasteFrames(*doc, o).status, FrameOpStatus::Done);
    EXPECT_EQ(theApp.m_pCurFrame, nullptr);
    o.repeats = 1;
    EXPECT_EQ(PasteFrames(*doc, o).status, FrameOpStatus::Done);
    EXPECT_EQ(Pixels(), std::vector<Cells>{Clip(0)});
    EXPECT_EQ(CurrentIndex(), 0);
}

}  // namespace

namespace {

TEST_F(PasteRefusalTest, ThePasteNamesWhatItChanged)
{
    FillClipboard({Clip(0), Clip(1), Clip(2)}, 2, 3);
    PasteOptions o;
    o.overwrite = true;
    o.start = 4;
    FrameEdit e = PasteFrames(*doc, o).edit;
    EXPECT_EQ((std::array<int, 2>{e.first, e.last}), (std::array<int, 2>{3, 5}));
    // Inserting moves every frame after the first new one.
    o.overwrite = false;
    o.start = 2;
    e = PasteFrames(*doc, o).edit;
    EXPECT_EQ((std::array<int, 2>{e.first, e.last}), (std::array<int, 2>{2, 8}));
    EXPECT_EQ(e.cells, QRect(0, 0, 3, 2));
    o.repeats = 0;
    EXPECT_TRUE(PasteFrames(*doc, o).edit.IsEmpty());
}

}  // namespace
