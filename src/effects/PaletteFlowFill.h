#pragma once
// The palette flows: a rectangle of a frame recoloured with the palette in one of
// ten patterns, cells of a key colour kept. Each call starts one palette entry
// further on, so a generator that fills every frame makes the colours flow.
#include "document/Frame.h"

enum PaletteFlow : int {
    FlowUp = 0,
    FlowDown = 1,
    FlowLeft = 2,
    FlowRight = 3,
    FlowLeftTop = 4,
    FlowRightTop = 5,
    FlowLeftBottom = 6,
    FlowRightBottom = 7,
    FlowWaveUp = 8,
    FlowWaveDown = 9,
};
constexpr int kPaletteFlowCount = 10;

// The colours and the entry the pattern starts from.
struct PaletteView
{
    const COLORREF* colors = nullptr;
    int count = 0;  // nothing is painted when below 1
    int index = 0;
};

// Recolours the inclusive rectangle, clipped to the frame, by the flow: every cell
// that is not exactly keyColor takes P(index + the cell's offset in the pattern).
// An unknown flow paints nothing.
void FillPaletteFlow(Frame& frame, int x0, int y0, int x1, int y1, COLORREF keyColor, int flow,
                     const PaletteView& palette);

// The application's palette: fills by its current index, then advances the index by
// one (back to 0 at the count), whatever the flow; a null frame changes nothing.
class CPaletteFlowFill
{
public:
    virtual ~CPaletteFlowFill() = default;
    void Fill(Frame* frame, int x0, int y0, int x1, int y1, COLORREF keyColor, int flow);
};
