#pragma once
// The frame operations, callable without a dialog (the dialogs only check and
// collect the parameters). Each returns what it changed, so that an undo step can be
// built around it, and keeps the cells of every frame: nothing outside a frame is
// written.
//
// Two levels. The list functions work on frames first..last (0-based, inclusive, in
// play order) of a frame list and the cells to work on in each, clipped to every
// frame. The document functions take the frame numbers the user typed (1-based),
// check them, work on the usable block region or the whole grid (BlockOrWholeGrid()),
// stop playback before they change frames, and keep the current frame and the play
// strip in step. The frame-range operations: BlockCut CutCells, FrameCut CutFrames,
// BlockCopy and FrameCopy CopyCells, BlockClear ClearCells, FrameDelete
// DeleteFrames, BlockInvert and FrameInvert InvertCells (the frame forms with the
// whole grid as the cells).
#include "app/ColorRef.h"
#include "document/FrameClipboard.h"
#include "document/FrameList.h"
#include "document/FrameRangeOp.h"

#include <QRect>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class CQuorvelDoc;

// The frames first..last whose cells changed; nothing changed when IsEmpty(). An
// operation that adds or removes frames names every frame from its place to the end.
struct FrameEdit
{
    int first = 0;
    int last = -1;
    QRect cells;

    bool IsEmpty() const { return last < first || cells.isEmpty(); }
};

// --- Over a frame list ---

// The cells of each frame of the range go to new clipboard frames of their size, row
// by row (the clipboard is emptied first). False, and the clipboard as it was, when
// memory does not allow the copies.
bool CopyCells(const FrameList& frames, int first, int last, const QRect& cells, FrameClipboard& clipboard);
// As CopyCells, then the cells become background (the full 32-bit value); nothing
// when memory does not allow the copies.
std::optional<FrameEdit> CutCells(FrameList& frames, int first, int last, const QRect& cells, COLORREF background,
                                  FrameClipboard& clipboard);
// The frames of the range move into the emptied clipboard, which takes the grid's size.
FrameEdit CutFrames(FrameList& frames, int first, int last, int rows, int cols, FrameClipboard& clipboard);
// The frames of the range are removed and destroyed.
FrameEdit DeleteFrames(FrameList& frames, int first, int last);
// Every cell to work on becomes background (the full 32-bit value).
FrameEdit ClearCells(FrameList& frames, int first, int last, const QRect& cells, COLORREF background);
// Every cell c to work on becomes (NOT c) AND 0x00FFFFFF: twice restores the colour.
FrameEdit InvertCells(FrameList& frames, int first, int last, const QRect& cells);
// Every cell c to work on becomes map(c): the colour replacements are such maps.
FrameEdit MapCells(FrameList& frames, int first, int last, const QRect& cells,
                   const std::function<COLORREF(COLORREF)>& map);
// Exact colour replacement: cells of colour from become to.
FrameEdit ReplaceColor(FrameList& frames, int first, int last, const QRect& cells, COLORREF from, COLORREF to);
// Red, green and blue of every cell to work on go through the brightness curve; the
// top byte becomes 0.
FrameEdit ApplyBrightnessCurve(FrameList& frames, int first, int last, const QRect& cells,
                               const std::array<uint8_t, 256>& curve);

// --- Over the document ---

enum class FrameOpStatus {
    Done,
    // The range is not 1 <= start <= end <= frame count; nothing changed.
    BadRange,
    // Paste: the clipboard holds no frame, or frames of another size than the target.
    EmptyClipboard,
    SizeMismatch,
    // Memory ran out: a cut or copy changed nothing; paste and repeat kept the frames
    // that fit and stopped.
    OutOfMemory,
    // Colour replace: the old and the new choice are the same.
    SameColor,
};

struct FrameOpResult
{
    FrameOpStatus status = FrameOpStatus::Done;
    FrameEdit edit;
};

// The check every frame-range dialog makes: start - 1 >= 0, start - 1 < end, end <= count.
bool IsValidFrameRange(qint64 start, qint64 end, int count);

// Runs op over the frames start..end. Cut and copy empty the clipboard first and fill
// it with frames of the block's size (block) or the frames themselves (frame cut);
// clear and cut write the full background value; invert writes (~c) & 0x00FFFFFF.
// After a frame cut or delete, the frame that followed the range is current (the one
// before it when the range reached the end, a new blank frame when none is left).
FrameOpResult RunFrameRangeOp(CQuorvelDoc& doc, FrameRangeOp op, qint64 start, qint64 end);

// How clipboard frames are turned: the target cell (j, i) of a w x h block takes the
// clipboard cell (c, r) with c = j, or w - 1 - j when mirrored horizontally, and
// r = i, or h - 1 - i when mirrored vertically; the centre mirror does both.
enum PasteMirror { MirrorNone = 0, MirrorHorizontal = 1, MirrorVertical = 2, MirrorCentre = 3 };

struct PasteOptions
{
    // Insert new frames after the start frame, or overwrite from the start frame on.
    bool overwrite = false;
    int mirror = MirrorNone;
    // Overwrite only: clipboard cells equal to the background value leave the target.
    bool transparent = false;
    // Each round walks the clipboard from its last frame back.
    bool reverse = false;
    qint64 start = 1;
    // Rounds over the clipboard; none when 0 or less.
    qint64 repeats = 1;
    // Overwrite: the target cell becomes mix(target, clipboard); null replaces.
    std::function<COLORREF(COLORREF target, COLORREF incoming)> mix;
};

// Pastes the frame clipboard into the block (or whole frames). Insert links the new
// frames after the start frame (appends when there is none) and makes the last one
// current; overwrite writes over the frames from the start frame on, appends new
// frames once past the last, and makes the frame after the last one written current.
FrameOpResult PasteFrames(CQuorvelDoc& doc, const PasteOptions& options);

// After each frame of start..end inserts `copies` independent copies of it; the last
// copy of the range's last frame (that frame itself when copies <= 0) becomes current.
FrameOpResult RepeatFrames(CQuorvelDoc& doc, qint64 start, qint64 end, qint64 copies);
