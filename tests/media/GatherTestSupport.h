#pragma once
// The sampling dialog over a screen that the test paints, and helpers to make and
// read captures.
#include "media/CapturedFrame.h"
#include "ui/dialogs/GatherDlg.h"
#include "media/ScreenSource.h"
#include "support/AppFixture.h"

#include <QImage>
#include <memory>

// A screen that is a picture; it can be made unreadable or failing.
class ImageScreenSource : public ScreenSource
{
public:
    explicit ImageScreenSource(QImage screen) : m_screen(std::move(screen)) {}

    bool CanRead() const override { return m_canRead; }
    QSize ScreenSize() const override { return m_screen.size(); }
    QImage Grab(const QRect& rect) override;

    QImage m_screen;
    bool m_canRead = true;
    bool m_fail = false;
    int m_grabs = 0;
    QRect m_lastRect;
};

class GatherFixture : public AppFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A dialog over an 800 x 600 screen with a coloured pattern, opened.
    CGatherDlg& OpenDialog();
    ImageScreenSource& Screen() { return *m_screen; }
    // Runs timer 1 n times.
    void Tick(int n, int timer = CGatherDlg::SampleTimer);
    // Samples count frames: Sample, then ticks until it stops by itself.
    void SampleFrames(int count);
    // A capture of the size with every pixel 0x00RRGGBB.
    static std::unique_ptr<CapturedFrame> SolidCapture(int width, int height, quint32 rgb);

    std::unique_ptr<CGatherDlg> m_dlg;
    ImageScreenSource* m_screen = nullptr;
};

// The screen pattern: pixel (x, y) is qRgb(x % 256, y % 256, (x + y) % 256).
QImage PatternScreen(int width, int height);
quint32 PatternPixel(int x, int y);
