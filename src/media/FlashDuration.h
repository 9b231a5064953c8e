#pragma once
// The Flash dialog's estimate of a movie's playing time: 60 ms per frame, in
// hours, minutes and seconds, worked out in the single- and double-precision
// steps the status line has always shown.
struct FlashDuration
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

FlashDuration EstimateFlashDuration(int frames);
