/*
 * Paints a sweep whose border follows directly from the step number, so frames do not depend on
 * each other. The constructor settles the step size, direction and target region first. StepCount
 * and PaintStep both read these, which makes the last counted frame the one that covers the
 * region.
 */
#include "effects/pages/CurtainGenerator.h"

#include <algorithm>

CurtainGenerator::CurtainGenerator(const CurtainParams& params) : m_p(params)
{
    if (m_p.cellsPerStep == 0)
        m_p.cellsPerStep = 1;
    if (int(m_p.direction) < 0 || int(m_p.direction) > 3)
        m_p.direction = CurtainDirection::LeftToRight;
    m_target = RunTarget(m_p.region, m_p.rows, m_p.cols);
}

bool CurtainGenerator::Horizontal() const
{
    return m_p.direction == CurtainDirection::LeftToRight || m_p.direction == CurtainDirection::RightToLeft;
}

qint64 CurtainGenerator::StepCount() const
{
    const qint64 n = m_p.cellsPerStep;
    const qint64 extent = Horizontal() ? m_target.width() : m_target.height();
    if (n < 0 || extent <= 0)
        return 0;
    // Rounded up so that a partial last step still gets its frame: 40 columns at 3 per step take
    // 14.
    return (extent + n - 1) / n;
}

void CurtainGenerator::PaintStep(qint64 step, Frame& frame) const
{
    std::fill(frame.m_pixels.begin(), frame.m_pixels.end(), COLORREF(0));
    const int x0 = m_target.left(), x1 = m_target.right();
    const int y0 = m_target.top(), y1 = m_target.bottom();
    // The border b in 64 bits: a huge step cannot wrap.
    const qint64 advance = (step + 1) * qint64(m_p.cellsPerStep);
    // The limits stop at the region's edges when the last step overshoots. At 3 cells per step,
    // frame 0 colours x0 to x0 + 2 going right, or x1 - 2 to x1 going left.
    auto paint = [&](int x, int y) {
        bool fg = false;
        switch (m_p.direction) {
        case CurtainDirection::RightToLeft: fg = x > std::max<qint64>(x1 - advance, x0 - 1); break;
        case CurtainDirection::TopToBottom: fg = y < std::min<qint64>(y0 + advance, y1 + 1); break;
        case CurtainDirection::BottomToTop: fg = y > std::max<qint64>(y1 - advance, y0 - 1); break;
        default: fg = x < std::min<qint64>(x0 + advance, x1 + 1); break;
        }
        frame.At(x, y) = fg ? m_p.foreground : m_p.background;
    };
    for (int y = y0; y <= y1 && y < frame.m_rows; ++y)
        for (int x = x0; x <= x1 && x < frame.m_cols; ++x)
            paint(x, y);
}
