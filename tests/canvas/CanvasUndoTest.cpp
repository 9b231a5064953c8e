// The undo snapshots: the ring of six files, undo and redo through it, beyond six
// steps, after an undo, and when a snapshot cannot be written or read.
#include "EngineFixture.h"
#include "canvas/CanvasUndoRing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Numbered content such as "snapshot 3" lets a failed comparison show which push ended up in which
// slot.
QByteArray Marker(int n) { return QByteArray("snapshot ") + QByteArray::number(n); }

// GoogleTest builds a new fixture object for each test, so a test may damage its ring folder
// without affecting the next one.
class UndoRingTest : public ::testing::Test
{
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so no test runs on a ring that
    // was not set up.
    void SetUp() override
    {
        ASSERT_TRUE(ring.Init());
        ASSERT_TRUE(ring.Reset(Marker(0)));
    }
    // Reads the six slots in order, newest first. An unreadable slot becomes "missing", which
    // keeps it apart from a slot whose file exists but is empty.
    std::vector<QByteArray> Contents()
    {
        std::vector<QByteArray> all;
        for (int i = 0; i < CanvasUndoRing::kSize; ++i)
            all.push_back(ring.Read(i).value_or("missing"));
        return all;
    }
    // Must stay declared before ring: members are initialised in declaration order and ring takes
    // its path from dir. Destruction runs the other way, so the ring goes while its parent folder
    // still exists.
    QTemporaryDir dir;
    CanvasUndoRing ring{dir.filePath(QStringLiteral("ring"))};
};

TEST_F(UndoRingTest, PushMovesEverySnapshotTowardsTheOldEnd)
{
    for (int n = 1; n <= 8; ++n)
        ASSERT_TRUE(ring.Push(Marker(n)));
    // Slot 0 holds the newest snapshot. Nine contents went in, 0 to 8, and six slots keep 8 down
    // to 3, so 0, 1 and 2 have dropped off the old end.
    EXPECT_EQ(Contents(), (std::vector<QByteArray>{Marker(8), Marker(7), Marker(6), Marker(5), Marker(4), Marker(3)}));
    EXPECT_TRUE(QFile::exists(ring.FilePath(5)));
    // A file name belongs to a slot and not to a snapshot, so content changes its name as it ages.
    // This spelling is the one expected for slot 3.
    EXPECT_TRUE(ring.FilePath(3).endsWith(QStringLiteral("/Forth.ed")));
    // Nothing but the six files stays behind.
    EXPECT_EQ(QDir(ring.Folder()).entryList(QDir::Files).size(), 6);
}

TEST_F(UndoRingTest, DiscardDropsTheNewerSnapshots)
{
    for (int n = 1; n <= 5; ++n)
        ring.Push(Marker(n));
    // After five pushes the slots hold 5, 4, 3, 2, 1, 0. Position 2 stands on the snapshot with
    // marker 3, two undo steps back, which leaves 5 and 4 as the redo future to drop.
    int pos = 2, count = 5;
    ASSERT_TRUE(ring.Discard(pos, count));
    EXPECT_EQ(pos, 0);
    // 5 - 2 + 1 = 4. The view test that draws a line after two undos ends with the same count.
    EXPECT_EQ(count, 4);
    // The four kept snapshots move up by two slots. The two freed slots read as empty, not as
    // "missing", so their files still exist.
    EXPECT_EQ(Contents(), (std::vector<QByteArray>{Marker(3), Marker(2), Marker(1), Marker(0), "", ""}));
}

TEST_F(UndoRingTest, FailedWriteLeavesTheRingAsItWas)
{
    ring.Push(Marker(1));
    const std::vector<QByteArray> before = Contents();
    // A folder where the new snapshot would be written makes the write fail.
    ASSERT_TRUE(QDir(ring.Folder()).mkdir(QStringLiteral("Next.ed")));
    EXPECT_FALSE(ring.Push(Marker(2)));
    EXPECT_FALSE(ring.LastError().isEmpty());
    // Comparing all six slots also catches a push that had already shifted the older snapshots
    // when its write failed.
    EXPECT_EQ(Contents(), before);
}

