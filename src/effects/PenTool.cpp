/*
 * Turns press, move and release events into painted cells. Press and Move decide whether a cell is
 * due and remember it; Paint does the work for both, from clipping and mixing to stepping the
 * palette and telling the host.
 */
#include "effects/PenTool.h"

#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"
#include "document/Frame.h"
#include "effects/ColorMix.h"
#include "effects/PaletteCycle.h"

#include <QRect>

COLORREF PenToolHost::MixColor(COLORREF cell, COLORREF pen)
{
    return ApplyColorMix(MixReplace, cell, pen);
}

void CPenTool::Press(Frame* frame, const QPoint& cell)
{
    if (!frame)
        return;
    m_lastCell = cell;
    m_stroking = true;
    Paint(*frame, cell, true);
}

void CPenTool::Move(Frame* frame, const QPoint& cell)
{
    // A null frame leaves the stroke and the last cell as they were, so painting can resume with
    // the next valid frame.
    if (!m_stroking || !frame || cell == m_lastCell)
        return;
    m_lastCell = cell;
    Paint(*frame, cell, false);
}

void CPenTool::Paint(Frame& frame, const QPoint& cell, bool applyFill)
{
    // The usable block region or the whole grid, and never beyond the frame's cells.
    const QRect area = BlockOrWholeGrid().intersected(QRect(0, 0, frame.m_cols, frame.m_rows));
    if (!area.contains(cell))
        return;
    // With no host set, a default one mixes by Replace and ignores notifications.
    PenToolHost fallback;
    PenToolHost& host = m_host ? *m_host : fallback;
    // Mixed once, from the pressed cell; a row or column fill copies this result and does not mix
    // each cell separately.
    const COLORREF color = host.MixColor(frame.At(cell.x(), cell.y()), theApp.m_penColor);
    frame.At(cell.x(), cell.y()) = color;
    if (applyFill && theApp.m_penFillMode == PenFillWholeRow) {
        for (int x = area.left(); x <= area.right(); ++x)
            frame.At(x, cell.y()) = color;
    } else if (applyFill && theApp.m_penFillMode == PenFillWholeColumn) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            frame.At(cell.x(), y) = color;
    }
    // Stepping after painting gives this cell the current colour and the next cell the following
    // one.
    if (PenStepsPalette(theApp.m_paletteCycleMode)) {
        StepPaletteIndex();
        TakePaletteColor();
        host.PenColorChanged();
    }
    host.RepaintView();
}
