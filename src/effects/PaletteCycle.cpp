/*
 * Steps the application's palette index, loads the pen from it, and deals out colours to the cells
 * a shift vacates. Stepping and loading are separate calls, so a caller that wants the next colour
 * steps first and takes second. A LineFeed changes only its own indices while it runs; the
 * application's index moves on only when a caller stores EndIndex().
 */
#include "effects/PaletteCycle.h"

#include "app/QuorvelApp.h"

#include <algorithm>

int AdvancePaletteIndex(int index, int count)
{
    // With count 4, index 2 gives 3 and index 3 gives 0.
    const int next = index + 1;
    return next >= count ? 0 : next;
}

void StepPaletteIndex()
{
    theApp.m_paletteIndex = int16_t(AdvancePaletteIndex(theApp.m_paletteIndex, theApp.m_paletteCount));
}

void TakePaletteColor()
{
    const int index = theApp.m_paletteIndex;
    if (index >= 0 && index < std::clamp(int(theApp.m_paletteCount), 0, kMaxPaletteColors))
        theApp.m_penColor = theApp.m_paletteColors[size_t(index)];
}

// A null palette counts as empty whatever count says. The index as given is kept apart from the
// corrected start, so EndIndex() can hand it back unchanged when no palette is walked.
LineFeed::LineFeed(int mode, const COLORREF* colors, int count, int startIndex)
    : m_mode(mode), m_colors(colors), m_count(colors ? count : 0), m_given(startIndex), m_start(startIndex)
{
    // An index that names no entry of the palette starts at the first one.
    if (m_count > 0 && (m_start < 0 || m_start >= m_count))
        m_start = 0;
    m_index = m_start;
    m_lineIndex = m_start;
}

LineFeed LineFeed::ForApp(int mode)
{
    const int count = std::clamp(int(theApp.m_paletteCount), 0, kMaxPaletteColors);
    return LineFeed(mode, theApp.m_paletteColors.data(), count, theApp.m_paletteIndex);
}

bool LineFeed::UsesPalette() const
{
    switch (m_mode) {
    case PaletteCycleSingle:
    case PaletteCycleSmall:
    case PaletteCycleLarge:
    case PaletteCycleHuge:
        return m_count > 0;
    default:
        return false;
    }
}

void LineFeed::BeginLine()
{
    if (m_mode == PaletteCycleSmall)
        m_index = m_start;
    else if (m_mode == PaletteCycleLarge && m_lines > 0)
        m_lineIndex = AdvancePaletteIndex(m_lineIndex, m_count);
    ++m_lines;
}

std::optional<COLORREF> LineFeed::Feed(COLORREF pushedOut)
{
    // Tested before UsesPalette(), which is false for this mode and would leave the cell without a
    // feed.
    if (m_mode == PaletteCyclePenOnly)
        return pushedOut;
    if (!UsesPalette())
        return std::nullopt;
    switch (m_mode) {
    case PaletteCycleSingle:
        return Color(m_start);
    case PaletteCycleLarge:
        return Color(m_lineIndex);
    default: {  // Small and Huge: one step per fed cell
        const COLORREF c = Color(m_index);
        m_index = AdvancePaletteIndex(m_index, m_count);
        return c;
    }
    }
}

int LineFeed::EndIndex() const
{
    if (!UsesPalette())
        return m_given;
    switch (m_mode) {
    case PaletteCycleSingle:
        return AdvancePaletteIndex(m_start, m_count);
    case PaletteCycleLarge:
        return m_lines > 0 ? AdvancePaletteIndex(m_lineIndex, m_count) : m_start;
    default:
        // Feed() has already moved past the last colour used; in Small this reflects the last line
        // alone.
        return m_index;
    }
}
