#pragma once
// The picture run: the picture enters the target rectangle by a stunt effect, stands
// for the waiting frames and leaves by the same effect, scaled to the rectangle, one
// pixel per cell. Cells outside the rectangle keep the new frame's start content.
#include "document/BlockRegion.h"
#include "effects/pages/GeneratorPage.h"
#include "effects/stunt/StuntEffect.h"

#include <QImage>

struct PictureRunParams
{
    int rows = 24;
    int cols = 40;
    BlockRegion region;  // used only when usable on the grid, else the whole grid
    // Random (or any value outside the effects) is drawn once for the whole run.
    StuntEffect effect = StuntEffect::MoveLeft;
    int entranceFrames = 20;  // below 1 counts as 1
    int waitingFrames = 10;   // below 0 counts as 0
    int exitFrames = 0;       // below 0 counts as 0
};

class PictureGenerator : public GeneratorPage
{
public:
    // picture: the page's picture (normally of the grid's size).
    PictureGenerator(const QImage& picture, const PictureRunParams& params);

    int Rows() const override { return m_p.rows; }
    int Cols() const override { return m_p.cols; }
    qint64 StepCount() const override;
    void PaintStep(qint64 step, Frame& frame) const override;
    RunStoreRule StoreRule() const override { return RunStoreRule::AlwaysInsertAfter; }

    StuntEffect Effect() const { return m_p.effect; }
    QRect Target() const { return m_target; }
    int EntranceFrames() const { return m_p.entranceFrames; }
    int WaitingFrames() const { return m_p.waitingFrames; }
    int ExitFrames() const { return m_p.exitFrames; }

private:
    PictureRunParams m_p;
    QRect m_target;
    QImage m_picture;  // A
    QImage m_other;    // B: transparent, of the grid's size
    // The step's canvas, cleared to transparent for every step.
    mutable QImage m_canvas;
};
