/*
 * Checks how the document stores, inserts and selects frames, and what it tells its listeners
 * while doing so. A typical test fills the frame list, runs a store or a move on the document,
 * then compares the layout text and the calls recorded by the panel. The panel hears of changes by
 * two paths, the document's signals and its place in the view list, so calls and updates are
 * checked apart. The current frame and the insert mode live in the global theApp, so tests set
 * them by hand where a case depends on them.
 */
#include "document/DocView.h"
#include "support/AppFixture.h"
#include "support/RecordingLinks.h"

#include <QStringList>

namespace {

// Records what the store operations tell the play strip and the views.
class RecordingPlayPanel : public CDocView
{
public:
    void SetFrameCount(int n, bool advance)
    {
        calls << QStringLiteral("count %1%2").arg(n).arg(advance ? " advance" : "");
        count = n;
        if (advance)
            ++shown;
    }
    void ShowCurrentFrame(int index)
    {
        calls << QStringLiteral("show %1").arg(index);
        shown = index + 1;
    }
    // shown counts from 1 and the result from 0. The inner max keeps the upper bound at 1 or more,
    // because std::clamp needs its bounds in order; with no frames the result is 0.
    int GetCurrentFrameIndex() const { return std::clamp(shown, 1, std::max(count, 1)) - 1; }
    void OnDocumentUpdate() override { ++updates; }
    void ShowTotalFrames() override { calls << QStringLiteral("total"); }

    QStringList calls;
    int count = 0;
    int shown = 1;
    int updates = 0;
};

class FrameStoreTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        theApp.m_rows = 2;
        theApp.m_cols = 2;
        doc = &MakeDocument();
        ListenToFrameSignals(*doc, panel);
        doc->AddView(&panel);
    }

    // Frames of the document by their first cell; the current one in brackets.
    QString Layout() const { return FrameLayout(*doc); }

    // Appends straight to the list, so the document sends nothing, and then sets the position and
    // the pointer together because they must name the same frame. current is an index in the whole
    // list, not among the new colors: on top of one stored frame, Fill({5, 6}, 1) makes the 5
    // current.
    void Fill(std::initializer_list<COLORREF> colors, int current)
    {
        for (COLORREF c : colors)
            doc->m_frames.AddTail(FilledFrame(2, 2, c));
        theApp.m_curFramePos = doc->m_frames.FindIndex(current);
        theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
        panel.calls.clear();
    }

    std::unique_ptr<Frame> Make(COLORREF c) { return FilledFrame(2, 2, c); }

    CQuorvelDoc* doc = nullptr;
    RecordingPlayPanel panel;
};

TEST_F(FrameStoreTest, InsertAfterCurrent)
{
    doc->InsertFrameAfterCurrent(Make(1));
    EXPECT_EQ(Layout(), "[1]");
    doc->InsertFrameAfterCurrent(Make(2));
    EXPECT_EQ(Layout(), "1 [2]");
    doc->GoToFrame(0);
    doc->InsertFrameAfterCurrent(Make(3));
    EXPECT_EQ(Layout(), "1 [3] 2");
    EXPECT_EQ(panel.calls.last(), "count 3 advance");
    EXPECT_EQ(theApp.m_pCurFrame, FrameList::At(theApp.m_curFramePos));
}

TEST_F(FrameStoreTest, InsertAfterWithoutCurrentFrameAppends)
{
    Fill({1, 2}, 0);
    theApp.m_curFramePos = nullptr;
    theApp.m_pCurFrame = nullptr;
    doc->InsertFrameAfterCurrent(Make(3));
    EXPECT_EQ(Layout(), "1 2 [3]");
    // The strip shows the real number of the appended frame.
    EXPECT_EQ(panel.calls, QStringList({"count 3", "show 2"}));
}

TEST_F(FrameStoreTest, OverwriteAndAdvanceOnAnEmptyDocumentLeavesTwoEqualFrames)
{
    theApp.m_insertMode = OverwriteAndAdvance;
    doc->StoreFrameAndAdvance(Make(5));
    EXPECT_EQ(Layout(), "5 [5]");
    // The store runs in two steps: the first frame is inserted and shown, then a copy is appended
    // to advance onto.
    EXPECT_EQ(panel.calls, QStringList({"count 1", "show 0", "count 2", "show 1"}));
    EXPECT_EQ(panel.shown, 2);
}

