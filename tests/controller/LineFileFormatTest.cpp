/*
 * Pins down the byte layout of a line file and of a snapshot, and the inputs their parsers refuse.
 * Records built by Lamp or Neon go into a LinePointList, the serializers turn the list into bytes,
 * and the tests compare these with hand-written hex or parse them back. A line file is a 9-byte
 * header (rows and cols in two bytes each, mode in one, record count in four) followed by 48 bytes
 * for each record; a snapshot has just the four-byte count in front. The offsets patched into the
 * bad files follow from this layout.
 */
#include "document/LineFileFormat.h"

#include <gtest/gtest.h>

namespace {

// Sets the four fields that place a lamp; the tests expect the fields left alone to be written as
// zeros.
std::unique_ptr<LinePoint> Lamp(int port, int index, int col, int row)
{
    auto p = std::make_unique<LinePoint>();
    p->m_port = port;
    p->m_index = index;
    p->m_col = col;
    p->m_row = row;
    return p;
}

// A record with every byte set, so that field order and width show.
LinePoint Neon()
{
    LinePoint p;
    p.m_redEnd = 1;
    p.m_redStart = -2;
    // Four different bytes make the byte order visible: little-endian writes 04 03 02 01.
    p.m_greenEnd = 0x01020304;
    p.m_greenStart = 4;
    p.m_blueEnd = 5;
    p.m_blueStart = 6;
    p.m_port = 7;
    p.m_index = 8;
    p.m_col = 9;
    p.m_row = 10;
    p.m_reserved = 0x7FFFFFFF;
    p.m_hasRed = 1;
    p.m_hasGreen = 0;
    p.m_hasBlue = 0xFF;
    p.m_pad = 0xAB;
    return p;
}

QByteArray Hex(const char* hex)
{
    // Spaces in the hex serve to group the fields and are removed before decoding.
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

TEST(LineFileFormatTest, RecordIsWrittenFieldByFieldLittleEndian)
{
    QByteArray out;
    AppendLinePoint(out, Neon());
    EXPECT_EQ(out, Hex("01000000 feffffff 04030201 04000000 05000000 06000000"
                       "07000000 08000000 09000000 0a000000 ffffff7f 01 00 ff ab"));
}

TEST(LineFileFormatTest, ExactBytesOfASmallFile)
{
    LinePointList list;
    list.AddTail(Lamp(0, 0, 1, 0));
    list.AddTail(Lamp(1, 5, 2, 1));
    const QByteArray bytes = SerializeLineFile(LineFileHeader{2, 3, WiringLed}, list);
    // The six colour fields come first, four bytes each, so 24 zero bytes stand before the port.
    const QByteArray zeros24 = QByteArray(24, '\0');
    const QByteArray expected = Hex("0200 0300 02 02000000") +
                                zeros24 + Hex("00000000 00000000 01000000 00000000 00000000 00000000") +
                                zeros24 + Hex("01000000 05000000 02000000 01000000 00000000 00000000");
    EXPECT_EQ(bytes.size(), 9 + 2 * 48);
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    // Read back: the header and every field.
    const ParsedLineFile f = ParseLineFile(bytes);
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.header.rows, 2);
    EXPECT_EQ(f.header.cols, 3);
    EXPECT_EQ(f.header.mode, WiringLed);
    ASSERT_EQ(f.records.size(), 2u);
    EXPECT_EQ(f.records[1].m_port, 1);
    EXPECT_EQ(f.records[1].m_index, 5);
    EXPECT_EQ(f.records[1].m_col, 2);
    EXPECT_EQ(f.records[1].m_row, 1);
}

TEST(LineFileFormatTest, RoundTripKeepsEveryByteOfEveryRecord)
{
    LinePointList list;
    list.AddTail(std::make_unique<LinePoint>(Neon()));
    LinePoint far = Neon();
    far.m_col = -5;          // off any grid: kept
    far.m_row = 100000;
    list.AddTail(std::make_unique<LinePoint>(far));
    const QByteArray bytes = SerializeLineFile(LineFileHeader{24, 40, WiringNeon}, list);

    const ParsedLineFile f = ParseLineFile(bytes);
    ASSERT_TRUE(f.ok());
    LinePointList again;
    for (const LinePoint& p : f.records)
        again.AddTail(std::make_unique<LinePoint>(p));
    // Comparing the bytes of a second save covers the reserved and pad fields too, which a list of
    // field checks could miss.
    EXPECT_EQ(SerializeLineFile(f.header, again), bytes);
}

TEST(LineFileFormatTest, FileOfNoRecords)
{
    LinePointList empty;
    const QByteArray bytes = SerializeLineFile(LineFileHeader{24, 40, WiringLed}, empty);
    EXPECT_EQ(bytes, Hex("1800 2800 02 00000000"));
    const ParsedLineFile f = ParseLineFile(bytes);
    EXPECT_TRUE(f.ok());
    EXPECT_TRUE(f.records.empty());
}

TEST(LineFileFormatTest, BadInputIsRefused)
{
    LinePointList list;
    list.AddTail(Lamp(0, 0, 0, 0));
    list.AddTail(Lamp(0, 1, 1, 0));
    const QByteArray good = SerializeLineFile(LineFileHeader{2, 2, WiringLed}, list);

    QByteArray negativeCount = good;
    // The count starts at offset 5, after rows, cols and mode; ffffffff reads as -1.
    negativeCount.replace(5, 4, Hex("ffffffff"));
    QByteArray hugeCount = good;
    // 0x7FFFFFFF records of 48 bytes do not fit in a 32-bit size, so the length test must not wrap
    // round; the expected status is Short.
    hugeCount.replace(5, 4, Hex("ffffff7f"));
    QByteArray oneMore = good;
    oneMore.replace(5, 4, Hex("03000000"));
    QByteArray negativePort = good;
    // Offset 81 is the port of the second record: header 9, first record 48, six colour fields 24.
    // The first record is good, yet no record may be handed back.
    negativePort.replace(9 + 48 + 24, 4, Hex("feffffff"));

    const struct { const char* name; QByteArray bytes; LineParseStatus status; } cases[] = {
        {"empty", QByteArray(), LineParseStatus::Short},
        {"header cut", good.left(8), LineParseStatus::Short},
        {"record cut", good.left(good.size() - 1), LineParseStatus::Short},
        {"count past the records", oneMore, LineParseStatus::Short},
        {"negative count", negativeCount, LineParseStatus::BadCount},
        {"huge count", hugeCount, LineParseStatus::Short},
        {"negative port", negativePort, LineParseStatus::BadRecord},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedLineFile f = ParseLineFile(c.bytes);
        EXPECT_EQ(f.status, c.status) << c.name;
        EXPECT_TRUE(f.records.empty()) << c.name;
    }
}

TEST(LineFileFormatTest, EveryTruncationOfAFileIsRefused)
{
    LinePointList list;
    for (int i = 0; i < 3; ++i)
        list.AddTail(Lamp(i, i, i, i));
    const QByteArray good = SerializeLineFile(LineFileHeader{4, 4, WiringLed}, list);
    // Lengths 0 to 152 of the 153-byte file are tried, so the cut falls in the header, between
    // records and inside each of them.
    for (qsizetype n = 0; n < good.size(); ++n)
        EXPECT_FALSE(ParseLineFile(good.left(n)).ok()) << n << " bytes";
    // Bytes after the last record are not part of the wiring.
    EXPECT_TRUE(ParseLineFile(good + "tail").ok());
}

TEST(LineFileFormatTest, SnapshotLayoutAndChecks)
{
    LinePointList list;
    list.AddTail(std::make_unique<LinePoint>(Neon()));
    const QByteArray bytes = SerializeSnapshot(list);
    QByteArray record;
    AppendLinePoint(record, Neon());
    EXPECT_EQ(bytes, Hex("01000000") + record);
    const ParsedSnapshot s = ParseSnapshot(bytes);
    ASSERT_TRUE(s.ok());
    ASSERT_EQ(s.records.size(), 1u);
    EXPECT_EQ(s.records[0].m_pad, 0xAB);
    // One byte less, a count of -1 and a count cut to two bytes are each refused.
    EXPECT_FALSE(ParseSnapshot(bytes.left(bytes.size() - 1)).ok());
    EXPECT_FALSE(ParseSnapshot(Hex("ffffffff")).ok());
    EXPECT_FALSE(ParseSnapshot(Hex("0000")).ok());
}

}  // namespace
