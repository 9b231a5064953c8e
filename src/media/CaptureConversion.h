#pragma once
// Captured pictures into grid frames: each capture is fitted into the target cells
// (the usable block region or the whole grid) by the display mode, the rest of the
// new frame follows the editor's rule, and the frame is stored by the insert mode.
// The sampling dialog's OK and the video import share it.
#include "media/CapturedFrame.h"
#include "media/FrameFitting.h"

#include <QRect>

class ProgressSink;

// How a capture becomes target cells.
enum class CaptureScaler {
    // Copied when of the target's size, else fitted by the display mode.
    FitByDisplayMode,
    // Video samples: the pixel rows of a DIB, bottom row first, stretched over the
    // target by ScaleBitmapToPixelBuffer, which turns them upright.
    ScaleBitmap,
};

struct CaptureConversion
{
    CaptureScaler scaler = CaptureScaler::FitByDisplayMode;
    int displayMode = DisplayStretch;  // GatherDisplayMode
    bool smooth = true;                // scale with filtering (the vector zoom box)
    QRect target;                      // the grid cells that take each picture
};

struct CaptureStoreResult
{
    int stored = 0;             // frames stored, in capture order
    bool outOfMemory = false;   // a frame did not fit in memory; the rest were left
};

// Stores one grid frame per capture through StoreFrameImage, each scaled by
// how.scaler. Memory is checked before each frame. Progress gets the frame number
// modulo 50 after each frame and OnProgressEnd at the end. Nothing happens without
// a document that holds a frame.
CaptureStoreResult StoreCaptures(const CapturedFrameList& captures, const CaptureConversion& how,
                                 ProgressSink* progress);
