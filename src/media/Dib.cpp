/*
 * Reads, checks, decodes, stretches and writes packed DIBs. The free functions parse the header
 * anew from the bytes at each call, and the decoding ones go through IsValidDib first, so the
 * helpers below them index the bytes without further checks. In CDib, loading runs from Read
 * through AttachMemory to Adopt, which builds picture and palette before it replaces the members.
 * Resize ends in Adopt too, while Rebuild works from the packed bytes already held.
 */
#include "media/Dib.h"

#include "app/SaveFileCommit.h"
#include "app/WaitCursor.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

// Putting numbers together byte by byte needs no alignment of p and does not depend on the
// machine's byte order. The caller makes sure that the bytes are there.
quint32 Le32(const uchar* p) { return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }
quint16 Le16(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }
void PutLe32(uchar* p, quint32 v)
{
    p[0] = uchar(v);
    p[1] = uchar(v >> 8);
    p[2] = uchar(v >> 16);
    p[3] = uchar(v >> 24);
}
void PutLe16(uchar* p, quint16 v)
{
    p[0] = uchar(v);
    p[1] = uchar(v >> 8);
}

const uchar* Bytes(const QByteArray& a) { return reinterpret_cast<const uchar*>(a.constData()); }

// Rows are padded to whole 32-bit words. A 24-bit row of 5 pixels has 120 bits: (120 + 31) / 32 =
// 4 words, so 16 bytes, of which 15 hold pixels.
qint64 Stride(qint64 bitCount, qint64 planes, qint64 width)
{
    return 4 * ((bitCount * planes * width + 31) / 32);
}

// The value is widened before the sign changes, because the lowest 32-bit number has no positive
// counterpart in 32 bits.
qint64 Rows(const DibHeader& h) { return h.height < 0 ? -qint64(h.height) : qint64(h.height); }

bool IsRle(const DibHeader& h) { return h.compression == DibRle8 || h.compression == DibRle4; }

