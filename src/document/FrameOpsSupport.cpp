#include "document/FrameOpsSupport.h"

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

bool IsValidFrameRange(qint64 start, qint64 end, int count)
{
    const qint64 s = start - 1;
    return s >= 0 && s < end && end <= count;
}
