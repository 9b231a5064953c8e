/*
 * Builds a table of colour shades, finds the cell under a point and collects picked colours in a
 * list of limited length. Init and Refresh build the table from the base colour count, level
 * choice and mode; clicks then read cells from it and append them singly or as a range from the
 * anchor cell. The sliders overwrite the selected cell in the table itself, so the next Refresh
 * discards such edits along with the selection.
 */
#include "effects/ColorPanelModel.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The seven base colours in table-row order.
constexpr std::array<COLORREF, 7> kBaseColors = {
    RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 0), RGB(0, 255, 255),
    RGB(0, 0, 255), RGB(255, 0, 255), RGB(255, 255, 255),
};

// Fades the base colour towards black: only its full channels lose d. Row 1 (yellow) at d = 100
// gives RGB(155, 155, 0).
COLORREF PureColor(int row, int d)
{
    const COLORREF base = kBaseColors[size_t(row)];
    auto fade = [d](int channel) { return channel == 255 ? 255 - d : 0; };
    return RGB(fade(GetRValue(base)), fade(GetGValue(base)), fade(GetBValue(base)));
}

// Each row runs from one base colour to the next, so row 0 goes from red at d = 0 to yellow at d =
// 255, where row 1 begins. The last row leads from white back to red.
COLORREF MixedColor(int row, int d)
{
    switch (row) {
    case 0: return RGB(255, d, 0);
    case 1: return RGB(255 - d, 255, 0);
    case 2: return RGB(0, 255, d);
    case 3: return RGB(0, 255 - d, 255);
    case 4: return RGB(d, 0, 255);
    case 5: return RGB(255, d, 255);
    default: return RGB(255, 255 - d, 255 - d);
    }
}

// One channel moved by step towards target, never past it.
int StepTowards(int value, int target, int step)
{
    if (value < target)
        return std::min(value + step, target);
    if (value > target)
        return std::max(value - step, target);
    return value;
}

void FillCustomRow(GradientTable& table, COLORREF start, COLORREF end)
{
    const int levels = table.levels;
    // A single level has no room for steps, and levels - 1 would divide by zero below.
    if (levels < 2) {
        table.cells[0] = end;
        return;
    }
    // At least 1, so a small difference still moves. From 0 to 255 in 16 levels the step is 17:
    // column 0 holds 17 and column 14 already 255. When the division rounds down, the last column
    // jumps the rest of the way.
    auto stepOf = [levels](int a, int b) { return std::max(1, std::abs(b - a) / (levels - 1)); };
    const int sr = stepOf(GetRValue(start), GetRValue(end));
    const int sg = stepOf(GetGValue(start), GetGValue(end));
    const int sb = stepOf(GetBValue(start), GetBValue(end));
    int r = GetRValue(start), g = GetGValue(start), b = GetBValue(start);
    // Each column is one step further than the one before, so column 0 is already
    // one step away from the start colour; the last column is the end colour.
    for (int i = 0; i < levels - 1; ++i) {
        r = StepTowards(r, GetRValue(end), sr);
        g = StepTowards(g, GetGValue(end), sg);
        b = StepTowards(b, GetBValue(end), sb);
        table.cells[size_t(i)] = RGB(r, g, b);
    }
    table.cells[size_t(levels - 1)] = end;
}

}  // namespace

int GradientSegments(int baseColorNum)
{
    switch (std::clamp(baseColorNum, 1, 3)) {
    case 1: return 1;
    case 2: return 3;
    default: return 7;
    }
}

int GradientLevels(int levelItem, bool gradientProgram)
{
    if (!gradientProgram)
        return 1;
    // Items 0 to 4 give 16, 32, 64, 128 and 256 levels.
    return 16 << std::clamp(levelItem, 0, 4);
}

double GradientStep(int levels)
{
    // The division is done in whole numbers: 16 levels give 17, 32 give 8. With 8 the last column
    // reaches d = 31 * 8 = 248, not 255. A single level gets 255 so that the slider code has a
    // nonzero divisor.
    return levels >= 2 ? double(255 / (levels - 1)) : 255.0;
}

GradientTable BuildGradientTable(int segments, int levels, GradientMode mode, COLORREF startColor,
                                 COLORREF endColor)
{
    GradientTable table;
    table.segments = std::clamp(segments, 1, int(kBaseColors.size()));
    table.levels = std::clamp(levels, 1, 256);
    table.step = GradientStep(table.levels);
    table.cells.assign(size_t(table.CellCount()), 0);
    // Only the first row is filled; further rows keep the 0 they were assigned above.
    if (mode == GradientCustom) {
        FillCustomRow(table, startColor, endColor);
        return table;
    }
    for (int row = 0; row < table.segments; ++row) {
        for (int col = 0; col < table.levels; ++col) {
            const int d = int(col * table.step);
            table.cells[size_t(row * table.levels + col)] = mode == GradientMixed ? MixedColor(row, d)
                                                                                  : PureColor(row, d);
        }
    }
    return table;
}

int GradientCellEdge(int length, int n, int i)
{
    // Multiplying the fractional size by i keeps rounding from adding up: 100 pixels in 16 cells
    // are 6.25 each, so edge 1 is 6 and edge 16 is 100.
    const float size = float(length) / float(std::max(n, 1));
    return int(float(i) * size);
}

