// The serial send's checks and data stream, and the raw frame export.
#include "controller/SerialSend.h"
#include "support/AppFixture.h"
#include "support/CaseNames.h"
#include "support/RecordingLinks.h"

#include <QDir>
#include <QFile>

namespace {

std::unique_ptr<LinePoint> Lamp(int index, int col, int row)
{
    auto p = std::make_unique<LinePoint>();
    p->m_index = index;
    p->m_col = col;
    p->m_row = row;
    return p;
}

// A frame of rows x cols whose cell (x, y) holds red x + 1, green y + 1, blue frame.
std::unique_ptr<Frame> NumberedFrame(int rows, int cols, int frame)
{
    auto f = std::make_unique<Frame>(rows, cols, uint8_t(0));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            f->At(x, y) = COLORREF(x + 1) | COLORREF(y + 1) << 8 | COLORREF(frame) << 16;
    return f;
}

// Holds the frames, the wiring and a source that points at both, so lamps added after AddFrames
// still count.
class SerialSendTest : public AppFixture
{
protected:
    void AddFrames(int rows, int cols, int count)
    {
        // Frames are numbered from 1, and that number is the blue byte of their cells, which makes
        // the frame recognisable in the expected bytes.
        for (int k = 1; k <= count; ++k)
            m_frames.AddTail(NumberedFrame(rows, cols, k));
        m_source = SerialSendSource{&m_frames, &m_wiring, rows, cols};
    }

