#include "document/FrameOps.h"

#include "app/MemoryCheck.h"
#include "app/PanelLinks.h"
#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"
#include "document/FrameClipboard.h"
#include "document/FrameOpsSupport.h"
#include "document/QuorvelDoc.h"

#include <new>

void SetCurrentFramePos(FramePos pos)
{
    theApp.m_curFramePos = pos;
    theApp.m_pCurFrame = FrameList::At(pos);
}

void ShowFramesChanged(CQuorvelDoc& doc)
{
    if (PlayPanelLink* panel = theApp.m_pPlayPanel) {
        panel->SetFrameCount(doc.m_frames.GetCount(), false);
        if (theApp.m_curFramePos)
            panel->ShowCurrentFrame(doc.m_frames.IndexOf(theApp.m_curFramePos));
    }
    doc.ShowTotalFrames();
    doc.UpdateAllViews();
}

qint64 FramesThatFit(qint64 wanted, qint64 frameBytes)
{
    if (wanted <= 0)
        return 0;
    // Counts beyond this cannot be allocated anyway; the limit keeps the product exact.
    constexpr qint64 kMostFrames = qint64(1) << 32;
    wanted = qMin(wanted, kMostFrames);
    if (HaveMemoryFor(wanted * frameBytes))
        return wanted;
    qint64 lo = 0;  // fits
    qint64 hi = wanted;  // does not fit
    while (hi - lo > 1) {
        const qint64 mid = lo + (hi - lo) / 2;
        (HaveMemoryFor(mid * frameBytes) ? lo : hi) = mid;
    }
    return lo;
}

bool IsValidFrameRange(qint64 start, qint64 end, int count)
{
    const qint64 s = start - 1;
    return s >= 0 && s < end && end <= count;
}

namespace {

bool IsBlockOp(FrameRangeOp op)
{
    return int(op) % 2 == 1;
}

bool RemovesFrames(FrameRangeOp op)
{
    return op == FrameRangeOp::FrameCut || op == FrameRangeOp::FrameDelete;
}

bool IsCopy(FrameRangeOp op)
{
    return op == FrameRangeOp::BlockCopy || op == FrameRangeOp::FrameCopy;
}

// The block cells of a range frame, in rows: each cell the frame holds is passed
// to f with its place in the block.
template <typename F>
void ForEachBlockCell(Frame& frame, const QRect& block, F f)
{
    for (int i = 0; i < block.height(); ++i)
        for (int j = 0; j < block.width(); ++j) {
            const int x = block.left() + j;
            const int y = block.top() + i;
            if (frame.Contains(x, y))
                f(frame.At(x, y), j, i);
        }
}

// Cut or copy of the block: the clipboard takes a block-sized copy of each frame.
// Memory is checked for the whole copy first; without it nothing changes.
bool CopyBlocks(FramePos first, int n, const QRect& block, bool cut)
{
    if (FramesThatFit(n, FrameBytes(block.height(), block.width())) < n)
        return false;
    std::vector<std::unique_ptr<Frame>> copies;
    try {
        copies.reserve(size_t(n));
        for (int k = 0; k < n; ++k)
            copies.push_back(std::make_unique<Frame>(block.height(), block.width(), uint8_t(0)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    FrameClipboard& clip = TheFrameClipboard();
    clip.Clear();
    clip.cols = block.width();
    clip.rows = block.height();
    const COLORREF background = theApp.m_backgroundFill;
    FramePos pos = first;
    for (auto& copy : copies) {
        Frame* dst = copy.get();
        ForEachBlockCell(*FrameList::At(pos), block, [&](COLORREF& cell, int j, int i) {
            dst->At(j, i) = cell;
            if (cut)
                cell = background;
        });
        clip.frames.AddTail(std::move(copy));
        pos = FrameList::Next(pos);
    }
    return true;
}

// Frame cut and delete: the frames leave the list (into the clipboard for a cut),
// then the frame after the range is current, the one before it at the end, or a new
// blank frame when no frame is left.
void RemoveFrames(CQuorvelDoc& doc, FramePos first, int n, int s, bool toClipboard)
{
    FrameClipboard& clip = TheFrameClipboard();
    if (toClipboard) {
        clip.Clear();
        clip.cols = theApp.m_cols;
        clip.rows = theApp.m_rows;
    }
    // The cursor may name a frame that goes; nothing reads it until it is set again.
    SetCurrentFramePos(nullptr);
    FramePos pos = first;
    for (int k = 0; k < n && pos; ++k) {
        const FramePos next = FrameList::Next(pos);
        std::unique_ptr<Frame> frame = doc.m_frames.RemoveAt(pos);
        if (toClipboard)
            clip.frames.AddTail(std::move(frame));
        pos = next;
    }
    int t = s;
    if (doc.m_frames.IsEmpty()) {
        doc.m_frames.AddTail(std::make_unique<Frame>(theApp.m_rows, theApp.m_cols));
        t = 0;
    } else if (doc.m_frames.GetCount() == s) {
        t = s - 1;
    }
    SetCurrentFramePos(doc.m_frames.FindIndex(t));
}

}  // namespace

FrameOpResult RunFrameRangeOp(CQuorvelDoc& doc, FrameRangeOp op, qint64 start, qint64 end)
{
    FrameOpResult result;
    if (!IsValidFrameRange(start, end, doc.m_frames.GetCount())) {
        result.status = FrameOpStatus::BadRange;
        return result;
    }
    const int s = int(start - 1);
    const int n = int(end) - s;
    const QRect block = IsBlockOp(op) ? BlockOrWholeGrid() : QRect(0, 0, theApp.m_cols, theApp.m_rows);
    const FramePos first = doc.m_frames.FindIndex(s);
    if (!IsCopy(op))
        StopPlaybackFirst();

    switch (op) {
    case FrameRangeOp::BlockCut:
    case FrameRangeOp::BlockCopy:
    case FrameRangeOp::FrameCopy:
        if (!CopyBlocks(first, n, block, op == FrameRangeOp::BlockCut)) {
            result.status = FrameOpStatus::OutOfMemory;
            return result;
        }
        break;
    case FrameRangeOp::FrameCut:
    case FrameRangeOp::FrameDelete:
        RemoveFrames(doc, first, n, s, op == FrameRangeOp::FrameCut);
        break;
    case FrameRangeOp::BlockClear:
    case FrameRangeOp::BlockInvert:
    case FrameRangeOp::FrameInvert: {
        const bool clear = op == FrameRangeOp::BlockClear;
        const COLORREF background = theApp.m_backgroundFill;
        FramePos pos = first;
        for (int k = 0; k < n; ++k, pos = FrameList::Next(pos))
            ForEachBlockCell(*FrameList::At(pos), block, [&](COLORREF& cell, int, int) {
                cell = clear ? background : (~cell & 0x00FFFFFFu);
            });
        break;
    }
    }

    if (RemovesFrames(op)) {
        // What is left of the list from the range's place on has moved.
        const int last = doc.m_frames.GetCount() - 1;
        result.edit = {qMin(s, last), last, QRect(0, 0, theApp.m_cols, theApp.m_rows)};
        ShowFramesChanged(doc);
    } else {
        if (op != FrameRangeOp::FrameCopy && op != FrameRangeOp::BlockCopy)
            result.edit = {s, int(end) - 1, block};
        doc.UpdateAllViews();
    }
    return result;
}
