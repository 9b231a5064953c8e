#include "document/Frame.h"

#include "app/QuorvelApp.h"

Frame::Frame(int rows, int cols) : Frame(rows, cols, uint8_t(theApp.m_backgroundFill & 0xFF))
{
    // Overwrite modes start from the current frame so that a generator that changes
    // part of a frame keeps the rest. Only as many cells as the current frame holds.
    if (theApp.m_insertMode != InsertAfter && theApp.m_pCurFrame)
        CopyCellsFrom(*theApp.m_pCurFrame);
}