std::optional<GradientCell> GradientCellAt(QSize area, int segments, int levels, QPoint point)
{
    // A point that passes has an area of at least one pixel each way, so neither cell size below
    // is zero.
    if (segments < 1 || levels < 1 || point.x() < 0 || point.y() < 0 || point.x() >= area.width() ||
        point.y() >= area.height())
        return std::nullopt;
    const float cw = float(area.width()) / float(levels);
    const float ch = float(area.height()) / float(segments);
    // Rounding of the float sizes can put the last pixel one cell further.
    const int row = std::min(int(float(point.y()) / ch), segments - 1);
    const int col = std::min(int(float(point.x()) / cw), levels - 1);
    return GradientCell{row, col};
}

void CColorPanelModel::Init(int baseColorNum, bool gradientProgram, const COLORREF* palette, int paletteCount)
{
    m_baseColorNum = baseColorNum;
    m_gradientProgram = gradientProgram;
    Refresh(0, GradientPure);
    SetColors(palette, paletteCount);
}

void CColorPanelModel::Refresh(int levelItem, GradientMode mode)
{
    m_table = BuildGradientTable(GradientSegments(m_baseColorNum), GradientLevels(levelItem, m_gradientProgram),
                                 mode, m_startColor, m_endColor);
    m_selected.reset();
    // An anchor that a smaller table no longer holds goes back to the first cell,
    // so a range never reads past the table.
    if (!IsCell(m_anchor))
        m_anchor = GradientCell{0, 0};
}

void CColorPanelModel::SetCustomColors(COLORREF start, COLORREF end)
{
    // Only stored; the table shows these colours after the next Refresh in custom mode.
    m_startColor = start;
    m_endColor = end;
}

void CColorPanelModel::SetMode(int levelItem, GradientMode mode)
{
    Refresh(levelItem, mode);
    // Refresh keeps an anchor that still fits, so a mode change resets it here.
    m_anchor = GradientCell{0, 0};
}

bool CColorPanelModel::IsCell(GradientCell cell) const
{
    return cell.row >= 0 && cell.col >= 0 && cell.row < m_table.segments && cell.col < m_table.levels;
}

CColorPanelModel::Append CColorPanelModel::AppendColor(COLORREF color)
{
    if (m_count >= kMaxColors)
        return Append::Full;
    m_colors[size_t(m_count++)] = color;
    return Append::Appended;
}

CColorPanelModel::Append CColorPanelModel::AppendRange(GradientCell from, GradientCell to)
{
    if (!IsCell(from) || !IsCell(to))
        return Append::Nothing;
    const int first = LinearIndex(from);
    const int last = LinearIndex(to);
    // Both ends are included, and a range towards a lower index is appended backwards. For equal
    // ends the loop stops after one colour, so the step does not matter. If the list fills up
    // midway, the colours already appended stay.
    const int step = last > first ? 1 : -1;
    for (int i = first;; i += step) {
        if (AppendColor(m_table.cells[size_t(i)]) == Append::Full)
            return Append::Full;
        if (i == last)
            return Append::Appended;
    }
}

CColorPanelModel::Append CColorPanelModel::LeftClick(GradientCell cell, bool ctrl)
{
    if (!IsCell(cell))
        return Append::Nothing;
    m_selected = cell;
    Append result = Append::Nothing;
    if (ctrl) {
        if (!(cell == m_anchor))
            result = AppendRange(m_anchor, cell);
    } else {
        result = AppendColor(m_table.At(cell.row, cell.col));
        // On a full list the cell is selected but the anchor stays where it was.
        if (result == Append::Full)
            return result;
    }
    m_anchor = cell;
    return result;
}

CColorPanelModel::Append CColorPanelModel::RightClick(GradientCell cell, bool ctrl)
{
    if (!IsCell(cell))
        return Append::Nothing;
    m_selected = cell;
    if (!ctrl)
        return AppendColor(m_table.At(cell.row, cell.col));
    // The first ctrl-click only marks the start and the second appends the range. The anchor is
    // shared with LeftClick, so a left click in between can move that start.
    if (!m_rangePending) {
        m_anchor = cell;
        m_rangePending = true;
        return Append::Nothing;
    }
    m_rangePending = false;
    return AppendRange(m_anchor, cell);
}

std::array<int, 3> CColorPanelModel::SliderPositionsFor(COLORREF color) const
{
    const int top = m_table.levels - 1;
    // At 16 levels channel 200 gives 200 / 17, position 11. The clamp matters at one level, where
    // 255 / 255 would be 1 but the top position is 0.
    auto position = [this, top](int channel) { return std::clamp(int(channel / m_table.step), 0, top); };
    return {position(GetRValue(color)), position(GetGValue(color)), position(GetBValue(color))};
}

bool CColorPanelModel::ApplySliders(int red, int green, int blue)
{
    if (!m_selected || m_table.levels < 2)
        return false;
    // The way back from a position to a channel: 11 * 17 = 187, so a colour between two steps
    // comes back lowered.
    auto channel = [this](int position) { return int(position * m_table.step) & 0xFF; };
    m_table.cells[size_t(LinearIndex(*m_selected))] = RGB(channel(red), channel(green), channel(blue));
    return true;
}

void CColorPanelModel::DeleteLast()
{
    // Only the count drops; the next append overwrites the old entry.
    if (m_count > 0)
        --m_count;
}

void CColorPanelModel::SetColors(const COLORREF* colors, int count)
{
    // Colours beyond kMaxColors are dropped, and a negative count empties the list.
    m_count = std::clamp(count, 0, kMaxColors);
    std::copy(colors, colors + m_count, m_colors.begin());
}
