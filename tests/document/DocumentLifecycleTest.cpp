// The document's start, New, Open, Save, the question before a modified document
// goes, and the recent-file list.
#include "AllocationProbe.h"
#include "DocumentTestSupport.h"
#include "support/NoOverride.h"
#include "app/MemoryCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so the callers
// compare with contents that are not empty.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DocumentLifecycleTest : public DocumentFixture
{
protected:
    // The start-up document, then a document with frames, wiring, a path and a title
    // that a failed operation must keep.
    void MakeOpenDocument()
    {
        // This uses up the silent start-up New, so the next OnNewDocument in a test runs the
        // dialog. A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(doc->OnNewDocument());
        theApp.m_cellWidth = 11;
        theApp.m_cellHeight = 12;
        AddFrames(3, 1);
        AddWiring(2);
        // The overlay has the 2 x 3 size of the grid, so a New of the same size can keep this very
        // object.
        doc->m_pWiringOverlay = std::make_unique<Frame>(2, 3, uint8_t(0));
        doc->SetPathName(AppFile(QStringLiteral("kept.kov")), false);
        // The flag is cleared so that a following open does not first ask about saving.
        doc->SetModifiedFlag(false);
        // The records are emptied last, so a test sees only the calls and prompts of its own
        // action.
        main.calls.clear();
        view.calls.clear();
        m_prompter.prompts.clear();
    }
};

TEST_F(DocumentLifecycleTest, ConstructionAndStartUp)
{
    EXPECT_TRUE(doc->m_frames.IsEmpty());
    EXPECT_FALSE(doc->m_pWiringOverlay);
    EXPECT_EQ(doc->m_wiringMode, WiringNone);
    // The canvas makes its drawing when it is first used.
    EXPECT_FALSE(doc->m_pCanvas);
    EXPECT_FALSE(doc->m_undoReady);

    // The first New is silent: no dialog, no frame, the start menu stays.
    theApp.m_pDoc = nullptr;
    EXPECT_TRUE(doc->OnNewDocument());
    // m_pDoc was null before the call, so New itself registers the document.
    EXPECT_EQ(theApp.m_pDoc, doc);
    EXPECT_EQ(newGridRuns, 0);
    EXPECT_TRUE(doc->m_frames.IsEmpty());
    EXPECT_EQ(doc->GetTitle(), "NewFile");
    EXPECT_TRUE(doc->GetPathName().isEmpty());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(main.calls.isEmpty());
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
    // The next one runs the dialog.
    doc->OnNewDocument();
    EXPECT_EQ(newGridRuns, 1);
}

TEST_F(DocumentLifecycleTest, CancelledNewChangesNothing)
{
    MakeOpenDocument();
    const DocumentState before = StateOf(*doc);
    // The result is true even when the dialog is cancelled; it does not tell the caller that a new
    // grid was made.
    EXPECT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(newGridRuns, 1);
    EXPECT_EQ(StateOf(*doc), before);
    EXPECT_TRUE(main.calls.isEmpty());
    EXPECT_EQ(hand.resets, 0);
}

TEST_F(DocumentLifecycleTest, NewWithTheSameSizeKeepsTheWiring)
{
    MakeOpenDocument();
    const Frame* overlay = doc->m_pWiringOverlay.get();
    theApp.m_backgroundFill = 0x00112233;
    // The order is rows, columns, cell width, cell height, scan mode, base colours. Rows and
    // columns equal the present 2 x 3, which is what lets the wiring list and the overlay stay.
    AnswerNewGrid({2, 3, 30, 40, 0, 2});
    EXPECT_TRUE(doc->OnNewDocument());

    EXPECT_EQ(doc->m_wiringList.GetCount(), 2);
    EXPECT_EQ(doc->m_pWiringOverlay.get(), overlay);
    EXPECT_EQ(theApp.m_cellWidth, 30);
    EXPECT_EQ(theApp.m_cellHeight, 40);
    EXPECT_EQ(theApp.m_scanMode, 0);
    EXPECT_EQ(theApp.m_baseColorNum, 2);
    // One blank frame (the background's low byte in every byte), current.
    ASSERT_EQ(doc->m_frames.GetCount(), 1);
    EXPECT_EQ(Pixels()[0], std::vector<COLORREF>(6, 0x33333333));
    EXPECT_EQ(theApp.m_curFramePos, doc->m_frames.GetHeadPosition());
    EXPECT_EQ(theApp.m_pCurFrame, doc->m_frames.At(theApp.m_curFramePos));
    EXPECT_EQ(doc->GetTitle(), "NewFile");
    EXPECT_TRUE(doc->GetPathName().isEmpty());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(main.calls, QStringList({"menu 130", "show bars", "language"}));
    EXPECT_EQ(hand.resets, 1);
    EXPECT_EQ(view.calls, QStringList({"count 1 advance", "reset view"}));
    EXPECT_GE(view.updates, 1);

    // With no overlay yet, the same size makes one that shows the list's lamps.
    doc->m_pWiringOverlay.reset();
    EXPECT_TRUE(doc->OnNewDocument());
    ASSERT_TRUE(doc->m_pWiringOverlay);
    // Cells are stored row by row, and the two wired lamps sit in the first two columns of row 0,
    // so cells 0 and 1 are red and the others dark.
    EXPECT_EQ(doc->m_pWiringOverlay->m_pixels, std::vector<COLORREF>({0x0000FF, 0x0000FF, 0, 0, 0, 0}));
    EXPECT_EQ(doc->m_wiringList.GetCount(), 2);
}

