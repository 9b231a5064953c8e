#pragma once
// Playback of the document's frames: Play starts at a frame and a timer shows the
// next frame at each tick, round and round, until Stop. The controller owns the
// playing state, the frame on show, the position of the next frame and its number;
// the current frame of editing (theApp.m_pCurFrame and m_curFramePos) stays where
// editing left it, so that Stop goes on with it. The windows listen to the signals.
#include "document/FrameList.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class CQuorvelDoc;

class CPlaybackController : public QObject
{
    Q_OBJECT
public:
    explicit CPlaybackController(QObject* parent = nullptr);

    // The timer period of a play speed in frames per second: 1000 / fps, a speed
    // below 1 counting as 1.
    static int PeriodForSpeed(int fps);

    // Plays the frames of doc from start (from the head when null) at fps: the
    // first tick shows start, numbered by its index. The frame on show until then
    // is start's.
    void Play(CQuorvelDoc* doc, FramePos start, int fps);
    // Ends playback: no timer, no frame on show, the next position and number
    // cleared. Nothing when not playing.
    void Stop();
    // One timer tick: the next frame goes on show and frameShown gives its number.
    // A tick while not playing, or with no frame to show, moves nothing: false.
    bool Tick();
    // While playing, the timer starts again with this period (at least 1 ms): the
    // speed changed.
    void SetTimerPeriod(int periodMs);

    bool IsPlaying() const { return m_playing; }
    // The frame on show while playing; null when stopped or the document is gone.
    Frame* ShownFrame() const;
    // The position the next tick shows (null: the head), and its 0-based number.
    FramePos NextPosition() const { return m_next; }
    int NextNumber() const { return m_number; }
    bool IsTimerRunning() const { return m_timer.isActive(); }
    int TimerPeriod() const { return m_timer.interval(); }

signals:
    void playStateChanged(bool playing);
    // A tick put the frame of 0-based number index on show.
    void frameShown(int index);

private:
    QPointer<CQuorvelDoc> m_doc;
    QTimer m_timer;
    bool m_playing = false;
    Frame* m_shown = nullptr;
    FramePos m_next = nullptr;
    int m_number = 0;
};
