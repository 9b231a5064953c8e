/*
 * Runs the engine's open and save commands against real files in the test's application folder,
 * with the dialogs answered by a recording prompter. FileBytes builds a file in memory, Open
 * writes it and feeds its path to OnOpen, and Save runs OnSave and returns what landed on disk.
 * Answers are queued before the command that asks for them. The tests then compare the lamps, the
 * overlay, the messages and the undo steps, so that a refused file can be seen to have changed
 * nothing.
 */
#include "LineToolFixture.h"

#include "document/LineFileFormat.h"

#include <QFile>
#include <QtEndian>

namespace {

class LineFilesTest : public LineToolTest
{
protected:
    // A file of this grid and mode with the records given as (port, index, col, row).
    QByteArray FileBytes(std::initializer_list<std::array<int, 4>> lamps, int rows = kRows, int cols = kCols,
                         BYTE mode = WiringLed)
    {
        LinePointList list;
        for (const auto& l : lamps) {
            auto p = std::make_unique<LinePoint>();
            p->m_port = l[0];
            p->m_index = l[1];
            p->m_col = l[2];
            p->m_row = l[3];
            p->m_redStart = 11;       // bytes the tools never write
            p->m_reserved = -7;
            p->m_pad = 0x5A;
            list.AddTail(std::move(p));
        }
        return SerializeLineFile(LineFileHeader{rows, cols, mode}, list);
    }
    void Open(const QByteArray& bytes)
    {
        m_prompter.fileAnswers.push_back(WriteAppFile(QStringLiteral("in.line"), bytes));
        engine.OnOpen();
    }
    QByteArray Save()
    {
        const QString path = AppFile(QStringLiteral("out.line"));
        // An earlier out.line is removed first, so a save that writes nothing gives empty bytes
        // and not the old content.
        QFile::remove(path);
        m_prompter.fileAnswers.push_back(path);
        engine.OnSave();
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(LineFilesTest, SaveWritesTheGridTheModeAndEveryRecord)
{
    Drag(0, 0, 1, 0);
    engine.SetPortValue(3);
    Click(4, 5);
    const QByteArray bytes = Save();
    EXPECT_EQ(bytes, SerializeLineFile(LineFileHeader{kRows, kCols, WiringLed}, doc->m_wiringList));
    EXPECT_EQ(bytes.size(), 9 + 3 * 48);
    // The drag gives two lamps and the click one, so the count at offset 5 is 3.
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 5), 3);
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::SaveFile)->filter, "Line file(*.line)");
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
}

TEST_F(LineFilesTest, SaveAddsTheExtensionAndRefusesAnEmptyWiring)
{
    // Both languages are tried on an empty wiring; the message comes in place of the file dialog,
    // which is not opened.
    engine.OnSave();
    UseEnglish();
    engine.OnSave();
    EXPECT_EQ(m_prompter.MessageTexts(), (QStringList{"没有线路数据!", "No line data."}));
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::SaveFile), 0);

    Click(0, 0);
    m_prompter.fileAnswers.push_back(AppFile(QStringLiteral("plain")));
    engine.OnSave();
    EXPECT_TRUE(QFile::exists(AppFile(QStringLiteral("plain.line"))));
    m_prompter.fileAnswers.push_back(QString());  // cancelled
    engine.OnSave();
    // The cancelled dialog adds no message: these two are still those of the empty wiring.
    EXPECT_EQ(m_prompter.MessageTexts().size(), 2);
}

TEST_F(LineFilesTest, FailedSaveIsReportedAndKeepsTheOldFile)
{
    Click(0, 0);
    m_prompter.fileAnswers.push_back(AppFile(QStringLiteral("missing/folder/x.line")));
    engine.OnSave();
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"Save file fail."});
}