TEST_F(DocumentLifecycleTest, NewWithAnotherSizeEmptiesTheWiring)
{
    MakeOpenDocument();
    main.playing = true;
    AnswerNewGrid({4, 5, 20, 20, 1, 3});
    EXPECT_TRUE(doc->OnNewDocument());
    // Playback stops before the window is changed for the new document.
    EXPECT_EQ(main.calls.first(), "stop");
    EXPECT_EQ(theApp.m_rows, 4);
    EXPECT_EQ(theApp.m_cols, 5);
    // Another size empties the list and replaces the 2 x 3 overlay with one of the new size.
    EXPECT_TRUE(doc->m_wiringList.IsEmpty());
    ASSERT_TRUE(doc->m_pWiringOverlay);
    EXPECT_EQ(doc->m_pWiringOverlay->m_rows, 4);
    EXPECT_EQ(doc->m_pWiringOverlay->m_cols, 5);
    ASSERT_EQ(doc->m_frames.GetCount(), 1);
    EXPECT_EQ(doc->m_frames.At(doc->m_frames.GetHeadPosition())->CellCount(), 20);
}

TEST_F(DocumentLifecycleTest, TheNewGridSettingsAreChecked)
{
    // Each entry breaks one rule: rows and columns from 1, at most 32767 rows, cell sides 1 to
    // 1000, scan mode 0 or 1, base colours 1 to 3. In {4096, 1025, ...} the row count is
    // acceptable, but the grid would have 4,198,400 cells and is refused.
    const NewGridSettings bad[] = {
        {0, 3, 20, 20, 1, 3}, {2, 0, 20, 20, 1, 3}, {32768, 1, 20, 20, 1, 3}, {4096, 1025, 20, 20, 1, 3},
        {2, 3, 0, 20, 1, 3},  {2, 3, 20, 1001, 1, 3}, {2, 3, 20, 20, 2, 3},  {2, 3, 20, 20, 1, 0},
        {2, 3, 20, 20, 1, 4},
    };
    AddWiring(1);
    for (const NewGridSettings& s : bad) {
        EXPECT_FALSE(doc->ApplyNewGridSettings(s)) << s.rows << "x" << s.cols;
        // Refused settings must leave everything alone, so all values have to be checked before
        // the first one is stored.
        EXPECT_EQ(theApp.m_rows, 2);
        EXPECT_EQ(theApp.m_cols, 3);
        EXPECT_EQ(theApp.m_cellWidth, 20);
        EXPECT_EQ(doc->m_wiringList.GetCount(), 1);
    }
    // Values on the limits themselves are accepted: 32767 rows, a cell 1 wide and 1000 high.
    EXPECT_TRUE(doc->ApplyNewGridSettings({32767, 1, 1, 1000, 0, 1}));
}

