/*
 * Serialises a grid and its frames into three animation file layouts, and makes the grids and
 * numbered cells to fill them with. Each layout is a ten-byte signature, the counts and cell
 * sizes, two single bytes for colours and scan mode, then the cells frame by frame. Numbers are
 * little-endian whatever the host.
 */
#include "support/AnimationBytes.h"

#include "document/Tarok2Scramble.h"

#include <QtEndian>

namespace {

void AppendI16(QByteArray& out, int v)
{
    char b[2];
    qToLittleEndian<qint16>(qint16(v), b);
    out.append(b, 2);
}

void AppendU32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    out.append(b, 4);
}

}  // namespace

QByteArray Kov1Bytes(const AnimationGrid& g, qint32 frameCount, const TestFrames& frames)
{
    // The length is passed because the signature contains zero bytes, at which a plain C string
    // would end.
    QByteArray out("KOV1\0\0\0\0\0\0", 10);
    AppendU32(out, 11);
    AppendU32(out, 0);
    AppendU32(out, quint32(frameCount));
    AppendI16(out, g.rows);
    AppendI16(out, g.cols);
    AppendI16(out, g.cellWidth);
    AppendI16(out, g.cellHeight);
    out.append(char(g.baseColorNum));
    out.append(char(g.scanMode));
    for (const auto& f : frames)
        for (COLORREF c : f) {
            // Three bytes a cell, red first, with no fourth byte as in the other two layouts.
            out.append(char(GetRValue(c)));
            out.append(char(GetGValue(c)));
            out.append(char(GetBValue(c)));
        }
    return out;
}

QByteArray TarokBytes(const AnimationGrid& g, qint32 frameCount, const TestFrames& frames)
{
    QByteArray out("TAROK\x01\0xyz", 10);
    AppendU32(out, quint32(frameCount));
    AppendI16(out, g.rows);
    AppendI16(out, g.cols);
    AppendI16(out, g.cellWidth);
    AppendI16(out, g.cellHeight);
    out.append(char(g.baseColorNum));
    out.append(char(g.scanMode));
    for (const auto& f : frames)
        for (COLORREF c : f)
            AppendU32(out, c);
    return out;
}

QByteArray Tarok2BytesForTests(const AnimationGrid& g, qint32 frameCount, const TestFrames& frames)
{
    QByteArray out("TAROK2\0abc", 10);
    // One key stream serves the header numbers and then the cells, so they must pass through it in
    // file order. The two grid bytes are written plain and do not touch it.
    Tarok2KeyStream keys;
    for (qint32 v : {frameCount, qint32(g.rows), qint32(g.cols), qint32(g.cellWidth), qint32(g.cellHeight)})
        AppendU32(out, keys.Apply(quint32(v)));
    out.append(char(g.baseColorNum));
    out.append(char(g.scanMode));
    for (const auto& f : frames)
        for (COLORREF c : f)
            AppendU32(out, keys.Apply(c));
    return out;
}

TestFrames NumberedFrames(int count, int rows, int cols, COLORREF base)
{
    TestFrames frames(size_t(count), std::vector<COLORREF>(size_t(rows) * size_t(cols)));
    // With base 0x000100, cell 2 of frame 1 is 0x010102. Cells stay distinct across frames while a
    // frame has at most 65536 of them.
    for (int f = 0; f < count; ++f)
        for (size_t i = 0; i < frames[size_t(f)].size(); ++i)
            frames[size_t(f)][i] = base + COLORREF(f) * 0x010000u + COLORREF(i);
    return frames;
}

AnimationGrid TestGrid(int rows, int cols, int cellWidth, int cellHeight, int baseColors, int scanMode)
{
    AnimationGrid g;
    g.rows = rows;
    g.cols = cols;
    g.cellWidth = cellWidth;
    g.cellHeight = cellHeight;
    g.baseColorNum = uint8_t(baseColors);
    g.scanMode = uint8_t(scanMode);
    return g;
}
