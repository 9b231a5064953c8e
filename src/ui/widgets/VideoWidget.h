#pragma once
// The video converter's picture: paints the graph's current picture stretched to
// its size, and covers the whole screen on request. Keys and mouse presses go to
// the window that owns it (also while it covers the screen).
#include "media/VideoDisplay.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class CVideoWidget : public QWidget, public VideoDisplay
{
    Q_OBJECT
public:
    explicit CVideoWidget(QWidget* parent = nullptr);

    // The window that gets the keys and mouse presses.
    void SetInputTarget(QWidget* target) { m_inputTarget = target; }

    void ShowPicture(const QImage& picture) override;
    void SetDisplayVisible(bool visible) override;
    void SetFullScreenMode(bool on) override;
    bool IsFullScreenMode() const override { return m_fullScreen; }

    const QImage& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    QPointer<QWidget> m_inputTarget;
    QPointer<QWidget> m_home;  // the video area it sits in while not covering the screen
    bool m_fullScreen = false;
};
