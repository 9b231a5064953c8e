#pragma once
// The stacking blocks: bricks enter the block region (or the whole grid) from one
// edge, travel a cell a frame and pile up against the opposite edge until the region
// is full, on the background. A palette flow may recolour the bricks every frame.
#include "document/BlockRegion.h"
#include "effects/pages/GeneratorPage.h"

#include <vector>

enum class BlocksDirection : int { LeftToRight = 0, RightToLeft = 1, TopToBottom = 2, BottomToTop = 3 };

struct BlocksParams
{
    int rows = 24;
    int cols = 40;
    BlockRegion region;  // used only when usable on the grid, else the whole grid
    COLORREF drawColor = RGB(255, 0, 0);
    COLORREF background = 0;  // also the palette flow's key colour
    int flow = -1;            // PaletteFlow recolouring the region every frame, or -1
    std::vector<COLORREF> palette;  // the flow's colours
    int paletteIndex = 0;           // the flow's entry in the first frame; one further each frame
    int brickHeight = 2;  // rows; below 1 counts as 1
    int brickWidth = 2;   // columns; below 1 counts as 1
    int frequency = 4;    // a brick every this many frames; 0 or less: one at a time
    BlocksDirection direction = BlocksDirection::LeftToRight;
};

class BlocksGenerator : public GeneratorPage
{
public:
    explicit BlocksGenerator(const BlocksParams& params);

    int Rows() const override { return m_p.rows; }
    int Cols() const override { return m_p.cols; }
    qint64 StepCount() const override { return m_steps; }
    // Paints the region only; the rest keeps the new frame's content.
    void PaintStep(qint64 step, Frame& frame) const override;
    RunStoreRule StoreRule() const override { return RunStoreRule::ByInsertMode; }

    // Lanes the bricks take in turn across the motion: 1, 2 or 3.
    int Lanes() const { return m_lanes; }
    qint64 BrickCount() const { return qint64(m_bricks.size()); }

private:
    struct Brick
    {
        int lane = 0;
        int entry = 0;      // leading coordinate along the motion when spawned
        int distance = 0;   // cells to travel to its place
        qint64 spawn = 0;   // the frame it enters in
    };

    bool Vertical() const;
    bool Layered() const;
    void PlanBricks();
    // Paints cells [from, from + length) along the motion of the lanes chosen.
    void PaintBand(Frame& frame, int from, int length, int laneBelow, int lane) const;
    void PaintLayered(qint64 step, Frame& frame) const;

    BlocksParams m_p;
    QRect m_target;
    int m_lanes = 1;
    int m_dir = 1;  // +1 forward (left to right, top to bottom), -1 backward
    std::vector<Brick> m_bricks;
    qint64 m_steps = 0;
};
