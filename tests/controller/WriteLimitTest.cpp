// Every file writer under a file-size limit just below the size of the file it
// writes: the refusal comes at the very end, in the bytes still buffered when the
// file is committed. The old file must keep its bytes, no temporary file may stay
// behind, and the writer's message is shown.
#include "LineToolFixture.h"
#include "app/IniFile.h"
#include "canvas/CanvasUndoRing.h"
#include "controller/LedDataWriter.h"
#include "controller/SerialSend.h"
#include "controller/ZephFile.h"
#include "document/AnimationFile.h"
#include "document/QuorvelDoc.h"
#include "effects/PaletteFile.h"
#include "media/AviWriter.h"
#include "media/SampledFrameFiles.h"
#include "support/CaseNames.h"
#include "ui/panels/RgbOrderFileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// An unreadable or missing file gives an empty array, so a lost old file differs from the expected
// bytes instead of passing unnoticed.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class WriteLimitTest;

// The test calls write twice for each case: first without a limit, to learn the file size, and
// then under the limit. The function must therefore be repeatable and take its data from the
// fixture.
struct WriterCase
{
    const char* name;
    // The name of the file the writer makes in the folder.
    const char* fileName;
    // Writes that file as the user would; false when the writer reports a failure.
    std::function<bool(WriteLimitTest&, const QString& dir)> write;
    // The message the writer shows when it fails; empty for a silent writer.
    const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const WriterCase& c, std::ostream* os)
{
    *os << c.name;
}

class WriteLimitTest : public LineToolTest, public ::testing::WithParamInterface<WriterCase>
{
protected:
    void SetUp() override
    {
        LineToolTest::SetUp();
        // A few kilobytes in every writer, less than the 16 kB a file buffers.
        theApp.m_rows = kRows;
        theApp.m_cols = kCols;
        for (int i = 0; i < 20; ++i)
            doc->m_frames.AddTail(FilledFrame(kRows, kCols, RGB(i, 2 * i, 3 * i)));
        // The lamps fill the grid row by row: lamp i = kCols falls on column 0 of row 1.
        for (int i = 0; i < kRows * kCols; ++i)
            AddLamp(0, i, i % kCols, i / kCols);
        // The captures are separate from the document's frames and feed the two media writers. The
        // largest factor gives 0x004080C0, so the top byte stays zero.
        for (int i = 0; i < 4; ++i) {
            auto f = std::make_unique<CapturedFrame>(16, 16);
            std::fill(f->m_pixels.begin(), f->m_pixels.end(), quint32(0x00102030 * (i + 1)));
            m_captures.AddTail(std::move(f));
        }
    }

    // Runs the writer once into a folder of its own and gives the size it wrote.
    qint64 SizeWritten(const WriterCase& c, const QByteArray& old)
    {
        // The folder is deleted when this function returns, so the size has to be read before
        // that.
        QTemporaryDir probe;
        const QString path = probe.filePath(QString::fromLatin1(c.fileName));
        // The trial run also replaces an existing file, so it takes the same path as the limited
        // run.
        WriteFile(path, old);
        m_prompter.fileAnswers.push_back(path);
        EXPECT_TRUE(c.write(*this, probe.path()));
        // Writers that don't ask for a name leave their answer in the queue, and a later dialog
        // would take it. The prompts are dropped too, so that the message check sees just the
        // limited run.
        m_prompter.fileAnswers.clear();
        m_prompter.prompts.clear();
        return QFileInfo(path).size();
    }

    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

public:
    // These members are public because the lambdas in kWriters stand outside the class.
    int Messages() const { return m_prompter.Count(RecordedPrompt::Message); }
    void SaveWiring() { engine.OnSave(); }

    CapturedFrameList m_captures;
};

// The job points into the document's wiring and frames, so the document must outlive it. The path
// given here is show.led, while the case looks for show_01.led, the name the writer makes from it.
LedDataJob DataJob(CQuorvelDoc& d, const QString& dir, RgbOrderList& order)
{
    LedDataJob job;
    job.m_path = dir + QStringLiteral("/show.led");
    job.m_pWiringList = &d.m_wiringList;
    job.m_pFrames = &d.m_frames;
    job.m_rows = theApp.m_rows;
    job.m_cols = theApp.m_cols;
    job.m_baseColors = 3;
    job.m_end = d.m_frames.GetCount();
    order.BuildGroup(1, 3);
    job.m_rgbOrder = order;
    return job;
}

