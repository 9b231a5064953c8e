#include "document/CurrentFrameActions.h"

#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"
#include "document/QuorvelDoc.h"

#include <QRect>

bool LightAllCells(Frame* frame, COLORREF color)
{
    if (!frame)
        return false;
    // A region being drawn or lying off the grid counts as no region; only cells
    // the frame holds are written.
    const QRect cells = BlockOrWholeGrid().intersected(QRect(0, 0, frame->m_cols, frame->m_rows));
    for (int y = cells.top(); y <= cells.bottom(); ++y)
        for (int x = cells.left(); x <= cells.right(); ++x)
            frame->At(x, y) = color;
    return true;
}

bool SaveCopyOfCurrentFrame(CQuorvelDoc* doc)
{
    const Frame* cur = theApp.m_pCurFrame;
    if (!doc || !cur || !theApp.m_curFramePos)
        return false;
    auto copy = std::make_unique<Frame>(theApp.m_rows, theApp.m_cols, uint8_t(0));
    copy->CopyCellsFrom(*cur);
    doc->InsertFrameAfterCurrent(std::move(copy));
    return true;
}
