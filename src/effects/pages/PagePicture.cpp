#include "effects/pages/PagePicture.h"

#include "app/MemoryCheck.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <algorithm>

namespace {

// A BMP whose file is shorter than the pixel rows its header promises is broken;
// the image reader would fill the missing rows, so it is refused here first.
bool BmpShorterThanPromised(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(54);
    if (head.size() < 54 || !head.startsWith("BM"))
        return false;
    const uchar* h = reinterpret_cast<const uchar*>(head.constData());
    const qint64 offset = qFromLittleEndian<quint32>(h + 10);
    const qint64 headerSize = qFromLittleEndian<quint32>(h + 14);
    const qint64 width = qFromLittleEndian<qint32>(h + 18);
    const qint64 height = qFromLittleEndian<qint32>(h + 22);
    const qint64 bits = qFromLittleEndian<quint16>(h + 28);
    const quint32 compression = qFromLittleEndian<quint32>(h + 30);
    // Only uncompressed rows have a size fixed by the header.
    if (headerSize < 40 || (compression != 0 && compression != 3) || width <= 0 || bits <= 0)
        return false;
    const qint64 stride = (width * bits + 31) / 32 * 4;
    return file.size() < offset + stride * std::abs(height);
}

}  // namespace

PictureLoadResult PagePicture::LoadFile(const QString& path, int rows, int cols)
{
    QImageReader reader(path);
    if (!reader.canRead() || BmpShorterThanPromised(path))
        return PictureLoadResult::Unreadable;
    // The decoded picture and its converted copy, checked before decoding.
    const QSize size = reader.size();
    if (size.isValid() && !HaveMemoryFor(qint64(size.width()) * size.height() * 8))
        return PictureLoadResult::TooLarge;
    const QImage image = reader.read();
    if (image.isNull())
        return PictureLoadResult::Unreadable;
    DrawScaled(image, rows, cols);
    return PictureLoadResult::Loaded;
}

void PagePicture::TakeFrame(const Frame& frame, int rows, int cols)
{
    DrawScaled(FrameToPicture(frame), rows, cols);
}

void PagePicture::DrawScaled(const QImage& source, int rows, int cols)
{
    if (m_picture.isNull())
        m_picture = QImage(std::max(cols, 1), std::max(rows, 1), QImage::Format_ARGB32_Premultiplied);
    // A new picture replaces the old one whole, also where it is transparent.
    m_picture.fill(Qt::transparent);
    QPainter painter(&m_picture);
    painter.drawImage(QRect(0, 0, cols, rows), source);
}

QImage FrameToPicture(const Frame& frame)
{
    QImage image(std::max(frame.m_cols, 1), std::max(frame.m_rows, 1), QImage::Format_ARGB32);
    image.fill(Qt::black);
    for (int y = 0; y < frame.m_rows; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < frame.m_cols; ++x)
            line[x] = ToQRgb(frame.At(x, y));
    }
    return image;
}
