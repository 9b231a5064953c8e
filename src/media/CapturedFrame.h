#pragma once
// A frame sampled from the screen (or read from a file into the sampling dialog):
// width x height 32-bit pixels, rows from the top, each pixel in memory the bytes
// blue, green, red and an unused byte that is 0. As a 32-bit number on this
// little-endian machine a pixel reads 0x00RRGGBB, which is Qt's RGB32 layout
// without its 0xFF in the top byte.
#include "app/ColorRef.h"
#include "app/OwningList.h"

#include <QImage>
#include <QtGlobal>
#include <memory>
#include <vector>

struct CapturedFrame
{
    CapturedFrame() = default;
    // A black frame of the size.
    CapturedFrame(int width, int height);

    int m_width = 0;
    int m_height = 0;
    std::vector<quint32> m_pixels;

    quint32 At(int x, int y) const { return m_pixels[size_t(y) * size_t(m_width) + size_t(x)]; }
    // Bytes of one pixel block: width x height x 4.
    qint64 Bytes() const { return qint64(m_width) * m_height * 4; }
    // An RGB32 picture of the frame (the unused byte becomes 0xFF, as Qt wants it).
    QImage ToImage() const;
};

using CapturedFrameList = OwningList<CapturedFrame>;
using CapturedFramePos = CapturedFrameList::Position;

// The pixels of a picture as a captured frame of its size.
std::unique_ptr<CapturedFrame> CaptureFromImage(const QImage& image);

// A captured pixel as a colour of the editor (red in the lowest byte), and back:
// red and blue change places, green and the top byte stay.
constexpr COLORREF SwapRedBlue(quint32 v)
{
    return (v & 0xFF00FF00u) | ((v & 0x000000FFu) << 16) | ((v & 0x00FF0000u) >> 16);
}

// Bytes of one capture of width x height, with the list's own share; 0 sizes give 0.
qint64 CaptureBytes(int width, int height);
