#include "document/FrameOpsSupport.h"

#include "app/MemoryCheck.h"
#include "app/QuorvelApp.h"
#include "document/FrameOps.h"
#include "document/QuorvelDoc.h"

void ShowFramesChanged(CQuorvelDoc& doc)
{
    emit doc.framesChanged(doc.m_frames.GetCount(), false);
    if (theApp.m_curFramePos)
        emit doc.currentFrameChanged(doc.m_frames.IndexOf(theApp.m_curFramePos));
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
    qint64 lo = 0;       // fits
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