TEST_F(DocumentLifecycleTest, OpenReadsEachFormat)
{
    // The order is rows, columns, cell width, cell height, base colours, scan mode, unlike
    // NewGridSettings, where the scan mode comes before the base colours. The same grid and cells
    // go into all three formats, so one set of checks serves them all.
    const AnimationGrid grid = TestGrid(3, 4, 9, 8, 2, 0);
    const TestFrames cells = NumberedFrames(2, 3, 4);
    const QString files[] = {WriteAppFile("a.kov", Kov1Bytes(grid, 2, cells)),
                             WriteAppFile("b.kov", TarokBytes(grid, 2, cells)),
                             WriteAppFile("c.kov", Tarok2BytesForTests(grid, 2, cells))};
    for (const QString& path : files) {
        MakeOpenDocument();
        main.progress.clear();
        // MakeOpenDocument does not clear the hand panel's reset count, so the check below is
        // relative to this value.
        const int resets = hand.resets;
        ASSERT_EQ(doc->OpenDocumentFile(path), CQuorvelDoc::OpenResult::Opened) << path.toStdString();
        EXPECT_EQ(Pixels(), cells);
        EXPECT_EQ(theApp.m_rows, 3);
        EXPECT_EQ(theApp.m_cols, 4);
        EXPECT_EQ(theApp.m_cellWidth, 9);
        EXPECT_EQ(theApp.m_cellHeight, 8);
        EXPECT_EQ(theApp.m_baseColorNum, 2);
        EXPECT_EQ(theApp.m_scanMode, 0);
        EXPECT_EQ(theApp.m_curFramePos, doc->m_frames.GetHeadPosition());
        EXPECT_EQ(theApp.m_pCurFrame, doc->m_frames.At(doc->m_frames.GetHeadPosition()));
        EXPECT_EQ(doc->GetTitle(), QFileInfo(path).fileName());
        EXPECT_EQ(doc->GetPathName(), QFileInfo(path).absoluteFilePath());
        // A document counts as modified right after opening. Tests that open several files in a
        // row therefore clear the flag or answer No to the save question.
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(theApp.m_recentFiles.Files().value(0), QFileInfo(path).absoluteFilePath());
        // The wiring list stays; its overlay is made at the new size and shows the
        // list's lamps (port 1 at (0, 0) and (1, 0)).
        EXPECT_EQ(doc->m_wiringList.GetCount(), 2);
        ASSERT_TRUE(doc->m_pWiringOverlay);
        std::vector<COLORREF> overlay(12, 0);
        overlay[0] = overlay[1] = 0x0000FF;
        EXPECT_EQ(doc->m_pWiringOverlay->m_pixels, overlay);
        EXPECT_EQ(main.calls, QStringList({"menu 130", "show bars", "language"}));
        EXPECT_EQ(view.calls, QStringList({"count 2", "show 0", "reset view", "total"}));
        EXPECT_EQ(main.progress, QList<int>({0, 1, 0}));
        EXPECT_EQ(hand.resets, resets + 1);
        EXPECT_TRUE(m_prompter.prompts.isEmpty());
        // Restore the empty 2 x 3 start for the next format. DeleteAll destroys the frames, so
        // both current-frame pointers are cleared with it; wiring left in the list would add to
        // the two lamps of the next round and break its count.
        doc->m_frames.DeleteAll();
        theApp.m_pCurFrame = nullptr;
        theApp.m_curFramePos = nullptr;
        doc->m_wiringList.DeleteAll();
        theApp.m_rows = 2;
        theApp.m_cols = 3;
    }
}

