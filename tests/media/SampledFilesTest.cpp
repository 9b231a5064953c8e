// Opening animation files into the captures and saving captures as "KOV1": every
// capture round-trips, the sizes follow the file, and files that are short or
// malformed keep the captures as they were.
#include "GatherTestSupport.h"

#include "app/MemoryCheck.h"
#include "ui/dialogs/GatherWindowDlg.h"
#include "media/SampledFrameFiles.h"
#include "support/AnimationBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSlider>

namespace {

// The prompter's answers must be queued before OnSave or OnOpen runs, because those calls ask for
// the path while they work; SaveAs and Open keep that order.
class SampledFilesTest : public GatherFixture
{
protected:
    // The pixels of every capture.
    static std::vector<std::vector<quint32>> Pixels(const CapturedFrameList& frames)
    {
        std::vector<std::vector<quint32>> out;
        for (const CapturedFrame* f : frames)
            out.push_back(f->m_pixels);
        return out;
    }
    // Returns the path as it was answered, without an extension that saving may add: for "plain"
    // the file on disk is plain.kov, but the returned path still ends in plain.
    QString SaveAs(CGatherDlg& d, const QString& name)
    {
        const QString path = AppFile(name);
        m_prompter.fileAnswers = {path};
        d.OnSave();
        return path;
    }
    void Open(CGatherDlg& d, const QString& path)
    {
        m_prompter.fileAnswers = {path};
        d.OnOpen();
    }
};

TEST_F(SampledFilesTest, KovRoundTripsEveryCaptureExactly)
{
    CGatherDlg& d = OpenDialog();
    d.m_widthEdit->setText("40");
    d.m_heightEdit->setText("24");
    SampleFrames(2);
    // A solid screen makes the third capture differ from the two patterned ones, so frames written
    // in the wrong order would fail the pixel comparison. The second sampling run appends, which
    // is why the count is 3 and not 1.
    Screen().m_screen.fill(QColor(0x12, 0x34, 0x56));
    d.m_xEdit->setText("3");
    SampleFrames(1);
    ASSERT_EQ(d.m_frames.GetCount(), 3);
    const auto before = Pixels(d.m_frames);

    const QString path = SaveAs(d, "captures.kov");
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 0);
    ASSERT_TRUE(QFile::exists(path));
    // A 32-byte header, then three bytes for each cell: 3 frames of 40 x 24 cells give 8640 bytes,
    // 8672 in all.
    EXPECT_EQ(QFileInfo(path).size(), 32 + 3 * 40 * 24 * 3);
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::SaveFile)->filter, "Kov document(*.kov);;AVI文件(*.avi)");

    // A name without an extension takes the kind chosen in the dialog.
    SaveAs(d, "plain");
    EXPECT_TRUE(QFile::exists(AppFile("plain.kov")));
    m_prompter.selectedFilterAnswer = QString::fromUtf8("AVI文件(*.avi)");
    SaveAs(d, "movie");
    EXPECT_TRUE(QFile::exists(AppFile("movie.avi")));
    EXPECT_FALSE(QFile::exists(AppFile("movie.kov")));
    m_prompter.selectedFilterAnswer.clear();

    // With the captures gone and the width field changed to 7, the 40 x 24 size and the three
    // frames checked below can come only from the file.
    d.ClearFrames();
    d.m_widthEdit->setText("7");
    Open(d, path);
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::OpenFile)->filter, "Kov document(*.kov)");
    EXPECT_EQ(Pixels(d.m_frames), before);
    EXPECT_EQ(d.m_width, 40);
    EXPECT_EQ(d.m_height, 24);
    EXPECT_EQ(d.m_widthEdit->text(), "40");
    EXPECT_EQ(d.m_target, 3);
    EXPECT_EQ(d.m_slider->maximum(), 3);
    EXPECT_EQ(d.Marker()->ClientRectOnScreen().size(), QSize(40, 24));
}

