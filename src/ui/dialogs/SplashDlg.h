#pragma once
// The start-up picture: it fades in over about 0.6 s, stays, and closes itself
// after about two and a half seconds.
#include <QDialog>
#include <QPixmap>
#include <QTimer>
#include <cstdint>

class CSplashDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CSplashDlg(QWidget* parent = nullptr);

    // Takes the picture, sizes the window to it, starts at opacity 5 and starts
    // the fade timer.
    void OnInitDialog();
    // One fade step: opacity + 40 while it stays within 255; past 1000 the timer
    // stops and the dialog ends with Accepted.
    void OnTimer();

    int Alpha() const { return m_alpha; }
    bool TimerActive() const { return m_timer.isActive(); }
    const QPixmap& Picture() const { return m_bitmap; }

    static constexpr int kTimerMs = 100;
    static constexpr int kStartAlpha = 5;
    static constexpr int kAlphaStep = 40;
    static constexpr int kEndAlpha = 1000;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_bitmap;
    int16_t m_alpha = 0;
    int16_t m_bitmapWidth = 0;
    int16_t m_bitmapHeight = 0;
    QTimer m_timer;
};

// Whether the start-up picture is shown: on, unless switched off by the seam
// registry's splashEnabled or the environment variable QUORVEL_NO_SPLASH=1 (tests
// and scripted runs).
bool SplashEnabled();

// Shows the start-up picture modally; returns when it has closed itself.
void ShowSplash();
