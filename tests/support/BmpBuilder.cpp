/*
 * Assembles BMP files in memory from a field-by-field description, and packs pictures given top
 * row first into stored pixel rows. The row helpers produce bytes for the description's pixels;
 * the builder then joins file header, info header, table and pixels. It does not check that the
 * fields agree, so a test can describe an inconsistent file.
 */
#include "support/BmpBuilder.h"

namespace {

void Put32(QByteArray& a, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        a.append(char((v >> (8 * i)) & 0xFF));
}
void Put16(QByteArray& a, quint16 v)
{
    a.append(char(v & 0xFF));
    a.append(char(v >> 8));
}

// Rounds a row's bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so 12 bytes.
int Stride(int bits, int width) { return 4 * ((bits * width + 31) / 32); }

}  // namespace

QByteArray MakeBmp(const BmpSpec& s)
{
    // Version 4 and 5 headers hold the masks themselves, after the first 40 bytes;
    // the others have them in front of the colour table.
    const bool masksInHeader = s.headerSize >= 40 + 12;
    QByteArray info;
    // The 12-byte header has 16-bit sizes and ends after the bit count, so compression, sizes and
    // colour count are not written for it.
    if (s.headerSize == 12) {
        Put32(info, 12);
        Put16(info, quint16(s.width));
        Put16(info, quint16(s.height));
        Put16(info, quint16(s.planes));
        Put16(info, quint16(s.bits));
    } else {
        Put32(info, quint32(s.headerSize));
        Put32(info, quint32(s.width));
        // A negative height is stored as its two's complement.
        Put32(info, quint32(s.height));
        Put16(info, quint16(s.planes));
        Put16(info, quint16(s.bits));
        Put32(info, s.compression);
        // Zero is a value to be written as given; only a negative one asks for the real size.
        Put32(info, quint32(s.sizeImage >= 0 ? s.sizeImage : s.pixels.size()));
        Put32(info, 2835);
        Put32(info, 2835);
        Put32(info, quint32(s.clrUsed >= 0 ? s.clrUsed : s.colors.size()));
        Put32(info, 0);
        if (masksInHeader)
            info.append(s.masks);
        // A 108-byte header with 12 mask bytes gets 56 zeros here.
        while (info.size() < s.headerSize)
            info.append('\0');
    }
    QByteArray table = masksInHeader ? QByteArray() : s.masks;
    for (QRgb c : s.colors) {
        table.append(char(qBlue(c)));
        table.append(char(qGreen(c)));
        table.append(char(qRed(c)));
        // Table entries are three bytes long after a 12-byte header and four after the others.
        if (s.headerSize != 12)
            table.append('\0');
    }
    // With a 40-byte header and two colours the pixels start at 14 + 40 + 8 = 62.
    const qint64 offset = 14 + info.size() + table.size();
    QByteArray file("BM");
    Put32(file, quint32(s.fileSize >= 0 ? s.fileSize : offset + s.pixels.size()));
    Put16(file, 0);
    Put16(file, 0);
    Put32(file, quint32(offset));
    return file + info + table + s.pixels;
}

QByteArray IndexRows(int bits, int width, const std::vector<std::vector<int>>& rows)
{
    QByteArray out;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        QByteArray row(Stride(bits, width), '\0');
        for (int x = 0; x < width; ++x) {
            const int v = (*it)[size_t(x)];
            const int bit = x * bits;
            // The leftmost pixel takes the highest bits: at 4 bits, pixel 0 shifts by 4 and pixel
            // 1 by 0. This works for 1, 2, 4 and 8 bits, where no pixel straddles two bytes. An
            // index too large for its bits would spill into its neighbour.
            const int shift = 8 - bits - (bit % 8);
            row[bit / 8] = char(uchar(row[bit / 8]) | uchar(v << shift));
        }
        out += row;
    }
    return out;
}

QByteArray ColorRows(int bits, int width, const std::vector<std::vector<QRgb>>& rows)
{
    QByteArray out;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            const QRgb c = (*it)[size_t(x)];
            row.append(char(qBlue(c)));
            row.append(char(qGreen(c)));
            row.append(char(qRed(c)));
            if (bits == 32)
                row.append('\0');
        }
        // One 24-bit pixel gets one padding byte; 32-bit rows need none.
        while (row.size() % 4)
            row.append('\0');
        out += row;
    }
    return out;
}
