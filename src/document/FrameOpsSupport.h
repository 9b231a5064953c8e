#pragma once
// What the frame operations share: the play strip after frames were added or removed.
class CQuorvelDoc;

// The play strip shows the frame count and the real number of the current frame,
// and the views repaint.
void ShowFramesChanged(CQuorvelDoc& doc);