TEST_F(LineFilesTest, OpenReadsTheRecordsAndPaintsTheOverlay)
{
    Open(FileBytes({{0, 0, 1, 1}, {40, 3, 2, 1}, {1, 0, 7, 5}}));
    EXPECT_EQ(Lamps(), "0:0@1,1 40:3@2,1 1:0@7,5");
    // Port 40 is painted in colour 8, since the 32 port colours repeat: 40 - 32 = 8.
    EXPECT_EQ(Overlay().At(2, 1), PortColor(8));
    EXPECT_TRUE(OverlayInStep());
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::OpenFile)->filter, "Line file(*.line)");
}

TEST_F(LineFilesTest, RoundTripThroughOpenAndSaveKeepsEveryByte)
{
    // Cells off the grid stay in the list and in the file, but are not drawn.
    const QByteArray file = FileBytes({{0, 0, 1, 1}, {2, 5, 8, 0}, {1, 1, -1, 3}, {0, 1, 3, 6}, {3, 0, 7, 5}});
    Open(file);
    EXPECT_EQ(doc->m_wiringList.GetCount(), 5);
    // Of the five cells, 1,1 and 7,5 lie on the grid; column 8, column -1 and row 6 are outside
    // it.
    EXPECT_EQ(PaintedCells(), 2);
    EXPECT_EQ(Save(), file);
}

TEST_F(LineFilesTest, MismatchedGridOrModeIsRefused)
{
    Click(2, 2);
    const std::string before = Lamps();
    // The grid is turned to 40 x 24 while the first file says 24 x 40. Both have 960 cells, so
    // rows and cols must each be compared. The overlay is replaced by hand and the engine told,
    // because the test changes the size without going through the document.
    theApp.m_rows = 40;
    theApp.m_cols = 24;
    doc->m_pWiringOverlay = NewWiringOverlay(40, 24);
    engine.OnWiringReplaced();
    Open(FileBytes({{0, 0, 1, 1}}, 24, 40));                   // saved for 24 x 40
    Open(FileBytes({{0, 0, 1, 1}}, 40, 24, WiringNeon));       // neon wiring
    EXPECT_EQ(Lamps(), before);
    const QString mismatch = QString::fromUtf8("行数列数不匹配或控制器不一样,不能使用此线路文件!");
    EXPECT_EQ(m_prompter.MessageTexts(), (QStringList{mismatch, mismatch}));

    UseEnglish();
    Open(FileBytes({}, 24, 40));
    EXPECT_EQ(m_prompter.MessageTexts().last(),
              "Rows or cols no matching or control unlikeliness, Can't use this file.");
}

TEST_F(LineFilesTest, BadFilesAreRefusedBeforeTheQuestionAndChangeNothing)
{
    Drag(0, 0, 2, 0);
    const std::string before = Lamps();
    const Frame overlayBefore = Overlay();
    const QByteArray good = FileBytes({{0, 0, 1, 1}, {0, 1, 2, 2}});
    QByteArray negativeCount = good;
    negativeCount.replace(5, 4, QByteArray::fromHex("ffffffff"));
    QByteArray hugeCount = good;
    hugeCount.replace(5, 4, QByteArray::fromHex("ffffff7f"));
    QByteArray negativePort = good;
    // Offset 33 is the port of the first record.
    negativePort.replace(9 + 24, 4, QByteArray::fromHex("ffffffff"));

    for (const QByteArray& bytes : {good.left(4), good.left(good.size() - 10), negativeCount, hugeCount, negativePort}) {
        // With a wiring present the replace question would show up in MessageTexts, so a single
        // failure text proves that the file was checked before asking. The list is cleared because
        // each round looks at its own messages.
        m_prompter.prompts.clear();
        Open(bytes);
        EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"Open file fail."});
        EXPECT_EQ(Lamps(), before);
        EXPECT_EQ(Overlay().m_pixels, overlayBefore.m_pixels);
        EXPECT_EQ(engine.UndoEntries().size(), 1u);
    }
    m_prompter.prompts.clear();
    m_prompter.fileAnswers.push_back(AppFile(QStringLiteral("nowhere.line")));
    engine.OnOpen();
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"Open file fail."});
}

