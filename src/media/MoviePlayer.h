#pragma once
// A Flash movie player as the Flash dialog uses it. Operations are asynchronous:
// Load ends with MovieOpened or OpenFailed; GotoFrame ends with FrameShown once the
// frame is on show; while the movie plays, FrameShown comes once per movie frame.
// LastFrame is the picture of the frame just shown (when captures are asked for,
// or after GotoFrame). Frames are counted from 0.
#include "media/SwfFile.h"

#include <QImage>
#include <QObject>
#include <QRgb>
#include <QSize>
#include <QString>

enum class MovieOpenError {
    Unreadable,     // the file cannot be read
    Empty,
    NotAMovie,
    Truncated,
    PlayerMissing,  // the emulator's files are not beside the program
    PlayerFailed,   // the player did not take the movie
};

// The opening error of a movie file whose header failed the check.
MovieOpenError OpenErrorOf(SwfError error);

class MoviePlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~MoviePlayer() override = default;

    // Reads and checks the file, then gives it to the player.
    virtual void Load(const QString& path) = 0;
    virtual bool IsOpen() const = 0;
    virtual const SwfInfo& Info() const = 0;
    // The size the movie is shown and captured at.
    virtual void SetViewSize(QSize size) = 0;
    virtual void SetLoop(bool loop) = 0;
    // The stage colour behind the movie; taken by the next Load.
    virtual void SetBackgroundColor(QRgb color) = 0;

    virtual int TotalFrames() const = 0;
    // The frame on show, from 0; -1 when it cannot be known.
    virtual int CurrentFrame() const = 0;
    // False for movies whose frames cannot be reached (ActionScript 3): only play
    // and stop work then.
    virtual bool CanStepFrames() const = 0;
    virtual void GotoFrame(int frame) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Back() = 0;
    virtual void Rewind() = 0;
    virtual bool IsPlaying() const = 0;

    // While on, LastFrame is taken for every frame shown.
    virtual void SetCaptureEveryFrame(bool on) = 0;
    virtual QImage LastFrame() const = 0;

signals:
    void MovieOpened();
    void OpenFailed(MovieOpenError error);
    // A frame (from 0; -1 when unknown) is on show.
    void FrameShown(int frame);
    // Playing stopped by itself at the last frame.
    void PlayingStopped();
};
