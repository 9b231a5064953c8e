/*
 * Shows the start-up picture in a modal dialog that ends itself. One counter, m_alpha, drives
 * everything: up to 255 it sets the window's opacity, and beyond that it only measures how long
 * the picture stays. OnInitDialog must run before the modal loop, because it starts the timer
 * whose last tick calls done.
 */
#include "ui/dialogs/SplashDlg.h"

#include "ui/widgets/AppPictures.h"
#include "app/Prompt.h"
#include "app/Seams.h"

#include <QPainter>

CSplashDlg::CSplashDlg(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &CSplashDlg::OnTimer);
}

void CSplashDlg::OnInitDialog()
{
    m_bitmap = SplashPicture();
    m_bitmapWidth = int16_t(m_bitmap.width());
    m_bitmapHeight = int16_t(m_bitmap.height());
    setFixedSize(m_bitmapWidth, m_bitmapHeight);
    m_alpha = kStartAlpha;
    setWindowOpacity(m_alpha / 255.0);
    m_timer.start();
}

void CSplashDlg::OnTimer()
{
    // From 5, six ticks reach 245, the last opacity set; the 25th reaches 1005 and closes the
    // dialog after 2.5 s.
    m_alpha = int16_t(m_alpha + kAlphaStep);
    if (m_alpha <= 255)
        setWindowOpacity(m_alpha / 255.0);
    if (m_alpha > kEndAlpha) {
        m_timer.stop();
        m_bitmap = QPixmap();
        done(QDialog::Accepted);
    }
}

void CSplashDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_alpha != 0 && !m_bitmap.isNull())
        p.drawPixmap(0, 0, m_bitmap);
    else
        p.fillRect(rect(), Qt::black);
}

bool SplashEnabled()
{
    return CurrentSeams().splashEnabled && qEnvironmentVariableIntValue("QUORVEL_NO_SPLASH") != 1;
}

void ShowSplash()
{
    if (!SplashEnabled())
        return;
    CSplashDlg splash;
    splash.OnInitDialog();
    RunModal(&splash);
}
