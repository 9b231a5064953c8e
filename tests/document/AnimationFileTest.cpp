// The animation file module on its own: magics, the three read formats, the
// "KOV1" writer, and what it does with files that are short or lie.
#include "AllocationProbe.h"
#include "app/MemoryCheck.h"
#include "document/AnimationFile.h"
#include "support/AnimationBytes.h"
#include "support/AppFixture.h"
#include "support/RecordingLinks.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {

// The defaults let a test name only the values it is about: Grid(2, 2) has cells of 20 by 30, base
// 3 and mode 1.
AnimationGrid Grid(int rows, int cols, int cw = 20, int ch = 30, int base = 3, int mode = 1)
{
    return TestGrid(rows, cols, cw, ch, base, mode);
}

// The pixels are copied out of the frames, so a result stays valid after the contents it came from
// are gone.
struct ReadResult
{
    AnimationReadStatus status;
    AnimationHeader header;
    TestFrames frames;
    bool outOfMemory = false;
};

// Reads the bytes through a memory buffer and checks on the way that each frame has the size the
// header gives.
ReadResult Read(const QByteArray& bytes, ProgressSink* progress = nullptr)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    AnimationContents contents;
    // Values in a braced list are evaluated from left to right, so the header and the memory flag
    // are taken after ReadAnimation has filled contents. Reordering the fields of ReadResult would
    // break this.
    ReadResult r{ReadAnimation(buffer, contents, progress), contents.header, {}, contents.ranOutOfMemory};
    for (const Frame* f : contents.frames) {
        EXPECT_EQ(f->m_rows, contents.header.grid.rows);
        EXPECT_EQ(f->m_cols, contents.header.grid.cols);
        r.frames.push_back(f->m_pixels);
    }
    return r;
}

// Each cell list replaces the pixels of its frame whole, so it must hold rows * cols values, row
// after row.
void ToFrameList(FrameList& list, const TestFrames& frames, int rows, int cols)
{
    for (const auto& cells : frames) {
        auto f = std::make_unique<Frame>(rows, cols, uint8_t(0));
        f->m_pixels = cells;
        list.AddTail(std::move(f));
    }
}

class AnimationFileTest : public AppFixture {};

// Bytes after the first zero don't count, so "KOV1" followed by a zero and other text still
// matches. The zero must be there, however: "TAROK", byte 1 and then "x" is refused, and so is a
// field of only four bytes.
TEST_F(AnimationFileTest, MagicIsComparedAsAZeroTerminatedString)
{
    struct Case { QByteArray field; std::optional<AnimationFormat> format; };
    const Case cases[] = {
        {QByteArray("KOV1\0\0\0\0\0\0", 10), AnimationFormat::Kov1},
        {QByteArray("KOV1\0abcde", 10), AnimationFormat::Kov1},
        {QByteArray("KOV12\0\0\0\0\0", 10), std::nullopt},
        {QByteArray("kov1\0\0\0\0\0\0", 10), std::nullopt},
        {QByteArray("TAROK\x01\0zzz", 10), AnimationFormat::Tarok},
        {QByteArray("TAROK\x01x\0zz", 10), std::nullopt},
        {QByteArray("TAROK\x02\0zzz", 10), std::nullopt},
        {QByteArray("TAROK2\0zzz", 10), AnimationFormat::Tarok2},
        {QByteArray("TAROK\0\0\0\0\0", 10), std::nullopt},
        {QByteArray("KOV1", 4), std::nullopt},
        {QByteArray(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchAnimationMagic(c.field), c.format) << c.field.toHex().toStdString();
}

TEST_F(AnimationFileTest, Kov1WriterGivesTheExactBytes)
{
    const TestFrames cells = {{0x00FF8040, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 0x00030201}};
    FrameList frames;
    ToFrameList(frames, cells, 2, 3);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteKov1(out, Grid(2, 3, 20, 30, 2, 1), frames));
    const QByteArray bytes = out.data();
    // The header takes 32 bytes. Each frame has 6 cells of 3 bytes, so two frames add 36 and the
    // file has 68.
    ASSERT_EQ(bytes.size(), 32 + 2 * 18);
    EXPECT_EQ(bytes.left(18).toHex(), QByteArray("4b4f5631000000000000" "0b000000" "00000000"));
    // From byte 18 on, with the low byte first: frame count 2 in four bytes, then rows 2, columns
    // 3, cell width 20 (0x14) and cell height 30 (0x1e) in two bytes each, then base 2 and mode 1
    // in one byte each.
    EXPECT_EQ(bytes.mid(18, 14).toHex(), QByteArray("02000000" "0200" "0300" "1400" "1e00" "02" "01"));
    // The colour 0x00FF8040 is stored as red 40, green 80, blue FF.
    EXPECT_EQ(bytes.mid(32, 3).toHex(), QByteArray("4080ff"));
    EXPECT_EQ(bytes.right(3).toHex(), QByteArray("010203"));
    // This also ties the test helper to the real writer, since other tests build their input with
    // Kov1Bytes.
    EXPECT_EQ(bytes, Kov1Bytes(Grid(2, 3, 20, 30, 2, 1), 2, cells));
}

TEST_F(AnimationFileTest, WriterGivesBlackForCellsAFrameDoesNotHave)
{
    FrameList frames;
    // The frame has one cell and the grid four. The cell 0x00112233 is written as 33 22 11, and
    // the other three cells become zeros.
    frames.AddTail(FilledFrame(1, 1, 0x00112233));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteKov1(out, Grid(2, 2), frames));
    EXPECT_EQ(out.data().mid(32).toHex(), QByteArray("332211" "000000" "000000" "000000"));
}

