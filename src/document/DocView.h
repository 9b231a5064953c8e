#pragma once
// A view of the document. The document tells its views when to repaint; the grid
// view also shows the frame total in its status pane and can go back to its start
// position (origin at the centre, zoom 1).
class CDocView
{
public:
    virtual ~CDocView() = default;
    virtual void OnDocumentUpdate() = 0;
    virtual void ShowTotalFrames() {}
    virtual void ResetView() {}
};
