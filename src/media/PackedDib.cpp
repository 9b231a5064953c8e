/*
 * Builds a packed bitmap in one byte array: the size is worked out from the padded row length, the
 * header is written field by field, and the rows are then copied in reverse order. The 32-bit case
 * copies whole pixels, the 24-bit case single bytes.
 */
#include "media/PackedDib.h"

#include <QtEndian>
#include <cstring>
#include <new>

qint64 DibStride(int width, int bitCount)
{
    // Rounds the row up to whole 32-bit units: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
    // units, so 12 bytes.
    return 4 * ((qint64(bitCount) * width + 31) / 32);
}

QByteArray BitmapToPackedDib(const QImage& bitmap, int bitCount)
{
    if (bitmap.isNull() || (bitCount != 24 && bitCount != 32))
        return QByteArray();
    const int width = bitmap.width();
    const int height = bitmap.height();
    const qint64 stride = DibStride(width, bitCount);
    const qint64 imageSize = stride * height;
    QByteArray dib;
    try {
        // The zero fill matters: header fields not written below and the padding at the end of
        // 24-bit rows keep this value.
        dib = QByteArray(qsizetype(kDibHeaderSize + imageSize), '\0');
    } catch (const std::bad_alloc&) {
        return QByteArray();
    }
    char* h = dib.data();
    qToLittleEndian<quint32>(kDibHeaderSize, h);
    qToLittleEndian<qint32>(width, h + 4);
    qToLittleEndian<qint32>(height, h + 8);  // positive: bottom row first
    qToLittleEndian<quint16>(1, h + 12);
    qToLittleEndian<quint16>(quint16(bitCount), h + 14);
    qToLittleEndian<quint32>(0, h + 16);  // no compression
    qToLittleEndian<quint32>(quint32(imageSize), h + 20);
    // Resolutions, colours used and colours important stay 0: no colour table.

    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB32);
    if (bitCount == 32) {
        // Whole pixels at a time: blue, green, red and a zero byte.
        for (int y = 0; y < height; ++y) {
            const auto* src = reinterpret_cast<const quint32*>(rgb.constScanLine(y));
            auto* dst = reinterpret_cast<quint32*>(h + kDibHeaderSize + qint64(height - 1 - y) * stride);
            for (int x = 0; x < width; ++x)
                dst[x] = qToLittleEndian(src[x] & 0x00FFFFFFu);
        }
        return dib;
    }
    // Only 24 bits gets here, so this is 3. dst restarts from the stride for each row, which skips
    // the padding.
    const int bytesPerPixel = bitCount / 8;
    auto* bits = reinterpret_cast<unsigned char*>(h + kDibHeaderSize);
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        unsigned char* dst = bits + qint64(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x, dst += bytesPerPixel) {
            dst[0] = uchar(qBlue(src[x]));
            dst[1] = uchar(qGreen(src[x]));
            dst[2] = uchar(qRed(src[x]));
        }
    }
    return dib;
}
