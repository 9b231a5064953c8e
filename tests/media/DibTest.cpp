/*
 * Builds small BMP files in memory, reads them into a CDib and compares pixels, header fields and
 * rewritten bytes with values worked out by hand. A BmpSpec describes a picture, MakeBmp turns it
 * into file bytes, and the fixture's helpers load those bytes and take the picture or the file out
 * again. Expected pixels of indexed pictures come from the same colours and index rows as the
 * file. Hand-written hex is used where the encoding itself is under test. The packed bytes in
 * m_hDib are compared directly to show that refused input or a failed resize changed nothing.
 */
#include "media/Dib.h"
#include "support/AppFixture.h"
#include "support/BmpBuilder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace {

using Rows = std::vector<std::vector<QRgb>>;

class DibTest : public AppFixture
{
protected:
    // Takes its own copy because QBuffer needs a modifiable array that lives until Read returns.
    // The result is false when the picture is refused.
    static bool ReadBytes(CDib& dib, QByteArray bytes)
    {
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        return dib.Read(buf);
    }
    // Returns whatever was written, even after a failure; pass ok to learn whether Write
    // succeeded.
    static QByteArray WriteBytes(const CDib& dib, bool* ok = nullptr)
    {
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        const bool written = dib.Write(buf);
        if (ok)
            *ok = written;
        return out;
    }
    // Rows from the top down. Without a bitmap the result has no rows, so it cannot match an
    // expected picture.
    static Rows Pixels(const CDib& dib)
    {
        Rows rows;
        const QImage* img = dib.GetBitmap();
        if (!img)
            return rows;
        for (int y = 0; y < img->height(); ++y) {
            rows.emplace_back();
            // Alpha is forced to opaque so that the values compare equal to qRgb colours whatever
            // the image format holds there.
            for (int x = 0; x < img->width(); ++x)
                rows.back().push_back(img->pixel(x, y) | 0xFF000000);
        }
        return rows;
    }
    // The packed bytes of a file (without its 14-byte header).
    static QByteArray Packed(const QByteArray& file) { return file.mid(14); }
};

// Since 37 is odd, the red byte alone differs for all indexes from 0 to 255, so a wrong index
// shows as a wrong colour. Entry 7 is red 259 & 255 = 3, green 178, blue 35.
QList<QRgb> Ramp(int n)
{
    QList<QRgb> colors;
    for (int i = 0; i < n; ++i)
        colors.append(qRgb((i * 37) & 0xFF, (255 - i * 11) & 0xFF, (i * 5) & 0xFF));
    return colors;
}

// Turns index rows into the colours a reader should show. Each index must lie within the colour
// list.
Rows ByIndex(const QList<QRgb>& colors, const std::vector<std::vector<int>>& idx)
{
    Rows rows;
    for (const auto& r : idx) {
        rows.emplace_back();
        for (int i : r)
            rows.back().push_back(colors[i]);
    }
    return rows;
}

const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255), kGrey = qRgb(90, 91, 92);

