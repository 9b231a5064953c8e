/*
 * Converts captured frames to and from QImage row by row, setting the top byte on the way out and
 * clearing it on the way in, and works out what a capture costs in memory.
 */
#include "media/CapturedFrame.h"

#include <algorithm>

// Negative sizes count as 0, and the pixel block is sized from the members, which are declared
// before it and so already hold the limited values.
CapturedFrame::CapturedFrame(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(size_t(m_width) * size_t(m_height), 0u)
{
}

QImage CapturedFrame::ToImage() const
{
    QImage image(m_width, m_height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < m_height; ++y) {
        auto* dst = reinterpret_cast<quint32*>(image.scanLine(y));
        const quint32* src = m_pixels.data() + size_t(y) * size_t(m_width);
        for (int x = 0; x < m_width; ++x)
            dst[x] = src[x] | 0xFF000000u;
    }
    return image;
}

std::unique_ptr<CapturedFrame> CaptureFromImage(const QImage& image)
{
    // Converting first gives each source pixel the same four-byte layout whatever the picture's
    // format, which the row loop relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    auto frame = std::make_unique<CapturedFrame>(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* src = reinterpret_cast<const quint32*>(rgb.constScanLine(y));
        quint32* dst = frame->m_pixels.data() + size_t(y) * size_t(rgb.width());
        for (int x = 0; x < rgb.width(); ++x)
            dst[x] = src[x] & 0x00FFFFFFu;
    }
    return frame;
}

qint64 CaptureBytes(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    return qint64(width) * height * 4 + qint64(sizeof(CapturedFrame)) + 64;
}
