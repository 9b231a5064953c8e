/*
 * Answers the hand action engine's questions from the application's state and carries its results
 * back. Apart from the three panel selections it stores nothing, so each call sees the values of
 * that moment.
 */
#include "effects/hand/AppHandActionHost.h"

#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"
#include "document/QuorvelDoc.h"

#include <algorithm>

const Frame* AppHandActionHost::CurrentFrame() const
{
    // Without a current position there is no frame to act on, whatever m_pCurFrame holds.
    return theApp.m_curFramePos ? theApp.m_pCurFrame : nullptr;
}

int AppHandActionHost::GridRows() const
{
    return theApp.m_rows;
}

int AppHandActionHost::GridCols() const
{
    return theApp.m_cols;
}

QRect AppHandActionHost::WorkingRect() const
{
    // A region being drawn or lying off the grid counts as none: the whole grid.
    return BlockOrWholeGrid();
}

HandActionSettings AppHandActionHost::Settings() const
{
    return {m_actionType, m_step, m_mixOp, theApp.m_paletteCycleMode};
}

const COLORREF* AppHandActionHost::PaletteColors() const
{
    return theApp.m_paletteColors.data();
}

int AppHandActionHost::PaletteCount() const
{
    // Clamped so that the count handed out is never negative or above kMaxPaletteColors.
    return std::clamp(int(theApp.m_paletteCount), 0, kMaxPaletteColors);
}

int AppHandActionHost::PaletteIndex() const
{
    return theApp.m_paletteIndex;
}

void AppHandActionHost::SetPaletteIndex(int index)
{
    theApp.m_paletteIndex = int16_t(index);
}

COLORREF AppHandActionHost::BackgroundFill() const
{
    return theApp.m_backgroundFill;
}

void AppHandActionHost::StopPlayback()
{
    StopPlaybackFirst();
}

void AppHandActionHost::StoreFrame(std::unique_ptr<Frame> frame)
{
    // Ownership of the new frame passes on here; the caller's pointer is given up.
    StoreFrameImage(std::move(frame));
}

void AppHandActionHost::SelectPaletteColor()
{
    // Reads the index as it stands now, so a new index must be stored through SetPaletteIndex()
    // first. An index outside the palette leaves the pen colour unchanged.
    const int index = theApp.m_paletteIndex;
    if (index >= 0 && index < PaletteCount())
        theApp.m_penColor = theApp.m_paletteColors[size_t(index)];
}
