// "All light" and "save" without the hand panel: the usable region or the whole
// frame takes the colour, and a copy of the current frame goes after it whatever
// the insert mode; without a frame or a document nothing changes.
#include "document/BlockRegion.h"
#include "document/CurrentFrameActions.h"
#include "support/AppFixture.h"

#include <algorithm>

namespace {

constexpr COLORREF kCell = 0x000001;
constexpr COLORREF kLight = 0x00ABCDEF;

class CurrentFrameActionsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        theApp.m_rows = 3;
        theApp.m_cols = 4;
        MakeDocument();
        for (COLORREF c : {kCell, COLORREF(2)})
            m_doc->m_frames.AddTail(FilledFrame(3, 4, c));
        theApp.m_curFramePos = m_doc->m_frames.GetHeadPosition();
        theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
    }
    static long Lit(const Frame& f) { return std::count(f.m_pixels.begin(), f.m_pixels.end(), kLight); }

    BlockRegion block;
};

TEST_F(CurrentFrameActionsTest, AllLightFillsTheUsableRegionOrTheWholeFrame)
{
    block = BlockRegion{true, 1, 1, 2, 2};
    theApp.m_pBlockRegion = &block;
    Frame& frame = *theApp.m_pCurFrame;
    ASSERT_TRUE(LightAllCells(&frame, kLight));
    EXPECT_EQ(Lit(frame), 4);
    EXPECT_EQ(frame.At(1, 1), kLight);
    EXPECT_EQ(frame.At(2, 2), kLight);
    EXPECT_EQ(frame.At(0, 0), kCell);

    // A region being drawn is no region.
    block.x0 = -1;
    ASSERT_TRUE(LightAllCells(&frame, kLight));
    EXPECT_EQ(Lit(frame), 12);
    EXPECT_EQ(m_doc->m_frames.GetCount(), 2);
    EXPECT_FALSE(LightAllCells(nullptr, kLight));
}

TEST_F(CurrentFrameActionsTest, SaveInsertsACopyAfterTheCurrentFrameInAnyInsertMode)
{
    theApp.m_insertMode = OverwriteCurrent;
    const Frame* before = theApp.m_pCurFrame;
    ASSERT_TRUE(SaveCopyOfCurrentFrame(m_doc.get()));
    ASSERT_EQ(m_doc->m_frames.GetCount(), 3);
    EXPECT_EQ(m_doc->m_frames.IndexOf(theApp.m_curFramePos), 1);
    EXPECT_NE(theApp.m_pCurFrame, before);
    EXPECT_EQ(theApp.m_pCurFrame->m_pixels, before->m_pixels);

    EXPECT_FALSE(SaveCopyOfCurrentFrame(nullptr));
    theApp.m_curFramePos = nullptr;
    EXPECT_FALSE(SaveCopyOfCurrentFrame(m_doc.get()));
    EXPECT_EQ(m_doc->m_frames.GetCount(), 3);
}

}  // namespace
