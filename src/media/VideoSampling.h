#pragma once
// The numbers of the video converter: frame rate and sampling interval from the
// time per frame, the slider's thousandths of the duration. Unknown (0) times and
// durations never divide.
#include <QString>

constexpr int kMinSampleInterval = 10;   // ms
constexpr int kMaxSampleInterval = 500;  // ms
constexpr int kSliderRange = 1000;

// Whole frames per second for a time per frame in seconds; 0 when it is unknown.
int FramesPerSecondOf(double timePerFrame);
// One sample per video frame: the time per frame in whole milliseconds, at least the
// shortest timer period (also when it is unknown).
int SampleIntervalOf(double timePerFrame);
// A typed interval brought into 10..500 ms.
int ClampSampleInterval(int ms);
// The slider position for a position and duration in seconds (a duration of 0
// counts as 1 second), in 0..1000.
int SliderPositionOf(double position, double duration);
// The time in seconds a slider position stands for.
double SeekSecondsOf(int sliderPosition, double duration);
