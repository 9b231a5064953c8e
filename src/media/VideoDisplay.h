#pragma once
// Where the video graph shows its pictures: the video widget of the converter
// dialog paints them stretched to its size and can cover the screen.
#include <QImage>

class VideoDisplay
{
public:
    virtual ~VideoDisplay() = default;
    virtual void ShowPicture(const QImage& picture) = 0;
    virtual void SetDisplayVisible(bool visible) = 0;
    virtual void SetFullScreenMode(bool on) = 0;
    virtual bool IsFullScreenMode() const = 0;
};