TEST_F(FrameStoreTest, OverwriteAndAdvanceInTheMiddleMovesOn)
{
    Fill({1, 2, 3}, 0);
    theApp.m_insertMode = OverwriteAndAdvance;
    doc->StoreFrameAndAdvance(Make(7));
    EXPECT_EQ(Layout(), "7 [2] 3");
    EXPECT_EQ(panel.calls, QStringList({"show 1"}));
}

TEST_F(FrameStoreTest, OverwriteAndAdvanceFromTheLastFrameAppendsACopy)
{
    Fill({1, 2}, 1);
    theApp.m_insertMode = OverwriteAndAdvance;
    doc->StoreFrameAndAdvance(Make(8));
    // The first store left 1 8 [8], so this one replaces the appended copy and appends a copy of
    // itself.
    doc->StoreFrameAndAdvance(Make(9));
    EXPECT_EQ(Layout(), "1 8 9 [9]");
    // Without an overwrite mode the appended frame is blank.
    theApp.m_insertMode = InsertAfter;
    doc->StoreFrameAndAdvance(Make(4));
    EXPECT_EQ(Layout(), "1 8 9 4 [0]");
}

TEST_F(FrameStoreTest, OverwriteCurrent)
{
    theApp.m_insertMode = OverwriteCurrent;
    doc->StoreFrameInPlace(Make(3));
    EXPECT_EQ(Layout(), "[3]");
    EXPECT_EQ(panel.calls, QStringList({"count 1", "show 0", "total"}));
    doc->StoreFrameInPlace(Make(4));
    EXPECT_EQ(Layout(), "[4]");
    Fill({5, 6}, 1);
    doc->StoreFrameInPlace(Make(7));
    EXPECT_EQ(Layout(), "4 [7] 6");
    // Replacing a frame changes neither the count nor the current number, so the strip is told
    // nothing.
    EXPECT_TRUE(panel.calls.isEmpty());
}

TEST_F(FrameStoreTest, StoreFrameImageFollowsTheInsertMode)
{
    struct Case { BYTE mode; const char* layout; };
    const Case cases[] = {
        {InsertAfter, "1 [9] 2"},
        {OverwriteAndAdvance, "9 [2]"},
        {OverwriteCurrent, "[9] 2"},
        {7, "[9] 2"},  // any other value stores in place
    };
    for (const Case& c : cases) {
        // Fill appends, so the frames of the case before must go first.
        doc->DeleteAllFrames();
        Fill({1, 2}, 0);
        theApp.m_insertMode = c.mode;
        StoreFrameImage(Make(9));
        EXPECT_EQ(Layout(), c.layout) << int(c.mode);
    }
}

TEST_F(FrameStoreTest, StoreFrameImageWithoutADocumentDropsTheFrame)
{
    theApp.m_pDoc = nullptr;
    StoreFrameImage(Make(1));
    EXPECT_EQ(doc->m_frames.GetCount(), 0);
}

TEST_F(FrameStoreTest, GoToFrameClampsAndNotifiesOnlyOnChange)
{
    doc->GoToFrame(7);
    EXPECT_EQ(theApp.m_pCurFrame, nullptr);
    EXPECT_EQ(panel.updates, 0);

    Fill({1, 2, 3}, 0);
    doc->GoToFrame(7);
    EXPECT_EQ(Layout(), "1 2 [3]");
    EXPECT_EQ(panel.updates, 1);
    // Already at index 2, so no second update.
    doc->GoToFrame(2);
    EXPECT_EQ(panel.updates, 1);
    doc->GoToFrame(0);
    EXPECT_EQ(Layout(), "[1] 2 3");
    EXPECT_EQ(panel.updates, 2);
}

TEST_F(FrameStoreTest, EveryStoreNotifiesTheViews)
{
    doc->InsertFrameAfterCurrent(Make(1));
    // This replaces the only frame and appends another, yet the views are updated once for the
    // whole store.
    doc->StoreFrameAndAdvance(Make(2));
    doc->StoreFrameInPlace(Make(3));
    EXPECT_EQ(panel.updates, 3);
}

TEST_F(FrameStoreTest, WorksWithoutAPlayPanel)
{
    // Nothing listens to the document's signals.
    doc->disconnect();
    theApp.m_insertMode = OverwriteAndAdvance;
    StoreFrameImage(Make(1));
    StoreFrameImage(Make(2));
    EXPECT_EQ(Layout(), "1 2 [2]");
}

}  // namespace
