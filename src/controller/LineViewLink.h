#pragma once
// What the " Line " page asks of the grid view beyond a repaint and the keyboard
// focus: the paste preview and the wiring background picture. The view sets itself
// on the page (CLinePanel::SetViewLink); without a view these requests do nothing.
class LineViewLink
{
public:
    virtual ~LineViewLink() = default;
    // Switch the paste preview on and clear the rubber-band anchor.
    virtual void StartPastePreview() = 0;
    // Command 32911: the overlay layer's window background and tool tips go off and
    // the user picks a background picture to load.
    virtual void LoadWiringBackground() = 0;
    // Command 32913: while on, the mouse and the zoom keys move the background
    // picture instead of wiring.
    virtual void SetMoveBackground(bool on) = 0;
};
