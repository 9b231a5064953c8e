/*
 * Maps levels along a three-segment line by integer interpolation; the two inner points can be
 * dragged or put in order.
 */
#include "document/BrightnessCurve.h"

#include <algorithm>
#include <utility>

namespace {

int Clamp255(int v)
{
    return std::clamp(v, 0, 255);
}

}  // namespace

int BrightnessCurve::Map(int v) const
{
    v = Clamp255(v);
    const int xs[4] = {0, x1, x2, 255};
    const int ys[4] = {0, y1, y2, 255};
    for (int k = 0; k < 3; ++k) {
        if (v > xs[k + 1])
            continue;
        const int dx = xs[k + 1] - xs[k];
        // Reached for v = 0 when x1 is 0: the answer is y1, and the division by dx is avoided.
        if (dx <= 0)
            return Clamp255(ys[k + 1]);
        // With the first point at (50, 25), v = 25 gives num 625 and dx 50, so step is 1300 / 100
        // = 13.
        const int num = (v - xs[k]) * (ys[k + 1] - ys[k]);
        // Rounded half away from zero, for rising and falling segments alike.
        const int step = num >= 0 ? (2 * num + dx) / (2 * dx) : -((-2 * num + dx) / (2 * dx));
        return Clamp255(ys[k] + step);
    }
    return 255;
}

void BrightnessCurve::DragFirst(int vx, int vy)
{
    x1 = Clamp255(vx < x2 ? vx : x2 - 1);
    y1 = Clamp255(vy < y2 ? vy : y2 - 1);
}

void BrightnessCurve::DragSecond(int vx, int vy)
{
    x2 = Clamp255(vx > x1 ? vx : x1 + 1);
    y2 = Clamp255(vy > y1 ? vy : y1 + 1);
}

void BrightnessCurve::OrderPoints()
{
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
}
