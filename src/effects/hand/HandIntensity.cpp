/*
 * Rescales a colour's brightness by going to hue, saturation and intensity, multiplying the
 * intensity and going back. The round trip runs in floats, and each channel is clamped on its own
 * at the end, since one can pass 1 while the intensity is still below its cap.
 */
#include "effects/hand/HandIntensity.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kByteToUnit = 0.003921569f;
constexpr float kThird = 0.33333334f;
constexpr float kPi = 3.1415925f;
constexpr double kRadToDegScale = 0.31830989161357204;  // 1 / pi
constexpr double kDegToRad = 0.017453292222222222;

float CosDeg(float degrees)
{
    return std::cos(float(double(degrees) * kDegToRad));
}

// A channel from 0..1 to a byte: 1 or more is 255, the rest truncated toward zero.
// Rounding can leave a channel a hair below zero; it stays 0.
COLORREF ToByte(float v)
{
    const float scaled = v * 255.0f;
    if (scaled >= 255.0f)
        return 255;
    if (!(scaled > 0.0f))
        return 0;
    return COLORREF(int(scaled)) & 0xFF;
}

}  // namespace

COLORREF ScaleIntensity(COLORREF c, float factor)
{
    float r = float(GetRValue(c)) * kByteToUnit;
    float g = float(GetGValue(c)) * kByteToUnit;
    float b = float(GetBValue(c)) * kByteToUnit;

    const float sum = r + g + b;
    const float intensity = sum * kThird;
    const float lo = std::min({r, g, b});
    const float hi = std::max({r, g, b});
    float s = intensity >= 0.00001f ? 1.0f - 3.0f * lo / sum : 0.0f;
    float h = 0.0f;
    // Greys skip the hue formula, whose root would be zero. With s = 0 all three channels become
    // i2, so grey 101 times 0.95 gives 95.95 and ends as 95.
    if (hi == lo) {
        s = 0.0f;
    } else {
        const float q = 0.5f * ((r - g) + (r - b)) / std::sqrt((r - g) * (r - g) + (r - b) * (g - b));
        float theta;
        // Rounding can push q just outside -1..1, where acos has no result.
        if (q > 1.0f)
            theta = 0.0f;
        else if (q < -1.0f)
            theta = kPi;
        else
            theta = std::acos(q);
        theta = float(double(theta * 180.0f) * kRadToDegScale);
        // acos covers only 0..180 degrees, so b > g selects the other half of the circle: pure
        // blue has q = -0.5, theta = 120 and h = 240.
        h = b > g ? 360.0f - theta : theta;
    }

    const float i2 = std::min(intensity * factor, 1.0f);
    // Each third of the circle sets its lowest channel first and gets the last one from the sum 3
    // * i2. Pure red times 0.95 has i2 = 0.3167, s = 1 and h = 0, so r = 0.95, which becomes 242.
    if (h <= 120.0f) {
        b = i2 * (1.0f - s);
        r = i2 * (1.0f + s * CosDeg(h) / CosDeg(60.0f - h));
        g = 3.0f * i2 - r - b;
    } else if (h <= 240.0f) {
        r = i2 * (1.0f - s);
        g = i2 * (1.0f + s * CosDeg(h - 120.0f) / CosDeg(180.0f - h));
        b = 3.0f * i2 - r - g;
    } else {
        g = i2 * (1.0f - s);
        b = i2 * (1.0f + s * CosDeg(h - 240.0f) / CosDeg(300.0f - h));
        r = 3.0f * i2 - g - b;
    }
    return ToByte(r) | (ToByte(g) << 8) | (ToByte(b) << 16);
}