TEST_F(DibTest, ReadsEveryBitCountAndWritesItBackByteForByte)
{
    // The palette flag says whether GetPalette must return a table; direct-colour pictures have
    // none.
    struct Case
    {
        const char* name;
        BmpSpec spec;
        Rows expected;
        bool palette;
    };
    // Nine pixels spill one bit into a second byte of the row.
    const std::vector<std::vector<int>> idx1 = {{0, 1, 0, 1, 0, 1, 0, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 1}};
    // Five 4-bit pixels end in the middle of a byte, and 15 reaches the last table entry.
    const std::vector<std::vector<int>> idx4 = {{0, 1, 2, 15, 7}, {8, 9, 10, 11, 3}};
    const std::vector<std::vector<int>> idx8 = {{0, 1, 2}, {3, 2, 1}};
    const Rows rgb = {{kRed, kGreen, kBlue}, {kGrey, qRgb(1, 2, 3), qRgb(250, 251, 252)}};
    const Rows rgb32 = {{kRed, kBlue}, {kGreen, kGrey}};

    std::vector<Case> cases;
    {
        BmpSpec s;
        s.bits = 1, s.width = 9, s.height = 2, s.colors = Ramp(2), s.pixels = IndexRows(1, 9, idx1);
        cases.push_back({"1 bit", s, ByIndex(s.colors, idx1), true});
    }
    {
        BmpSpec s;
        s.bits = 4, s.width = 5, s.height = 2, s.colors = Ramp(16), s.pixels = IndexRows(4, 5, idx4);
        cases.push_back({"4 bits", s, ByIndex(s.colors, idx4), true});
    }
    {
        BmpSpec s;
        // Only four colours at 8 bits: the palette must come back with four entries, not 256.
        s.bits = 8, s.width = 3, s.height = 2, s.colors = Ramp(4), s.pixels = IndexRows(8, 3, idx8);
        cases.push_back({"8 bits", s, ByIndex(s.colors, idx8), true});
    }
    {
        BmpSpec s;
        // 9 bytes of pixels per row, padded to 12.
        s.bits = 24, s.width = 3, s.height = 2, s.pixels = ColorRows(24, 3, rgb);
        cases.push_back({"24 bits", s, rgb, false});
    }
    {
        BmpSpec s;
        s.bits = 32, s.width = 2, s.height = 2, s.pixels = ColorRows(32, 2, rgb32);
        cases.push_back({"32 bits", s, rgb32, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = MakeBmp(c.spec);
        CDib dib;
        ASSERT_TRUE(ReadBytes(dib, file));
        EXPECT_EQ(dib.GetWidth(), c.spec.width);
        EXPECT_EQ(dib.GetHeight(), c.spec.height);
        EXPECT_EQ(Pixels(dib), c.expected);
        EXPECT_EQ(dib.GetPalette() != nullptr, c.palette);
        if (c.palette) {
            EXPECT_EQ(*dib.GetPalette(), c.spec.colors);
        }
        bool ok = false;
        // The whole file is compared, so header fields, colour table and row padding must all
        // survive the round trip.
        EXPECT_EQ(WriteBytes(dib, &ok), file);
        EXPECT_TRUE(ok);
    }
}

TEST_F(DibTest, FillsInColourCountAndImageSize)
{
    // An 8-bit picture with colour-used 0 gets 256 colours; a zero image size is
    // filled in as stride x height.
    BmpSpec s;
    s.bits = 8, s.width = 3, s.height = 2, s.colors = Ramp(256), s.clrUsed = 0, s.sizeImage = 0;
    // Index 255 reaches the last entry, which is there only if the zero count was taken as 256.
    s.pixels = IndexRows(8, 3, {{0, 255, 7}, {1, 2, 3}});
    CDib dib;
    ASSERT_TRUE(ReadBytes(dib, MakeBmp(s)));
    EXPECT_EQ(DibNumColors(dib.m_hDib), 256);
    ASSERT_TRUE(dib.GetPalette());
    EXPECT_EQ(dib.GetPalette()->size(), 256);
    // Three bytes padded to 4, times 2 rows.
    EXPECT_EQ(DibHeaderOf(dib.m_hDib)->sizeImage, 8u);
    EXPECT_EQ(Pixels(dib)[0][1], s.colors[255]);

    // A 24-bit picture has no colour table and no palette.
    BmpSpec t;
    t.bits = 24, t.width = 1, t.height = 1, t.sizeImage = 0, t.pixels = ColorRows(24, 1, {{kBlue}});
    // The same object is used again, so the checks below also show that the earlier palette was
    // dropped.
    ASSERT_TRUE(ReadBytes(dib, MakeBmp(t)));
    EXPECT_EQ(DibNumColors(dib.m_hDib), 0);
    EXPECT_EQ(dib.GetPalette(), nullptr);
    // BuildPalette reports false when there is no colour table, but Rebuild still succeeds: having
    // no palette is normal at 24 bits.
    EXPECT_FALSE(dib.BuildPalette());
    EXPECT_TRUE(dib.Rebuild());
    EXPECT_EQ(DibHeaderOf(dib.m_hDib)->sizeImage, 4u);
}

TEST_F(DibTest, DecodesRunLengthPicturesAndKeepsTheirStoredSize)
{
    // RLE8, 4 x 2: the bottom row a run of index 1; the top row 3 pixels stored
    // as they are (padded), then index 0 by a run.
    const QByteArray rle8 = QByteArray::fromHex("0401" "0000" "0003020302" "00" "0100" "0001");
    BmpSpec s;
    s.bits = 8, s.width = 4, s.height = 2, s.compression = 1, s.colors = Ramp(4), s.pixels = rle8;
    const QByteArray file = MakeBmp(s);
    CDib dib;
    ASSERT_TRUE(ReadBytes(dib, file));
    // 04 01 is four pixels of index 1 and 00 00 ends the row. 00 03 announces three plain pixels,
    // 2 3 2, followed by a pad byte to an even count; 01 00 is one pixel of index 0, and 00 01
    // ends the picture. The first row stored is the bottom one, so it is listed last.
    EXPECT_EQ(Pixels(dib), ByIndex(s.colors, {{2, 3, 2, 0}, {1, 1, 1, 1}}));
    // The run-length bytes are written back as they came, not the decoded pixels.
    EXPECT_EQ(WriteBytes(dib), file);

    // RLE4 with a zero image size: the data runs to the end of the file.
    BmpSpec t;
    t.bits = 4, t.width = 5, t.height = 1, t.compression = 2, t.colors = Ramp(16), t.sizeImage = 0;
    // 05 12 is five pixels alternating between the two halves of the second byte, 1 and 2.
    t.pixels = QByteArray::fromHex("0512" "0001");
    ASSERT_TRUE(ReadBytes(dib, MakeBmp(t)));
    EXPECT_EQ(Pixels(dib), ByIndex(t.colors, {{1, 2, 1, 2, 1}}));
    // The zero size is replaced by the 4 bytes of data that were there.
    EXPECT_EQ(DibHeaderOf(dib.m_hDib)->sizeImage, 4u);

    // Runs past the right edge and moves past the top are cut, not written.
    BmpSpec u = s;
    // FF 01 asks for 255 pixels in a row of 4. 00 02 FF 05 then moves 255 right and 5 up, outside
    // the picture, so the run of index 3 after it must leave no mark.
    u.pixels = QByteArray::fromHex("FF01" "0002FF05" "0403" "0001");
    ASSERT_TRUE(ReadBytes(dib, MakeBmp(u)));
    // The top row was never written and shows index 0.
    EXPECT_EQ(Pixels(dib), ByIndex(s.colors, {{0, 0, 0, 0}, {1, 1, 1, 1}}));
}

TEST_F(DibTest, ReadsBitFieldAndTopDownPictures)
{
    BmpSpec s;
    s.bits = 16, s.width = 3, s.height = 1, s.compression = 3;
    s.masks = QByteArray::fromHex("00F80000" "E0070000" "1F000000");  // 5-6-5
    // Three 2-byte pixels and 2 bytes of padding. Stored low byte first, 00F8 is 0xF800, full red.
    s.pixels = QByteArray::fromHex("00F8" "E007" "1F00" "0000");
    const QByteArray file = MakeBmp(s);
    CDib dib;
    ASSERT_TRUE(ReadBytes(dib, file));
    // The three 4-byte masks sit between the header and the pixels, so the pixels start 12 bytes
    // later.
    EXPECT_EQ(FindDibBits(dib.m_hDib), 40 + 12);
    EXPECT_EQ(Pixels(dib), Rows({{kRed, kGreen, kBlue}}));
    EXPECT_EQ(WriteBytes(dib), file);

    // 16 bits without masks are 5-5-5.
    BmpSpec f;
    // E003 is 0x03E0, all five green bits of 5-5-5, which must widen to 255. Read as 5-6-5 it
    // would give only about half green.
    f.bits = 16, f.width = 1, f.height = 1, f.pixels = QByteArray::fromHex("E0030000");
    ASSERT_TRUE(ReadBytes(dib, MakeBmp(f)));
    EXPECT_EQ(Pixels(dib), Rows({{kGreen}}));

    // A negative height stores the top row first; the picture shows the right way up.
    BmpSpec t;
    t.bits = 24, t.width = 1, t.height = -2;
    t.pixels = QByteArray::fromHex("0000FF00" "FF000000");  // red row, then blue row
    ASSERT_TRUE(ReadBytes(dib, MakeBmp(t)));
    // GetHeight gives the size without the sign that marks the row order.
    EXPECT_EQ(dib.GetHeight(), 2);
    EXPECT_EQ(Pixels(dib), Rows({{kRed}, {kBlue}}));
}

// Current image editors write version 4 and 5 headers: such a picture reads as the
// same picture with the 40-byte header, and is written back in that form.
TEST_F(DibTest, ReadsVersion4And5HeadersAsTheInfoHeaderWithItsMasks)
{
    BmpSpec rgb;
    rgb.bits = 24, rgb.width = 2, rgb.height = 1, rgb.pixels = ColorRows(24, 2, {{kRed, kBlue}});
    BmpSpec indexed;
    indexed.bits = 8, indexed.width = 2, indexed.height = 2, indexed.colors = Ramp(4);
    indexed.pixels = IndexRows(8, 2, {{0, 1}, {2, 3}});
    BmpSpec fields16;
    fields16.bits = 16, fields16.width = 3, fields16.height = 1, fields16.compression = 3;
    fields16.masks = QByteArray::fromHex("00F80000" "E0070000" "1F000000");
    fields16.pixels = QByteArray::fromHex("00F8" "E007" "1F00" "0000");
    BmpSpec fields32;
    // The negative height adds top-down order to the masks, so both must survive the change of
    // header.
    fields32.bits = 32, fields32.width = 2, fields32.height = -1, fields32.compression = 3;
    fields32.masks = QByteArray::fromHex("FF000000" "00FF0000" "0000FF00");  // red in the low byte
    fields32.pixels = QByteArray::fromHex("FF000000" "0000FF00");
    struct Case { const char* name; BmpSpec spec; };
    const Case cases[] = {{"24 bits", rgb}, {"8 bits with a colour table", indexed},
                          {"16 bits 5-6-5", fields16}, {"32 bits with masks", fields32}};
    for (const Case& c : cases) {
        for (const int headerSize : {kDibV4HeaderSize, kDibV5HeaderSize}) {
            SCOPED_TRACE(std::string(c.name) + ", header " + std::to_string(headerSize));
            // The same picture with the short header serves as the reference.
            CDib classic;
            ASSERT_TRUE(ReadBytes(classic, MakeBmp(c.spec)));
            BmpSpec longer = c.spec;
            longer.headerSize = headerSize;
            CDib dib;
            ASSERT_TRUE(ReadBytes(dib, MakeBmp(longer)));
            // The packed bytes match too: the long header is turned into the 40-byte one while
            // reading, so later code meets only that form.
            EXPECT_EQ(dib.m_hDib, classic.m_hDib);
            EXPECT_EQ(Pixels(dib), Pixels(classic));
            // Checked against fixed colours as well, because the comparison above would miss masks
            // misread the same way in both pictures.
            if (c.spec.bits == 32) {
                EXPECT_EQ(Pixels(dib), Rows({{kRed, kBlue}}));
            }
            EXPECT_EQ(WriteBytes(dib), MakeBmp(c.spec));
            // From a file too, as the pictures and the wiring background are read.
            const QString path = AppFile(QStringLiteral("v%1.bmp").arg(headerSize));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(MakeBmp(longer));
            // Closed first so that buffered bytes reach the disk before LoadFile opens the path.
            f.close();
            CDib loaded;
            ASSERT_TRUE(loaded.LoadFile(path));
            EXPECT_EQ(Pixels(loaded), Pixels(classic));
        }
    }
}

TEST_F(DibTest, AWrongFileSizeFieldStillLoads)
{
    BmpSpec s;
    s.bits = 24, s.width = 1, s.height = 1, s.pixels = ColorRows(24, 1, {{kRed}}), s.fileSize = 99999;
    const QByteArray file = MakeBmp(s);
    CDib dib;
    ASSERT_TRUE(ReadBytes(dib, file));
    EXPECT_EQ(Pixels(dib), Rows({{kRed}}));
    // Written back with the real size.
    const QByteArray written = WriteBytes(dib);
    // Bytes 2 to 5 hold the file size; everything from byte 6 on must be unchanged.
    EXPECT_EQ(written.mid(6), file.mid(6));
    // 0x3A is 58: 14 bytes of file header, 40 of info header and one 4-byte row.
    EXPECT_EQ(written.mid(2, 4), QByteArray::fromHex("3A000000"));
}

TEST_F(DibTest, RefusedFilesKeepThePreviousPicture)
{
    BmpSpec good;
    good.bits = 24, good.width = 2, good.height = 1, good.pixels = ColorRows(24, 2, {{kRed, kBlue}});
    BmpSpec pal;
    pal.bits = 8, pal.width = 2, pal.height = 2, pal.colors = Ramp(4), pal.pixels = IndexRows(8, 2, {{0, 1}, {2, 3}});

    // The spec arrives by value, so each case alters its own copy and the shared one stays valid.
    auto with = [](BmpSpec s, auto change) {
        change(s);
        return MakeBmp(s);
    };
    QByteArray notBm = MakeBmp(good);
    notBm[0] = 'X';
    const QByteArray valid = MakeBmp(good);
    struct Case { const char* name; QByteArray file; };
    // The size cases ask for more than the file holds. A height of 50 needs 50 rows of 8 bytes
    // where one is stored, and 200 colours need an 800-byte table. The cut 108-byte header would
    // end at byte 122, but only 114 are kept.
    const Case cases[] = {
        {"not BM", notBm},
        {"empty", QByteArray()},
        {"shorter than the headers", valid.left(30)},
        {"truncated pixels", valid.left(valid.size() - 1)},
        {"core header", with(good, [](BmpSpec& s) { s.headerSize = 12; })},
        {"64-byte header", with(good, [](BmpSpec& s) { s.headerSize = 64; })},
        {"108-byte header cut short", with(good, [](BmpSpec& s) { s.headerSize = 108; }).left(14 + 100)},
        {"124-byte header, pixels past the end", with(good, [](BmpSpec& s) { s.headerSize = 124; s.height = 50; })},
        {"124-byte header, 7 bits", with(good, [](BmpSpec& s) { s.headerSize = 124; s.bits = 7; })},
        {"108-byte header, compression 4", with(good, [](BmpSpec& s) { s.headerSize = 108; s.compression = 4; })},
        {"colour table past the end", with(pal, [](BmpSpec& s) { s.clrUsed = 200; })},
        {"more colours than the bits allow", with(pal, [](BmpSpec& s) { s.clrUsed = 257; })},
        {"pixels past the end", with(good, [](BmpSpec& s) { s.height = 50; })},
        {"run-length size past the end", with(pal, [](BmpSpec& s) { s.compression = 1; s.pixels = QByteArray::fromHex("0001"); s.sizeImage = 4000; })},
        {"zero width", with(good, [](BmpSpec& s) { s.width = 0; })},
        {"negative width", with(good, [](BmpSpec& s) { s.width = -2; })},
        {"zero height", with(good, [](BmpSpec& s) { s.height = 0; })},
        {"too wide", with(good, [](BmpSpec& s) { s.width = 100000; })},
        {"7 bits", with(good, [](BmpSpec& s) { s.bits = 7; })},
        {"two planes", with(good, [](BmpSpec& s) { s.planes = 2; })},
        {"compression 4", with(good, [](BmpSpec& s) { s.compression = 4; })},
        {"run-length at 24 bits", with(good, [](BmpSpec& s) { s.compression = 1; })},
        {"top-down run-length", with(pal, [](BmpSpec& s) { s.compression = 1; s.height = -2; s.pixels = QByteArray::fromHex("0001"); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDib dib;
        // Each case starts from a loaded picture, since the rule is that a refused read leaves the
        // object as it was. Read must therefore finish its checks before it replaces anything.
        ASSERT_TRUE(ReadBytes(dib, valid));
        const QByteArray before = dib.m_hDib;
        EXPECT_FALSE(ReadBytes(dib, c.file));
        EXPECT_EQ(dib.m_hDib, before);
        // The decoded bitmap must survive along with the packed bytes.
        EXPECT_EQ(Pixels(dib), Rows({{kRed, kBlue}}));
    }
}

TEST_F(DibTest, LoadsAndSavesFiles)
{
    BmpSpec s;
    s.bits = 4, s.width = 3, s.height = 3, s.colors = Ramp(16);
    s.pixels = IndexRows(4, 3, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    const QString path = WriteAppFile(QStringLiteral("in.bmp"), MakeBmp(s));

    CDib dib;
    EXPECT_FALSE(dib.LoadFile(AppFile(QStringLiteral("missing.bmp"))));
    // A failed load into a new object leaves it empty.
    EXPECT_TRUE(dib.IsEmpty());
    ASSERT_TRUE(dib.LoadFile(path));

    const QString out = AppFile(QStringLiteral("out.bmp"));
    ASSERT_TRUE(dib.SaveFile(out));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), MakeBmp(s));

    EXPECT_FALSE(dib.SaveFile(AppFile(QStringLiteral("no/such/folder/x.bmp"))));
    // Saving does not create folders on the way.
    EXPECT_FALSE(QDir(AppFile(QStringLiteral("no"))).exists());
    CDib empty;
    EXPECT_FALSE(empty.SaveFile(AppFile(QStringLiteral("empty.bmp"))));
    // With no picture there is nothing to write, and not even an empty file may appear.
    EXPECT_FALSE(QFile::exists(AppFile(QStringLiteral("empty.bmp"))));
}

TEST_F(DibTest, ResizeKeepsBitCountAndColourTable)
{
    // 200 x 100, 8 bits: left half index 1, right half index 2, bottom row index 3.
    std::vector<std::vector<int>> idx(100, std::vector<int>(200, 1));
    for (auto& row : idx)
        std::fill(row.begin() + 100, row.end(), 2);
    // Done last, because it overwrites both halves of the bottom row.
    std::fill(idx.back().begin(), idx.back().end(), 3);
    BmpSpec s;
    s.bits = 8, s.width = 200, s.height = 100, s.colors = Ramp(4), s.pixels = IndexRows(8, 200, idx);
    CDib dib;
    ASSERT_TRUE(ReadBytes(dib, MakeBmp(s)));
    ASSERT_TRUE(dib.Resize(50, 50));
    EXPECT_EQ(dib.GetWidth(), 50);
    EXPECT_EQ(dib.GetHeight(), 50);
    const DibHeader h = *DibHeaderOf(dib.m_hDib);
    EXPECT_EQ(h.bitCount, 8);
    // 50 bytes a row, padded to 52.
    EXPECT_EQ(h.sizeImage, 52u * 50u);
    // The table keeps its four entries and their order, so the scaled pixels are still indexes
    // into the same colours.
    EXPECT_EQ(CreateDibPalette(dib.m_hDib), s.colors);
    const Rows px = Pixels(dib);
    EXPECT_EQ(px[10][0], s.colors[1]);
    EXPECT_EQ(px[10][49], s.colors[2]);
    // Output row 49 covers source rows 98 and 99 and must show index 3, which only row 99 has. Row
    // 48 covers rows 96 and 97, both index 1 here.
    EXPECT_EQ(px[49][20], s.colors[3]);
    EXPECT_EQ(px[48][20], s.colors[1]);

    // A failed resize changes nothing.
    const QByteArray before = dib.m_hDib;
    // A zero side and a side one past the limit are both refused, and the packed bytes stay as
    // they were.
    EXPECT_FALSE(dib.Resize(0, 10));
    EXPECT_FALSE(dib.Resize(10, kMaxDibSide + 1));
    EXPECT_EQ(dib.m_hDib, before);
}

TEST_F(DibTest, ResizeOfEveryKind)
{
    // 1-bit and 24-bit pictures grow by whole pixels; a run-length picture comes
    // back uncompressed.
    BmpSpec one;
    one.bits = 1, one.width = 2, one.height = 1, one.colors = {kRed, kBlue}, one.pixels = IndexRows(1, 2, {{0, 1}});
    CDib dib;
    ASSERT_TRUE(ReadBytes(dib, MakeBmp(one)));
    ASSERT_TRUE(dib.Resize(6, 2));
    // Three times the width and twice the height: every source pixel becomes a 3 x 2 block.
    EXPECT_EQ(Pixels(dib), Rows({{kRed, kRed, kRed, kBlue, kBlue, kBlue}, {kRed, kRed, kRed, kBlue, kBlue, kBlue}}));

    BmpSpec rgb;
    // Two rows of 6 bytes padded to 8, top row first: red and blue, then green and white.
    rgb.bits = 24, rgb.width = 2, rgb.height = -2, rgb.pixels = QByteArray::fromHex("0000FFFF00000000" "00FF00FFFFFF0000");
    ASSERT_TRUE(ReadBytes(dib, MakeBmp(rgb)));
    ASSERT_TRUE(dib.Resize(4, 4));
    // The source was top-down, but the result is stored bottom-up with a positive height.
    EXPECT_GT(DibHeight(dib.m_hDib), 0);
    const Rows px = Pixels(dib);
    EXPECT_EQ(px[0][0], kRed);
    // Each source pixel covers a 2 x 2 block, so row 1, column 3 belongs to the top right one.
    EXPECT_EQ(px[1][3], kBlue);
    EXPECT_EQ(px[3][0], kGreen);
    EXPECT_EQ(px[2][2], qRgb(255, 255, 255));

    BmpSpec rle;
    rle.bits = 8, rle.width = 4, rle.height = 1, rle.compression = 1, rle.colors = Ramp(3);
    // Two pixels of index 2, two of index 1, then the end mark; halving the width leaves one of
    // each.
    rle.pixels = QByteArray::fromHex("0202" "0201" "0001");
    ASSERT_TRUE(ReadBytes(dib, MakeBmp(rle)));
    ASSERT_TRUE(dib.Resize(2, 1));
    EXPECT_EQ(DibHeaderOf(dib.m_hDib)->compression, quint32(DibRgb));
    EXPECT_EQ(Pixels(dib), ByIndex(rle.colors, {{2, 1}}));
}

TEST_F(DibTest, AdoptsPackedPicturesOnlyWhenTheyAreWhole)
{
    BmpSpec s;
    s.bits = 8, s.width = 2, s.height = 1, s.colors = Ramp(2), s.pixels = IndexRows(8, 2, {{1, 0}});
    const QByteArray packed = Packed(MakeBmp(s));

    CDib dib;
    EXPECT_FALSE(dib.AttachHandle(QByteArray()));
    // One byte short of the size its header calls for, so the block is refused and the object
    // stays empty.
    EXPECT_FALSE(dib.AttachMemory(packed.constData(), packed.size() - 1));
    EXPECT_TRUE(dib.IsEmpty());
    // Bytes past the picture are not copied.
    const QByteArray longer = packed + QByteArray(10, 'x');
    ASSERT_TRUE(dib.AttachMemory(longer.constData(), longer.size()));
    EXPECT_EQ(dib.m_hDib, packed);
    // The size comes from the header: 40 bytes, two 4-byte colours and one 4-byte row make 52.
    EXPECT_EQ(DibSize(packed), packed.size());

    const QByteArray copy = CopyGlobalHandle(dib.m_hDib);
    EXPECT_EQ(copy, dib.m_hDib);
    // A plain QByteArray copy would share its buffer with the original; this one must have its own
    // memory.
    EXPECT_NE(copy.constData(), dib.m_hDib.constData());

    // A core header is taken from memory, shown, and not written as a file.
    QByteArray core = Packed(MakeBmp([] {
        BmpSpec c;
        c.headerSize = 12, c.bits = 1, c.width = 2, c.height = 1, c.colors = {kGreen, kGrey};
        c.pixels = IndexRows(1, 2, {{1, 0}});
        return c;
    }()));
    ASSERT_TRUE(dib.AttachHandle(core));
    // A core header is 12 bytes and its colours take 3 bytes each, not 4, so the pixels start at
    // 12 + 2 x 3 = 18.
    EXPECT_EQ(FindDibBits(core), 12 + 6);
    EXPECT_EQ(DibPaletteSize(core), 6);
    EXPECT_EQ(Pixels(dib), Rows({{kGrey, kGreen}}));
    // Preset to true so that the false below can only come from Write.
    bool ok = true;
    EXPECT_TRUE(WriteBytes(dib, &ok).isEmpty());
    EXPECT_FALSE(ok);

    dib.Free();
    EXPECT_TRUE(dib.IsEmpty());
    // Without a picture both sides read as 0, so callers need not check IsEmpty first.
    EXPECT_EQ(dib.GetWidth(), 0);
    EXPECT_EQ(dib.GetHeight(), 0);
}

TEST_F(DibTest, LayoutArithmetic)
{
    struct Case { int bits, width; qint64 stride; int colors; };
    // Rows are rounded up to 4 bytes: 33 one-bit pixels need 5 bytes and take 8, and three 24-bit
    // pixels need 9 and take 12. With a colour count of 0 the table is full, 2, 16 or 256 entries,
    // and above 8 bits there is none.
    const Case cases[] = {{1, 1, 4, 2}, {1, 33, 8, 2}, {4, 9, 8, 16}, {8, 5, 8, 256}, {16, 3, 8, 0}, {24, 3, 12, 0}, {32, 3, 12, 0}};
    for (const Case& c : cases) {
        BmpSpec s;
        // Neither colours nor pixels are given, so the expected numbers follow from the header
        // fields alone.
        s.bits = c.bits, s.width = c.width, s.height = 2, s.clrUsed = 0;
        const QByteArray packed = Packed(MakeBmp(s));
        EXPECT_EQ(DibBytesPerLine(packed), c.stride) << c.bits << " bits, width " << c.width;
        EXPECT_EQ(DibNumColors(packed), c.colors);
        EXPECT_EQ(DibPaletteSize(packed), c.colors * 4);
        EXPECT_EQ(FindDibBits(packed), 40 + c.colors * 4);
        EXPECT_EQ(DibSize(packed), 40 + c.colors * 4 + c.stride * 2);
    }
    // Too short to hold a header, so the width is 0 and nothing is read past the end.
    EXPECT_EQ(DibWidth(QByteArray("xx")), 0);
    // Long enough, but the header's own size field is 0, so it is not taken for a picture.
    EXPECT_EQ(DibSize(QByteArray(40, '\0')), 0);
}

}  // namespace
