/*
 * Runs edits over a range of frames: a 1-based request is checked and made 0-based, the cells are
 * chosen, and the operation then works on the list, the frame clipboard or both. Invert, clear,
 * colour replacement and the brightness curve are colour functions handed to MapCells, which does
 * the walking and clipping. A block cut is a copy followed by a clear, while a frame cut moves the
 * frames themselves. A removal empties the cursor first and chooses a new current frame before the
 * views are told.
 */
#include "document/FrameOps.h"

#include "app/MemoryCheck.h"
#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"
#include "document/FrameOpsSupport.h"
#include "document/QuorvelDoc.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// The range clipped to the list, and the cells clipped to the frame; an edit that
// names nothing when either is empty.
FrameEdit Clipped(const FrameList& frames, int first, int last, const QRect& cells)
{
    FrameEdit edit;
    // The start is not pulled back to the list's end, so a range wholly past it stays empty: with
    // 10 frames, -2..20 becomes 0..9, but 12..20 becomes 12..9. The cells are just normalised;
    // fitting them to a frame is left to the caller.
    edit.first = std::max(first, 0);
    edit.last = std::min(last, frames.GetCount() - 1);
    edit.cells = cells.normalized();
    return edit;
}

// The list from the first removed frame's place on, after frames were removed.
FrameEdit RemovedFrom(const FrameList& frames, int first, int rows, int cols)
{
    FrameEdit edit;
    edit.last = frames.GetCount() - 1;
    // When the tail was removed no frame is left at first, so the edit falls back to the last one:
    // after 3..4 go from five frames, first and last are both 2.
    edit.first = std::min(std::max(first, 0), edit.last);
    edit.cells = QRect(0, 0, cols, rows);
    return edit;
}

}  // namespace

FrameEdit MapCells(FrameList& frames, int first, int last, const QRect& cells,
                   const std::function<COLORREF(COLORREF)>& map)
{
    FrameEdit edit = Clipped(frames, first, last, cells);
    if (edit.IsEmpty())
        return FrameEdit{};
    // Frames may differ in size, so this grows into the bounding box of the parts reached; a small
    // frame may have changed in less than the box.
    QRect touched;
    FramePos pos = frames.FindIndex(edit.first);
    for (int i = edit.first; i <= edit.last && pos; ++i, pos = FrameList::Next(pos)) {
        Frame& f = *FrameList::At(pos);
        // At does no bounds check, so the cells are cut to this frame's own size. Without an
        // overlap the rectangle is empty and the loops do not run.
        const QRect inFrame = edit.cells.intersected(QRect(0, 0, f.m_cols, f.m_rows));
        for (int y = inFrame.top(); y <= inFrame.bottom(); ++y)
            for (int x = inFrame.left(); x <= inFrame.right(); ++x)
                f.At(x, y) = map(f.At(x, y));
        touched |= inFrame;
    }
    if (touched.isEmpty())
        return FrameEdit{};
    edit.cells = touched;
    return edit;
}

FrameEdit InvertCells(FrameList& frames, int first, int last, const QRect& cells)
{
    // The mask clears the top byte: 0x000000FF becomes 0x00FFFF00. Inverting twice gives back the
    // full value when the top byte was 0.
    return MapCells(frames, first, last, cells, [](COLORREF c) { return ~c & 0x00FFFFFFu; });
}

FrameEdit ClearCells(FrameList& frames, int first, int last, const QRect& cells, COLORREF background)
{
    return MapCells(frames, first, last, cells, [background](COLORREF) { return background; });
}

FrameEdit ReplaceColor(FrameList& frames, int first, int last, const QRect& cells, COLORREF from, COLORREF to)
{
    // All 32 bits are compared, so 0x20202020 does not match 0x00202020.
    return MapCells(frames, first, last, cells, [from, to](COLORREF c) { return c == from ? to : c; });
}

FrameEdit ApplyBrightnessCurve(FrameList& frames, int first, int last, const QRect& cells,
                               const std::array<uint8_t, 256>& curve)
{
    // Capturing the curve by reference is enough because MapCells finishes with the function
    // before it returns.
    return MapCells(frames, first, last, cells, [&curve](COLORREF c) {
        return RGB(curve[size_t(GetRValue(c))], curve[size_t(GetGValue(c))], curve[size_t(GetBValue(c))]);
    });
}

