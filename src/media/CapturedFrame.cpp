#include "media/CapturedFrame.h"

#include "media/Dib.h"

#include <algorithm>
#include <cstring>
#include <new>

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

std::unique_ptr<CapturedFrame> CaptureFromPackedDib(const QByteArray& dib)
{
    const auto h = DibHeaderOf(dib);
    if (!h || h->headerSize != kDibInfoHeaderSize || h->bitCount != 32 || h->compression != DibRgb
        || h->clrUsed != 0 || h->width <= 0 || h->height <= 0 || h->width > kMaxDibSide || h->height > kMaxDibSide)
        return nullptr;
    const qint64 pixels = qint64(h->width) * h->height;
    if (dib.size() < kDibInfoHeaderSize + pixels * 4)
        return nullptr;
    std::unique_ptr<CapturedFrame> frame;
    try {
        frame = std::make_unique<CapturedFrame>(h->width, h->height);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    std::memcpy(frame->m_pixels.data(), dib.constData() + kDibInfoHeaderSize, size_t(pixels) * 4);
    for (quint32& p : frame->m_pixels)
        p &= 0x00FFFFFFu;
    return frame;
}

qint64 CaptureBytes(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    return qint64(width) * height * 4 + qint64(sizeof(CapturedFrame)) + 64;
}