TEST_F(AnimationFileTest, TheThreeFormatsReadAlike)
{
    // Rows, columns, cell width and cell height all differ, so a reader that swapped two of them
    // would fail.
    const AnimationGrid grid = Grid(3, 4, 7, 9, 2, 0);
    const TestFrames cells = NumberedFrames(3, 3, 4);
    const QByteArray files[] = {Kov1Bytes(grid, 3, cells), TarokBytes(grid, 3, cells),
                                Tarok2BytesForTests(grid, 3, cells)};
    const AnimationFormat formats[] = {AnimationFormat::Kov1, AnimationFormat::Tarok, AnimationFormat::Tarok2};
    for (int i = 0; i < 3; ++i) {
        const ReadResult r = Read(files[i]);
        ASSERT_EQ(r.status, AnimationReadStatus::Ok) << i;
        EXPECT_EQ(r.header.format, formats[i]);
        EXPECT_EQ(r.header.grid, grid) << i;
        EXPECT_EQ(r.header.frameCount, 3);
        EXPECT_EQ(r.frames, cells) << i;
    }
}

TEST_F(AnimationFileTest, TarokKeepsTheWholeColourWord)
{
    // A Tarok cell is a four-byte word, so the top byte 0xAB comes back. A KOV1 cell has room for
    // three bytes only.
    const TestFrames cells = {{0x00FF8040, 0xAB102030}};
    const ReadResult r = Read(TarokBytes(Grid(1, 2), 1, cells));
    ASSERT_EQ(r.status, AnimationReadStatus::Ok);
    EXPECT_EQ(r.frames, cells);
}

