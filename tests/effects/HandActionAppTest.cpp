// The hand actions over the editor: theApp's frame, region and palette, the
// document's store by insert mode, and playback.
#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"
#include "effects/PaletteCycle.h"
#include "effects/hand/AppHandActionHost.h"
#include "effects/hand/HandActionEngine.h"
#include "support/AppFixture.h"
#include "support/RecordingLinks.h"

#include <gtest/gtest.h>

namespace {

class HandActionAppTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        theApp.m_rows = 3;
        theApp.m_cols = 4;
        theApp.m_paletteCount = 2;
        theApp.m_paletteColors[0] = 0xA0;
        theApp.m_paletteColors[1] = 0xA1;
        theApp.m_paletteCycleMode = PaletteCycleSingle;
        theApp.m_pBlockRegion = &region;
        theApp.m_pMainFrameLink = &mainFrame;
        doc = &MakeDocument();
        auto first = std::make_unique<Frame>(3, 4, uint8_t(0));
        for (int i = 0; i < 12; ++i)
            first->m_pixels[size_t(i)] = COLORREF(i + 1);
        doc->InsertFrameAfterCurrent(std::move(first));
        host.m_actionType = HandActionMove;
        host.m_step = 1;
    }
    void TearDown() override
    {
        // theApp outlives the test, so its pointers to this fixture's members are cleared before
        // those are destroyed.
        theApp.m_pBlockRegion = nullptr;
        theApp.m_pMainFrameLink = nullptr;
        AppFixture::TearDown();
    }
    int Frames() const { return doc->m_frames.GetCount(); }
    const Frame& Current() const { return *theApp.m_pCurFrame; }

    BlockRegion region;
    RecordingMainFrame mainFrame;
    CQuorvelDoc* doc = nullptr;
    AppHandActionHost host;
    // Declared after host, because it is constructed with the host's address.
    CHandActionEngine engine{&host};
};

TEST_F(HandActionAppTest, InsertAfterAddsTheFrameAndMakesItCurrent)
{
    theApp.m_insertMode = InsertAfter;
    ASSERT_TRUE(engine.Run(HandKey::A));
    EXPECT_EQ(Frames(), 2);
    // The A key moves the cells one to the left: the first cell takes the 2 beside it, and the
    // freed last cell takes palette colour 0. The palette then moves on to entry 1, which also
    // becomes the pen colour.
    EXPECT_EQ(Current().At(0, 0), 2u);
    EXPECT_EQ(Current().At(3, 0), 0xA0u);
    EXPECT_EQ(theApp.m_paletteIndex, 1);
    EXPECT_EQ(theApp.m_penColor, 0xA1u);
}

TEST_F(HandActionAppTest, OverwriteCurrentKeepsTheFrameCount)
{
    theApp.m_insertMode = OverwriteCurrent;
    ASSERT_TRUE(engine.Run(HandKey::D));
    EXPECT_EQ(Frames(), 1);
    // D moves to the right, so the 1 from the first cell is now in column 1.
    EXPECT_EQ(Current().At(1, 0), 1u);
}

TEST_F(HandActionAppTest, OverwriteAndAdvancePastTheLastFrameAppendsACopy)
{
    theApp.m_insertMode = OverwriteAndAdvance;
    ASSERT_TRUE(engine.Run(HandKey::A));
    EXPECT_EQ(Frames(), 2);
    // The head frame was overwritten with the moved picture, and the appended current frame holds
    // the same one.
    EXPECT_EQ(FrameList::At(doc->m_frames.GetHeadPosition())->At(0, 0), 2u);
    EXPECT_EQ(Current().At(0, 0), 2u);
}

TEST_F(HandActionAppTest, ARegionBeingDrawnOrOffTheGridCountsAsTheWholeGrid)
{
    // The regions start left of the grid, end past column 3, and have x0 greater than x1.
    for (const BlockRegion r : {BlockRegion{true, -1, 0, 1, 1}, BlockRegion{true, 1, 0, 9, 1}, BlockRegion{true, 2, 2, 1, 2}}) {
        region = r;
        // Each run advances the palette, so it is set back to make 0xA0 the incoming colour every
        // time.
        theApp.m_paletteIndex = 0;
        ASSERT_TRUE(engine.Run(HandKey::A));
        // Every row moved: the last cell of every row took the palette colour.
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(Current().At(3, y), 0xA0u) << r.x0 << "," << r.y0 << "-" << r.x1 << "," << r.y1;
    }
}

TEST_F(HandActionAppTest, AUsableRegionKeepsTheActionInside)
{
    // Row 1 holds 5 6 7 8 and only columns 1 and 2 take part, which gives 5 7 A0 8. Row 0 keeps
    // its values.
    region = {true, 1, 1, 2, 1};
    ASSERT_TRUE(engine.Run(HandKey::A));
    const Frame& f = Current();
    EXPECT_EQ(f.At(1, 1), 7u);
    EXPECT_EQ(f.At(2, 1), 0xA0u);
    EXPECT_EQ(f.At(0, 1), 5u);
    EXPECT_EQ(f.At(3, 1), 8u);
    EXPECT_EQ(f.At(1, 0), 2u);
}

TEST_F(HandActionAppTest, AnActionDuringPlaybackStopsItFirst)
{
    mainFrame.playing = true;
    ASSERT_TRUE(engine.Run(HandKey::S));
    EXPECT_EQ(mainFrame.calls, QStringList({"stop"}));
    EXPECT_FALSE(mainFrame.playing);
    // The second frame shows that the action still runs after playback has stopped.
    EXPECT_EQ(Frames(), 2);
}

TEST_F(HandActionAppTest, WithoutAFrameNothingHappens)
{
    doc->DeleteAllFrames();
    theApp.m_pCurFrame = nullptr;
    theApp.m_curFramePos = nullptr;
    EXPECT_FALSE(engine.Run(HandKey::A));
    EXPECT_EQ(Frames(), 0);
    // A refused action must not use up a palette colour.
    EXPECT_EQ(theApp.m_paletteIndex, 0);
}

}  // namespace