bool CopyCells(const FrameList& frames, int first, int last, const QRect& cells, FrameClipboard& clipboard)
{
    const FrameEdit range = Clipped(frames, first, last, cells);
    if (range.IsEmpty())
        return false;
    const int n = range.last - range.first + 1;
    const QRect block = range.cells;
    if (ItemsThatFit(FrameBytes(block.height(), block.width()), n) < n)
        return false;
    // The pixel memory is obtained before the clipboard is cleared, so a failure here leaves the
    // old clipboard contents for paste.
    std::vector<std::unique_ptr<Frame>> copies;
    try {
        copies.reserve(size_t(n));
        for (int k = 0; k < n; ++k)
            copies.push_back(std::make_unique<Frame>(block.height(), block.width(), uint8_t(0)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    clipboard.Clear();
    clipboard.cols = block.width();
    clipboard.rows = block.height();
    FramePos pos = frames.FindIndex(range.first);
    for (auto& copy : copies) {
        const Frame& source = *FrameList::At(pos);
        // Cells the source frame does not hold stay 0.
        for (int i = 0; i < block.height(); ++i)
            for (int j = 0; j < block.width(); ++j)
                if (source.Contains(block.left() + j, block.top() + i))
                    copy->At(j, i) = source.At(block.left() + j, block.top() + i);
        clipboard.frames.AddTail(std::move(copy));
        pos = FrameList::Next(pos);
    }
    return true;
}

std::optional<FrameEdit> CutCells(FrameList& frames, int first, int last, const QRect& cells, COLORREF background,
                                  FrameClipboard& clipboard)
{
    // Clearing waits for a successful copy; otherwise the colours would be gone from the frames
    // without being in the clipboard.
    if (!CopyCells(frames, first, last, cells, clipboard))
        return std::nullopt;
    return ClearCells(frames, first, last, cells, background);
}

FrameEdit CutFrames(FrameList& frames, int first, int last, int rows, int cols, FrameClipboard& clipboard)
{
    // The clipboard is emptied before the range is looked at, so a range that names no frame still
    // leaves it empty, with the given size.
    clipboard.Clear();
    clipboard.cols = cols;
    clipboard.rows = rows;
    const FrameEdit range = Clipped(frames, first, last, QRect(0, 0, cols, rows));
    FramePos pos = frames.FindIndex(range.first);
    for (int k = range.first; k <= range.last && pos; ++k) {
        // RemoveAt deletes the node, so its successor has to be read first.
        const FramePos next = FrameList::Next(pos);
        clipboard.frames.AddTail(frames.RemoveAt(pos));
        pos = next;
    }
    return RemovedFrom(frames, range.first, rows, cols);
}

FrameEdit DeleteFrames(FrameList& frames, int first, int last)
{
    // The one-cell rectangle is a filler; just the frame range of the result is used.
    const FrameEdit range = Clipped(frames, first, last, QRect(0, 0, 1, 1));
    FramePos pos = frames.FindIndex(range.first);
    for (int k = range.first; k <= range.last && pos; ++k) {
        const FramePos next = FrameList::Next(pos);
        // The returned owner is dropped at once, which destroys the frame.
        frames.RemoveAt(pos);
        pos = next;
    }
    return RemovedFrom(frames, range.first, theApp.m_rows, theApp.m_cols);
}

namespace {

bool IsBlockOp(FrameRangeOp op)
{
    // The enumerator's parity decides: odd values work on the block, even ones on the whole grid.
    // Renumbering the enum would change which cells an operation touches.
    return int(op) % 2 == 1;
}

// After a frame cut or delete: the frame that followed the range is current, the one
// before it when the range reached the end, a new blank frame when none is left.
void ChooseCurrentAfterRemoval(CQuorvelDoc& doc, int s)
{
    // Index s now holds the frame that followed the range: after 1..2 go from five frames, it is
    // the former frame 3. After 3..4 go, the count equals s and frame 2 is taken.
    int t = s;
    if (doc.m_frames.IsEmpty()) {
        // This constructor copies the current frame in the overwrite modes, so the cursor must
        // already be empty for the new frame to be blank.
        doc.m_frames.AddTail(std::make_unique<Frame>(theApp.m_rows, theApp.m_cols));
        t = 0;
    } else if (doc.m_frames.GetCount() == s) {
        t = s - 1;
    }
    doc.SetCurrent(doc.m_frames.FindIndex(t));
}

}  // namespace

FrameOpResult RunFrameRangeOp(CQuorvelDoc& doc, FrameRangeOp op, qint64 start, qint64 end)
{
    FrameOpResult result;
    if (!IsValidFrameRange(start, end, doc.m_frames.GetCount())) {
        result.status = FrameOpStatus::BadRange;
        return result;
    }
    // Typed frames 3 to 5 become indexes 2..4. The narrowing loses nothing, because the check has
    // bounded both values by the frame count.
    const int first = int(start - 1);
    const int last = int(end - 1);
    const QRect grid(0, 0, theApp.m_cols, theApp.m_rows);
    const QRect cells = IsBlockOp(op) ? BlockOrWholeGrid() : grid;
    FrameClipboard& clipboard = TheFrameClipboard();
    FrameList& frames = doc.m_frames;
    const bool copies = op == FrameRangeOp::BlockCopy || op == FrameRangeOp::FrameCopy;
    const bool removes = op == FrameRangeOp::FrameCut || op == FrameRangeOp::FrameDelete;
    // Copies leave the document's frames as they are, so playback may go on.
    if (!copies)
        StopPlaybackFirst();
    if (removes) {
        // The cursor may name a frame that goes; it is set again below.
        doc.SetCurrent(nullptr);
    }

    switch (op) {
    case FrameRangeOp::BlockCopy:
    case FrameRangeOp::FrameCopy:
        if (!CopyCells(frames, first, last, cells, clipboard))
            result.status = FrameOpStatus::OutOfMemory;
        break;
    case FrameRangeOp::BlockCut:
        if (auto edit = CutCells(frames, first, last, cells, theApp.m_backgroundFill, clipboard))
            result.edit = *edit;
        else
            result.status = FrameOpStatus::OutOfMemory;
        break;
    // The removals' edit is taken below, once a blank frame may have been added.
    case FrameRangeOp::FrameCut:
        CutFrames(frames, first, last, theApp.m_rows, theApp.m_cols, clipboard);
        break;
    case FrameRangeOp::FrameDelete:
        DeleteFrames(frames, first, last);
        break;
    case FrameRangeOp::BlockClear:
        result.edit = ClearCells(frames, first, last, cells, theApp.m_backgroundFill);
        break;
    case FrameRangeOp::BlockInvert:
    case FrameRangeOp::FrameInvert:
        result.edit = InvertCells(frames, first, last, cells);
        break;
    }

    if (removes) {
        ChooseCurrentAfterRemoval(doc, first);
        // Later frames have moved up, so the edit runs to the list's end; when no frame was left
        // it is 0..0, the added blank one.
        result.edit = RemovedFrom(frames, first, theApp.m_rows, theApp.m_cols);
        ShowFramesChanged(doc);
    } else {
        doc.UpdateAllViews();
    }
    return result;
}
