/*
 * Steps through a borrowed colour array as a ring, with negative positions wrapping to its end,
 * and tells the cycle modes that feed palette colours from the pen-only one.
 */
#include "effects/hand/HandWork.h"

#include "effects/PaletteCycle.h"

HandPalette::HandPalette(const COLORREF* colors, int count, int index)
    : m_colors(colors), m_count(colors ? count : 0), m_index(index)
{
    if (m_count < 0)
        m_count = 0;
    if (m_count > 0 && (m_index < 0 || m_index >= m_count))
        m_index = 0;
}

COLORREF HandPalette::At(int64_t k) const
{
    if (m_count <= 0)
        return 0;
    const int64_t r = k % m_count;
    return m_colors[r < 0 ? r + m_count : r];
}

int HandPalette::After(int k, int64_t by) const
{
    if (m_count <= 0)
        return k;
    // by is reduced before the sum so that the addition cannot overflow; with 5 entries, k = 0 and
    // by = -7 give -2, which wraps to 3.
    const int64_t r = (int64_t(k) + by % m_count) % m_count;
    return int(r < 0 ? r + m_count : r);
}

bool HandWork::FeedsPalette() const
{
    switch (mode) {
    case PaletteCycleSingle:
    case PaletteCycleSmall:
    case PaletteCycleLarge:
    case PaletteCycleHuge:
        return !palette.Empty();
    default:
        return false;
    }
}

bool HandWork::PenOnly() const
{
    return mode == PaletteCyclePenOnly;
}