TEST_F(DocumentLifecycleTest, AShortFileKeepsItsWholeFramesAndSaysHowManyItHeld)
{
    MakeOpenDocument();
    const TestFrames cells = NumberedFrames(3, 2, 2);
    // The second argument is the frame count written in the header; it does not have to agree with
    // the cells that follow, which is how the short files below are made.
    const QByteArray three = Kov1Bytes(TestGrid(2, 2), 3, cells);
    struct Case { const char* name; QByteArray bytes; int frames; QString message; };
    // A 2 x 2 frame takes 4 cells of 3 bytes, 12 bytes, in this format. Cutting at header + 12 + 5
    // therefore leaves one whole frame and 5 bytes of the second, which are dropped. The largest
    // promise must not lead to room being reserved for that many frames before they are read.
    const Case cases[] = {
        {"ten promised, three held", Kov1Bytes(TestGrid(2, 2), 10, cells), 3,
         QString::fromUtf8("文件只含有文件头所标 10 帧中的 3 帧。")},
        {"cut in its second frame", three.left(kKov1HeaderSize + 12 + 5), 1,
         QString::fromUtf8("文件只含有文件头所标 3 帧中的 1 帧。")},
        {"the largest promise", Kov1Bytes(TestGrid(2, 2), 2147483647, {cells[0], cells[1]}), 2,
         QString::fromUtf8("文件只含有文件头所标 2147483647 帧中的 2 帧。")},
        {"every promised frame", three, 3, QString()},
    };
    for (const Case& c : cases) {
        // The previous open left the document modified; without this the save question would
        // appear among the prompts checked below.
        doc->SetModifiedFlag(false);
        m_prompter.prompts.clear();
        const QString path = WriteAppFile(QStringLiteral("short.kov"), c.bytes);
        ASSERT_EQ(doc->OpenDocumentFile(path), CQuorvelDoc::OpenResult::Opened) << c.name;
        EXPECT_EQ(Pixels(), TestFrames(cells.begin(), cells.begin() + c.frames)) << c.name;
        EXPECT_EQ(m_prompter.MessageTexts(), c.message.isEmpty() ? QStringList() : QStringList({c.message}))
            << c.name;
        EXPECT_EQ(theApp.m_pCurFrame, FrameList::At(doc->m_frames.GetHeadPosition())) << c.name;
    }

    // A file of no frames that promises none opens empty and leaves no current frame.
    doc->SetModifiedFlag(false);
    m_prompter.prompts.clear();
    const QString none = WriteAppFile("none.kov", Kov1Bytes(TestGrid(2, 2), 0, {}));
    ASSERT_EQ(doc->OpenDocumentFile(none), CQuorvelDoc::OpenResult::Opened);
    EXPECT_TRUE(doc->m_frames.IsEmpty());
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
    EXPECT_EQ(theApp.m_pCurFrame, nullptr);
    EXPECT_EQ(theApp.m_curFramePos, nullptr);

    // In English the text comes from the program's language file.
    theApp.m_language = LangEnglish;
    // This is the program's own language file, not text made up for the test, so the check also
    // covers its entry for this message.
    QFile english(QCoreApplication::applicationDirPath() + QStringLiteral("/../English.ini"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    WriteAppFile(QStringLiteral("English.ini"), english.readAll());
    doc->SetModifiedFlag(false);
    m_prompter.prompts.clear();
    doc->OpenDocumentFile(WriteAppFile(QStringLiteral("short.kov"), Kov1Bytes(TestGrid(2, 2), 10, cells)));
    EXPECT_EQ(m_prompter.MessageTexts(),
              QStringList({"Of the 10 frames its header promises, the file holds only 3. The frames it holds were "
                           "opened."}));
}

TEST_F(DocumentLifecycleTest, BaseColoursAndProgramModeFromAFileComeIntoTheirRanges)
{
    MakeOpenDocument();
    // Each open marks the document modified, so the second and third rounds meet the save question
    // and answer No.
    m_prompter.defaultMessageAnswer = PromptAnswer::No;
    struct Case { int base, mode, wantBase, wantMode; };
    // Values out of range in a file are brought to the nearest limit instead of refused: base 0
    // becomes 1, base 7 becomes 3 and mode 9 becomes 1. ApplyNewGridSettings, by contrast, rejects
    // such values.
    for (const Case& c : {Case{0, 9, 1, 1}, Case{7, 0, 3, 0}, Case{2, 1, 2, 1}}) {
        const QString path = WriteAppFile("odd.kov", Kov1Bytes(TestGrid(2, 3, 20, 20, c.base, c.mode), 1,
                                                               NumberedFrames(1, 2, 3)));
        ASSERT_EQ(doc->OpenDocumentFile(path), CQuorvelDoc::OpenResult::Opened);
        EXPECT_EQ(theApp.m_baseColorNum, c.wantBase) << c.base;
        EXPECT_EQ(theApp.m_scanMode, c.wantMode) << c.mode;
    }
}

TEST_F(DocumentLifecycleTest, BadFilesLeaveTheDocumentAsItWas)
{
    const TestFrames one = NumberedFrames(1, 2, 2);
    const QByteArray good = Kov1Bytes(TestGrid(2, 2), 1, one);
    const QString formatError = QStringLiteral("文件格式错误!");
    struct Case { const char* name; QByteArray bytes; QString message; };
    // Each case spoils one thing in an otherwise valid file. The header is 32 bytes, so 31 bytes
    // falls one short. The unknown magic is built with an explicit length of 10 because its zero
    // bytes would otherwise end the string, and the rest of the header stays intact. A side of
    // 40000 is over the limit, and a file with no whole frame fails when its header promises some.
    const Case cases[] = {
        {"0 bytes", QByteArray(), formatError},
        {"5 bytes", good.left(5), formatError},
        {"31 bytes", good.left(31), formatError},
        {"unknown magic", QByteArray("KOV12\0\0\0\0\0", 10) + good.mid(10), formatError},
        {"rows 0", Kov1Bytes(TestGrid(0, 2), 1, one), formatError},
        {"rows -1", Kov1Bytes(TestGrid(-1, 2), 1, one), formatError},
        {"rows 40000", Tarok2BytesForTests(TestGrid(40000, 2), 1, one), formatError},
        {"cols 0", TarokBytes(TestGrid(2, 0), 1, one), formatError},
        {"cols -1", Kov1Bytes(TestGrid(2, -1), 1, one), formatError},
        {"cols 40000", Tarok2BytesForTests(TestGrid(2, 40000), 1, one), formatError},
        // A header that promises frames the file does not hold a whole one of.
        {"header only, three promised", Kov1Bytes(TestGrid(2, 2), 3, {}), formatError},
        {"cut in its first frame", good.left(kKov1HeaderSize + 11), formatError},
        {"TAROK cut in its first frame", TarokBytes(TestGrid(2, 2), 2, one).left(kTarokHeaderSize + 15),
         formatError},
    };
    MakeOpenDocument();
    // One snapshot serves all cases, so the file must be read and checked before the open document
    // is touched; damage done by one case would also show in those after it.
    const DocumentState before = StateOf(*doc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompter.prompts.clear();
        const QString path = WriteAppFile(QStringLiteral("bad.kov"), c.bytes);
        EXPECT_EQ(doc->OpenDocumentFile(path), CQuorvelDoc::OpenResult::Failed) << c.name;
        EXPECT_EQ(m_prompter.MessageTexts(), QStringList({c.message})) << c.name;
        EXPECT_EQ(StateOf(*doc), before) << c.name;
    }
    m_prompter.prompts.clear();
    EXPECT_EQ(doc->OpenDocumentFile(AppFile(QStringLiteral("missing.kov"))), CQuorvelDoc::OpenResult::Failed);
    // A file that cannot be opened has its own message, separate from the format error.
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList({"OpenFileError"}));
    EXPECT_EQ(StateOf(*doc), before);
    EXPECT_TRUE(main.calls.isEmpty());
    EXPECT_EQ(hand.resets, 0);
    // A failed open does not enter the recent-file list.
    EXPECT_TRUE(theApp.m_recentFiles.Files().isEmpty());

    // The format message comes from the language file in English.
    theApp.m_language = LangEnglish;
    WriteAppFile(QStringLiteral("English.ini"), "[Message]\nFileFormatError=File format error!\n");
    m_prompter.prompts.clear();
    doc->OpenDocumentFile(WriteAppFile(QStringLiteral("bad.kov"), QByteArray("junk")));
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList({"File format error!"}));
}

