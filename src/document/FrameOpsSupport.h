#pragma once
// What the frame operations share: the play strip after frames were added or
// removed, and counts of new frames.
#include <QtGlobal>

class CQuorvelDoc;

// The play strip shows the frame count and the real number of the current frame,
// and the views repaint.
void ShowFramesChanged(CQuorvelDoc& doc);// times x each (both 0 or more), or the largest qint64 when the product does not
// fit: counts typed into the dialogs may have 19 digits.
qint64 SaturatedProduct(qint64 times, qint64 each);
