#pragma once
// Builds small BMP files for the tests, field by field.
#include <QByteArray>
#include <QList>
#include <QRgb>
#include <vector>

struct BmpSpec
{
    int headerSize = 40;
    int width = 1;
    int height = 1;          // negative: rows stored top-down
    int bits = 24;
    int planes = 1;
    quint32 compression = 0;
    QList<QRgb> colors;      // colour table
    QByteArray masks;        // the 12 mask bytes of a bit-field picture
    QByteArray pixels;       // stored pixel bytes
    qint64 clrUsed = -1;     // -1: the number of colours given
    qint64 sizeImage = -1;   // -1: the number of pixel bytes
    qint64 fileSize = -1;    // -1: the real size
};

QByteArray MakeBmp(const BmpSpec& spec);

// Stored rows (bottom row first, padded to 4 bytes) of a picture of colour indices
// given top row first.
QByteArray IndexRows(int bits, int width, const std::vector<std::vector<int>>& rowsTopDown);
// Stored 24- or 32-bit rows (bottom row first) of colours given top row first.
QByteArray ColorRows(int bits, int width, const std::vector<std::vector<QRgb>>& rowsTopDown);