TEST_F(DocumentLifecycleTest, RunningOutOfMemoryKeepsWhatWasRead)
{
    // 64 x 64 frames: each frame's cells, and the wiring overlay, take 16 kB.
    constexpr int kSide = 64;
    // The size picks out the allocations to fail: 64 * 64 * 4 = 16384 bytes, one frame's cells or
    // the overlay's.
    constexpr size_t kCellBytes = size_t(kSide) * kSide * 4;
    const qint64 frame = FrameBytes(kSide, kSide);
    struct Case
    {
        const char* name;
        qint64 budget;     // of the memory check; -1 the system's
        int failingCells;  // the allocation of cells that fails, 0 none
        int frames;        // frames kept
        bool overlay;      // the wiring overlay was made
    };
    // A budget one byte under a frame lets none in, and two and a half frames let two in. With the
    // probe, failing the third allocation of this size leaves two frames; the eleventh comes after
    // the ten frames and is the overlay's.
    const Case cases[] = {
        {"the check allows no frame", frame - 1, 0, 0, true},
        {"the check allows two of the ten promised", 2 * frame + frame / 2, 0, 2, true},
        {"the third frame's cells cannot be had", -1, 3, 2, true},
        {"the overlay cannot be had after ten frames", -1, 11, 10, false},
    };
    MakeOpenDocument();
    const QString path = WriteAppFile("big.kov", Kov1Bytes(TestGrid(kSide, kSide), 10, NumberedFrames(10, kSide, kSide)));
    for (const Case& c : cases) {
        doc->SetModifiedFlag(false);
        m_prompter.prompts.clear();
        SetMemoryBudgetForTests(c.budget);
        CQuorvelDoc::OpenResult result;
        {
            // The inner scope limits the probe to the open, keeping it away from the checks that
            // follow.
            AllocationProbe probe;
            if (c.failingCells)
                probe.FailAllocation(kCellBytes, c.failingCells);
            result = doc->OpenDocumentFile(path);
        }
        // The budget goes back to the system's before the ASSERT, which on failure would leave the
        // test with the small budget still set.
        SetMemoryBudgetForTests(-1);
        // Running short of memory still counts as opened, even with no frame read: the grid takes
        // the file's size and the user is told. The message is the same when all ten frames were
        // read and only the overlay is lacking.
        ASSERT_EQ(result, CQuorvelDoc::OpenResult::Opened) << c.name;
        EXPECT_EQ(doc->m_frames.GetCount(), c.frames) << c.name;
        EXPECT_EQ(theApp.m_rows, kSide) << c.name;
        EXPECT_EQ(theApp.m_cols, kSide) << c.name;
        EXPECT_EQ(bool(doc->m_pWiringOverlay), c.overlay) << c.name;
        EXPECT_EQ(m_prompter.MessageTexts(), QStringList({"内存不足，只读入了部分帧。"})) << c.name;
    }
}