TEST_F(AnimationFileTest, Tarok2ScramblingIsTheDocumentedKeyStream)
{
    // key(0) = 0x2F6B4A1D, key(n + 1) = key(n) * 1103515245 + 12345.
    const quint32 keys[] = {0x2F6B4A1D, 0x90B19492, 0xB1CCEE63, 0xA875DA60, 0xE8F76B19, 0xC25067DE, 0xEF960DBF};
    // Each 32-bit word is XORed with the next key: the frame count 1, rows 1, columns 2, cell
    // width 20 and cell height 30, and then the two colours. The keys wrap at 32 bits.
    const quint32 words[] = {1 ^ keys[0], 1 ^ keys[1], 2 ^ keys[2], 20 ^ keys[3], 30 ^ keys[4],
                             0x00FF8040 ^ keys[5], 0x00000001 ^ keys[6]};
    QByteArray bytes("TAROK2\0\0\0\0", 10);
    for (int i = 0; i < 5; ++i) {
        char b[4];
        qToLittleEndian<quint32>(words[i], b);
        bytes.append(b, 4);
    }
    // Base 3 and mode 1 are plain bytes and use up no key, so the first colour goes on with
    // keys[5].
    bytes.append('\x03').append('\x01');
    for (int i = 5; i < 7; ++i) {
        char b[4];
        qToLittleEndian<quint32>(words[i], b);
        bytes.append(b, 4);
    }
    const ReadResult r = Read(bytes);
    ASSERT_EQ(r.status, AnimationReadStatus::Ok);
    EXPECT_EQ(r.header.grid, Grid(1, 2, 20, 30, 3, 1));
    EXPECT_EQ(r.frames, TestFrames({{0x00FF8040, 1}}));
    // The comparison starts after the ten-byte magic field, whose bytes behind the zero have no
    // meaning for the reader.
    EXPECT_EQ(bytes.mid(10), Tarok2BytesForTests(Grid(1, 2, 20, 30, 3, 1), 1, r.frames).mid(10));
}

TEST_F(AnimationFileTest, AFileThatEndsEarlyKeepsItsWholeFrames)
{
    const TestFrames cells = NumberedFrames(3, 2, 2);
    struct Case { const char* name; QByteArray bytes; size_t frames; };
    // A 2 by 2 frame takes 12 bytes in KOV1, so 6 more are half a frame. In Tarok it takes 16, so
    // 15 more are one byte short, and 3 bytes don't even fill one Tarok2 word. A count of zero or
    // below gives no frames although data follows.
    const Case cases[] = {
        // The header promises 10 frames; 3 and a half are there.
        {"kov1", Kov1Bytes(Grid(2, 2), 10, cells) + QByteArray(6, '\x7f'), 3},
        {"tarok", TarokBytes(Grid(2, 2), 10, cells) + QByteArray(15, '\x7f'), 3},
        {"tarok2", Tarok2BytesForTests(Grid(2, 2), 10, cells) + QByteArray(3, '\x7f'), 3},
        {"largest count", Kov1Bytes(Grid(2, 2), 2147483647, {cells[0], cells[1]}), 2},
        {"no frame data", Kov1Bytes(Grid(2, 2), 5, {}), 0},
        {"zero frames", Kov1Bytes(Grid(2, 2), 0, cells), 0},
        {"negative count", Kov1Bytes(Grid(2, 2), -3, cells), 0},
    };
    for (const Case& c : cases) {
        const ReadResult r = Read(c.bytes);
        ASSERT_EQ(r.status, AnimationReadStatus::Ok) << c.name;
        // The count is asserted first because the loop below indexes r.frames up to the expected
        // number.
        ASSERT_EQ(r.frames.size(), c.frames) << c.name;
        for (size_t i = 0; i < c.frames; ++i)
            EXPECT_EQ(r.frames[i], cells[i]) << c.name;
    }
}