TEST_F(UndoRingTest, FailedMoveIsTakenBack)
{
    ring.Push(Marker(1));
    const std::vector<QByteArray> before = Contents();
    // The oldest snapshot cannot step aside: nothing moves.
    ASSERT_TRUE(QDir(ring.Folder()).mkpath(QStringLiteral("Old.ed/x")));
    // The inner folder x keeps Old.ed from being empty, so neither a file removal nor a plain
    // rmdir can clear the way for the rename.
    EXPECT_FALSE(ring.Push(Marker(2)));
    EXPECT_EQ(Contents(), before);
}

// A ring whose n-th rename fails.
class FailingRenameRing : public CanvasUndoRing
{
public:
    using CanvasUndoRing::CanvasUndoRing;
    // Counts the renames still to succeed before one fails. A negative value never reaches 0 by
    // counting down, so the ring works normally until a test sets this.
    int failAt = -1;

protected:
    bool RenameFile(const QString& from, const QString& to) override
    {
        // The decrement happens after the comparison. With failAt = 3 the calls see 3, 2, 1 and 0,
        // so the fourth rename fails. Later calls see negative values and go through, which the
        // ring needs to move the files back.
        if (failAt-- == 0)
            return false;
        return CanvasUndoRing::RenameFile(from, to);
    }
};

struct RenameFailureCase
{
    std::string name;
    // Zero-based index of the rename that fails, counted from the start of the tested operation.
    int failAt;
    bool discard;  // a discard of two snapshots, else a push
};

class RenameFailureTest : public ::testing::TestWithParam<RenameFailureCase>
{
};

TEST_P(RenameFailureTest, RingIsTakenBackAndTheFailureNamed)
{
    QTemporaryDir dir;
    FailingRenameRing ring(dir.filePath(QStringLiteral("ring")));
    ASSERT_TRUE(ring.Init());
    ASSERT_TRUE(ring.Reset(Marker(0)));
    // Six pushes after the reset fill the slots with 6 down to 1. No two slots are alike, so a
    // snapshot put back in the wrong place is noticed.
    for (int n = 1; n <= 6; ++n)
        ASSERT_TRUE(ring.Push(Marker(n)));
    std::vector<QByteArray> before;
    for (int i = 0; i < CanvasUndoRing::kSize; ++i)
        before.push_back(ring.Read(i).value_or("missing"));

    // Set only after the ring is filled, otherwise the renames of the pushes above would use up
    // the count.
    ring.failAt = GetParam().failAt;
    int pos = 2, count = 6;
    const bool ok = GetParam().discard ? ring.Discard(pos, count) : ring.Push(Marker(7));
    EXPECT_FALSE(ok);
    // The message has to name a snapshot file, not just say that something failed.
    EXPECT_TRUE(ring.LastError().contains(QStringLiteral(".ed")));
    std::vector<QByteArray> after;
    for (int i = 0; i < CanvasUndoRing::kSize; ++i)
        after.push_back(ring.Read(i).value_or("missing"));
    EXPECT_EQ(after, before);
    // Six files means that no temporary or set-aside file is left over from the interrupted
    // operation.
    EXPECT_EQ(QDir(ring.Folder()).entryList(QDir::Files).size(), 6);
    // Discard changes both arguments on success. On failure they must keep their values, or they
    // would no longer match the restored files.
    if (GetParam().discard) {
        EXPECT_EQ(pos, 2);
        EXPECT_EQ(count, 6);
    }
}

// A push makes seven renames: the oldest snapshot steps aside, five move down one slot and the new
// one takes slot 0. Index 6 is therefore the last. An index past the end would let the operation
// succeed and fail the test.
INSTANTIATE_TEST_SUITE_P(MovesOfTheRing, RenameFailureTest,
                         ::testing::Values(RenameFailureCase{"PushFirstMove", 0, false},
                                           RenameFailureCase{"PushMiddleMove", 3, false},
                                           RenameFailureCase{"PushLastMove", 6, false},
                                           RenameFailureCase{"DiscardFirstMove", 0, true},
                                           RenameFailureCase{"DiscardMiddleMove", 4, true}),
                         CaseName());

