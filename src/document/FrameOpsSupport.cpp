/*
 * Support for the frame operations: announcing list changes, overflow-proof multiplication and the
 * range check.
 */
#include "document/FrameOpsSupport.h"

#include "app/QuorvelApp.h"
#include "document/FrameOps.h"
#include "document/QuorvelDoc.h"

#include <QtNumeric>
#include <limits>

void ShowFramesChanged(CQuorvelDoc& doc)
{
    emit doc.framesChanged(doc.m_frames.GetCount(), false);
    if (theApp.m_curFramePos)
        emit doc.currentFrameChanged(doc.m_frames.IndexOf(theApp.m_curFramePos));
    doc.ShowTotalFrames();
    doc.UpdateAllViews();
}

qint64 SaturatedProduct(qint64 times, qint64 each)
{
    qint64 product = 0;
    // On overflow the result is the largest qint64, whatever the true sign.
    return qMulOverflow(times, each, &product) ? std::numeric_limits<qint64>::max() : product;
}

bool IsValidFrameRange(qint64 start, qint64 end, int count)
{
    // Comparing s with end accepts a single frame: 3..3 gives 2 < 3, while 4..3 gives 3 < 3 and
    // fails.
    const qint64 s = start - 1;
    return s >= 0 && s < end && end <= count;
}
