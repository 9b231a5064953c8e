#include "effects/hand/HandZoom.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

QImage PictureOf(const Frame& cur, const HandRect& rect)
{
    QImage img(rect.Width(), rect.Height(), QImage::Format_ARGB32);
    for (int j = 0; j < rect.Height(); ++j) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(j));
        for (int i = 0; i < rect.Width(); ++i)
            line[i] = ToQRgb(cur.At(rect.x0 + i, rect.y0 + j));
    }
    return img;
}

// Writes img into out at (x, y), only where it falls inside rect.
void PutPicture(const QImage& img, Frame& out, const HandRect& rect, int x, int y)
{
    if (img.isNull())
        return;
    for (int j = 0; j < img.height(); ++j) {
        const int ty = y + j;
        if (ty < rect.y0 || ty > rect.y1)
            continue;
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(j));
        for (int i = 0; i < img.width(); ++i) {
            const int tx = x + i;
            if (tx >= rect.x0 && tx <= rect.x1)
                out.At(tx, ty) = FromQRgb(line[i]);
        }
    }
}

}  // namespace

ZoomMargins ZoomMarginsFor(const HandRect& rect, int step)
{
    const auto margin = [step](int side) {
        const double m = double(step) * double(side) * 0.01;
        return int(std::clamp(m, 1.0, double(side) * 100.0));
    };
    return {margin(rect.Width()), margin(rect.Height())};
}

void ZoomOut(const Frame& cur, Frame& out, const HandRect& rect, int step)
{
    const ZoomMargins m = ZoomMarginsFor(rect, step);
    const int w = rect.Width(), h = rect.Height();
    // When the margins leave no room, a one-cell picture sits in the middle of rect.
    const int tw = std::max(1, w - 2 * m.x);
    const int th = std::max(1, h - 2 * m.y);
    const int ox = w - 2 * m.x >= 1 ? m.x : (w - 1) / 2;
    const int oy = h - 2 * m.y >= 1 ? m.y : (h - 1) / 2;
    const QImage shrunk = PictureOf(cur, rect).scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PutPicture(shrunk, out, rect, rect.x0 + ox, rect.y0 + oy);
}

void ZoomIn(const Frame& cur, Frame& out, const HandRect& rect, int step)
{
    const ZoomMargins m = ZoomMarginsFor(rect, step);
    const int w = rect.Width(), h = rect.Height();
    // The enlarged picture is drawn into an image of rect's size only: its middle is
    // all that is kept, and the memory stays that of rect.
    QImage target(w, h, QImage::Format_ARGB32);
    target.fill(Qt::black);
    {
        QPainter p(&target);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(-m.x, -m.y, double(w) + 2.0 * m.x, double(h) + 2.0 * m.y), PictureOf(cur, rect));
    }
    PutPicture(target, out, rect, rect.x0, rect.y0);
}
