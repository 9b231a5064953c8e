#pragma once
// Frame operations over frames first..last (0-based, inclusive, in play order) of a
// frame list and the cells to work on in each: the usable block region or the whole
// grid (BlockOrWholeGrid()), clipped to every frame. The dialogs only check and
// collect the parameters. Each operation returns what it changed, so that an undo
// step can be built around it.
//
// The frame-range operations: BlockCut CutCells, FrameCut CutFrames, BlockCopy and
// FrameCopy CopyCells, BlockClear ClearCells, FrameDelete DeleteFrames, BlockInvert
// and FrameInvert InvertCells (the frame forms with the whole grid as the cells).
#include "app/ColorRef.h"
#include "document/FrameClipboard.h"
#include "document/FrameList.h"

#include <QRect>
#include <array>
#include <cstdint>
#include <functional>

// The frames first..last whose cells changed; nothing changed when IsEmpty().
struct FrameEdit
{
    int first = 0;
    int last = -1;
    QRect cells;

    bool IsEmpty() const { return last < first || cells.isEmpty(); }
};

// The cells of each frame of the range go to a new clipboard frame of their size,
// row by row, and are then set to background (the full 32-bit value).
FrameEdit CutCells(FrameList& frames, int first, int last, const QRect& cells, COLORREF background,
                   FrameClipboard& clipboard);
// The frames of the range move into the emptied clipboard, which takes the grid's size.
FrameEdit CutFrames(FrameList& frames, int first, int last, int rows, int cols, FrameClipboard& clipboard);
// As CutCells, but the frames keep their colours.
FrameEdit CopyCells(const FrameList& frames, int first, int last, const QRect& cells, FrameClipboard& clipboard);
// Every cell to work on becomes background (the full 32-bit value).
FrameEdit ClearCells(FrameList& frames, int first, int last, const QRect& cells, COLORREF background);
// The frames of the range are removed and destroyed.
FrameEdit DeleteFrames(FrameList& frames, int first, int last);
// Every cell c to work on becomes (NOT c) AND 0x00FFFFFF: twice restores the colour.
FrameEdit InvertCells(FrameList& frames, int first, int last, const QRect& cells);
// Every cell c to work on becomes map(c): the colour replacements are such maps.
FrameEdit MapCells(FrameList& frames, int first, int last, const QRect& cells,
                   const std::function<COLORREF(COLORREF)>& map);
// Exact colour replacement: cells of colour from become to.
FrameEdit ReplaceColor(FrameList& frames, int first, int last, const QRect& cells, COLORREF from, COLORREF to);
// Red, green and blue of every cell to work on go through the brightness curve.
FrameEdit ApplyBrightnessCurve(FrameList& frames, int first, int last, const QRect& cells,
                               const std::array<uint8_t, 256>& curve);