TEST_F(DocumentLifecycleTest, TheSilentNewIsOnlyForTheStartUpDocument)
{
    // A program started with a file: its first New runs the dialog.
    const QString path = WriteAppFile("start.kov", Kov1Bytes(TestGrid(2, 3), 1, NumberedFrames(1, 2, 3)));
    ASSERT_EQ(doc->OpenDocumentFile(path), CQuorvelDoc::OpenResult::Opened);
    const DocumentState opened = StateOf(*doc);
    // Opening a file uses up the silent New, so this call runs the dialog. No answer was prepared
    // for it, so it counts as cancelled and the opened document stays.
    doc->OnNewDocument();
    EXPECT_EQ(newGridRuns, 1);
    EXPECT_EQ(StateOf(*doc), opened);
}

TEST_F(DocumentLifecycleTest, SaveWritesEveryCellInKov1)
{
    MakeOpenDocument();
    theApp.m_cellWidth = 20;
    theApp.m_cellHeight = 30;
    theApp.m_baseColorNum = 2;
    theApp.m_scanMode = 1;
    doc->m_frames.DeleteAll();
    // The frames these pointed to were destroyed by DeleteAll.
    theApp.m_pCurFrame = nullptr;
    theApp.m_curFramePos = nullptr;
    doc->m_wiringList.DeleteAll();  // no wiring: the cells are kept all the same
    const TestFrames cells = {{0x00FF8040, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 0x00030201}};
    for (const auto& c : cells) {
        auto f = std::make_unique<Frame>(2, 3, uint8_t(0));
        f->m_pixels = c;
        doc->m_frames.AddTail(std::move(f));
    }
    const QString path = AppFile(QStringLiteral("saved.kov"));
    ASSERT_TRUE(doc->DoSave(path));
    const QByteArray bytes = FileBytes(path);
    // 32 bytes of header and 2 frames of 6 cells at 3 bytes each: 32 + 36 = 68.
    EXPECT_EQ(bytes.size(), 68);
    EXPECT_EQ(bytes.left(18).toHex(), QByteArray("4b4f5631000000000000" "0b000000" "00000000"));
    EXPECT_EQ(bytes, Kov1Bytes(TestGrid(2, 3, 20, 30, 2, 1), 2, cells));
    EXPECT_FALSE(doc->IsModified());  // the flag is left as it was
    EXPECT_EQ(doc->GetTitle(), "saved.kov");
    EXPECT_EQ(theApp.m_recentFiles.Files().value(0), QFileInfo(path).absoluteFilePath());
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
    doc->SetModifiedFlag(true);
    ASSERT_TRUE(doc->OnFileSave());
    // Saving does not clear the flag, so the save question still comes up after a successful save.
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocumentLifecycleTest, SaveIntoAFolderThatCannotBeWrittenKeepsTheOldFile)
{
    MakeOpenDocument();
    const QString dir = AppFile(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + QStringLiteral("/old.kov");
    const QByteArray old = "the previous file, byte for byte";
    WriteAppFile(QStringLiteral("locked/old.kov"), old);
    // Without write permission on the folder no file can be created or renamed in it, although
    // old.kov itself could still be read.
    ASSERT_TRUE(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
    const DocumentState before = StateOf(*doc);
    // It starts as true, so the check below passes only if DoSave really returned false.
    bool saved = true;
    {
        NoOverride noOverride;
        // A privileged user such as root is not stopped by permission bits, and the save would
        // then succeed. If that privilege cannot be dropped the test is skipped, with the folder
        // made writable again first because GTEST_SKIP returns at once.
        if (!noOverride.Works()) {
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            GTEST_SKIP() << "cannot drop the file-permission override";
        }
        saved = doc->DoSave(path);
    }
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(saved);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList({"Save file failure!"}));
    EXPECT_EQ(FileBytes(path), old);
    // No partly written file may be left beside the old one.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList({"old.kov"}));
    EXPECT_EQ(StateOf(*doc), before);
}

TEST_F(DocumentLifecycleTest, SaveOnAFullDiskKeepsTheOldFile)
{
    MakeOpenDocument();
    // Many frames so that the file outgrows the limit set below.
    AddFrames(2000, 0);
    const QString path = AppFile(QStringLiteral("full.kov"));
    // The old file is below the 4096-byte limit, while the document needs 32 + 2003 * 18 = 36,086
    // bytes, so the write fails partway.
    const QByteArray old(3000, 'o');
    WriteAppFile(QStringLiteral("full.kov"), old);

    // The size limit for files makes every write past 4 KB fail as on a full disk.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the size limit raises SIGXFSZ, which by default ends the process; ignored, it lets
    // the write return an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
    // again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = doc->DoSave(path);
    // The limit applies to the whole process, so it is lifted before any check can write output.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList({"Save file failure!"}));
    EXPECT_EQ(FileBytes(path), old);
    // The pattern would also find a temporary file named after full.kov.
    EXPECT_EQ(QDir(m_appDir.path()).entryList({"full.kov*"}, QDir::Files), QStringList({"full.kov"}));
    // A failed save under a new name leaves the document with its old path.
    EXPECT_EQ(doc->GetPathName(), QFileInfo(AppFile(QStringLiteral("kept.kov"))).absoluteFilePath());
}

TEST_F(DocumentLifecycleTest, TheQuestionBeforeAModifiedDocumentGoes)
{
    MakeOpenDocument();
    // Not modified: no question.
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(m_prompter.prompts.isEmpty());

    doc->SetModifiedFlag(true);
    const QString kept = doc->GetPathName();
    // The answers are used in order. Cancel returns false, which tells the caller to stop; No
    // returns true without writing, as the missing file shows; Yes saves and returns true.
    m_prompter.messageAnswers = {PromptAnswer::Cancel, PromptAnswer::No, PromptAnswer::Yes};
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_FALSE(QFile::exists(kept));
    EXPECT_TRUE(doc->SaveModified());  // Yes saves to the document's path
    EXPECT_TRUE(QFile::exists(kept));
    ASSERT_EQ(m_prompter.prompts.size(), 3);
    EXPECT_EQ(m_prompter.prompts[0].text, QString::fromUtf8("是否保存对 ") + kept + QString::fromUtf8(" 的修改?"));
    EXPECT_EQ(m_prompter.prompts[0].buttons, PromptButtons::YesNoCancel);

    // A document without a file asks for one; a name without extension gets ".kov".
    ASSERT_TRUE(doc->OnNewDocument());  // cancelled: still modified, path kept
    doc->SetPathName(QString(), false);
    // With no path the question names the title instead.
    doc->SetTitle(CQuorvelDoc::DefaultTitle());
    m_prompter.prompts.clear();
    m_prompter.messageAnswers = {PromptAnswer::Yes, PromptAnswer::Yes};
    // An empty string stands for a cancelled file dialog. SaveModified then returns false although
    // the answer was Yes, since nothing was saved and going on would lose the changes.
    m_prompter.fileAnswers = {QString(), AppFile(QStringLiteral("named"))};
    EXPECT_FALSE(doc->SaveModified());  // the file dialog was cancelled
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(m_prompter.prompts[0].text, QString::fromUtf8("是否保存对 NewFile 的修改?"));
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::SaveFile)->filter, "Quorve 文件 (*.kov)");
    EXPECT_TRUE(QFile::exists(AppFile(QStringLiteral("named.kov"))));
    EXPECT_EQ(doc->GetTitle(), "named.kov");
}