TEST(UndoRingFolderTest, FolderThatCannotBeMadeIsReported)
{
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The parent of this path is a regular file, so the folder cannot be created whatever rights
    // the test runs with.
    CanvasUndoRing ring(dir.filePath(QStringLiteral("plain/ring")));
    EXPECT_FALSE(ring.Init());
    EXPECT_FALSE(ring.LastError().isEmpty());
    EXPECT_FALSE(ring.Push(Marker(1)));
    // Either no value or an empty one is accepted after the failed start. The first operand also
    // keeps the second from dereferencing an empty optional.
    EXPECT_FALSE(ring.Read(0).has_value() && !ring.Read(0)->isEmpty());
}

TEST(UndoRingFolderTest, OwnFolderIsPrivateAndRemoved)
{
    QString folder;
    {
        CanvasUndoRing ring;
        ASSERT_TRUE(ring.Init());
        folder = ring.Folder();
        // No Reset was called, so Init alone must already have created the file of slot 0.
        EXPECT_TRUE(QFile::exists(ring.FilePath(0)));
        CanvasUndoRing other;
        ASSERT_TRUE(other.Init());
        // Two views never share snapshots.
        EXPECT_NE(other.Folder(), folder);
        ring.Delete();
        EXPECT_FALSE(QDir(folder).exists());
    }
}

// --- Undo and redo of the view ---

class CanvasUndoTest : public EngineFixture
{
protected:
    // Draws n lines, one step each.
    void DrawLines(int n)
    {
        // Line i lies at y = -80 + 10 * i. Each call starts again at -80, so a second call draws
        // over the places of the first.
        for (int i = 0; i < n; ++i)
            DrawLine({-80, -80 + 10 * i}, {80, -80 + 10 * i});
    }
    size_t Lines() { return Model().m_lines.size(); }
};

TEST_F(CanvasUndoTest, FirstObjectUndoneAndRedone)
{
    DrawLines(1);
    EXPECT_EQ(engine->m_undoCount, 1);
    EXPECT_TRUE(host.undoEnabled);
    engine->OnUndo();
    EXPECT_EQ(Lines(), 0u);
    EXPECT_FALSE(host.undoEnabled);
    EXPECT_TRUE(host.redoEnabled);
    engine->OnRedo();
    EXPECT_EQ(Lines(), 1u);
    EXPECT_FALSE(host.redoEnabled);
    // The screen shows the drawing the snapshot holds.
    EXPECT_EQ(DifferentPixels(engine->Screen(), engine->RenderCanvas()), 0);
}

TEST_F(CanvasUndoTest, BeyondSixStepsFiveUndosReachTheOldest)
{
    DrawLines(7);
    // The count stops at the ring size although seven lines were drawn.
    EXPECT_EQ(engine->m_undoCount, 6);
    // The slots hold drawings of 7, 6, 5, 4, 3 and 2 lines. Slot 0 is the current drawing, so six
    // snapshots allow five steps back, down to 7 - 5 = 2 lines.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(host.undoEnabled) << i;
        engine->OnUndo();
        EXPECT_EQ(Lines(), size_t(7 - i)) << i;
    }
    EXPECT_FALSE(host.undoEnabled);
    // An undo past the oldest snapshot must change nothing, even when it is called with the button
    // disabled.
    engine->OnUndo();
    EXPECT_EQ(Lines(), 2u);
    for (int i = 1; i <= 5; ++i)
        engine->OnRedo();
    EXPECT_EQ(Lines(), 7u);
}

TEST_F(CanvasUndoTest, DrawingAfterUndoDropsTheRedoFuture)
{
    DrawLines(5);
    engine->OnUndo();
    engine->OnUndo();
    EXPECT_EQ(Lines(), 3u);
    // The earlier lines end at y = -40, so y = 60 identifies this line in the last check.
    DrawLine({-80, 60}, {80, 60});
    EXPECT_EQ(Lines(), 4u);
    EXPECT_EQ(engine->m_undoPos, 0);
    EXPECT_EQ(engine->m_undoCount, 4);
    EXPECT_FALSE(host.redoEnabled);
    engine->OnUndo();
    EXPECT_EQ(Lines(), 3u);
    engine->OnRedo();
    EXPECT_EQ(Lines(), 4u);
    EXPECT_EQ(Model().m_lines.back()->m_p1, QPoint(-80, 60));
}

