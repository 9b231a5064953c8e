/*
 * Recolours a rectangle by turning each cell's distance from its edges into a palette offset.
 * FillPaletteFlow does the painting from the palette it is given and leaves the index alone;
 * CPaletteFlowFill::Fill supplies the application's palette and moves its index on afterwards, so
 * the next call starts one entry later.
 */
#include "effects/PaletteFlowFill.h"

#include "app/QuorvelApp.h"

#include <algorithm>

namespace {

// The wave's offset of a column within its period of 12 columns.
constexpr int kWave[12] = {0, 0, 1, 1, 2, 2, 2, 2, 1, 1, 0, 0};

}  // namespace

void FillPaletteFlow(Frame& frame, int x0, int y0, int x1, int y1, COLORREF keyColor, int flow,
                     const PaletteView& palette)
{
    // The count divides below, so it must be positive. The range check on flow also lets the
    // switch's default stand for FlowWaveDown alone.
    if (palette.count < 1 || !palette.colors || flow < 0 || flow >= kPaletteFlowCount)
        return;
    // Clipping comes before the distances are measured, so the pattern starts at the visible edge:
    // with x0 = -3, column 0 has fromLeft 0.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, frame.m_cols - 1);
    y1 = std::min(y1, frame.m_rows - 1);
    const qint64 n = palette.count;
    const qint64 p = palette.index;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            COLORREF& cell = frame.At(x, y);
            if (cell == keyColor)
                continue;
            const qint64 fromLeft = x - x0, fromRight = x1 - x, fromTop = y - y0, fromBottom = y1 - y;
            qint64 offset = 0;
            switch (flow) {
            case FlowUp: offset = fromTop; break;
            case FlowDown: offset = fromBottom; break;
            case FlowLeft: offset = fromLeft; break;
            case FlowRight: offset = fromRight; break;
            case FlowLeftTop: offset = fromLeft + fromTop; break;
            case FlowRightTop: offset = fromRight + fromTop; break;
            case FlowLeftBottom: offset = fromLeft + fromBottom; break;
            case FlowRightBottom: offset = fromRight + fromBottom; break;
            // The wave shifts whole columns: in column 4 of the rectangle, row 2 gets offset 2 + 2
            // = 4.
            case FlowWaveUp: offset = fromTop + kWave[fromLeft % 12]; break;
            default: offset = fromBottom + kWave[fromLeft % 12]; break;
            }
            // The second modulo brings a negative index into range: index -1, offset 0 and 4
            // colours give -1, then 3.
            cell = palette.colors[((p + offset) % n + n) % n];
        }
}

void CPaletteFlowFill::Fill(Frame* frame, int x0, int y0, int x1, int y1, COLORREF keyColor, int flow)
{
    if (!frame)
        return;
    const int n = theApp.m_paletteCount;
    FillPaletteFlow(*frame, x0, y0, x1, y1, keyColor, flow, {theApp.m_paletteColors.data(), n, theApp.m_paletteIndex});
    const int next = theApp.m_paletteIndex + 1;
    theApp.m_paletteIndex = int16_t(n > 0 && next < n ? next : 0);
}
