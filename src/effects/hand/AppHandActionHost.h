#pragma once
// The hand actions over the editor: theApp's current frame, grid, palette and
// cycle mode, the usable block region, and the document's store by insert mode.
// The panel's selections (action type, step, mix) are set by whoever runs the action.
#include "effects/hand/HandActionHost.h"

class AppHandActionHost : public HandActionHost
{
public:
    const Frame* CurrentFrame() const override;
    int GridRows() const override;
    int GridCols() const override;
    QRect WorkingRect() const override;
    // The panel's selections with theApp's cycle mode.
    HandActionSettings Settings() const override;
    const COLORREF* PaletteColors() const override;
    int PaletteCount() const override;
    int PaletteIndex() const override;
    void SetPaletteIndex(int index) override;
    COLORREF BackgroundFill() const override;
    void StopPlayback() override;
    void StoreFrame(std::unique_ptr<Frame> frame) override;
    // Without a palette bar: the pen colour becomes the palette entry directly.
    void SelectPaletteColor() override;

    // What the panel shows at the moment the action runs.
    int m_actionType = 0;
    int m_step = 1;
    int m_mixOp = 0;
};
