#pragma once
// What the model asks of the widgets that show it. The model reaches them through
// the pointers in theApp, each of which may be null (tests, start-up, shutdown).

// The play strip's frame display: slider range, shown frame number.
class PlayPanelLink
{
public:
    virtual ~PlayPanelLink() = default;
    // Frame slider range 1..n and the total in the grid view; with advance the shown
    // frame number goes up by one.
    virtual void SetFrameCount(int n, bool advance) = 0;
    // Shows index + 1 as the current frame number.
    virtual void ShowCurrentFrame(int index) = 0;
    // The 0-based index shown, clamped to the frame count.
    virtual int GetCurrentFrameIndex() = 0;
};