TEST_F(AnimationFileTest, BadHeadersAreFormatErrors)
{
    const TestFrames one = NumberedFrames(1, 2, 2);
    const QByteArray good = Kov1Bytes(Grid(2, 2), 1, one);
    struct Case { const char* name; QByteArray bytes; };
    // Both 31-byte files end one byte before their 32-byte header is complete. A size of 40000 has
    // the bits of -25536 in a signed 16-bit KOV1 field, while Tarok2 holds it in a full word,
    // where it exceeds the accepted 32767. The grid of 4096 by 1025 has sides that are allowed by
    // themselves, but its 4198400 cells are more than the 4194304 of 4096 by 1024.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"5 bytes", good.left(5)},
        {"31 bytes", good.left(31)},
        {"tarok 23 bytes", TarokBytes(Grid(2, 2), 0, {}).left(23)},
        {"tarok2 31 bytes", Tarok2BytesForTests(Grid(2, 2), 0, {}).left(31)},
        {"unknown magic", QByteArray("KOV12\0\0\0\0\0", 10) + good.mid(10)},
        {"kov1 rows 0", Kov1Bytes(Grid(0, 2), 1, one)},
        {"kov1 rows -1", Kov1Bytes(Grid(-1, 2), 1, one)},
        {"kov1 rows 40000", Kov1Bytes(Grid(40000, 2), 1, one)},
        {"kov1 cols 0", Kov1Bytes(Grid(2, 0), 1, one)},
        {"kov1 cols -1", Kov1Bytes(Grid(2, -1), 1, one)},
        {"kov1 cols 40000", Kov1Bytes(Grid(2, 40000), 1, one)},
        {"kov1 too many cells", Kov1Bytes(Grid(4096, 1025), 1, {})},
        {"tarok rows 0", TarokBytes(Grid(0, 2), 1, one)},
        {"tarok cols -1", TarokBytes(Grid(2, -1), 1, one)},
        {"tarok2 rows 40000", Tarok2BytesForTests(Grid(40000, 2), 1, one)},
        {"tarok2 cols 40000", Tarok2BytesForTests(Grid(2, 40000), 1, one)},
        {"tarok2 rows -1", Tarok2BytesForTests(Grid(-1, 2), 1, one)},
        {"tarok2 cols 0", Tarok2BytesForTests(Grid(2, 0), 1, one)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.bytes).status, AnimationReadStatus::FormatError) << c.name;
    // The largest grid the files allow is read.
    EXPECT_EQ(Read(Kov1Bytes(Grid(4096, 1024), 0, {})).status, AnimationReadStatus::Ok);
    // A frame count of 0 lets the header be judged without any cell data.
    EXPECT_EQ(Read(Tarok2BytesForTests(Grid(32767, 1), 0, {})).status, AnimationReadStatus::Ok);
}

TEST_F(AnimationFileTest, CellSizesAreBroughtIntoRange)
{
    struct Case { int in; int out; };
    // Cell sizes outside 1 to 1000 are corrected, unlike rows and columns, which make the file
    // invalid. The value -5 is stored in 16 bits as 0xFFFB and must come back as 1. Read as
    // unsigned it would be 65531 and end at 1000.
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{1, 1}, Case{1000, 1000}, Case{5000, 1000}}) {
        const ReadResult r = Read(Kov1Bytes(Grid(1, 1, c.in, c.in), 0, {}));
        ASSERT_EQ(r.status, AnimationReadStatus::Ok);
        EXPECT_EQ(r.header.grid.cellWidth, c.out) << c.in;
        EXPECT_EQ(r.header.grid.cellHeight, c.out) << c.in;
    }
}

TEST_F(AnimationFileTest, ProgressPerFrameModulo50ThenZero)
{
    RecordingMainFrame sink;
    ASSERT_EQ(Read(Kov1Bytes(Grid(1, 1), 52, NumberedFrames(52, 1, 1)), &sink).status, AnimationReadStatus::Ok);
    // The 52 frames report their index modulo 50, so frame 50 gives 0 and frame 51 gives 1. One
    // closing 0 makes 53 calls.
    ASSERT_EQ(sink.progress.size(), 53);
    EXPECT_EQ(sink.progress[0], 0);
    EXPECT_EQ(sink.progress[49], 49);
    EXPECT_EQ(sink.progress[50], 0);
    EXPECT_EQ(sink.progress[51], 1);
    EXPECT_EQ(sink.progress.last(), 0);
}