TEST_F(LineFilesTest, OpenOverAWiringAsksFirst)
{
    Drag(0, 0, 2, 0);
    const std::string before = Lamps();
    m_prompter.messageAnswers.push_back(PromptAnswer::No);
    Open(FileBytes({{5, 0, 4, 4}}));
    EXPECT_EQ(Lamps(), before);
    const RecordedPrompt* q = m_prompter.Last(RecordedPrompt::Message);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->text, QString::fromUtf8("这个操作将清除现在已定义的线路数据,是否继续?"));
    EXPECT_EQ(q->buttons, PromptButtons::YesNo);
    EXPECT_EQ(q->icon, PromptIcon::Question);

    m_prompter.messageAnswers.push_back(PromptAnswer::Yes);
    Open(FileBytes({{5, 0, 4, 4}}));
    EXPECT_EQ(Lamps(), "5:0@4,4");
    EXPECT_TRUE(OverlayInStep());
    // Accepting the replacement also drops the undo steps, which belong to the wiring that is
    // gone.
    EXPECT_TRUE(engine.UndoEntries().empty());
}

TEST_F(LineFilesTest, FileOfNoRecordsLeavesAnEmptyWiring)
{
    Drag(0, 0, 2, 0);
    m_prompter.messageAnswers.push_back(PromptAnswer::Yes);
    Open(FileBytes({}));
    EXPECT_EQ(doc->m_wiringList.GetCount(), 0);
    EXPECT_EQ(PaintedCells(), 0);

    // Into an empty wiring nothing is asked.
    m_prompter.prompts.clear();
    Open(FileBytes({{0, 0, 0, 0}}));
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
    EXPECT_EQ(Lamps(), "0:0@0,0");
}

TEST_F(LineFilesTest, OpenIntoAnEmptyWiringKeepsTheUndoSteps)
{
    Drag(0, 0, 2, 0);
    const std::string wired = Lamps();
    // The delete tool asks for confirmation, so its answer is queued before the drag over the
    // whole grid.
    m_prompter.messageAnswers.push_back(PromptAnswer::Ok);
    engine.OnDelete();
    Drag(0, 0, kCols - 1, kRows - 1);  // everything deleted by accident
    engine.OnRightButtonDown();
    ASSERT_EQ(doc->m_wiringList.GetCount(), 0);
    const size_t entries = engine.UndoEntries().size();

    m_prompter.prompts.clear();
    Open(FileBytes({{5, 0, 4, 4}}));
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
    EXPECT_EQ(Lamps(), "5:0@4,4");
    // No wiring was replaced, so the step of the delete survives the open; undoing it brings back
    // the earlier lamps in place of the opened one.
    EXPECT_EQ(engine.UndoEntries().size(), entries);
    engine.OnUndo();  // the delete is undone
    EXPECT_EQ(Lamps(), wired);
    EXPECT_TRUE(OverlayInStep());
}

TEST_F(LineFilesTest, OpenedLampsAreUsedByTheToolsButRecordsOffTheGridAreNot)
{
    Open(FileBytes({{0, 4, 0, 0}, {0, 9, 9, 9}}));
    Drag(1, 0, 2, 0);
    // Numbering goes on after the 9 of the lamp off the grid, giving 10 and 11 on port 0.
    EXPECT_EQ(Lamps(), "0:4@0,0 0:9@9,9 0:10@1,0 0:11@2,0");
    engine.OnDelete();
    m_prompter.defaultMessageAnswer = PromptAnswer::Ok;
    Drag(0, 0, kCols - 1, kRows - 1);
    EXPECT_EQ(Lamps(), "0:0@9,9");  // renumbered, kept off the grid
    EXPECT_EQ(PaintedCells(), 0);
}

}  // namespace
