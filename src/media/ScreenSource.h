#pragma once
// Where the sampling dialog reads the screen from. The program reads the X11
// screen through Qt; tests give a picture of their own.
#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>

class ScreenSource
{
public:
    virtual ~ScreenSource() = default;
    // Whether this session's screen can be read at all.
    virtual bool CanRead() const = 0;
    // The size of the screen in pixels.
    virtual QSize ScreenSize() const = 0;
    // The pixels of rect in screen coordinates, exactly rect.size(); parts outside
    // the screen are black. A null picture when the copy failed.
    virtual QImage Grab(const QRect& rect) = 0;
};

// The X11 screen, read with QScreen::grabWindow. On any other platform (Wayland,
// offscreen) it says that the screen cannot be read.
class QtScreenSource : public ScreenSource
{
public:
    bool CanRead() const override;
    QSize ScreenSize() const override;
    QImage Grab(const QRect& rect) override;
};

// The source the program uses.
std::unique_ptr<ScreenSource> MakeScreenSource();

