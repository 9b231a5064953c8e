/*
 * Fills the grid from the bottom row up, each row by a drop that falls down the middle column and
 * then spreads sideways. PaintStep rebuilds this from the step number alone, taking off the cost
 * of each full row until the current one is found. StepCount sums the same costs, so the two must
 * change together.
 */
#include "effects/pages/DripGenerator.h"

#include <algorithm>

DripGenerator::DripGenerator(const DripParams& params) : m_p(params)
{
    m_p.rows = std::max(m_p.rows, 0);
    m_p.cols = std::max(m_p.cols, 0);
}

qint64 DripGenerator::StepCount() const
{
    const qint64 r = m_p.rows;
    // For 3 rows and 4 columns the falls take 3 + 2 + 1 frames and the spreads 3 * 2, 12 in all.
    return r * (r + 1) / 2 + r * (m_p.cols / 2);
}

void DripGenerator::PaintStep(qint64 step, Frame& frame) const
{
    const int rows = std::min(m_p.rows, frame.m_rows), cols = std::min(m_p.cols, frame.m_cols);
    const int spreads = m_p.cols / 2;
    // Row by row from the bottom: j rows already full, the drop lands on row R - 1 - j.
    int full = 0;
    qint64 rest = step;
    while (full < m_p.rows && rest >= qint64(m_p.rows - full) + spreads) {
        rest -= qint64(m_p.rows - full) + spreads;
        ++full;
    }
    std::fill(frame.m_pixels.begin(), frame.m_pixels.end(), m_p.background);
    for (int y = std::max(m_p.rows - full, 0); y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            frame.At(x, y) = m_p.foreground;
    if (full >= m_p.rows)
        return;
    const int landing = m_p.rows - 1 - full;
    const int middle = m_p.cols / 2;
    const qint64 falls = m_p.rows - full;
    if (rest < falls) {
        if (middle < cols && rest < rows)
            frame.At(middle, int(rest)) = m_p.foreground;
        return;
    }
    // Spread t covers columns C / 2 - 1 - t .. C / 2 + 1 + t of the landing row.
    const int t = int(rest - falls);
    if (landing >= rows)
        return;
    // With 4 columns, spread 0 covers 1 to 3 and spread 1 covers 0 to 3, its right end held at the
    // edge.
    for (int x = std::max(middle - 1 - t, 0); x <= std::min(middle + 1 + t, cols - 1); ++x)
        frame.At(x, landing) = m_p.foreground;
}
