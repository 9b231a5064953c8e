// Frame repeat: copies of each frame of a range right after it.
#include "document/FrameOps.h"

#include "app/MemoryCheck.h"
#include "app/QuorvelApp.h"
#include "document/FrameOpsSupport.h"
#include "document/QuorvelDoc.h"

#include <new>

// Frame numbers are 1-based and inclusive. With frames A B C D, start 2, end 3 and copies 2 give A
// B B B C C C D, and the last C becomes current.
FrameOpResult RepeatFrames(CQuorvelDoc& doc, qint64 start, qint64 end, qint64 copies)
{
    FrameOpResult result;
    if (!IsValidFrameRange(start, end, doc.m_frames.GetCount())) {
        result.status = FrameOpStatus::BadRange;
        return result;
    }
    StopPlaybackFirst();
    const int s = int(start - 1);
    // Start 2 and end 4 give s = 1 and n = 4 - 1 = 3 frames.
    const int n = int(end) - s;
    // A negative count acts as 0: the loop then only walks the range, and its last frame becomes
    // current.
    const qint64 perFrame = qMax<qint64>(copies, 0);
    qint64 left = ItemsThatFit(FrameBytes(theApp.m_rows, theApp.m_cols), SaturatedProduct(perFrame, n));
    bool outOfMemory = false;

    FramePos pos = doc.m_frames.FindIndex(s);
    FramePos lastOfRange = pos;
    for (int k = 0; k < n && pos && !outOfMemory; ++k) {
        const Frame* source = FrameList::At(pos);
        FramePos at = pos;
        for (qint64 c = 0; c < perFrame; ++c) {
            std::unique_ptr<Frame> copy;
            try {
                if (left > 0)
                    copy = source->Clone();
            } catch (const std::bad_alloc&) {
            }
            if (!copy) {
                outOfMemory = true;
                break;
            }
            --left;
            at = doc.m_frames.InsertAfter(at, std::move(copy));
        }
        // Stepping on from the last copy, not from the source, reaches the next original frame
        // instead of copying a copy.
        lastOfRange = at;
        pos = FrameList::Next(at);
    }
    // The last copy of the range's last frame, or the last frame stored before memory ran out.
    doc.SetCurrent(lastOfRange);
    // Insertion shifts the later frames too, so the edit reaches the list's end.
    if (perFrame > 0)
        result.edit = {s, doc.m_frames.GetCount() - 1, QRect(0, 0, theApp.m_cols, theApp.m_rows)};
    if (outOfMemory)
        result.status = FrameOpStatus::OutOfMemory;
    ShowFramesChanged(doc);
    return result;
}
