// Palette files: the exact bytes written, reading them back, and the files that are
// refused whole.
#include "effects/PaletteFile.h"
#include "support/FuzzSeeds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// One record as the program writes it.
QByteArray Record(int number, char flag, COLORREF color)
{
    // A record is the number in four bytes, low byte first, two bytes of 1, the flag, and the
    // colour in four bytes, low byte first. RGB(0x12, 0x34, 0x56) is 0x00563412 and so is written
    // as 12 34 56 00.
    QByteArray r(kPaletteRecordSize, '\0');
    for (int i = 0; i < 4; ++i)
        r[i] = char((number >> (8 * i)) & 0xFF);
    r[4] = 1;
    r[5] = 1;
    r[6] = flag;
    for (int i = 0; i < 4; ++i)
        r[7 + i] = char((color >> (8 * i)) & 0xFF);
    return r;
}

TEST(PaletteFile, WritesElevenBytesAColourAndReadsThemBack)
{
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0x12, 0x34, 0x56)};
    EXPECT_EQ(SerializePaletteFile(colors, 2, false), Hex("01000000010100ff000000"
                                                          "0200000001010012345600"));
    // A gradient program differs in the seventh byte alone, 0x31 in place of 0.
    EXPECT_EQ(SerializePaletteFile(colors, 1, true), Hex("01000000010131ff000000"));
    EXPECT_TRUE(SerializePaletteFile(colors, 0, true).isEmpty());

    for (bool gradient : {false, true}) {
        const PaletteFileContents back = ParsePaletteFile(SerializePaletteFile(colors, 2, gradient), gradient);
        EXPECT_EQ(back.status, PaletteFileStatus::Ok);
        EXPECT_EQ(back.colors, (std::vector<COLORREF>{colors[0], colors[1]}));
    }
    WriteFuzzSeed(QStringLiteral("palette_reader"), QStringLiteral("two-colours"),
                  SerializePaletteFile(colors, 2, false));
}

// One file and what reading it must give; colors is the number of entries expected, 0 for a
// refused file.
struct ReadCase
{
    const char* name;
    QByteArray bytes;
    bool gradientProgram;
    PaletteFileStatus status;
    int colors;
};

class PaletteReadTest : public ::testing::TestWithParam<ReadCase>
{};

TEST_P(PaletteReadTest, TakesWholeRecordsOrRefusesTheFile)
{
    const ReadCase& c = GetParam();
    const PaletteFileContents file = ParsePaletteFile(c.bytes, c.gradientProgram);
    EXPECT_EQ(file.status, c.status);
    EXPECT_EQ(int(file.colors.size()), c.colors);
}

QByteArray Records(int n, char flag)
{
    QByteArray bytes;
    // Numbers count from 1. The red value repeats after 256 records, which does no harm because
    // the cases compare the number of colours and not their values.
    for (int i = 0; i < n; ++i)
        bytes += Record(i + 1, flag, RGB(i & 0xFF, 0, 0));
    return bytes;
}

// Records are 11 bytes, so 10 bytes hold none, 25 hold two with 3 left over, and 545 * 11 + 5 =
// 6000 hold 545. A list of 1100 is cut at 1024 and still counts as read. In the mixed file a
// single flagged record after two plain ones is enough to refuse the whole file.
INSTANTIATE_TEST_SUITE_P(
    Files, PaletteReadTest,
    ::testing::Values(ReadCase{"Empty", QByteArray(), false, PaletteFileStatus::NotAPalette, 0},
                      ReadCase{"TenBytes", QByteArray(10, '\1'), false, PaletteFileStatus::NotAPalette, 0},
                      ReadCase{"TwentyFiveBytesHoldTwo", Records(2, 0) + "abc", false, PaletteFileStatus::Ok, 2},
                      // As many colours as the list holds, not fewer: a saved list reopens whole.
                      ReadCase{"SixThousandBytes", Records(545, 0) + QByteArray(5, '\0'), false,
                               PaletteFileStatus::Ok, 545},
                      ReadCase{"MoreThanTheListHolds", Records(1100, 0), false, PaletteFileStatus::Ok, 1024},
                      ReadCase{"GradientFileInANormalProgram", Records(2, 0) + Records(1, 0x31), false,
                               PaletteFileStatus::GradientPalette, 0},
                      ReadCase{"GradientFileInAGradientProgram", Records(3, 0x31), true,
                               PaletteFileStatus::Ok, 3}),
    [](const ::testing::TestParamInfo<ReadCase>& c) { return std::string(c.param.name); });

TEST(PaletteFile, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.col"));
    const COLORREF colors[] = {RGB(1, 2, 3)};
    ASSERT_EQ(WritePaletteFile(path, colors, 1, false), PaletteFileStatus::Ok);
    const QByteArray old = SerializePaletteFile(colors, 1, false);

    // A file-size limit below the new file's size: the tail cannot be written.
    const COLORREF other[] = {RGB(9, 9, 9), RGB(8, 8, 8)};
    // Going over the limit raises SIGXFSZ, which by default ends the process. While it is ignored,
    // the write call returns an error instead, and that is the case to test.
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    // Two records need 22 bytes and the limit is 21, so the write fails on its last byte. Lowering
    // just the soft limit lets the process raise it again without special rights.
    limit.rlim_cur = 2 * kPaletteRecordSize - 1;
    setrlimit(RLIMIT_FSIZE, &limit);
    const PaletteFileStatus status = WritePaletteFile(path, other, 2, false);
    // Limit and handler go back before the first check, because both apply to the whole process
    // and would otherwise also affect the test's own output.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(status, PaletteFileStatus::WriteFailed);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old bytes must be there in full: neither an emptied file nor the first part of the new
    // one would pass.
    EXPECT_EQ(file.readAll(), old);

    // Here the folder is missing, so the write fails before any byte is written, with the same
    // status as a write that breaks off.
    EXPECT_EQ(WritePaletteFile(dir.filePath(QStringLiteral("no/such/folder.col")), colors, 1, false),
              PaletteFileStatus::WriteFailed);
    EXPECT_EQ(ReadPaletteFile(dir.filePath(QStringLiteral("missing.col")), false).status,
              PaletteFileStatus::OpenFailed);
}

}  // namespace