TEST_F(AnimationFileTest, NothingIsAllocatedForDataTheFileDoesNotHold)
{
    // 2048 x 2048 cells and the largest frame count, with a few bytes of data.
    const QByteArray lie = Kov1Bytes(Grid(2048, 2048), 2147483647, {}) + QByteArray(100, '\x10');
    {
        // The probe starts after the input has been built, so only the reading is counted. Its
        // block ends before the second probe starts, because probes share their counters. One
        // whole frame would need 12582912 bytes in the file, far above the limit checked here.
        AllocationProbe probe;
        const ReadResult r = Read(lie);
        EXPECT_EQ(r.status, AnimationReadStatus::Ok);
        EXPECT_TRUE(r.frames.empty());
        EXPECT_LT(probe.Largest(), size_t(64 * 1024));
    }
    // The same through a device that cannot tell its size.
    class Pipe : public QIODevice
    {
    public:
        explicit Pipe(const QByteArray& data) : m_data(data) { open(QIODevice::ReadOnly); }
        // For a sequential device, QIODevice::size() gives only the bytes available now, so the
        // reader can't compare the header's promise with a file length.
        bool isSequential() const override { return true; }

    protected:
        qint64 readData(char* data, qint64 max) override
        {
            // The last read is cut to what is left, and once the data is used up each call gives 0
            // bytes.
            const qint64 n = std::min<qint64>(max, m_data.size() - m_at);
            std::memcpy(data, m_data.constData() + m_at, size_t(n));
            m_at += n;
            return n;
        }
        qint64 writeData(const char*, qint64) override { return -1; }

    private:
        QByteArray m_data;
        qint64 m_at = 0;
    };
    Pipe pipe(lie);
    AnimationContents contents;
    AllocationProbe probe;
    EXPECT_EQ(ReadAnimation(pipe, contents, nullptr), AnimationReadStatus::Ok);
    EXPECT_TRUE(contents.frames.IsEmpty());
    // Without a known length the reader has to ask for some memory before it sees that the data
    // ends. The bound allows for 1 MB plus 64 kB, still much less than one promised frame.
    EXPECT_LE(probe.Largest(), size_t(1024 * 1024 + 64 * 1024));
}

TEST_F(AnimationFileTest, RunningOutOfMemoryKeepsTheFramesRead)
{
    const QByteArray bytes = Kov1Bytes(Grid(2, 2), 3, NumberedFrames(3, 2, 2));
    // The budget is one byte short of a single frame, so even the first frame is refused. The
    // status stays Ok, and only the flag tells this from a short file.
    SetMemoryBudgetForTests(FrameBytes(2, 2) - 1);
    ReadResult r = Read(bytes);
    EXPECT_EQ(r.status, AnimationReadStatus::Ok);
    EXPECT_TRUE(r.frames.empty());
    EXPECT_TRUE(r.outOfMemory);
    // -1 lifts the budget. It is process-wide state, so it has to be reset here or later tests
    // would run short too. The checks above are EXPECTs, so a failed one doesn't skip this line.
    SetMemoryBudgetForTests(-1);
    r = Read(bytes);
    EXPECT_EQ(r.frames.size(), 3u);
    EXPECT_FALSE(r.outOfMemory);
}

TEST_F(AnimationFileTest, SaveAndReadBackAFile)
{
    const TestFrames cells = NumberedFrames(4, 5, 6);
    FrameList frames;
    ToFrameList(frames, cells, 5, 6);
    const QString path = AppFile(QStringLiteral("round.kov"));
    ASSERT_TRUE(SaveKov1File(path, Grid(5, 6, 11, 12, 1, 0), frames));
    AnimationContents contents;
    ASSERT_EQ(ReadAnimationFile(path, contents, nullptr), AnimationReadStatus::Ok);
    EXPECT_EQ(contents.header.grid, Grid(5, 6, 11, 12, 1, 0));
    TestFrames back;
    for (const Frame* f : contents.frames)
        back.push_back(f->m_pixels);
    EXPECT_EQ(back, cells);
    // A missing file has its own status, distinct from the format error that an empty file gives.
    EXPECT_EQ(ReadAnimationFile(AppFile(QStringLiteral("missing.kov")), contents, nullptr),
              AnimationReadStatus::CannotOpen);
    EXPECT_FALSE(SaveKov1File(AppFile(QStringLiteral("no/such/dir/x.kov")), Grid(5, 6), frames));
    // The failed save must not have created the missing folders on the way.
    EXPECT_FALSE(QDir(AppFile(QStringLiteral("no"))).exists());
}

}  // namespace