TEST_F(SampledFilesTest, TheFileHeaderHoldsTheCaptureSizeAndTheGridSettings)
{
    // Each setting that is looked for in the header gets its own small value, so a swapped pair of
    // fields would show in the bytes.
    theApp.m_cellWidth = 7;
    theApp.m_cellHeight = 9;
    theApp.m_baseColorNum = 2;
    theApp.m_scanMode = 0;
    CGatherDlg& d = OpenDialog();
    // The captures go straight into the list, past the sampling code, so the dialog's width and
    // height have to be set by hand to match them.
    d.m_frames.AddTail(SolidCapture(40, 24, 0x00112233));
    d.m_frames.AddTail(SolidCapture(40, 24, 0x00445566));
    d.m_width = 40;
    d.m_height = 24;
    QFile f(SaveAs(d, "two.kov"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // 32 header bytes plus 2 frames of 40 x 24 cells at 3 bytes: 32 + 5760.
    ASSERT_EQ(bytes.size(), 5792);
    EXPECT_EQ(bytes.left(10), QByteArray("KOV1\0\0\0\0\0\0", 10));
    EXPECT_EQ(bytes.mid(10, 8), QByteArray("\x0b\0\0\0\0\0\0\0", 8));
    // The frame count, as a little-endian 32-bit number.
    EXPECT_EQ(bytes.mid(18, 4), QByteArray("\x02\0\0\0", 4));
    // Little-endian 16-bit values with rows before columns: 24 and 40, then the cell size 7 and 9,
    // then the base colour number 2.
    EXPECT_EQ(bytes.mid(22, 10), QByteArray("\x18\0\x28\0\x07\0\x09\0\x02\0", 10));
    // Cells red, green, blue.
    EXPECT_EQ(bytes.mid(32, 3), QByteArray("\x11\x22\x33"));
    // The second frame follows the first without padding, at 32 + 2880 = 2912.
    EXPECT_EQ(bytes.mid(32 + 40 * 24 * 3, 3), QByteArray("\x44\x55\x66"));
}

TEST_F(SampledFilesTest, OpensEveryFormatIntoTheCaptureLayout)
{
    // Two frames of one row and three cells. The first cell has three different channel values, so
    // red and blue exchanged on the way in would give 0x00302010 instead of 0x00102030.
    const TestFrames cells = {{RGB(0x10, 0x20, 0x30), RGB(1, 2, 3), RGB(4, 5, 6)},
                              {RGB(0xFF, 0, 0), RGB(0, 0xFF, 0), RGB(0, 0, 0xFF)}};
    struct Case { const char* name; QByteArray bytes; };
    const Case cases[] = {
        {"kov1.kov", Kov1Bytes(TestGrid(1, 3), 2, cells)},
        {"tarok.kov", TarokBytes(TestGrid(1, 3), 2, cells)},
        {"tarok2.kov", Tarok2BytesForTests(TestGrid(1, 3), 2, cells)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each format starts without captures, so the two frames counted below
        // come from this file alone.
        CGatherDlg& d = OpenDialog();
        Open(d, WriteAppFile(c.name, c.bytes));
        ASSERT_EQ(d.m_frames.GetCount(), 2) << c.name;
        EXPECT_EQ(d.m_width, 3);
        EXPECT_EQ(d.m_height, 1);
        const CapturedFrame* first = CapturedFrameList::At(d.m_frames.GetHeadPosition());
        EXPECT_EQ(first->m_pixels, (std::vector<quint32>{0x00102030, 0x00010203, 0x00040506})) << c.name;
        const CapturedFrame* second = CapturedFrameList::At(d.m_frames.GetTailPosition());
        EXPECT_EQ(second->m_pixels, (std::vector<quint32>{0x00FF0000, 0x0000FF00, 0x000000FF})) << c.name;
    }
}

TEST_F(SampledFilesTest, BadFilesKeepTheCaptures)
{
    const TestFrames two = NumberedFrames(2, 2, 3);
    struct Case { const char* name; QByteArray bytes; };
    // Each entry breaks one thing. "short-frame" lacks the last byte of its second frame,
    // "more-promised" and "huge-count" announce more frames than the two that follow, and
    // "header-only" stops after 20 of the 32 header bytes. "bad-magic" is valid from byte 10 on.
    // "too-many-cells" asks for 32767 x 32767 = 1073676289 cells, which at three bytes each no
    // longer fits a signed 32-bit size.
    const Case cases[] = {
        {"short-frame", Kov1Bytes(TestGrid(2, 3), 2, two).chopped(1)},
        {"more-promised", Kov1Bytes(TestGrid(2, 3), 10, two)},
        {"huge-count", Kov1Bytes(TestGrid(2, 3), 2147483647, two)},
        {"header-only", Kov1Bytes(TestGrid(2, 3), 0, {}).left(20)},
        {"bad-magic", QByteArray("KOV2\0\0\0\0\0\0", 10) + Kov1Bytes(TestGrid(2, 3), 2, two).mid(10)},
        {"no-rows", Kov1Bytes(TestGrid(0, 3), 1, {})},
        {"too-many-cells", Kov1Bytes(TestGrid(32767, 32767), 1, {})},
        {"tarok-short", TarokBytes(TestGrid(2, 3), 2, two).chopped(4)},
        {"tarok2-short", Tarok2BytesForTests(TestGrid(2, 3), 2, two).chopped(4)},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompter.prompts.clear();
        CGatherDlg& d = OpenDialog();
        // The capture has the 150 x 100 size that the dialog starts with, so an unchanged width
        // still reads 150 afterwards.
        d.m_frames.AddTail(SolidCapture(150, 100, 0x00010203));
        // The user agrees to replace the captures, and they must survive all the same: the old
        // list may be given up only once the new file has been read whole.
        m_prompter.messageAnswers = {PromptAnswer::Yes};
        Open(d, WriteAppFile(c.name, c.bytes));
        EXPECT_EQ(d.m_frames.GetCount(), 1) << c.name;
        EXPECT_EQ(d.m_width, 150) << c.name;
        EXPECT_EQ(d.m_widthEdit->text(), "150") << c.name;
        // The question is a message too, so the error is looked for as the last text.
        EXPECT_EQ(m_prompter.MessageTexts().last(), "文件格式错误!") << c.name;
    }
}

TEST_F(SampledFilesTest, TheQuestionComesBeforeReplacingCaptures)
{
    const QString path = WriteAppFile("a.kov", Kov1Bytes(TestGrid(2, 3), 1, NumberedFrames(1, 2, 3)));
    CGatherDlg& d = OpenDialog();
    d.m_frames.AddTail(SolidCapture(150, 100, 5));
    m_prompter.messageAnswers = {PromptAnswer::No};
    Open(d, path);
    EXPECT_EQ(d.m_frames.GetCount(), 1);
    EXPECT_EQ(d.m_width, 150);
    m_prompter.messageAnswers = {PromptAnswer::Yes};
    Open(d, path);
    // The count is 1 before and after, so it rules out appending; the width going from 150 to 3 is
    // what proves the replacement.
    EXPECT_EQ(d.m_frames.GetCount(), 1);
    EXPECT_EQ(d.m_width, 3);
    EXPECT_EQ(CapturedFrameList::At(d.m_frames.GetHeadPosition())->m_width, 3);
}

TEST_F(SampledFilesTest, AWideFileKeepsItsSizeWhateverTheSizeBefore)
{
    CGatherDlg& d = OpenDialog();
    d.m_widthEdit->setText("2000");
    d.m_heightEdit->setText("2000");
    // Setting the text is enough to change m_height; no further call is needed before the file is
    // opened.
    ASSERT_EQ(d.m_height, 2000);
    // Applied one at a time, the new width would meet the old height for a moment, 4096 x 2000.
    // The end result has to be the file's own 4096 x 2, in the members, the fields and the marker
    // alike.
    Open(d, WriteAppFile("wide.kov", Kov1Bytes(TestGrid(2, 4096), 1, NumberedFrames(1, 2, 4096))));
    ASSERT_EQ(d.m_frames.GetCount(), 1);
    EXPECT_EQ(d.m_width, 4096);
    EXPECT_EQ(d.m_height, 2);
    EXPECT_EQ(d.m_widthEdit->text(), "4096");
    EXPECT_EQ(d.m_heightEdit->text(), "2");
    EXPECT_EQ(d.Marker()->ClientRectOnScreen().size(), QSize(4096, 2));
}

TEST_F(SampledFilesTest, FilesThatCannotBeOpenedOrNamed)
{
    CGatherDlg& d = OpenDialog();
    Open(d, AppFile("missing.kov"));
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"OpenFileError"});
    // The language changes while the dialog is already open, and the message must follow it.
    theApp.m_language = LangEnglish;
    WriteAppFile("English.ini", "[Message]\nFileFormatError=File format error!\n");
    Open(d, WriteAppFile("bad.kov", "nonsense"));
    EXPECT_EQ(m_prompter.MessageTexts().last(), "File format error!");
    // A cancelled file dialog does nothing.
    m_prompter.prompts.clear();
    m_prompter.fileAnswers = {QString()};
    d.OnOpen();
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 0);
}

