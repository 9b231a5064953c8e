#pragma once
// What the colour panel computes, without its window: the gradient table built from
// the base colours of the lamps, the working list of up to 1024 colours that clicks
// on the table append to, the selected cell that the sliders recolour, and the
// cell under a point of the gradient area.
#include "app/ColorRef.h"

#include <QPoint>
#include <QSize>
#include <array>
#include <optional>
#include <vector>

enum GradientMode { GradientPure = 0, GradientMixed = 1, GradientCustom = 2 };

// Rows of the table: 1, 3 or 7 for one, two or three base colours.
int GradientSegments(int baseColorNum);
// Columns: 16, 32, 64, 128 or 256 for level item 0 to 4 in a gradient program, 1 in
// a normal program.
int GradientLevels(int levelItem, bool gradientProgram);
// The colour step of one level: 255 / (levels - 1) in whole numbers, 255 for one level.
double GradientStep(int levels);

// segments x levels colours, row-major.
struct GradientTable
{
    int segments = 0;
    int levels = 0;
    double step = 255.0;
    std::vector<COLORREF> cells;

    int CellCount() const { return segments * levels; }
    COLORREF At(int row, int col) const { return cells[size_t(row) * size_t(levels) + size_t(col)]; }
};

GradientTable BuildGradientTable(int segments, int levels, GradientMode mode, COLORREF startColor,
                                 COLORREF endColor);

struct GradientCell
{
    int row = -1;
    int col = -1;
    bool operator==(const GradientCell&) const = default;
};

// The cell of the table under a point of an area of the given size, right and
// bottom edges excluded; none outside.
std::optional<GradientCell> GradientCellAt(QSize area, int segments, int levels, QPoint point);
// The pixel span [first, last) of column or row i when n of them share length.
int GradientCellEdge(int length, int n, int i);

class CColorPanelModel
{
public:
    static constexpr int kMaxColors = 1024;

    // What a click did to the working list.
    enum class Append { Nothing, Appended, Full };

    // The table and the working list of a fresh panel over the given palette.
    void Init(int baseColorNum, bool gradientProgram, const COLORREF* palette, int paletteCount);

    // Rebuilds the table from the level item and the mode; clears the selection.
    void Refresh(int levelItem, GradientMode mode);
    void SetCustomColors(COLORREF start, COLORREF end);
    // A change of mode also puts the range anchor back on the first cell.
    void SetMode(int levelItem, GradientMode mode);

    // Appends a colour at the end of the list; refused when the list is full.
    Append AppendColor(COLORREF color);
    // Appends the cells from the anchor to the cell in the order of their linear
    // index, both ends included; stops at the first colour the list refuses.
    Append AppendRange(GradientCell from, GradientCell to);

    // Left button on a cell: selects it; with Ctrl appends the range from the anchor
    // (nothing on the anchor itself), without Ctrl the cell's colour. The cell
    // becomes the anchor.
    Append LeftClick(GradientCell cell, bool ctrl);
    // Right button on a cell: selects it; Ctrl sets the anchor on the first click and
    // appends the range on the second, without Ctrl appends the cell's colour.
    Append RightClick(GradientCell cell, bool ctrl);

    // The slider positions that show a colour: each channel divided by the step.
    std::array<int, 3> SliderPositionsFor(COLORREF color) const;
    // The sliders moved: the selected cell takes their colour (each position times
    // the step). A table of one level keeps its base colours: its sliders cannot
    // say anything but 0.
    bool ApplySliders(int red, int green, int blue);

    void Clear() { m_count = 0; }
    void DeleteLast();
    // The list becomes the given colours (at most kMaxColors).
    void SetColors(const COLORREF* colors, int count);

    int Count() const { return m_count; }
    const COLORREF* Colors() const { return m_colors.data(); }
    const GradientTable& Table() const { return m_table; }
    std::optional<GradientCell> Selected() const { return m_selected; }
    GradientCell Anchor() const { return m_anchor; }
    bool RangePending() const { return m_rangePending; }
    COLORREF StartColor() const { return m_startColor; }
    COLORREF EndColor() const { return m_endColor; }
    bool GradientProgram() const { return m_gradientProgram; }

private:
    bool IsCell(GradientCell cell) const;
    int LinearIndex(GradientCell cell) const { return cell.row * m_table.levels + cell.col; }

    int m_baseColorNum = 3;
    bool m_gradientProgram = true;
    COLORREF m_startColor = 0x0000FF;  // red
    COLORREF m_endColor = 0x00FFFF;    // yellow
    GradientTable m_table;
    std::optional<GradientCell> m_selected;
    GradientCell m_anchor{0, 0};
    bool m_rangePending = false;
    int m_count = 0;
    std::array<COLORREF, kMaxColors> m_colors{};
};
