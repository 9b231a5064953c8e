#include "effects/pages/PagePicture.h"

#include "app/MemoryCheck.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

PictureLoadResult PagePicture::LoadFile(const QString& path, int rows, int cols)
{
    QImageReader reader(path);
    if (!reader.canRead())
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
