#pragma once
// The movie player over the Flash emulator in a web view: a local page, the
// emulator, and a web channel between them. ActionScript 1/2 movies are loaded
// through the control movie, which gives them every frame operation; ActionScript
// 3 movies play, stop and are captured while they play.
#include "media/MoviePlayer.h"

#include <QByteArray>
#include <QPointer>
#include <QWebEngineView>

class LocalOnlyInterceptor;
class QWebChannel;
class QWebEngineProfile;
class SandboxedPage;

// The object the page reaches as "bridge".
class FlashBridge : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void openRequested(const QString& movie, const QString& control, const QString& name, int width, int height,
                       const QString& background, double frameRate);
    void closeRequested();
    void gotoRequested(int frame);
    void playRequested();
    void stopRequested();
    void resizeRequested(int width, int height);
    void loopRequested(bool on);
    void captureRequested(bool on);

    // To the player.
    void PageReady();
    void Opened(int total, bool control);
    void Failed();
    void Shown(int frame, const QString& png);
    void Ended();

public slots:
    void pageReady() { emit PageReady(); }
    void movieOpened(int total, bool control) { emit Opened(total, control); }
    void openFailed() { emit Failed(); }
    void frameShown(int frame, const QString& png) { emit Shown(frame, png); }
    void playingStopped() { emit Ended(); }
};

class WebMoviePlayer : public MoviePlayer
{
    Q_OBJECT
public:
    // The view is made a child of viewParent.
    explicit WebMoviePlayer(QWidget* viewParent, QObject* parent = nullptr);
    ~WebMoviePlayer() override;

    // The folder with player.html and the emulator beside the program (or beside
    // the folder of a test or benchmark); empty when it is missing.
    static QString PlayerDirectory();

    QWebEngineView* View() const { return m_view; }
    LocalOnlyInterceptor* Interceptor() const { return m_interceptor; }
    // Plays at this rate instead of the movie's own (0: the movie's).
    void SetFrameRateOverride(double fps) { m_frameRate = fps; }
    // The page is loaded and the emulator ready for a movie.
    bool IsPageReady() const { return m_pageReady; }

    void Load(const QString& path) override;
    // Loads a movie from its bytes; name is shown to the emulator only.
    void LoadBytes(const QByteArray& bytes, const QString& name);
    bool IsOpen() const override { return m_open; }
    const SwfInfo& Info() const override { return m_info; }
    void SetViewSize(QSize size) override;
    void SetLoop(bool loop) override;
    void SetBackgroundColor(QRgb color) override { m_background = color; }
    int TotalFrames() const override { return m_total; }
    int CurrentFrame() const override { return m_current; }
    bool CanStepFrames() const override { return m_open && m_control; }
    void GotoFrame(int frame) override;
    void Play() override;
    void Stop() override;
    void Back() override;
    void Rewind() override;
    bool IsPlaying() const override { return m_playing; }
    void SetCaptureEveryFrame(bool on) override;
    QImage LastFrame() const override { return m_lastFrame; }

private:
    void OnPageReady();
    void OnOpened(int total, bool control);
    void OnFailed();
    void OnShown(int frame, const QString& png);
    void OnEnded();
    void SendPending();
    void Fail(MovieOpenError error);

    QPointer<QWebEngineView> m_view;
    QWebEngineProfile* m_profile = nullptr;
    LocalOnlyInterceptor* m_interceptor = nullptr;
    SandboxedPage* m_page = nullptr;
    QWebChannel* m_channel = nullptr;
    FlashBridge* m_bridge = nullptr;
    bool m_pageReady = false;
    bool m_pageFailed = false;
    // A movie waiting for the page.
    bool m_pending = false;
    QByteArray m_pendingBytes;
    QString m_pendingName;

    SwfInfo m_info;
    bool m_open = false;
    bool m_control = false;
    bool m_loop = false;
    bool m_capture = false;
    bool m_playing = false;
    int m_total = 0;
    int m_current = -1;
    QRgb m_background = qRgb(255, 255, 255);
    double m_frameRate = 0;
    QSize m_size{200, 150};
    QImage m_lastFrame;
};