TEST_F(CanvasUndoTest, FailedSnapshotWriteSaysSoAndKeepsTheRing)
{
    DrawLines(2);
    ASSERT_TRUE(QDir(engine->UndoRing().Folder()).mkdir(QStringLiteral("Next.ed")));
    m_prompter.prompts.clear();
    // The third line is drawn but gets no snapshot, so the count stays at 2 and the newest slot
    // still holds two lines.
    DrawLines(1);
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 1);
    EXPECT_EQ(engine->m_undoCount, 2);
    // Undo still walks the snapshots that were written.
    engine->OnUndo();
    EXPECT_EQ(Lines(), 1u);
    // Redo returns to the newest written snapshot. That has two lines, so the unrecorded third one
    // is not brought back.
    engine->OnRedo();
    EXPECT_EQ(Lines(), 2u);

    // Once the snapshot can be written again, steps are recorded as before.
    ASSERT_TRUE(QDir(engine->UndoRing().Folder()).rmdir(QStringLiteral("Next.ed")));
    DrawLines(1);
    EXPECT_EQ(Lines(), 3u);
    engine->OnUndo();
    EXPECT_EQ(Lines(), 2u);
}

TEST_F(CanvasUndoTest, FailedDiscardStartsTheRingAgainFromTheDrawing)
{
    DrawLines(3);
    engine->OnUndo();
    // The dropped snapshot cannot step aside.
    ASSERT_TRUE(QDir(engine->UndoRing().Folder()).mkpath(QStringLiteral("Dropped0.ed/x")));
    m_prompter.prompts.clear();
    // Drawing after an undo first has to discard the redo future. When that fails, the new line
    // stays in the drawing but the undo history is given up.
    DrawLines(1);
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 1);
    EXPECT_EQ(Lines(), 3u);
    EXPECT_EQ(engine->m_undoCount, 0);
    EXPECT_FALSE(host.undoEnabled);
    // Each slot must hold the current three-line drawing, so no slot can bring back a state from
    // before the failure.
    for (int i = 0; i < CanvasUndoRing::kSize; ++i)
        EXPECT_EQ(engine->UndoRing().Read(i), Model().Save()) << i;
}

TEST_F(CanvasUndoTest, SnapshotFolderThatCannotBeWrittenIsReported)
{
    DrawLines(1);
    // The folder is gone and a plain file stands in its place.
    const QString folder = engine->UndoRing().Folder();
    // With a regular file at the folder's path, both writing and reading snapshots fail without
    // any change of access rights.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_prompter.prompts.clear();
    DrawLines(1);
    EXPECT_EQ(Lines(), 2u);
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 1);
    EXPECT_EQ(engine->m_undoCount, 1);
    // Undo cannot read a snapshot: it says so and the drawing stays.
    engine->OnUndo();
    EXPECT_EQ(Lines(), 2u);
    // The position may only move once a snapshot has been loaded, or it would no longer describe
    // the drawing on screen.
    EXPECT_EQ(engine->m_undoPos, 0);
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 2);
    // The test put this file there itself, so it takes it away again.
    QFile::remove(folder);
}

TEST_F(CanvasUndoTest, DamagedSnapshotIsRefusedAndTheDrawingStays)
{
    DrawLines(3);
    // After one undo the position is 1, so slot 0 is the snapshot that the next redo will load.
    engine->OnUndo();
    ASSERT_EQ(Lines(), 2u);
    const QByteArray drawing = Model().Save();
    // The newest snapshot loses its last bytes.
    QFile first(engine->UndoRing().FilePath(0));
    // ReadWrite keeps the content. Opening a QFile with WriteOnly alone would truncate it, and the
    // test would then cover an empty file instead of a shortened one.
    ASSERT_TRUE(first.open(QIODevice::ReadWrite));
    ASSERT_TRUE(first.resize(first.size() - 3));
    first.close();
    m_prompter.prompts.clear();
    engine->OnRedo();
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 1);
    EXPECT_EQ(Model().Save(), drawing);
    EXPECT_EQ(engine->m_undoPos, 1);
}

TEST_F(CanvasUndoTest, SnapshotsAreRemovedWithTheView)
{
    DrawLines(1);
    // The path is copied because the ring can no longer be asked once the engine is gone.
    const QString folder = engine->UndoRing().Folder();
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/First.ed")));
    engine.reset();
    EXPECT_FALSE(QDir(folder).exists());
}

}  // namespace