// Each fileName must match what its lambda writes, because the test places the old file and
// measures the result under that name. Lambdas that ignore dir get their path from the queued file
// answer.
const WriterCase kWriters[] = {
    {"Animation", "show.kov",
     [](WriteLimitTest&, const QString& dir) { return theApp.m_pDoc->DoSave(dir + QStringLiteral("/show.kov")); },
     "Save file failure!"},
    {"Wiring", "show.line",
     [](WriteLimitTest& t, const QString&) {
         // Saving the wiring returns nothing here, so a failure is recognised by a new message.
         const int before = t.Messages();
         t.SaveWiring();
         return t.Messages() == before;
     },
     "Save file fail."},
    {"RgbOrder", "show.zeph",
     [](WriteLimitTest&, const QString&) {
         // An order of one cycle and three colours takes 18 bytes, fewer than the 27 of the old
         // file. Four cycles make the new file longer, as the size check requires.
         ControllerSettings settings;
         settings.m_params.m_cycle = 4;
         settings.m_rgbOrder.BuildGroup(4, 3);
         return SaveRgbOrderFile(settings);
     },
     "Save file fail."},
    {"SampledFrames", "sampled.kov",
     [](WriteLimitTest& t, const QString& dir) {
         AnimationGrid grid;
         grid.rows = grid.cols = 16;
         return SaveSampledKov1File(dir + QStringLiteral("/sampled.kov"), grid, t.m_captures);
     },
     ""},
    {"Avi", "sampled.avi",
     [](WriteLimitTest& t, const QString& dir) {
         return SaveAviFile(dir + QStringLiteral("/sampled.avi"), t.m_captures, 25);
     },
     ""},
    {"Palette", "colours.pal",
     [](WriteLimitTest&, const QString& dir) {
         std::vector<COLORREF> colors(300);
         for (size_t i = 0; i < colors.size(); ++i)
             colors[i] = COLORREF(i * 0x010203);
         return WritePaletteFile(dir + QStringLiteral("/colours.pal"), colors.data(), int(colors.size()), false) ==
                PaletteFileStatus::Ok;
     },
     ""},
    {"Settings", "Quorvel.ini",
     [](WriteLimitTest&, const QString& dir) {
         CIniFile ini(dir + QStringLiteral("/Quorvel.ini"));
         ini.SetSection(QStringLiteral("main"));
         return ini.WriteString(QStringLiteral("Mail"), QString(200, QLatin1Char('m')));
     },
     ""},
    {"ControllerData", "show_01.led",
     [](WriteLimitTest&, const QString& dir) {
         RgbOrderList order;
         return WritePortFiles(DataJob(*theApp.m_pDoc, dir, order), nullptr);
     },
     "Save file fail."},
    {"RawFrames", "frames.bin",
     [](WriteLimitTest&, const QString& dir) {
         CQuorvelDoc& d = *theApp.m_pDoc;
         const SerialSendRequest request{1, d.m_frames.GetCount(), SerialScreenType::Rectangular, 0, 0};
         const SerialSendSource source{&d.m_frames, &d.m_wiringList, theApp.m_rows, theApp.m_cols};
         return WriteRawFrames(dir + QStringLiteral("/frames.bin"), request, source, nullptr);
     },
     ""},
    {"CanvasSnapshot", "First.ed",
     [](WriteLimitTest&, const QString& dir) {
         CanvasUndoRing ring(dir);
         return ring.Reset(QByteArray(3000, 'c'));
     },
     ""},
};

TEST_P(WriteLimitTest, ARefusalAtTheTailKeepsTheOldFileAndIsShown)
{
    const WriterCase& c = GetParam();
    const QByteArray old = "[main]\r\nRows=3\r\nold bytes\r\n";
    const qint64 size = SizeWritten(c, old);
    // A writer that left the old file alone would give exactly 27 bytes and stop here.
    ASSERT_GT(size, qint64(old.size()));
    ASSERT_LT(size, 16 * 1024) << "the whole file fits in the write buffer";

    const QString path = AppFile(QString::fromLatin1(c.fileName));
    WriteFile(path, old);
    m_prompter.fileAnswers.push_back(path);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call fails with an error that the writer can handle.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards. For a
    // 3000-byte file it becomes 2999, which refuses just the last byte.
    limit.rlim_cur = rlim_t(size - 1);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = c.write(*this, m_appDir.path());
    // The limit holds for the whole process, so it is lifted before the checks, whose reports may
    // themselves go to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(FileBytes(path), old);
    // For show_01.led the stem is show_01, so the pattern also catches a temporary file that adds
    // a suffix to the full name. Files with other stems in the folder don't count.
    const QString stem = QFileInfo(path).completeBaseName();
    EXPECT_EQ(QDir(m_appDir.path()).entryList({stem + QStringLiteral("*")}, QDir::Files),
              QStringList({QFileInfo(path).fileName()}));
    // A silent writer must show no message at all, so the empty case is checked as well.
    if (*c.message)
        EXPECT_EQ(m_prompter.MessageTexts(), QStringList({QString::fromLatin1(c.message)}));
    else
        EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriteLimitTest, ::testing::ValuesIn(kWriters),
                         NameOfCase());

}  // namespace
