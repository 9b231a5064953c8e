#include "document/PlaybackController.h"

#include "document/QuorvelDoc.h"

#include <algorithm>

CPlaybackController::CPlaybackController(QObject* parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
}

int CPlaybackController::PeriodForSpeed(int fps)
{
    return 1000 / std::max(fps, 1);
}

void CPlaybackController::Play(CQuorvelDoc* doc, FramePos start, int fps)
{
    m_doc = doc;
    m_playing = true;
    m_shown = FrameList::At(start);
    m_next = start;
    m_number = start && doc ? std::max(doc->m_frames.IndexOf(start), 0) : 0;
    m_timer.start(PeriodForSpeed(fps));
    emit playStateChanged(true);
}

void CPlaybackController::Stop()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_timer.stop();
    m_shown = nullptr;
    m_next = nullptr;
    m_number = 0;
    emit playStateChanged(false);
}

Frame* CPlaybackController::ShownFrame() const
{
    return m_playing && m_doc ? m_shown : nullptr;
}

bool CPlaybackController::Tick()
{
    // A tick left over from a playback that has ended moves nothing.
    if (!m_playing || !m_doc || m_doc->m_frames.IsEmpty())
        return false;
    if (!m_next) {
        // From the head again: the number starts again with it.
        m_next = m_doc->m_frames.GetHeadPosition();
        m_number = 0;
    }
    m_shown = FrameList::At(m_next);
    m_next = FrameList::Next(m_next);
    const int shown = m_number;
    if (++m_number >= m_doc->m_frames.GetCount())
        m_number = 0;
    // Last, so that a listener that stops playback finds the state complete.
    emit frameShown(shown);
    return true;
}

void CPlaybackController::SetTimerPeriod(int periodMs)
{
    if (m_playing)
        m_timer.start(std::max(periodMs, 1));
}
