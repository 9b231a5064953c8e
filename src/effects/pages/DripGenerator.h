#pragma once
// The water drip: the whole grid fills from the bottom up, one row at a time. For
// each row a drop of the foreground falls down the middle column onto the filled
// part, then spreads sideways along its row until the row is full.
#include "effects/pages/GeneratorPage.h"

struct DripParams
{
    int rows = 24;
    int cols = 40;
    COLORREF foreground = RGB(255, 0, 0);
    COLORREF background = 0;
};

class DripGenerator : public GeneratorPage
{
public:
    explicit DripGenerator(const DripParams& params);

    int Rows() const override { return m_p.rows; }
    int Cols() const override { return m_p.cols; }
    // R (R + 1) / 2 fall frames and R x (C / 2) spread frames.
    qint64 StepCount() const override;
    void PaintStep(qint64 step, Frame& frame) const override;
    RunStoreRule StoreRule() const override { return RunStoreRule::AlwaysInsertAfter; }

private:
    DripParams m_p;
};
