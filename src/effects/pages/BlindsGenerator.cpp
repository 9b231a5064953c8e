/*
 * Works out each blinds frame from its step number alone, so no frame depends on an earlier one.
 * The constructor brings the parameters into range and fixes the region and slat size that both
 * the step count and the painting use. PaintStep turns the step into a phase and a border, then
 * compares each cell's offset in its slat with that border.
 */
#include "effects/pages/BlindsGenerator.h"

#include <algorithm>

BlindsGenerator::BlindsGenerator(const BlindsParams& params) : m_p(params)
{
    m_p.cellsPerStep = std::max(m_p.cellsPerStep, 1);
    m_p.slats = std::max(m_p.slats, 1);
    m_p.repetitions = std::max(m_p.repetitions, 1);
    if (int(m_p.direction) < 0 || int(m_p.direction) > 3)
        m_p.direction = BlindsDirection::LeftToRight;
    m_target = RunTarget(m_p.region, m_p.rows, m_p.cols);
    // Rounding up lets the slats cover the whole extent: 40 columns in 3 slats give 14, so the
    // last slat has only 12.
    const int extent = Horizontal() ? m_target.width() : m_target.height();
    // In 64 bits: a huge slat count cannot wrap.
    m_slatSize = extent > 0 ? int((qint64(extent) + m_p.slats - 1) / m_p.slats) : 0;
}

bool BlindsGenerator::Horizontal() const
{
    return m_p.direction == BlindsDirection::LeftToRight || m_p.direction == BlindsDirection::RightToLeft;
}

qint64 BlindsGenerator::StepsPerSweep() const
{
    const qint64 e = m_p.cellsPerStep;
    return (m_slatSize + e - 1) / e;
}

qint64 BlindsGenerator::StepCount() const
{
    return 2 * StepsPerSweep() * m_p.repetitions;
}

void BlindsGenerator::PaintStep(qint64 step, Frame& frame) const
{
    std::fill(frame.m_pixels.begin(), frame.m_pixels.end(), COLORREF(0));
    const qint64 sweep = StepsPerSweep();
    // An empty region has no sweep: the frame stays black and the remainder below cannot divide by
    // zero.
    if (sweep == 0)
        return;
    // With slats of 14 and 4 cells per step a sweep takes 4 steps; step 5 is then the second
    // closing one, with border 8.
    const qint64 within = step % (2 * sweep);
    const bool opening = within < sweep;
    // Offsets below the border are swept: foreground while opening, background while closing.
    const qint64 border = ((opening ? within : within - sweep) + 1) * qint64(m_p.cellsPerStep);
    const COLORREF swept = opening ? m_p.foreground : m_p.background;
    const COLORREF rest = opening ? m_p.background : m_p.foreground;
    const bool backwards = m_p.direction == BlindsDirection::RightToLeft || m_p.direction == BlindsDirection::BottomToTop;
    const int x0 = m_target.left(), y0 = m_target.top();
    for (int y = y0; y <= m_target.bottom() && y < frame.m_rows; ++y) {
        for (int x = x0; x <= m_target.right() && x < frame.m_cols; ++x) {
            // The cell's offset within its slat, counted from the slat's starting edge.
            const int along = (Horizontal() ? x - x0 : y - y0) % m_slatSize;
            const int offset = backwards ? m_slatSize - 1 - along : along;
            frame.At(x, y) = offset < border ? swept : rest;
        }
    }
}
