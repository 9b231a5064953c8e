#include "media/BitmapScaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Where target pixel i of n samples a source of size len: the two neighbouring
// source pixels and the weight of the second in 1/256 (pixel centres aligned).
struct Tap
{
    int first;
    int second;
    int weight;
};

std::vector<Tap> Taps(int n, int len)
{
    std::vector<Tap> taps(static_cast<size_t>(n));
    const double step = double(len) / n;
    for (int i = 0; i < n; ++i) {
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, double(len - 1));
        const int first = int(at);
        const int weight = int(std::lround((at - first) * 256.0));
        taps[size_t(i)] = {first, std::min(first + 1, len - 1), weight};
    }
    return taps;
}

// A pixel 0x00RRGGBB spread into 16-bit lanes of one number (blue at bit 0, red
// at 16, green at 32), so that one multiplication weighs all three channels.
inline quint64 Spread(quint32 p)
{
    return quint64(p & 0x00FF00FFu) | (quint64(p & 0x0000FF00u) << 24);
}

constexpr quint64 kLanes = 0x000000FF00FF00FFull;

// a and b weighed by 256 - w and w, in spread form.
inline quint64 Mix(quint64 a, quint64 b, int w)
{
    return ((a * quint64(256 - w) + b * quint64(w)) >> 8) & kLanes;
}

// Spread form back to an editor colour: red in the lowest byte, top byte 0.
inline COLORREF Gather(quint64 v)
{
    return COLORREF(((v >> 16) & 0xFFu) | ((v >> 24) & 0xFF00u) | ((v & 0xFFu) << 16));
}

}  // namespace

void ScaleBitmapToPixelBuffer(const QImage& bitmap, int width, int height, COLORREF* buffer)
{
    if (bitmap.isNull() || !buffer || width <= 0 || height <= 0)
        return;
    const QImage source = bitmap.format() == QImage::Format_RGB32 ? bitmap
                                                                   : bitmap.convertToFormat(QImage::Format_RGB32);
    // Bilinear filtering; every picture row y goes into buffer row height - 1 - y.
    const std::vector<Tap> xs = Taps(width, source.width());
    const std::vector<Tap> ys = Taps(height, source.height());
    for (int y = 0; y < height; ++y) {
        const Tap& ty = ys[size_t(y)];
        const auto* upper = reinterpret_cast<const quint32*>(source.constScanLine(ty.first));
        const auto* lower = reinterpret_cast<const quint32*>(source.constScanLine(ty.second));
        COLORREF* row = buffer + qint64(height - 1 - y) * width;
        for (int x = 0; x < width; ++x) {
            const Tap& tx = xs[size_t(x)];
            const quint64 top = Mix(Spread(upper[tx.first]), Spread(upper[tx.second]), tx.weight);
            const quint64 bottom = Mix(Spread(lower[tx.first]), Spread(lower[tx.second]), tx.weight);
            row[x] = Gather(Mix(top, bottom, ty.weight));
        }
    }
}