TEST_F(DocumentLifecycleTest, TheQuestionIsInTheInterfaceLanguage)
{
    doc->SetModifiedFlag(true);
    theApp.m_language = LangEnglish;
    WriteAppFile("English.ini", "[Message]\nSaveChanges=Save changes to %s?\n");
    m_prompter.messageAnswers = {PromptAnswer::Cancel};
    EXPECT_FALSE(doc->SaveModified());
    ASSERT_EQ(m_prompter.prompts.size(), 1);
    EXPECT_EQ(m_prompter.prompts[0].text, "Save changes to NewFile?");
    EXPECT_EQ(m_prompter.prompts[0].buttons, PromptButtons::YesNoCancel);
}

TEST_F(DocumentLifecycleTest, NewAndOpenAskFirstAndStopOnCancel)
{
    MakeOpenDocument();
    doc->SetModifiedFlag(true);
    // The dialog is set up to accept, so if New went on after Cancel the frames would be replaced
    // and the comparison would fail.
    AnswerNewGrid(CurrentSettings());
    const DocumentState before = StateOf(*doc);
    m_prompter.messageAnswers = {PromptAnswer::Cancel};
    doc->OnFileNew();
    EXPECT_EQ(newGridRuns, 0);
    EXPECT_EQ(StateOf(*doc), before);

    const QString path = WriteAppFile("other.kov", Kov1Bytes(TestGrid(2, 3), 1, NumberedFrames(1, 2, 3)));
    m_prompter.messageAnswers = {PromptAnswer::Cancel};
    // Cancelled is kept apart from Failed, so a caller can tell the user's choice from a bad file.
    EXPECT_EQ(doc->OpenDocumentFile(path), CQuorvelDoc::OpenResult::Cancelled);
    EXPECT_EQ(StateOf(*doc), before);

    // The open command asks for the file; cancelling the file dialog does nothing.
    m_prompter.prompts.clear();
    doc->OnFileOpen();
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::OpenFile), 1);
    // The document is still modified, yet no question appears: the file is chosen first, and the
    // save question follows only once there is a file to open.
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 0);
    m_prompter.messageAnswers = {PromptAnswer::No};
    m_prompter.fileAnswers = {path};
    doc->OnFileOpen();
    EXPECT_EQ(doc->GetTitle(), "other.kov");

    // The file just opened counts as modified, so New asks again. The dialog's answer is the one
    // prepared at the start of the test.
    m_prompter.messageAnswers = {PromptAnswer::No};
    doc->OnFileNew();
    EXPECT_EQ(newGridRuns, 1);
    EXPECT_EQ(doc->GetTitle(), "NewFile");
}

