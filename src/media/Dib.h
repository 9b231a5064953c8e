#pragma once
// A device-independent bitmap: one picture kept as a packed DIB (a BMP file without
// its 14-byte file header: info header, colour table, pixel rows), together with the
// picture decoded for drawing and the palette of its colour table.
//
// The packed bytes stay as they were read, so writing gives them back. Every reader
// of packed bytes checks the header against the bytes present before it uses them;
// a picture that fails the checks is refused and the previous one is kept.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>
#include <optional>

class QIODevice;

constexpr int kBmpFileHeaderSize = 14;
constexpr int kDibInfoHeaderSize = 40;  // BITMAPINFOHEADER, the header kept in memory
// The version 4 and 5 headers: the 40-byte header, the colour masks and colour
// space fields. Files with them are read as the 40-byte header plus the masks.
constexpr int kDibV4HeaderSize = 108;
constexpr int kDibV5HeaderSize = 124;
constexpr int kDibCoreHeaderSize = 12;  // the older BITMAPCOREHEADER

enum DibCompression : quint32 {
    DibRgb = 0,        // uncompressed
    DibRle8 = 1,       // run-length encoded, 8 bits per pixel
    DibRle4 = 2,       // run-length encoded, 4 bits per pixel
    DibBitFields = 3,  // 16 or 32 bits with red, green and blue masks after the header
};

// Pictures larger than this are refused: the decoded picture takes 4 bytes a pixel.
constexpr int kMaxDibSide = 65535;
constexpr qint64 kMaxDibPixels = qint64(1) << 26;
constexpr qint64 kMaxBmpFileBytes = qint64(512) << 20;

// The header fields of a packed DIB, from either header kind.
struct DibHeader
{
    int headerSize = 0;  // 40 or 12
    qint32 width = 0;
    qint32 height = 0;   // negative for rows stored top-down
    int planes = 0;
    int bitCount = 0;
    quint32 compression = DibRgb;
    quint32 sizeImage = 0;
    quint32 clrUsed = 0;
};

// The header of dib, or nothing when the bytes do not hold a 40- or 12-byte header.
std::optional<DibHeader> DibHeaderOf(const QByteArray& dib);

// Layout arithmetic of a packed DIB; 0 when dib holds no header (the stride and
// the total size also for a header this program refuses).
// Offset of the pixel rows: header size + colour table size.
qsizetype FindDibBits(const QByteArray& dib);
qint32 DibWidth(const QByteArray& dib);
qint32 DibHeight(const QByteArray& dib);
// Colours of the colour table: the colour-used field when set, else 2, 16 or 256
// for 1, 4 and 8 bits, else 0.
int DibNumColors(const QByteArray& dib);
// Bytes of the colour table (4 a colour, 3 for a core header), with the three
// masks of a bit-field picture counted in.
qsizetype DibPaletteSize(const QByteArray& dib);
// Row stride: 4 x floor((bits x planes x width + 31) / 32).
qint64 DibBytesPerLine(const QByteArray& dib);
// Header + colour table + pixel bytes (the stored image size of a run-length
// picture, stride x rows otherwise).
qint64 DibSize(const QByteArray& dib);

// True when dib is a picture this program can show and every size its header
// promises lies inside the bytes given.
bool IsValidDib(const QByteArray& dib);

// The colour table as colours; empty when the picture has none.
QList<QRgb> CreateDibPalette(const QByteArray& dib);
// The picture decoded for drawing (32 bits a pixel, top row first); null when dib is
// not valid or the memory is not there.
QImage CreateDibSection(const QByteArray& dib);
// A copy of the bytes that shares nothing with the original; null for null.
QByteArray CopyGlobalHandle(const QByteArray& dib);
// The picture stretched to width x height (nearest pixel, colour indices kept),
// uncompressed, same bit count and colour table; null on failure.
QByteArray ResizeDib(const QByteArray& dib, int width, int height);

class CDib
{
public:
    CDib() = default;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    // Reads a BMP file; false when it cannot be opened or read or is refused.
    bool LoadFile(const QString& path);
    // Reads a BMP file from the device's current position.
    bool Read(QIODevice& file);
    // Writes the picture as a BMP file.
    bool Write(QIODevice& file) const;
    // Writes a BMP file atomically; the old file survives a failure.
    bool SaveFile(const QString& path) const;

    // Adopts a copy of the packed DIB at dib (at most available bytes are read).
    bool AttachMemory(const void* dib, qsizetype available);
    // Adopts the packed DIB; null gives false.
    bool AttachHandle(QByteArray dib);
    // Forgets the packed bytes (the decoded picture stays until the next build).
    void Free();
    // Builds palette and picture from the packed bytes; the picture's result.
    bool Rebuild();
    bool BuildPalette();
    bool BuildBitmap();

    // The decoded picture, or null.
    const QImage* GetBitmap() const { return m_bitmap.isNull() ? nullptr : &m_bitmap; }
    // The colour table's palette, or null.
    const QList<QRgb>* GetPalette() const { return m_palette ? &*m_palette : nullptr; }
    const QByteArray& GetHandle() const { return m_hDib; }
    bool IsEmpty() const { return m_hDib.isEmpty(); }
    // Width and height in pixels; 0 without a picture.
    int GetWidth() const;
    int GetHeight() const;
    // Stretches the picture; nothing changes when that fails.
    bool Resize(int width, int height);

    QByteArray m_hDib;                   // the packed DIB
    QImage m_bitmap;                     // the picture decoded for drawing
    std::optional<QList<QRgb>> m_palette;  // palette of the colour table

private:
    // Adopts dib when it is valid and its picture can be built; else changes nothing.
    bool Adopt(QByteArray dib);
};
