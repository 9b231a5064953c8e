/*
 * Checks where StoreGeneratedRun puts a page's frames in the document and when it refuses a run.
 * Each test starts with two frames, 1 and 2, with the first current. Store sets the insert mode in
 * theApp and then hands over a CountingPage, whose frames can be told apart by their cell values.
 * Layout turns the resulting frame list into a short text for comparison, so order, content and
 * current frame are checked together.
 */
#include "app/MemoryCheck.h"
#include "effects/pages/GeneratedRunStore.h"
#include "support/AppFixture.h"

#include <QStringList>

namespace {

// A run of `steps` frames whose cells all hold 100 + the step number.
class CountingPage : public GeneratorPage
{
public:
    CountingPage(qint64 steps, RunStoreRule rule) : m_steps(steps), m_rule(rule) {}
    int Rows() const override { return 2; }
    int Cols() const override { return 3; }
    // 64 bits wide, so that a test can ask for more frames than an int can count.
    qint64 StepCount() const override { return m_steps; }
    void PaintStep(qint64 step, Frame& frame) const override
    {
        // Starts at 100 so that generated frames cannot be confused with the document's own frames
        // 1 and 2.
        std::fill(frame.m_pixels.begin(), frame.m_pixels.end(), COLORREF(100 + step));
    }
    RunStoreRule StoreRule() const override { return m_rule; }

private:
    qint64 m_steps;
    RunStoreRule m_rule;
};

class GeneratedRunStoreTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The same size as CountingPage reports, so the generated frames match the frames already
        // in the document.
        theApp.m_rows = 2;
        theApp.m_cols = 3;
        doc = &MakeDocument();
        doc->InsertFrameAfterCurrent(FilledFrame(2, 3, 1));
        doc->InsertFrameAfterCurrent(FilledFrame(2, 3, 2));
        // Inserting moves the current position to the new frame, so the document has to be taken
        // back to frame 1 before a run is stored.
        doc->GoToFrame(0);
    }

    // Frames by their first cell, the current one in brackets.
    QString Layout() const { return FrameLayout(*doc); }

    StoredRun Store(qint64 steps, RunStoreRule rule, BYTE insertMode)
    {
        // Has to be set before the call, because StoreGeneratedRun is not passed a mode and takes
        // it from theApp.
        theApp.m_insertMode = insertMode;
        return StoreGeneratedRun(*doc, CountingPage(steps, rule));
    }

    CQuorvelDoc* doc = nullptr;
};

struct RuleCase
{
    const char* name;
    RunStoreRule rule;
    BYTE insertMode;
    const char* layout;
};

// The fixture already brings the gtest base class with it, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second test base.
class StoreRuleTest : public GeneratedRunStoreTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(StoreRuleTest, LaysTheRunDownFromTheCurrentFrame)
{
    const RuleCase& c = GetParam();
    const StoredRun run = Store(3, c.rule, c.insertMode);
    EXPECT_EQ(run.stored, 3);
    EXPECT_FALSE(run.outOfMemory);
    EXPECT_EQ(Layout(), QString::fromLatin1(c.layout));
}

// In the advancing cases 100 replaces 1 and 101 replaces 2. A copy of 101 is then appended, 102
// overwrites it, and a copy of 102 is appended as the current frame. In place, each step
// overwrites the same frame, so only 102 is left of the run.
INSTANTIATE_TEST_SUITE_P(
    Rules, StoreRuleTest,
    ::testing::Values(
        // The picture, blinds and other pages insert whatever the mode.
        RuleCase{"AlwaysInsertInInsertMode", RunStoreRule::AlwaysInsertAfter, InsertAfter, "1 100 101 [102] 2"},
        RuleCase{"AlwaysInsertInOverwriteMode", RunStoreRule::AlwaysInsertAfter, OverwriteAndAdvance,
                 "1 100 101 [102] 2"},
        // The curtain inserts, or overwrites and advances in both overwrite modes;
        // past the last frame a copy of the frame just written is appended.
        RuleCase{"CurtainInserts", RunStoreRule::InsertAfterElseAdvance, InsertAfter, "1 100 101 [102] 2"},
        RuleCase{"CurtainAdvances", RunStoreRule::InsertAfterElseAdvance, OverwriteAndAdvance, "100 101 102 [102]"},
        RuleCase{"CurtainAdvancesInPlaceMode", RunStoreRule::InsertAfterElseAdvance, OverwriteCurrent,
                 "100 101 102 [102]"},
        RuleCase{"ByModeInPlace", RunStoreRule::ByInsertMode, OverwriteCurrent, "[102] 2"},
        RuleCase{"ByModeAdvances", RunStoreRule::ByInsertMode, OverwriteAndAdvance, "100 101 102 [102]"}),
    [](const ::testing::TestParamInfo<RuleCase>& tp) { return std::string(tp.param.name); });

TEST_F(GeneratedRunStoreTest, ARunThatDoesNotFitInMemoryStoresNothing)
{
    // One byte short of three frames. The run is refused as a whole before anything is stored,
    // though two frames would have fitted.
    SetMemoryBudgetForTests(3 * FrameBytes(2, 3) - 1);
    const StoredRun run = Store(3, RunStoreRule::AlwaysInsertAfter, InsertAfter);
    EXPECT_TRUE(run.outOfMemory);
    EXPECT_EQ(run.stored, 0);
    EXPECT_EQ(Layout(), "[1] 2");
    // Just enough: stored.
    SetMemoryBudgetForTests(3 * FrameBytes(2, 3));
    EXPECT_EQ(Store(3, RunStoreRule::AlwaysInsertAfter, InsertAfter).stored, 3);
}

TEST_F(GeneratedRunStoreTest, CountsPastAnyMemoryAreRefusedWithoutWrapping)
{
    // 3 * INT_MAX is 6442450941, too large for 32 bits. The cast comes before the multiplication
    // so that the product itself is formed in 64 bits.
    const StoredRun run = Store(3 * qint64(INT_MAX), RunStoreRule::AlwaysInsertAfter, InsertAfter);
    EXPECT_TRUE(run.outOfMemory);
    EXPECT_EQ(Layout(), "[1] 2");
}

TEST_F(GeneratedRunStoreTest, AnEmptyRunStoresNothing)
{
    const StoredRun run = Store(0, RunStoreRule::AlwaysInsertAfter, InsertAfter);
    EXPECT_EQ(run.stored, 0);
    // No frames is not a failure, so the memory flag has to stay clear.
    EXPECT_FALSE(run.outOfMemory);
    EXPECT_EQ(Layout(), "[1] 2");
}

TEST_F(GeneratedRunStoreTest, ReportsProgressAfterEachFrame)
{
    QStringList calls;
    // The count passed to the callback includes the frame just stored, so it runs from 1 up to the
    // total.
    StoreGeneratedRun(*doc, CountingPage(2, RunStoreRule::AlwaysInsertAfter),
                      [&](qint64 done, qint64 total) { calls << QStringLiteral("%1/%2").arg(done).arg(total); });
    EXPECT_EQ(calls, (QStringList{"1/2", "2/2"}));
}

}  // namespace