    FrameList m_frames;
    LinePointList m_wiring;
    SerialSendSource m_source;
};

// One request and its outcome. An empty status means that it may be sent; endAfter is compared as
// well because the check can rewrite the end.
struct CheckCase
{
    std::string name;
    SerialSendRequest request;
    bool wired;
    int frames;
    std::optional<SerialSendStatus> status;
    int endAfter;  // the request's end after the check
};

class SerialSendCheckTest : public SerialSendTest, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(SerialSendCheckTest, RefusesBadNumbersBeforeSending)
{
    const CheckCase& c = GetParam();
    AddFrames(2, 3, c.frames);
    if (c.wired)
        m_wiring.AddTail(Lamp(0, 1, 1));
    // A lamp off the grid wires nothing.
    m_wiring.AddTail(Lamp(0, 7, 7));
    // A copy, as the check changes the end and the table row is const.
    SerialSendRequest request = c.request;
    EXPECT_EQ(CheckSerialSend(request, m_source), c.status);
    EXPECT_EQ(request.end, c.endAfter);
}

constexpr SerialScreenType kRect = SerialScreenType::Rectangular;
constexpr SerialScreenType kIrregular = SerialScreenType::Irregular;

// Request fields are start, end, screen type, lamp model and lamp count. An end of 9 is cut to the
// 3 frames, also when the request is then refused: 5 to 9 becomes 5 to 3, a range error. With no
// frames an end of 1 becomes 0 and still gives RangeError, not EndNotPositive, so the test for
// positive numbers comes before the cut.
const CheckCase kCheckCases[] = {
    {"sendable", {1, 2, kRect, 0, 5}, false, 3, std::nullopt, 2},
    {"end cut to the frames", {2, 9, kRect, 0, 5}, false, 3, std::nullopt, 3},
    {"start zero", {0, 2, kRect, 0, 5}, false, 3, SerialSendStatus::StartNotPositive, 2},
    {"end zero", {1, 0, kRect, 0, 5}, false, 3, SerialSendStatus::EndNotPositive, 0},
    {"no lamp count", {1, 2, kRect, 0, 0}, false, 3, SerialSendStatus::LampCountNotPositive, 2},
    {"start after end", {3, 2, kRect, 0, 5}, false, 3, SerialSendStatus::RangeError, 2},
    {"start past the last frame", {5, 9, kRect, 0, 5}, false, 3, SerialSendStatus::RangeError, 3},
    {"no frames", {1, 1, kRect, 0, 5}, false, 0, SerialSendStatus::RangeError, 0},
    {"irregular without wiring", {1, 2, kIrregular, 0, 5}, false, 3, SerialSendStatus::NoWiring, 2},
    {"irregular with wiring", {1, 2, kIrregular, 0, 5}, true, 3, std::nullopt, 2},
};

INSTANTIATE_TEST_SUITE_P(Checks, SerialSendCheckTest, ::testing::ValuesIn(kCheckCases), NameOfCase());

TEST_F(SerialSendTest, TooMuchDataIsRefused)
{
    // 24 x 40 cells and 100 frames: 288000 bytes, 4572 packets.
    AddFrames(24, 40, 100);
    SerialSendRequest request{1, 100, kRect, 0, 1};
    EXPECT_EQ(CheckSerialSend(request, m_source), SerialSendStatus::TooMuchData);
    // 503 packets still go: 31689 bytes are 10563 lamps of one frame.
    SerialSendRequest fits{1, 1, kIrregular, 0, 1};
    // The highest index sets the lamps per frame, so this single lamp with index 10562 makes
    // 10563.
    m_wiring.AddTail(Lamp(10562, 0, 0));
    EXPECT_EQ(CheckSerialSend(fits, m_source), std::nullopt);
    // 10564 lamps are 31692 bytes, 3 more than 503 packets of 63 hold, so a 504th would be needed.
    m_wiring.AddTail(Lamp(10563, 0, 0));
    EXPECT_EQ(CheckSerialSend(fits, m_source), SerialSendStatus::TooMuchData);
}

TEST_F(SerialSendTest, RectangularDataIsEveryCellRowByRow)
{
    AddFrames(2, 2, 3);
    // Frames 2 and 3, with the column running fastest: the second cell of frame 2 is (1, 0), which
    // gives red 02, green 01, blue 02.
    const QByteArray data = SerialSendData({2, 3, kRect, 0, 1}, m_source);
    EXPECT_EQ(data.toHex(' '), QByteArray("01 01 02 02 01 02 01 02 02 02 02 02 "
                                          "01 01 03 02 01 03 01 02 03 02 02 03"));
}

TEST_F(SerialSendTest, IrregularDataFollowsTheWiringOrder)
{
    AddFrames(2, 2, 1);
    m_wiring.AddTail(Lamp(0, 1, 1));
    m_wiring.AddTail(Lamp(1, 5, 0));  // off the grid: skipped
    m_wiring.AddTail(Lamp(3, 0, 1));
    // Four lamps per frame (highest index 3), two lamps wired: the last is repeated.
    EXPECT_EQ(SerialLampsPerFrame(kIrregular, m_source), 4);
    // Cell (1, 1) gives 02 02 01 and cell (0, 1) gives 01 02 01; the latter appears three times to
    // fill the four places.
    EXPECT_EQ(SerialSendData({1, 1, kIrregular, 0, 1}, m_source).toHex(' '),
              QByteArray("02 02 01 01 02 01 01 02 01 01 02 01"));
}

TEST_F(SerialSendTest, IrregularDataTakesOnlyTheFirstLamps)
{
    AddFrames(1, 3, 1);
    m_wiring.AddTail(Lamp(1, 2, 0));
    m_wiring.AddTail(Lamp(0, 0, 0));
    m_wiring.AddTail(Lamp(0, 1, 0));
    // The highest index is 1, so two lamps are sent. They are the first two in list order, not in
    // index order: columns 2 and 0, with red 03 and 01. The third is left out.
    EXPECT_EQ(SerialSendData({1, 1, kIrregular, 0, 1}, m_source).toHex(' '), QByteArray("03 01 01 01 01 01"));
}

// Counts the ends of the progress on top of the steps.
class EndingMainFrame : public RecordingMainFrame
{
public:
    void OnProgressEnd() override
    {
        ++ends;
        // Passes the call on, so that counting the ends does not replace what the base class does
        // with them.
        RecordingMainFrame::OnProgressEnd();
    }
    int ends = 0;
};

class RawExportTest : public SerialSendTest
{
protected:
    EndingMainFrame m_progress;
};

TEST_F(RawExportTest, WritesEveryCellOfTheRangeWithoutHeader)
{
    AddFrames(1, 2, 3);
    SerialSendRequest request{2, 7, kRect, 0, 0};
    // The check has to come before the write: it cuts the end from 7 to 3 in the same request that
    // WriteRawFrames then gets.
    ASSERT_EQ(CheckRawExport(request, m_source), std::nullopt);
    const QString path = AppFile(QStringLiteral("frames.bin"));
    ASSERT_TRUE(WriteRawFrames(path, request, m_source, &m_progress));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Frames 2 and 3 with 1 x 2 cells each: 2 x 2 x 3 = 12 bytes, and nothing before them.
    EXPECT_EQ(file.readAll().toHex(' '), QByteArray("01 01 02 02 01 02 01 01 03 02 01 03"));
    EXPECT_EQ(m_progress.progress, (QList<int>{25, 50, 0}));
    EXPECT_EQ(m_progress.ends, 1);
}

TEST_F(RawExportTest, TheProgramsTransferHostEndsTheMainWindowsProgress)
{
    MainFrameLink* const before = theApp.m_pMainFrameLink;
    theApp.m_pMainFrameLink = &m_progress;
    ProgramTransferHost host;
    host.Progress(25);
    host.ProgressEnd();
    // m_progress belongs to this test while theApp lives on, so the old link is put back before
    // the checks.
    theApp.m_pMainFrameLink = before;
    EXPECT_EQ(m_progress.progress, (QList<int>{25, 0}));
    EXPECT_EQ(m_progress.ends, 1);
}

TEST_F(RawExportTest, StartPastTheLastFrameIsRefused)
{
    AddFrames(1, 2, 3);
    SerialSendRequest request{4, 7, kRect, 0, 0};
    // The end is cut to 3, which leaves the start of 4 behind it.
    EXPECT_EQ(CheckRawExport(request, m_source), SerialSendStatus::RangeError);
}

TEST_F(RawExportTest, BadNumbersAreRefusedBeforeAnyPath)
{
    AddFrames(1, 2, 3);
    SerialSendRequest after{3, 2, kRect, 0, 0};
    EXPECT_EQ(CheckRawExport(after, m_source), SerialSendStatus::RangeError);
    SerialSendRequest afterTheFrames{5, 4, kRect, 0, 0};
    EXPECT_EQ(CheckRawExport(afterTheFrames, m_source), SerialSendStatus::RangeError);
    SerialSendRequest noStart{0, 2, kRect, 0, 0};
    EXPECT_EQ(CheckRawExport(noStart, m_source), SerialSendStatus::StartNotPositive);
    SerialSendRequest noEnd{1, 0, kRect, 0, 0};
    EXPECT_EQ(CheckRawExport(noEnd, m_source), SerialSendStatus::EndNotPositive);
    // The lamp count plays no part in the export.
    SerialSendRequest noLamps{1, 2, kRect, 0, 0};
    EXPECT_EQ(CheckRawExport(noLamps, m_source), std::nullopt);
    EXPECT_EQ(noLamps.end, 2);
}

TEST_F(RawExportTest, FailedWriteKeepsTheOldFileAndLeavesNoOther)
{
    AddFrames(1, 2, 1);
    SerialSendRequest request{1, 1, kRect, 0, 0};
    // A file in a folder that does not exist cannot be made.
    EXPECT_FALSE(WriteRawFrames(AppFile(QStringLiteral("none/frames.bin")), request, m_source, nullptr));
    // A folder in the place of the file: nothing replaces it.
    const QString folder = AppFile(QStringLiteral("taken.bin"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(WriteRawFrames(folder, request, m_source, nullptr));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Lists plain files only, so the folder made above does not count; what would show up is a
    // file left behind by a failed write.
    const QStringList left = QDir(m_appDir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
