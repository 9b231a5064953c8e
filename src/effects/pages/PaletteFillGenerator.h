#pragma once
// The palette fill: the palette's colours painted onto the grid as washes (one frame
// per colour, mixed into a copy of the current frame), growing or shrinking elliptic
// rings, or rotating 15-degree wedges. The four stripe sweeps recolour the current
// frame in place and make no frame (SweepPaletteInPlace).
#include "document/BlockRegion.h"
#include "effects/pages/GeneratorPage.h"

#include <vector>

// The list order of the page: washes 0-1, sweeps 2-5, rings 6-7, wedges 8-15.
enum class PaletteFillMode : int {
    WashAll = 0,
    WashSkippingBackground = 1,
    SweepLeftToRight = 2,
    SweepRightToLeft = 3,
    SweepTopToBottom = 4,
    SweepBottomToTop = 5,
    RingsOutward = 6,
    RingsInward = 7,
    // 8..15: clockwise / counter-clockwise pairs of outer-accumulating, outer-single,
    // inner-accumulating and inner-single wedges.
    FirstWedge = 8,
    LastWedge = 15,
};
constexpr int kPaletteFillModeCount = 16;
constexpr int kPaletteFillWedges = 24;

struct PaletteFillParams
{
    int rows = 24;
    int cols = 40;
    BlockRegion region;  // washes and sweeps only; used when usable, else the whole grid
    PaletteFillMode mode = PaletteFillMode::WashAll;
    std::vector<COLORREF> palette;  // the palette's colours, at least one for any output
    int startIndex = 0;             // the palette's current index; left unchanged
    COLORREF background = 0;        // whole value compared with whole cells
    int mixOp = 0;                  // ColorMixOp of the washes and sweeps
    Frame current{0, 0, 0};         // the current frame the washes start from
};

class PaletteFillGenerator : public GeneratorPage
{
public:
    explicit PaletteFillGenerator(PaletteFillParams params);

    int Rows() const override { return m_p.rows; }
    int Cols() const override { return m_p.cols; }
    // Washes: one frame per colour from the start index on; rings: trunc(min(r, c)
    // x 0.707 + 1); wedges: 24; sweeps: none.
    qint64 StepCount() const override;
    void PaintStep(qint64 step, Frame& frame) const override;
    RunStoreRule StoreRule() const override { return RunStoreRule::AlwaysInsertAfter; }

    // The ellipse's bounding corners (inclusive, as left, top, right, bottom) of ring step.
    QRect RingBounds(qint64 step) const;

private:
    COLORREF ColorAt(qint64 step) const;
    void PaintWash(qint64 step, Frame& frame) const;
    void PaintWedge(int wedge, COLORREF color, Frame& frame) const;

    PaletteFillParams m_p;
    QRect m_target;
};

// Recolours frame in place, column by column or row by row in the sweep's direction:
// every cell that is not the background is mixed with the palette colour at k, and
// k advances after each column or row that had such a cell. Other modes do nothing.
void SweepPaletteInPlace(Frame& frame, const PaletteFillParams& params);
// The cells (x, y) whose centres lie on the one-cell outline of the ellipse with the
// inclusive bounding corners; nothing when the corners are inverted.
std::vector<QPoint> EllipseOutlineCells(const QRect& corners, int rows, int cols);
