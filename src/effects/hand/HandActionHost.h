#pragma once
// What the hand actions ask of the editor: the frame to work on, the grid and the
// working rectangle, the panel's selections, the palette, and where a produced
// frame goes. The hand panel implements it over theApp and the document; tests
// implement it over a frame of their own.
#include "app/ColorRef.h"

#include <QRect>
#include <memory>

struct Frame;

// The six action keys, in the order of the panel's buttons.
enum class HandKey { A, D, W, S, B, F };

// The action type combo.
enum HandActionType : int {
    HandActionMove = 0,
    HandActionSymmetry = 1,
    HandActionInterleave = 2,
    HandActionSidelong = 3,
    HandActionScrew = 4,
    HandActionKindling = 5,
    HandActionRotate = 6,
    HandActionPegtop = 7,
};

// The selections an action reads at the moment it runs.
struct HandActionSettings
{
    int actionType = HandActionMove;
    int step = 1;        // the repeat count; never negative
    int mixOp = 0;       // ColorMixOp
    int cycleMode = 0;   // PaletteCycleMode
};

class HandActionHost
{
public:
    virtual ~HandActionHost() = default;

    // The frame the action reads, or null when there is none.
    virtual const Frame* CurrentFrame() const = 0;
    // The grid size.
    virtual int GridRows() const = 0;
    virtual int GridCols() const = 0;
    // The cells to work on: the usable block region, or the whole grid.
    virtual QRect WorkingRect() const = 0;
    virtual HandActionSettings Settings() const = 0;

    // The palette: count colours (the pointer may be null when count is 0) and the
    // current index, which the actions move.
    virtual const COLORREF* PaletteColors() const = 0;
    virtual int PaletteCount() const = 0;
    virtual int PaletteIndex() const = 0;
    virtual void SetPaletteIndex(int index) = 0;
    // The grid's background fill value.
    virtual COLORREF BackgroundFill() const = 0;

    // Ends playback before anything is built or stored.
    virtual void StopPlayback() = 0;
    // Stores a produced frame by the insert mode.
    virtual void StoreFrame(std::unique_ptr<Frame> frame) = 0;
    // Makes the palette entry at the current index the pen colour.
    virtual void SelectPaletteColor() = 0;
    // There was not enough memory for the action; nothing was stored.
    virtual void ReportOutOfMemory() {}
};
