#pragma once
// The operations of the frame dialogs, callable without a dialog: the eight
// frame-range operations (cut, copy, clear or delete, invert of the block or of whole
// frames), paste from the frame clipboard and frame repeat. Frame numbers are
// 1-based as the user types them. The block is the usable block region or the whole
// grid. Each operation stops playback before it changes frames, keeps the current
// frame and the play strip in step, and says what it changed.
#include "app/ColorRef.h"
#include "document/FrameRangeOp.h"

#include <QRect>
#include <QtGlobal>
#include <functional>

class CQuorvelDoc;

// What an operation changed: the frames first..last (0-based indexes in the list as
// it is afterwards, -1 when none) and the cells of those frames.
struct FrameEdit
{
    int first = -1;
    int last = -1;
    QRect cells;
};

enum class FrameOpStatus {
    Done,
    // The range is not 1 <= start <= end <= frame count; nothing changed.
    BadRange,
    // Paste: the clipboard holds no frame, or frames of another size than the target.
    EmptyClipboard,
    SizeMismatch,
    // The frames that fit were stored, then the operation stopped.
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
// clipboard cell (c, r).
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
