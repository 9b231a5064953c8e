#pragma once
// The blinds: the block region (or the whole grid) is cut into equal slats across
// the direction; in every slat the foreground sweeps over the background (opening),
// then the background sweeps back (closing), repeated. Black outside the region.
#include "document/BlockRegion.h"
#include "effects/pages/GeneratorPage.h"

enum class BlindsDirection : int { LeftToRight = 0, RightToLeft = 1, TopToBottom = 2, BottomToTop = 3 };

struct BlindsParams
{
    int rows = 24;
    int cols = 40;
    BlockRegion region;  // used only when usable on the grid, else the whole grid
    COLORREF foreground = RGB(255, 0, 0);
    COLORREF background = 0;
    int cellsPerStep = 1;  // values below 1 count as 1
    int slats = 2;         // values below 1 count as 1
    int repetitions = 1;   // values below 1 count as 1
    BlindsDirection direction = BlindsDirection::LeftToRight;
};

class BlindsGenerator : public GeneratorPage
{
public:
    explicit BlindsGenerator(const BlindsParams& params);

    int Rows() const override { return m_p.rows; }
    int Cols() const override { return m_p.cols; }
    // 2 x T x repetitions, T = ceil(slat size / cells per step).
    qint64 StepCount() const override;
    void PaintStep(qint64 step, Frame& frame) const override;
    RunStoreRule StoreRule() const override { return RunStoreRule::AlwaysInsertAfter; }

    // Cells of one slat across the direction, and steps of one opening.
    int SlatSize() const { return m_slatSize; }
    qint64 StepsPerSweep() const;

private:
    bool Horizontal() const;

    BlindsParams m_p;
    QRect m_target;
    int m_slatSize = 0;
};