TEST_F(SampledFilesTest, SavingWithoutCapturesMakesNoFile)
{
    CGatherDlg& d = OpenDialog();
    d.OnSave();
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::SaveFile), 0);
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 1);
    // The two writers are also called directly, since OnSave stops before reaching them: each must
    // refuse an empty list by itself and leave no file behind.
    EXPECT_FALSE(d.SaveAvi(AppFile("none.avi")));
    EXPECT_FALSE(QFile::exists(AppFile("none.avi")));
    EXPECT_FALSE(SaveSampledKov1File(AppFile("none.kov"), TestGrid(1, 1), d.m_frames));
    EXPECT_FALSE(QFile::exists(AppFile("none.kov")));
}

TEST_F(SampledFilesTest, AFailedWriteIsReported)
{
    CGatherDlg& d = OpenDialog();
    d.m_frames.AddTail(SolidCapture(150, 100, 5));
    // A folder that does not exist: neither format can be written.
    for (const char* name : {"no/such/dir/x.kov", "no/such/dir/x.avi"}) {
        m_prompter.prompts.clear();
        SaveAs(d, QString::fromLatin1(name));
        EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"保存文件失败！"}) << name;
    }
    // A folder that is a file.
    WriteAppFile("plain-file", "x");
    m_prompter.prompts.clear();
    SaveAs(d, "plain-file/x.kov");
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"保存文件失败！"});
}

