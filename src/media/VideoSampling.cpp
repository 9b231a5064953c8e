/*
 * Converts frame times and video positions into whole numbers for sampling and a slider, limiting
 * the values before the cast so that extreme input still fits an int.
 */
#include "media/VideoSampling.h"

#include <algorithm>

namespace {

double UsableDuration(double duration)
{
    // An unknown duration counts as one second, which avoids dividing by zero.
    return duration > 0.0 ? duration : 1.0;
}

}  // namespace

int FramesPerSecondOf(double timePerFrame)
{
    // The negated test catches NaN along with zero and negative times; 0.04 s gives 25.
    if (!(timePerFrame > 0.0))
        return 0;
    return int(std::min(1.0 / timePerFrame, 1000000.0));
}

int SampleIntervalOf(double timePerFrame)
{
    if (!(timePerFrame > 0.0))
        return kMinSampleInterval;
    return int(std::clamp(timePerFrame * 1000.0, double(kMinSampleInterval), 3600000.0));
}

int ClampSampleInterval(int ms)
{
    return std::clamp(ms, kMinSampleInterval, kMaxSampleInterval);
}

int SliderPositionOf(double position, double duration)
{
    // A hair above the quotient, so that the end of the video reads 1000, not 999.
    const double thousandths = position * 1000.0 / UsableDuration(duration) + 1e-9;
    return int(std::clamp(thousandths, 0.0, double(kSliderRange)));
}

double SeekSecondsOf(int sliderPosition, double duration)
{
    return sliderPosition * UsableDuration(duration) * 0.001;
}
