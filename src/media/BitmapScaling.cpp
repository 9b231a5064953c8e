#include "media/BitmapScaling.h"

#include <QPainter>

void ScaleBitmapToPixelBuffer(const QImage& bitmap, int width, int height, COLORREF* buffer)
{
    if (bitmap.isNull() || !buffer || width <= 0 || height <= 0)
        return;
    QImage target(width, height, QImage::Format_ARGB32);
    if (target.isNull())
        return;
    target.fill(Qt::transparent);
    {
        QPainter p(&target);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(0, 0, width, height), bitmap);
    }
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(target.constScanLine(y));
        COLORREF* row = buffer + qint64(height - 1 - y) * width;
        for (int x = 0; x < width; ++x)
            row[x] = FromQRgb(line[x]);
    }
}