TEST_F(SampledFilesTest, TheLastThreeCharactersChooseAvi)
{
    CGatherDlg& d = OpenDialog();
    d.m_frames.AddTail(SolidCapture(4, 2, 5));
    d.m_width = 4;
    d.m_height = 2;
    // Only the end of the name counts, in either case: "x.navi" ends in "avi" and becomes an AVI,
    // while "v.avi.txt" does not and is written as KOV1 under its full name. "plain" has no
    // extension and gets .kov.
    struct Case { const char* name; const char* saved; bool avi; };
    const Case cases[] = {
        {"m.avi", "m.avi", true}, {"M.AVI", "M.AVI", true}, {"x.navi", "x.navi", true},
        {"k.kov", "k.kov", false}, {"plain", "plain.kov", false}, {"v.avi.txt", "v.avi.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveAs(d, QString::fromLatin1(c.name));
        QFile f(AppFile(QString::fromLatin1(c.saved)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        // The first four bytes tell what was really written, whatever the name says; an AVI is a
        // RIFF file.
        EXPECT_EQ(f.read(4), c.avi ? QByteArray("RIFF") : QByteArray("KOV1")) << c.name;
    }
}

TEST_F(SampledFilesTest, TheReaderTakesEveryFrameOrNone)
{
    QByteArray bytes = Kov1Bytes(TestGrid(2, 3), 3, NumberedFrames(3, 2, 3));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    SampledFrameReader reader(in);
    ASSERT_EQ(reader.ReadHeader(), SampledFileStatus::Ok);
    // TestGrid takes rows first, a QSize takes width first, so 2 rows of 3 cells read as 3 x 2.
    EXPECT_EQ(reader.FrameSize(), QSize(3, 2));
    EXPECT_EQ(reader.Header().frameCount, 3);
    CapturedFrameList frames;
    ASSERT_EQ(reader.ReadFrames(frames), SampledFileStatus::Ok);
    EXPECT_EQ(frames.GetCount(), 3);

    QByteArray bigger = Kov1Bytes(TestGrid(2, 3), 1, NumberedFrames(1, 2, 3));
    QBuffer in2(&bigger);
    in2.open(QIODevice::ReadOnly);
    SampledFrameReader memoryShort(in2);
    ASSERT_EQ(memoryShort.ReadHeader(), SampledFileStatus::Ok);
    // The budget shrinks after the header has been read, so the refusal has to come from
    // ReadFrames. The single frame does not fit, and the list must stay empty.
    SetMemoryBudgetForTests(10);
    CapturedFrameList none;
    EXPECT_EQ(memoryShort.ReadFrames(none), SampledFileStatus::OutOfMemory);
    EXPECT_TRUE(none.IsEmpty());
}

}  // namespace
