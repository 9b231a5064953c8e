#pragma once
// What the frame operations share: the play strip, and how many new frames memory
// allows.
#include <QtGlobal>

class CQuorvelDoc;

// The play strip shows the frame count and the real number of the current frame,
// and the views repaint.
void ShowFramesChanged(CQuorvelDoc& doc);
// How many of `wanted` new frames of the grid's size memory allows (all, or the
// most that fit).
qint64 FramesThatFit(qint64 wanted, qint64 frameBytes);
