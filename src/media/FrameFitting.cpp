/*
 * Places a picture in a target of another size, either into an array of editor colours or straight
 * through a painter. Both drawing functions take the picture's size from FittedSize, centre it on
 * black unless it is stretched, and draw nothing over the black when that size is empty.
 */
#include "media/FrameFitting.h"

#include "media/CapturedFrame.h"

#include <QPainter>
#include <algorithm>

QSize FittedSize(const QSize& picture, const QSize& target, int displayMode)
{
    switch (displayMode) {
    case DisplayCentre:
        return picture;
    // A 200 x 100 picture in a 50 x 50 target gets s = min(0.25, 0.5) and becomes 50 x 25. A very
    // thin picture can truncate to zero in one direction, which callers must treat as nothing to
    // draw.
    case DisplayZoom: {
        if (picture.width() <= 0 || picture.height() <= 0)
            return QSize(0, 0);
        const double s = std::min(double(target.width()) / picture.width(),
                                  double(target.height()) / picture.height());
        return QSize(int(picture.width() * s), int(picture.height() * s));
    }
    default:
        return target;
    }
}

void ResampleFrame(const CapturedFrame& capture, int tw, int th, int displayMode, bool smooth, COLORREF* out)
{
    if (tw <= 0 || th <= 0 || !out)
        return;
    QImage target(tw, th, QImage::Format_ARGB32);
    if (target.isNull()) {
        // The caller's array is filled with black even when the working image cannot be allocated.
        std::fill(out, out + qint64(tw) * th, COLORREF(0));
        return;
    }
    target.fill(QColor(0, 0, 0));
    const QImage source = capture.ToImage();
    {
        QPainter p(&target);
        p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        const QSize size = FittedSize(source.size(), target.size(), displayMode);
        // A centred picture larger than the target gets a negative offset, so its edges are
        // cropped by the target.
        const QRect place(displayMode == DisplayStretch ? 0 : (tw - size.width()) / 2,
                          displayMode == DisplayStretch ? 0 : (th - size.height()) / 2, size.width(),
                          size.height());
        if (!size.isEmpty())
            p.drawImage(place, source);
    }
    for (int y = 0; y < th; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(target.constScanLine(y));
        // The row offset is worked out in 64 bits so that a large tw * th does not overflow int.
        COLORREF* row = out + qint64(y) * tw;
        for (int x = 0; x < tw; ++x)
            row[x] = FromQRgb(line[x]);
    }
}

void PaintFitted(QPainter& painter, const QRect& rect, const QImage& picture, int displayMode, bool smooth)
{
    if (picture.isNull() || rect.isEmpty()) {
        painter.fillRect(rect, Qt::black);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    if (displayMode == DisplayStretch) {
        painter.drawImage(rect, picture);
    } else {
        // Drawing into an image of rect's size clips a centred picture that is larger than rect;
        // drawn directly, it would spill over its surroundings.
        QImage offscreen(rect.size(), QImage::Format_ARGB32);
        offscreen.fill(QColor(0, 0, 0));
        const QSize size = FittedSize(picture.size(), rect.size(), displayMode);
        if (!size.isEmpty()) {
            QPainter p(&offscreen);
            p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            if (smooth) {
                // Placed in floating point, half the spare room on each side.
                p.drawImage(QRectF((rect.width() - size.width()) * 0.5, (rect.height() - size.height()) * 0.5,
                                   size.width(), size.height()),
                            picture);
            } else {
                // Whole-pixel placement: a 25-high picture in 50 rows starts at row 12, where the
                // smooth branch uses 12.5.
                p.drawImage(QRect((rect.width() - size.width()) / 2, (rect.height() - size.height()) / 2,
                                  size.width(), size.height()),
                            picture);
            }
        }
        painter.drawImage(rect.topLeft(), offscreen);
    }
    painter.restore();
}
