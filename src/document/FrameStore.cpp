// The four ways a frame is stored into the document, and the current-frame cursor.
#include "app/QuorvelApp.h"
#include "document/QuorvelDoc.h"

namespace {

bool HasCurrentFrame()
{
    return theApp.m_pCurFrame && theApp.m_curFramePos;
}

}  // namespace

void CQuorvelDoc::SetCurrent(FramePos pos)
{
    theApp.m_curFramePos = pos;
    theApp.m_pCurFrame = FrameList::At(pos);
}

void CQuorvelDoc::AnnounceAppendedCurrent()
{
    // The strip shows the real number, not the old one + 1.
    emit framesChanged(m_frames.GetCount(), false);
    emit currentFrameChanged(m_frames.GetCount() - 1);
}

// Each store works relative to the current frame, which playback moves away from
// its position: playback ends first.
void CQuorvelDoc::InsertFrameAfterCurrent(std::unique_ptr<Frame> frame)
{
    StopPlaybackFirst();
    const bool hadPosition = theApp.m_curFramePos != nullptr;
    SetCurrent(m_frames.InsertAfter(theApp.m_curFramePos, std::move(frame)));
    UpdateAllViews();
    if (hadPosition)
        emit framesChanged(m_frames.GetCount(), true);
    else
        AnnounceAppendedCurrent();
}

void CQuorvelDoc::StoreFrameAndAdvance(std::unique_ptr<Frame> frame)
{
    StopPlaybackFirst();
    if (HasCurrentFrame()) {
        theApp.m_pCurFrame->CopyCellsFrom(*frame);
        frame.reset();
    } else {
        SetCurrent(m_frames.AddTail(std::move(frame)));
        AnnounceAppendedCurrent();
    }

    FramePos next = FrameList::Next(theApp.m_curFramePos);
    if (!next) {
        // Past the last frame: a new frame (a copy of the one just written in the
        // overwrite modes) is appended and becomes current.
        next = m_frames.AddTail(std::make_unique<Frame>(theApp.m_rows, theApp.m_cols));
        emit framesChanged(m_frames.GetCount(), false);
    }
    SetCurrent(next);
    // The play strip shows the real position of the new current frame.
    emit currentFrameChanged(m_frames.IndexOf(next));
    UpdateAllViews();
}

void CQuorvelDoc::StoreFrameInPlace(std::unique_ptr<Frame> frame)
{
    StopPlaybackFirst();
    if (HasCurrentFrame()) {
        theApp.m_pCurFrame->CopyCellsFrom(*frame);
    } else {
        SetCurrent(m_frames.AddTail(std::move(frame)));
        AnnounceAppendedCurrent();
        ShowTotalFrames();
    }
    UpdateAllViews();
}

void CQuorvelDoc::GoToFrame(int index)
{
    if (index >= m_frames.GetCount())
        index = m_frames.GetCount() - 1;
    if (index < 0)
        return;
    FramePos pos = m_frames.FindIndex(index);
    if (pos == theApp.m_curFramePos)
        return;
    SetCurrent(pos);
    UpdateAllViews();
}

void StoreFrameImage(std::unique_ptr<Frame> frame)
{
    CQuorvelDoc* doc = theApp.m_pDoc;
    if (!doc || !frame)
        return;
    switch (theApp.m_insertMode) {
    case InsertAfter:
        doc->InsertFrameAfterCurrent(std::move(frame));
        break;
    case OverwriteAndAdvance:
        doc->StoreFrameAndAdvance(std::move(frame));
        break;
    default:
        doc->StoreFrameInPlace(std::move(frame));
        break;
    }
}