TEST_F(DocumentLifecycleTest, RecentFiles)
{
    MakeOpenDocument();
    QStringList paths;
    for (int i = 0; i < 5; ++i)
        paths << WriteAppFile(QStringLiteral("r%1.kov").arg(i), Kov1Bytes(TestGrid(2, 3), 0, {}));
    m_prompter.defaultMessageAnswer = PromptAnswer::No;
    for (const QString& p : paths)
        ASSERT_EQ(doc->OpenDocumentFile(p), CQuorvelDoc::OpenResult::Opened);
    QStringList expected;
    // The list holds four names, newest first: after opening r0 to r4 it is r4, r3, r2, r1, and r0
    // has dropped out.
    for (int i = 4; i >= 1; --i)
        expected << QFileInfo(paths[i]).absoluteFilePath();
    EXPECT_EQ(theApp.m_recentFiles.Files(), expected);

    // Entry 3 opens r1; a file that went away leaves the list; a cancelled open keeps it.
    doc->OnOpenRecentFile(3);
    EXPECT_EQ(doc->GetTitle(), "r1.kov");
    // Entries count from 0. Opening r1 moves it to the front instead of adding it twice: r1, r4,
    // r3, r2.
    EXPECT_EQ(theApp.m_recentFiles.Files().value(0), QFileInfo(paths[1]).absoluteFilePath());
    // r3 is now entry 2. Its open fails and takes it off the list, leaving r1, r4, r2.
    QFile::remove(paths[3]);
    doc->OnOpenRecentFile(2);
    EXPECT_EQ(theApp.m_recentFiles.Files().size(), 3);
    EXPECT_FALSE(theApp.m_recentFiles.Files().contains(QFileInfo(paths[3]).absoluteFilePath()));
    // Entry 1 is r4. The file is still there and only the save question was cancelled, so its name
    // stays.
    m_prompter.messageAnswers = {PromptAnswer::Cancel};
    doc->OnOpenRecentFile(1);
    EXPECT_EQ(theApp.m_recentFiles.Files().size(), 3);
    EXPECT_EQ(doc->GetTitle(), "r1.kov");
    EXPECT_TRUE(*doc->IsCommandEnabled(57618));
    EXPECT_FALSE(*doc->IsCommandEnabled(57619));
}

}  // namespace