// A core header has no colour-used field, so its count follows from the bit count alone. Pictures
// above 8 bits can carry a table too, and it must be counted, since the pixels start after it.
int NumColors(const DibHeader& h)
{
    if (h.headerSize == kDibInfoHeaderSize && h.clrUsed != 0)
        return int(std::min<quint32>(h.clrUsed, 0xFFFF));
    switch (h.bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// The offset of the pixel rows rests on this sum, so the 12 mask bytes belong to it although they
// are not colours.
qsizetype PaletteSize(const DibHeader& h)
{
    if (h.headerSize == kDibCoreHeaderSize)
        return qsizetype(NumColors(h)) * 3;
    const qsizetype masks = h.compression == DibBitFields ? 12 : 0;
    return qsizetype(NumColors(h)) * 4 + masks;
}

// The length of run-length data cannot be worked out from the picture's size, so the header's own
// figure is the only measure.
qint64 ImageBytes(const DibHeader& h)
{
    if (IsRle(h))
        return h.sizeImage;
    return Stride(h.bitCount, h.planes, h.width) * Rows(h);
}

// The header checks: a picture this program can decode, of a bounded size.
bool HeaderIsSound(const DibHeader& h)
{
    if (h.planes != 1 || h.width <= 0 || h.height == 0)
        return false;
    // The pixel limit is needed besides the side limit: 65535 x 65535 passes the sides but is far
    // above the 67108864 pixels allowed.
    if (h.width > kMaxDibSide || Rows(h) > kMaxDibSide || qint64(h.width) * Rows(h) > kMaxDibPixels)
        return false;
    // Compression is not looked at here because DibHeaderOf leaves it at DibRgb for a core header.
    if (h.headerSize == kDibCoreHeaderSize)
        return h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 24;
    switch (h.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    switch (h.compression) {
    case DibRgb: break;
    // Run-length pictures must be stored bottom-up, since DecodeRle counts rows that way, and must
    // state their data size, which bounds the decoder.
    case DibRle8: if (h.bitCount != 8 || h.height < 0 || h.sizeImage == 0) return false; break;
    case DibRle4: if (h.bitCount != 4 || h.height < 0 || h.sizeImage == 0) return false; break;
    case DibBitFields: if (h.bitCount != 16 && h.bitCount != 32) return false; break;
    default: return false;
    }
    // A table may not have more entries than the pixels can address: at most 16 for 4 bits.
    if (h.bitCount <= 8)
        return h.clrUsed <= (1u << h.bitCount);
    return h.clrUsed <= 0xFFFF;
}

QRgb TableColor(const uchar* table, int entrySize, int i)
{
    // Entries lie as blue, green, red; the fourth byte of a 4-byte entry is ignored.
    const uchar* e = table + qsizetype(i) * entrySize;
    return qRgb(e[2], e[1], e[0]);
}

// The 256 colours an index can pick: the colour table, black past its end.
std::vector<QRgb> IndexColors(const QByteArray& dib, const DibHeader& h)
{
    // The list has 256 entries even for a short table, so whatever index the pixel data holds can
    // be looked up. With 16 colours in the table, index 200 gives black.
    std::vector<QRgb> colors(256, qRgb(0, 0, 0));
    const int n = std::min(NumColors(h), 256);
    const int entry = h.headerSize == kDibCoreHeaderSize ? 3 : 4;
    const uchar* table = Bytes(dib) + h.headerSize + (h.compression == DibBitFields ? 12 : 0);
    for (int i = 0; i < n; ++i)
        colors[size_t(i)] = TableColor(table, entry, i);
    return colors;
}

// Expands run-length data into one index a pixel, rows top-down. Runs that leave
// the picture are cut; data that ends early leaves the rest at index 0.
void DecodeRle(const uchar* d, qint64 n, bool rle8, int width, int rows, uint8_t* out)
{
    qint64 i = 0;
    int x = 0;
    int y = 0;  // counted from the bottom row
    // Only the column is tested here. The row is in range because the loop checks y before each
    // code and y changes only as the last use of it in a pass.
    auto put = [&](int px, uint8_t v) {
        if (px < width)
            out[size_t(rows - 1 - y) * size_t(width) + size_t(px)] = v;
    };
    // Codes come in pairs of bytes, so a single byte left over ends the decoding.
    while (i + 1 < n && y < rows) {
        const int a = d[i];
        const int b = d[i + 1];
        i += 2;
        if (a > 0) {
            // This is 0 once x has reached the right edge, and the run then draws nothing.
            const int count = std::min(a, width - x);
            // In the 4-bit form the byte holds two indices that alternate, high half first: a = 5
            // with b = 0x12 gives 1, 2, 1, 2, 1.
            for (int k = 0; k < count; ++k)
                put(x + k, rle8 ? uint8_t(b) : uint8_t((k & 1) ? (b & 0x0F) : (b >> 4)));
            x = std::min(x + a, width);
            continue;
        }
        if (b == 0) {  // end of line
            x = 0;
            ++y;
        } else if (b == 1) {  // end of picture
            break;
        } else if (b == 2) {  // move by (dx, dy)
            if (i + 1 >= n)
                break;
            // The pixels passed over keep index 0. A move beyond the top row makes y reach rows or
            // more, which ends the loop.
            x = std::min(x + int(d[i]), width);
            y += d[i + 1];
            i += 2;
        } else {  // b pixels stored as they are, padded to a 16-bit boundary
            // Two 4-bit pixels share a byte: b = 5 takes (5 + 1) / 2 = 3 bytes, and the odd count
            // adds one byte of padding, so i moves on by 4.
            const qint64 bytes = rle8 ? b : (b + 1) / 2;
            // The padding byte is not asked for, so data that ends right after the pixels is still
            // drawn.
            if (i + bytes > n)
                break;
            const int count = std::min(b, width - x);
            for (int k = 0; k < count; ++k) {
                const uint8_t v = rle8 ? d[i + k] : uint8_t((k & 1) ? (d[i + k / 2] & 0x0F) : (d[i + k / 2] >> 4));
                put(x + k, v);
            }
            x = std::min(x + b, width);
            // The whole block is stepped over even when the right edge cut the pixels, otherwise
            // the rest of it would be read as codes.
            i += bytes + (bytes & 1);
        }
    }
}

// One colour index a pixel, top row first, for pictures of 8 bits or fewer.
std::vector<uint8_t> DibIndices(const QByteArray& dib, const DibHeader& h)
{
    // The caller must have passed dib through IsValidDib, because the sizes from the header are
    // used here as they are.
    const int w = h.width;
    const int rows = int(Rows(h));
    std::vector<uint8_t> idx(size_t(w) * size_t(rows), 0);
    const uchar* bits = Bytes(dib) + h.headerSize + PaletteSize(h);
    if (IsRle(h)) {
        DecodeRle(bits, h.sizeImage, h.compression == DibRle8, w, rows, idx.data());
        return idx;
    }
    const qint64 stride = Stride(h.bitCount, h.planes, w);
    for (int y = 0; y < rows; ++y) {
        // With a positive height the first stored row is the bottom one, so the top row is read
        // from stored row rows - 1.
        const uchar* src = bits + stride * (h.height > 0 ? rows - 1 - y : y);
        uint8_t* dst = idx.data() + size_t(y) * size_t(w);
        switch (h.bitCount) {
        case 8: std::memcpy(dst, src, size_t(w)); break;
        case 4:
            // The left pixel of each pair sits in the high half of the byte.
            for (int x = 0; x < w; ++x)
                dst[x] = (x & 1) ? (src[x / 2] & 0x0F) : (src[x / 2] >> 4);
            break;
        case 1:
            // The leftmost pixel is the highest bit: x = 10 lies in byte 1 at bit 7 - 2 = 5.
            for (int x = 0; x < w; ++x)
                dst[x] = (src[x / 8] >> (7 - (x & 7))) & 1;
            break;
        }
    }
    return idx;
}

// One colour channel of a bit-field pixel, scaled to 0..255.
struct Channel
{
    quint32 mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(quint32 m) : mask(m)
    {
        // A mask of 0 is left out because its count of trailing zeros is 32, and shifting a 32-bit
        // number by that is undefined. For mask 0xF800 the shift is 11 and the width 5 bits.
        if (m) {
            shift = std::countr_zero(m);
            bits = std::popcount(m >> shift);
        }
    }
    int operator()(quint32 px) const
    {
        if (!bits)
            return 0;
        const quint32 v = (px & mask) >> shift;
        // Wide channels keep their top 8 bits: a 10-bit value is shifted right by 2.
        if (bits >= 8)
            return int((v >> (bits - 8)) & 0xFF);
        // Narrow channels are stretched so that their largest value gives 255: in 5 bits, 31 gives
        // 255 and 16 gives 16 * 255 / 31 = 131. The minimum matters for a mask with gaps: 0x5
        // counts 2 bits but can yield 5, which is held to 3.
        return int(std::min<quint32>(v, (1u << bits) - 1) * 255 / ((1u << bits) - 1));
    }
};

// Changes only the bits of pixel x and leaves its neighbours in the same byte alone, so a row can
// be filled in any order.
void PutBitsPerPixel(uchar* row, int x, int bitCount, uint8_t v)
{
    switch (bitCount) {
    case 8: row[x] = v; break;
    case 4:
        if (x & 1)
            row[x / 2] = uchar((row[x / 2] & 0xF0) | (v & 0x0F));
        else
            row[x / 2] = uchar((row[x / 2] & 0x0F) | ((v & 0x0F) << 4));
        break;
    case 1:
        if (v & 1)
            row[x / 8] |= uchar(0x80 >> (x & 7));
        else
            row[x / 8] &= uchar(~(0x80 >> (x & 7)));
        break;
    }
}

}  // namespace

// Reads the fields without judging them; whether they describe a picture that can be decoded is
// for HeaderIsSound to say.
std::optional<DibHeader> DibHeaderOf(const QByteArray& dib)
{
    if (dib.size() < 4)
        return std::nullopt;
    const uchar* p = Bytes(dib);
    DibHeader h;
    h.headerSize = int(Le32(p));
    if (h.headerSize == kDibInfoHeaderSize && dib.size() >= kDibInfoHeaderSize) {
        h.width = qint32(Le32(p + 4));
        h.height = qint32(Le32(p + 8));
        h.planes = Le16(p + 12);
        h.bitCount = Le16(p + 14);
        h.compression = Le32(p + 16);
        h.sizeImage = Le32(p + 20);
        h.clrUsed = Le32(p + 32);
        return h;
    }
    if (h.headerSize == kDibCoreHeaderSize && dib.size() >= kDibCoreHeaderSize) {
        // The sizes of a core header are unsigned 16-bit numbers, so its height is never negative
        // and its rows always count as bottom-up. The fields it lacks keep their defaults.
        h.width = Le16(p + 4);
        h.height = Le16(p + 6);
        h.planes = Le16(p + 8);
        h.bitCount = Le16(p + 10);
        return h;
    }
    return std::nullopt;
}

qsizetype FindDibBits(const QByteArray& dib)
{
    const auto h = DibHeaderOf(dib);
    return h ? h->headerSize + PaletteSize(*h) : 0;
}

qint32 DibWidth(const QByteArray& dib)
{
    const auto h = DibHeaderOf(dib);
    return h ? h->width : 0;
}

qint32 DibHeight(const QByteArray& dib)
{
    const auto h = DibHeaderOf(dib);
    return h ? h->height : 0;
}

int DibNumColors(const QByteArray& dib)
{
    const auto h = DibHeaderOf(dib);
    return h ? NumColors(*h) : 0;
}

qsizetype DibPaletteSize(const QByteArray& dib)
{
    const auto h = DibHeaderOf(dib);
    return h ? PaletteSize(*h) : 0;
}

qint64 DibBytesPerLine(const QByteArray& dib)
{
    const auto h = DibHeaderOf(dib);
    return h && HeaderIsSound(*h) ? Stride(h->bitCount, h->planes, h->width) : 0;
}

qint64 DibSize(const QByteArray& dib)
{
    const auto h = DibHeaderOf(dib);
    return h && HeaderIsSound(*h) ? h->headerSize + PaletteSize(*h) + ImageBytes(*h) : 0;
}

bool IsValidDib(const QByteArray& dib)
{
    const auto h = DibHeaderOf(dib);
    if (!h || !HeaderIsSound(*h))
        return false;
    // The sum is taken in 64 bits and compared with the bytes present. Bytes beyond it are
    // allowed; AttachMemory cuts them off.
    return h->headerSize + PaletteSize(*h) + ImageBytes(*h) <= dib.size();
}

QList<QRgb> CreateDibPalette(const QByteArray& dib)
{
    QList<QRgb> palette;
    if (!IsValidDib(dib))
        return palette;
    // IsValidDib has already found a header, so the optional holds a value.
    const DibHeader h = *DibHeaderOf(dib);
    const int n = NumColors(h);
    const int entry = h.headerSize == kDibCoreHeaderSize ? 3 : 4;
    // In a bit-field picture the three masks stand between the header and the colours.
    const uchar* table = Bytes(dib) + h.headerSize + (h.compression == DibBitFields ? 12 : 0);
    palette.reserve(n);
    for (int i = 0; i < n; ++i)
        palette.append(TableColor(table, entry, i));
    return palette;
}

QImage CreateDibSection(const QByteArray& dib)
{
    if (!IsValidDib(dib))
        return QImage();
    const DibHeader h = *DibHeaderOf(dib);
    const int w = h.width;
    const int rows = int(Rows(h));
    QImage image(w, rows, QImage::Format_RGB32);
    // QImage comes out null when its pixels cannot be allocated.
    if (image.isNull())
        return QImage();

    if (h.bitCount <= 8) {
        const std::vector<QRgb> colors = IndexColors(dib, h);
        // Rows are already top first in the index list, for run-length and plain pictures alike,
        // so no turning is needed in this branch.
        const std::vector<uint8_t> idx = DibIndices(dib, h);
        for (int y = 0; y < rows; ++y) {
            QRgb* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
            const uint8_t* src = idx.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x)
                dst[x] = colors[src[x]];
        }
        return image;
    }

    const uchar* bits = Bytes(dib) + h.headerSize + PaletteSize(h);
    const qint64 stride = Stride(h.bitCount, h.planes, w);
    // Without masks of its own a 16-bit picture has 5 bits a channel, with red in bits 10 to 14
    // and the top bit unused.
    quint32 masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (h.bitCount == 32)
        masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF;
    // Masks stored in the picture take the place of the defaults for both 16 and 32 bits.
    if (h.compression == DibBitFields) {
        const uchar* m = Bytes(dib) + h.headerSize;
        masks[0] = Le32(m);
        masks[1] = Le32(m + 4);
        masks[2] = Le32(m + 8);
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    for (int y = 0; y < rows; ++y) {
        // Each row starts afresh from the stride, because src stops after the last pixel, before
        // the row's padding.
        const uchar* src = bits + stride * (h.height > 0 ? rows - 1 - y : y);
        QRgb* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        switch (h.bitCount) {
        case 24:
            for (int x = 0; x < w; ++x, src += 3)
                dst[x] = qRgb(src[2], src[1], src[0]);
            break;
        case 16:
            for (int x = 0; x < w; ++x, src += 2) {
                const quint32 px = Le16(src);
                dst[x] = qRgb(red(px), green(px), blue(px));
            }
            break;
        case 32:
            for (int x = 0; x < w; ++x, src += 4) {
                const quint32 px = Le32(src);
                dst[x] = qRgb(red(px), green(px), blue(px));
            }
            break;
        }
    }
    return image;
}

QByteArray CopyGlobalHandle(const QByteArray& dib)
{
    // A null array stays null, so callers can still tell it from an empty one.
    if (dib.isNull())
        return QByteArray();
    return QByteArray(dib.constData(), dib.size());
}

QByteArray ResizeDib(const QByteArray& dib, int width, int height)
{
    WaitCursor wait;
    if (!IsValidDib(dib) || width <= 0 || height <= 0 || width > kMaxDibSide || height > kMaxDibSide
        || qint64(width) * height > kMaxDibPixels)
        return QByteArray();
    const DibHeader h = *DibHeaderOf(dib);
    const int sw = h.width;
    const int sh = int(Rows(h));
    const qsizetype headerAndTable = h.headerSize + PaletteSize(h);
    const qint64 newStride = Stride(h.bitCount, h.planes, width);
    const qint64 newImage = newStride * height;

    // Filling with zeros gives the padding at the end of each row a fixed value, as only the
    // pixels are written below.
    QByteArray out(headerAndTable + newImage, '\0');
    uchar* o = reinterpret_cast<uchar*>(out.data());
    // Masks and colour table come along unchanged, which is why indices and raw pixels can be
    // copied without converting them.
    std::memcpy(o, dib.constData(), size_t(headerAndTable));
    if (h.headerSize == kDibCoreHeaderSize) {
        PutLe16(o + 4, quint16(width));
        PutLe16(o + 6, quint16(height));
    } else {
        PutLe32(o + 4, quint32(width));
        // The height is stored positive, so the result is bottom-up even when the source was
        // top-down; newRow lays out the rows to match.
        PutLe32(o + 8, quint32(height));
        if (IsRle(h))
            PutLe32(o + 16, DibRgb);  // the stretched pixels are stored uncompressed
        PutLe32(o + 20, quint32(newImage));
    }

    uchar* newBits = o + headerAndTable;
    // Each new pixel takes the source pixel under its centre.
    auto sample = [](int i, int from, int to) { return int((2 * qint64(i) + 1) * from / (2 * qint64(to))); };
    // Row y of the new picture (top first) lies at stored row height - 1 - y.
    auto newRow = [&](int y) { return newBits + newStride * (height - 1 - y); };
    if (h.bitCount <= 8) {
        // Indices are picked, not blended, since the average of two indices would be an unrelated
        // colour.
        const std::vector<uint8_t> idx = DibIndices(dib, h);
        for (int y = 0; y < height; ++y) {
            // Going from 3 rows to 6, new row 1 takes (2 * 1 + 1) * 3 / 12 = 0 and new row 5 takes
            // 33 / 12 = 2. The result stays below the source size because the centre of the last
            // pixel lies inside the picture.
            const uint8_t* src = idx.data() + size_t(sample(y, sh, height)) * size_t(sw);
            uchar* dst = newRow(y);
            for (int x = 0; x < width; ++x)
                PutBitsPerPixel(dst, x, h.bitCount, src[sample(x, sw, width)]);
        }
    } else {
        const int bpp = h.bitCount / 8;
        const qint64 stride = Stride(h.bitCount, h.planes, sw);
        const uchar* bits = Bytes(dib) + headerAndTable;
        for (int y = 0; y < height; ++y) {
            const int sy = sample(y, sh, height);
            // The source row is turned according to the source's own order, unlike the new row,
            // which is always stored bottom-up.
            const uchar* src = bits + stride * (h.height > 0 ? sh - 1 - sy : sy);
            uchar* dst = newRow(y);
            for (int x = 0; x < width; ++x)
                std::memcpy(dst + qint64(x) * bpp, src + qint64(sample(x, sw, width)) * bpp, size_t(bpp));
        }
    }
    return out;
}

namespace {

// A packed picture with a version 4 or 5 header in the form with the 40-byte
// header: its first 40 bytes, the three colour masks of a bit-field picture (which
// the longer header holds right after them), then the colour table and pixels.
QByteArray InfoHeaderForm(const QByteArray& dib, int headerSize)
{
    // The caller has checked that dib holds at least headerSize bytes.
    QByteArray out = dib.left(kDibInfoHeaderSize);
    PutLe32(reinterpret_cast<uchar*>(out.data()), quint32(kDibInfoHeaderSize));
    // Masks are kept only for the bit-field kind, just as PaletteSize counts them; otherwise the
    // pixel offset would be 12 bytes out.
    if (Le32(Bytes(dib) + 16) == DibBitFields)
        out.append(dib.mid(kDibInfoHeaderSize, 12));
    out.append(dib.mid(headerSize));
    return out;
}

}  // namespace

// --- CDib ---

bool CDib::LoadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return Read(file);
}

bool CDib::Read(QIODevice& file)
{
    WaitCursor wait;
    const QByteArray fileHeader = file.read(kBmpFileHeaderSize);
    // The length is compared first, so a short read never gets as far as the two letters.
    if (fileHeader.size() != kBmpFileHeaderSize || fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return false;
    // The real length counts, whatever the header's size field says.
    const qint64 length = file.size() - file.pos() + kBmpFileHeaderSize;
    // The lower limit guarantees 40 bytes after the file header, which the fixed offsets below
    // rely on.
    if (length < kBmpFileHeaderSize + kDibInfoHeaderSize || length > kMaxBmpFileBytes)
        return false;
    QByteArray data = file.read(length - kBmpFileHeaderSize);
    if (data.size() != length - kBmpFileHeaderSize)
        return false;

    uchar* p = reinterpret_cast<uchar*>(data.data());
    const quint32 headerSize = Le32(p);
    if (headerSize == quint32(kDibV4HeaderSize) || headerSize == quint32(kDibV5HeaderSize)) {
        if (data.size() < qsizetype(headerSize))
            return false;
        data = InfoHeaderForm(data, int(headerSize));
        // The array has been replaced, so the old pointer no longer belongs to it.
        p = reinterpret_cast<uchar*>(data.data());
    }
    if (Le32(p) != quint32(kDibInfoHeaderSize))
        return false;
    DibHeader h = *DibHeaderOf(data);
    // The implied table size is written out in the header: 256 for 8 bits. The local copy is
    // updated as well, because PaletteSize reads it just below.
    if (h.clrUsed == 0 && (h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8)) {
        h.clrUsed = 1u << h.bitCount;
        PutLe32(p + 32, h.clrUsed);
    }
    // This must come before AttachMemory, since a run-length picture with a size of 0 is refused
    // there.
    if (h.sizeImage == 0 && h.width > 0 && h.planes == 1 && h.bitCount <= 32) {
        // Uncompressed rows take stride x rows; run-length data runs to the file's end.
        const qint64 size = IsRle(h) ? data.size() - h.headerSize - PaletteSize(h)
                                     : Stride(h.bitCount, h.planes, h.width) * Rows(h);
        if (size > 0 && size <= 0xFFFFFFFFll)
            PutLe32(p + 20, quint32(size));
    }
    return AttachMemory(data.constData(), data.size());
}

bool CDib::Write(QIODevice& file) const
{
    WaitCursor wait;
    const auto h = DibHeaderOf(m_hDib);
    // A picture with a core header can be shown but not written, because the offsets below assume
    // the 40-byte header.
    if (!h || h->headerSize != kDibInfoHeaderSize || !IsValidDib(m_hDib))
        return false;
    const qsizetype table = PaletteSize(*h);
    const qint64 image = ImageBytes(*h);

    // The size field is set in a copy, so the packed bytes held in memory do not change.
    QByteArray header = m_hDib.left(kDibInfoHeaderSize);
    if (!IsRle(*h))
        PutLe32(reinterpret_cast<uchar*>(header.data()) + 20, quint32(image));

    uchar fileHeader[kBmpFileHeaderSize] = {'B', 'M'};
    // The total goes to offset 2 and the start of the pixels to offset 10. A 24-bit picture of 2 x
    // 2 has rows of 8 bytes, so the total is 14 + 40 + 16 = 70 and the pixels start at 54.
    PutLe32(fileHeader + 2, quint32(kBmpFileHeaderSize + kDibInfoHeaderSize + table + image));
    PutLe32(fileHeader + 10, quint32(kBmpFileHeaderSize + kDibInfoHeaderSize + table));

    QByteArray body = header;
    // Taking exactly table + image bytes leaves out anything that follows the picture in memory.
    body.append(m_hDib.constData() + kDibInfoHeaderSize, qsizetype(table + image));
    return file.write(reinterpret_cast<const char*>(fileHeader), kBmpFileHeaderSize) == kBmpFileHeaderSize
        && file.write(body) == body.size();
}

bool CDib::SaveFile(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!Write(file)) {
        // The new data goes to a temporary file until the commit, so cancelling leaves the file at
        // path as it was.
        file.cancelWriting();
        return false;
    }
    return CommitSaveFile(file);
}

bool CDib::AttachMemory(const void* dib, qsizetype available)
{
    if (!dib || available <= 0)
        return false;
    // The view borrows the caller's memory without copying and serves only for the checks. What
    // Adopt gets is a copy of its own, cut to DibSize.
    const QByteArray view = QByteArray::fromRawData(static_cast<const char*>(dib), available);
    if (!IsValidDib(view))
        return false;
    return Adopt(QByteArray(view.constData(), qsizetype(DibSize(view))));
}

bool CDib::AttachHandle(QByteArray dib)
{
    if (dib.isNull())
        return false;
    return Adopt(std::move(dib));
}

bool CDib::Adopt(QByteArray dib)
{
    if (!IsValidDib(dib))
        return false;
    // Everything that can fail is built in locals first, so a failure up to here leaves the old
    // picture, bytes and palette together.
    QImage bitmap = CreateDibSection(dib);
    if (bitmap.isNull())
        return false;
    QList<QRgb> palette = CreateDibPalette(dib);
    m_hDib = std::move(dib);
    m_bitmap = std::move(bitmap);
    // The old palette must go when the new picture has no colour table, or GetPalette would return
    // one that belongs to another picture.
    if (palette.isEmpty())
        m_palette.reset();
    else
        m_palette = std::move(palette);
    return true;
}

void CDib::Free()
{
    // After this GetWidth and GetHeight give 0 while GetBitmap may still return a picture.
    m_hDib = QByteArray();
}

bool CDib::Rebuild()
{
    // The result is dropped because a picture without a colour table is no failure.
    BuildPalette();
    return BuildBitmap();
}

bool CDib::BuildPalette()
{
    // The old palette goes first, so unlike Adopt a failure here leaves none.
    m_palette.reset();
    QList<QRgb> palette = CreateDibPalette(m_hDib);
    if (palette.isEmpty())
        return false;
    m_palette = std::move(palette);
    return true;
}

bool CDib::BuildBitmap()
{
    // A failed build replaces the old picture with a null one.
    m_bitmap = CreateDibSection(m_hDib);
    return !m_bitmap.isNull();
}

int CDib::GetWidth() const
{
    return IsValidDib(m_hDib) ? DibWidth(m_hDib) : 0;
}

int CDib::GetHeight() const
{
    if (!IsValidDib(m_hDib))
        return 0;
    const qint32 h = DibHeight(m_hDib);
    // A valid picture has at most 65535 rows, so changing the sign cannot overflow.
    return h < 0 ? -h : h;
}

bool CDib::Resize(int width, int height)
{
    // The packed bytes themselves are replaced, so a second call starts from the stretched pixels
    // and detail lost by shrinking does not return.
    QByteArray resized = ResizeDib(m_hDib, width, height);
    if (resized.isNull())
        return false;
    return Adopt(std::move(resized));
}
