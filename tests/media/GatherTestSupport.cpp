/*
 * Feeds the sampling dialog from a painted picture instead of the real display and lets a test
 * drive its timer by hand. OpenDialog hands the picture source to the dialog and keeps a bare
 * pointer to it, so Screen, Tick and SampleFrames need OpenDialog to have run first. The dialog
 * owns the source, and TearDown destroys both before the base fixture goes.
 */
#include "GatherTestSupport.h"

#include "ui/dialogs/GatherWindowDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

QImage ImageScreenSource::Grab(const QRect& rect)
{
    ++m_grabs;
    m_lastRect = rect;
    if (m_fail)
        return QImage();
    QImage out(rect.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    // Drawing at minus the top left brings that screen pixel to (0, 0); whatever part of rect lies
    // outside the screen stays black.
    p.drawImage(-rect.topLeft(), m_screen);
    p.end();
    return out;
}

QImage PatternScreen(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return image;
}

quint32 PatternPixel(int x, int y)
{
    // qRgb sets the alpha byte to 0xFF; the mask clears it to match the 0x00RRGGBB form of
    // captured pixels.
    return qRgb(x % 256, y % 256, (x + y) % 256) & 0x00FFFFFFu;
}

void GatherFixture::SetUp()
{
    AppFixture::SetUp();
}

void GatherFixture::TearDown()
{
    m_dlg.reset();
    AppFixture::TearDown();
}

CGatherDlg& GatherFixture::OpenDialog()
{
    auto screen = std::make_unique<ImageScreenSource>(PatternScreen(800, 600));
    m_screen = screen.get();
    m_dlg = std::make_unique<CGatherDlg>(std::move(screen));
    m_dlg->OnInitDialog();
    return *m_dlg;
}

void GatherFixture::Tick(int n, int timer)
{
    for (int i = 0; i < n; ++i)
        m_dlg->OnTimer(timer);
}

void GatherFixture::SampleFrames(int count)
{
    m_dlg->m_countEdit->setText(QString::number(count));
    m_dlg->OnSample();
    // Bounded at count + 2 ticks, so a dialog that stays in StateSampling fails a check instead of
    // hanging the test.
    for (int i = 0; i <= count + 1 && m_dlg->m_state == CGatherDlg::StateSampling; ++i)
        m_dlg->OnTimer(CGatherDlg::SampleTimer);
}

std::unique_ptr<CapturedFrame> GatherFixture::SolidCapture(int width, int height, quint32 rgb)
{
    auto f = std::make_unique<CapturedFrame>(width, height);
    std::fill(f->m_pixels.begin(), f->m_pixels.end(), rgb);
    return f;
}
