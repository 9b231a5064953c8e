#pragma once
// A generator page's run of frames, apart from its widgets: how many steps it has,
// how each step's frame looks, and by which rule the document stores the frames.
// The page gathers the parameters; the run is computed here, so tests check frames
// without a window.
#include "document/BlockRegion.h"
#include "document/Frame.h"

#include <QRect>
#include <QtGlobal>
#include <algorithm>

// How a page stores its frames into the document.
enum class RunStoreRule {
    AlwaysInsertAfter,       // insert after the current frame, whatever the insert mode
    InsertAfterElseAdvance,  // insert-after mode inserts; the overwrite modes overwrite and advance
    ByInsertMode,            // insert, overwrite and advance, or overwrite in place
};

// The cells a run works on: the region when it is usable on a grid of rows x cols,
// else the whole grid (empty for a grid without cells).
inline QRect RunTarget(const BlockRegion& region, int rows, int cols)
{
    return region.IsUsable(rows, cols) ? region.Cells() : QRect(0, 0, std::max(cols, 0), std::max(rows, 0));
}

class GeneratorPage
{
public:
    virtual ~GeneratorPage() = default;

    // The grid the frames are made for.
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual qint64 StepCount() const = 0;
    // Paints step 0 .. StepCount() - 1 into frame, a new frame of Rows() x Cols() as
    // the editor starts it (background, or the current frame in the overwrite modes).
    virtual void PaintStep(qint64 step, Frame& frame) const = 0;
    virtual RunStoreRule StoreRule() const = 0;
};
