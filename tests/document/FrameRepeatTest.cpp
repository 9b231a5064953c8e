// Frame repeat: copies after each frame of a range, the current frame, memory.
#include "FrameOpsFixture.h"
#include "support/CaseName.h"
#include "app/MemoryCheck.h"

#include "document/FrameOps.h"

namespace {

// The range and the frames are counted differently: start and end are frame numbers from 1, both
// included, while frames and current are indexes from 0.
struct RepeatCase
{
    const char* name;
    qint64 start, end, copies;
    // Original frame numbers in order.
    std::vector<int> frames;
    int current;
};

class FrameRepeatTest : public FrameOpsFixture, public ::testing::WithParamInterface<RepeatCase>
{
protected:
    void SetUp() override
    {
        FrameOpsFixture::SetUp();
        MakeFrames(3, 0);
    }
};

TEST_P(FrameRepeatTest, FramesAndTheCurrentFrame)
{
    const RepeatCase& c = GetParam();
    // A copy count of zero or below is still Done, not a refusal, and playback stops for it as
    // well.
    ASSERT_EQ(RepeatFrames(*doc, c.start, c.end, c.copies).status, FrameOpStatus::Done);
    std::vector<Cells> expected;
    for (int k : c.frames)
        expected.push_back(Original(k));
    EXPECT_EQ(Pixels(), expected);
    EXPECT_EQ(CurrentIndex(), c.current);
    EXPECT_FALSE(main.playing);
    // The strip shows the real current frame, not the old number plus one.
    EXPECT_EQ(view.calls.mid(view.calls.size() - 3),
              QStringList({QStringLiteral("count %1").arg(c.frames.size()), QStringLiteral("show %1").arg(c.current),
                           QStringLiteral("total")}));
}

// The current frame ends up on the last copy of the range's last frame, at index end - 1 + copies
// * (end - start + 1). For range 1 to 2 with two copies that is 1 + 2 * 2 = 5. With no copies, or
// a negative count taken as none, it is end - 1.
INSTANTIATE_TEST_SUITE_P(Counts, FrameRepeatTest,
                         ::testing::Values(RepeatCase{"TwoCopiesOfTheFirstTwo", 1, 2, 2, {0, 0, 0, 1, 1, 1, 2}, 5},
                                           RepeatCase{"OneCopyOfEach", 1, 3, 1, {0, 0, 1, 1, 2, 2}, 5},
                                           RepeatCase{"TheLastFrame", 3, 3, 2, {0, 1, 2, 2, 2}, 4},
                                           RepeatCase{"NoCopies", 1, 2, 0, {0, 1, 2}, 1},
                                           RepeatCase{"NegativeCopies", 2, 3, -4, {0, 1, 2}, 2}),
                         CaseName());

class FrameRepeatRefusalTest : public FrameOpsFixture
{
};

TEST_F(FrameRepeatRefusalTest, ABadRangeChangesNothing)
{
    MakeFrames(3, 1);
    const DocumentState before = StateOf(*doc);
    // With three frames, these are a start below 1, a start after the end, and an end past the
    // last frame.
    for (const auto& [start, end] : {std::pair<qint64, qint64>{0, 2}, {3, 2}, {1, 4}}) {
        EXPECT_EQ(RepeatFrames(*doc, start, end, 2).status, FrameOpStatus::BadRange);
        EXPECT_EQ(StateOf(*doc), before);
    }
    EXPECT_TRUE(main.playing);
}

TEST_F(FrameRepeatRefusalTest, CopiesAreIndependentFrames)
{
    MakeFrames(1, 0);
    RepeatFrames(*doc, 1, 1, 2);
    // Index 1 is the first copy. A change to its cells must reach neither the source at index 0
    // nor the second copy at index 2.
    FrameList::At(doc->m_frames.FindIndex(1))->m_pixels[0] = 0x777777;
    const std::vector<Cells> frames = Pixels();
    EXPECT_EQ(frames[0], Original(0));
    EXPECT_EQ(frames[2], Original(0));
}

TEST_F(FrameRepeatRefusalTest, OutOfMemoryKeepsTheCopiesMadeSoFar)
{
    MakeFrames(2, 0);
    // The budget holds three more frames. The range is worked through frame by frame, so all three
    // go to the first frame, the second gets none, and the last copy made, index 3, becomes
    // current.
    SetMemoryBudgetForTests(FrameBytes(2, 3) * 3);
    EXPECT_EQ(RepeatFrames(*doc, 1, 2, 1000000000000).status, FrameOpStatus::OutOfMemory);
    EXPECT_EQ(Pixels(), (std::vector<Cells>{Original(0), Original(0), Original(0), Original(0), Original(1)}));
    EXPECT_EQ(CurrentIndex(), 3);
}

TEST_F(FrameRepeatRefusalTest, TheLargestCopyCountStillMakesTheCopiesThatFit)
{
    // Copies times frames is past every 64-bit count.
    MakeFrames(2, 0);
    SetMemoryBudgetForTests(FrameBytes(2, 3) * 3);
    EXPECT_EQ(RepeatFrames(*doc, 1, 2, INT64_MAX).status, FrameOpStatus::OutOfMemory);
    EXPECT_EQ(Pixels(), (std::vector<Cells>{Original(0), Original(0), Original(0), Original(0), Original(1)}));
    EXPECT_EQ(CurrentIndex(), 3);
}

}  // namespace
