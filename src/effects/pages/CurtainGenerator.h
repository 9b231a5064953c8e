#pragma once
// The curtain: a foreground colour sweeps over the background across the block
// region (or the whole grid), a fixed number of columns or rows further every frame,
// until the region is covered. Every frame is black outside the region.
#include "document/BlockRegion.h"
#include "effects/pages/GeneratorPage.h"

enum class CurtainDirection : int { LeftToRight = 0, RightToLeft = 1, TopToBottom = 2, BottomToTop = 3 };

struct CurtainParams
{
    int rows = 24;
    int cols = 40;
    BlockRegion region;  // used only when usable on the grid, else the whole grid
    COLORREF foreground = RGB(255, 0, 0);
    COLORREF background = 0;
    int cellsPerStep = 1;  // 0 counts as 1; a negative value makes no frames
    CurtainDirection direction = CurtainDirection::LeftToRight;
};

class CurtainGenerator : public GeneratorPage
{
public:
    explicit CurtainGenerator(const CurtainParams& params);

    int Rows() const override { return m_p.rows; }
    int Cols() const override { return m_p.cols; }
    qint64 StepCount() const override;
    void PaintStep(qint64 step, Frame& frame) const override;
    RunStoreRule StoreRule() const override { return RunStoreRule::InsertAfterElseAdvance; }

private:
    bool Horizontal() const;

    CurtainParams m_p;
    QRect m_target;
};
