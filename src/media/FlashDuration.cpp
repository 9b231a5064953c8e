/*
 * Turns a frame count into hours, minutes and seconds by way of fractional minutes and fractional
 * hours.
 */
#include "media/FlashDuration.h"

#include <cmath>

FlashDuration EstimateFlashDuration(int frames)
{
    const float perMinute = 0.016666668f;
    const double m = double(frames) * 60 * 0.001 * double(perMinute);
    const float h = float(m * double(perMinute));
    FlashDuration d;
    double whole = 0;
    const double mFrac = std::modf(m, &whole);
    // 1500 frames last 90 s: m is just over 1.5, so seconds becomes 30 and minutes 1.
    if (m <= 1)
        d.seconds = int(std::trunc(m * 60));
    else
        d.seconds = mFrac > 0 ? int(std::trunc(mFrac * 60)) : 0;
    if (h <= 1) {
        d.minutes = int(std::trunc(double(h) * 60));
    } else {
        float hWhole = 0;
        const float hFrac = std::modf(h, &hWhole);
        d.hours = int(hWhole);
        d.minutes = hFrac > 0 ? int(std::trunc(double(hFrac) * 60)) : 0;
    }
    return d;
}
