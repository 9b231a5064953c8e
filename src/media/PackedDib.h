#pragma once
// Packed device-independent bitmaps: a 40-byte BITMAPINFOHEADER, the colour
// table, then the pixel rows from the bottom row up, each padded to 4 bytes. All
// numbers little-endian.
#include <QByteArray>
#include <QImage>

constexpr int kDibHeaderSize = 40;

// Bytes of one pixel row: 4 x floor((bit count x width + 31) / 32).
qint64 DibStride(int width, int bitCount);

// The picture as a packed DIB of 24 or 32 bits per pixel (blue, green, red and, at
// 32 bits, a zero byte per pixel; positive height, no compression, no colour table).
// Other bit counts, a null picture and a failed allocation give an empty array.
QByteArray BitmapToPackedDib(const QImage& bitmap, int bitCount);
