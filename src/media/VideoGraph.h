#pragma once
// One video file decoded for the video converter: run, pause and stop, position and
// duration in seconds (100-nanosecond units inside), seeking, the current picture as
// a packed 32-bit DIB and as a BMP snapshot, the stream's information, and the
// completion and abort events posted to a notify object. Decoding is paced by a
// timer on the interface thread; sound is not played.
#include "media/CapturedFrame.h"
#include "media/VideoDisplay.h"

#include <QByteArray>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

// Posted to the notify object whenever events are waiting in the graph.
constexpr QEvent::Type kGraphNotifyEvent = QEvent::Type(QEvent::User + 20);

// Graph event codes.
enum GraphEventCode : int { EventComplete = 1, EventUserAbort = 2, EventErrorAbort = 3 };

// 100-nanosecond units per second.
constexpr qint64 kMediaTimePerSecond = 10000000;

struct VideoInfo
{
    int width = 0;
    int height = 0;
    qint64 bitRate = 0;             // bits per second, 0 when unknown
    double avgTimePerFrame = 0.0;   // seconds, 0 when unknown
    double duration = 0.0;          // seconds
    double position = 0.0;          // seconds
};

// What the renderer information shows.
struct VideoDecoderInfo
{
    QString decoderName;
    QString codecName;
    QString pixelFormat;
    QString container;
    int width = 0;
    int height = 0;
    double framesPerSecond = 0.0;
    qint64 bitRate = 0;
};

// Seconds as 100-ns units, truncated, and back.
qint64 SecondsToMediaTime(double seconds);
double MediaTimeToSeconds(qint64 mediaTime);

struct VideoDecoder;

class CVideoGraph : public QObject
{
    Q_OBJECT
public:
    enum State { Stopped = 0, Paused = 1, Running = 2 };
    // The clock in milliseconds that paces playback; tests give a clock of their own.
    using Clock = std::function<qint64()>;

    explicit CVideoGraph(Clock clock = {});
    ~CVideoGraph() override;

    // False when a graph already exists.
    bool Create();
    // Closes the file and forgets the display and the notify object.
    void Release();
    // Opens a file (any path) and shows its first picture; false without a graph, for
    // a file that cannot be decoded or holds no video stream.
    bool RenderFile(const QString& path);
    bool SetDisplayWindow(VideoDisplay* display);
    // Events are posted to target as kGraphNotifyEvent; null stops the notifications.
    bool SetNotifyWindow(QObject* target);
    // The next waiting event without waiting; false when none is left.
    bool GetEvent(int& code);

    bool Run();
    bool Pause();
    bool Stop();
    bool IsRunning() const { return HasFile() && m_state == Running; }
    bool IsPaused() const { return HasFile() && m_state == Paused; }
    bool IsStopped() const { return HasFile() && m_state == Stopped; }

    bool SetFullScreen(bool on);
    bool IsFullScreen() const;

    bool GetCurrentPosition(double& seconds) const;
    bool GetDuration(double& seconds) const;
    // Seeks to the key frame before the time and decodes forward to the frame shown
    // at that time.
    bool SetCurrentPosition(double seconds);
    qint64 CurrentMediaTime() const;

    // Bytes of the current picture as a packed DIB; 0 without a picture.
    qint64 GetCurrentImageSize() const;
    // Copies the packed DIB into buffer, which holds size bytes; false when it is
    // too small or there is no picture.
    bool GetCurrentImage(char* buffer, qint64 size) const;
    // The packed DIB of the current picture, empty without one.
    QByteArray CurrentImage() const;
    // The current image as a sample: the pixel rows as its packed DIB stores them
    // (bottom row first), the unused byte 0; null without a picture or memory.
    std::unique_ptr<CapturedFrame> CurrentSample() const;
    // The current picture as a BMP file; false when there is none or the file
    // cannot be written (the old file survives).
    bool SaveSnapshot(const QString& path) const;
    // False (and zeros) without a video.
    bool GetVideoInfo(VideoInfo& info) const;
    bool GetDecoderInfo(VideoDecoderInfo& info) const;

    // Decodes the next picture in play order and shows it; false at the end.
    bool DecodeNextFrame();
    // The picture on show (RGB32), null without one.
    const QImage& CurrentPicture() const { return m_picture; }
    bool HasFile() const;

private:
    void OnTick();
    qint64 ClockMs() const;
    // Position of the play clock now.
    qint64 PlayTime() const;
    // No later than where the pictures end, once the end is known.
    qint64 ClampToEnd(qint64 t) const;
    // Decodes up to the picture shown at media time t.
    void AdvanceTo(qint64 t);
    void Present();
    void PostEvent(int code);
    void CheckCompletion(qint64 t);

    Clock m_clock;
    bool m_created = false;
    std::unique_ptr<VideoDecoder> m_decoder;
    State m_state = Stopped;
    qint64 m_position = 0;     // media time while not running, start of the run while running
    qint64 m_runStartMs = 0;   // clock when the run started
    bool m_completed = false;  // the completion event was sent for this run
    QImage m_picture;
    VideoDisplay* m_display = nullptr;
    QPointer<QObject> m_notify;
    std::deque<int> m_events;
    QTimer m_pace;
};
