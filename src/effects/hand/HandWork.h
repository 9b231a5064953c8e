#pragma once
// The state one key press works with: the frame as it was (cur), the frame being
// built (out), the colour mix, the cycle mode and a cursor on the palette. Cells are
// addressed by their index in the frame (y * columns + x).
#include "app/ColorRef.h"
#include "document/Frame.h"
#include "effects/ColorMix.h"

#include <cstdint>
#include <vector>

// A list of cells by index: a path, a line, a ring or a sector.
using CellList = std::vector<int32_t>;
// A ring position that stands for a place outside the working rectangle.
constexpr int32_t kPlaceholderCell = -1;

// The working rectangle, inclusive.
struct HandRect
{
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;

    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
    bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool operator==(const HandRect&) const = default;
};

// The palette as the actions walk it. An index that names no entry starts at the
// first one; an empty palette feeds nothing.
class HandPalette
{
public:
    HandPalette(const COLORREF* colors, int count, int index);

    bool Empty() const { return m_count <= 0; }
    int Count() const { return m_count; }
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    // Entry k (taken modulo the count).
    COLORREF At(int64_t k) const;
    COLORREF Current() const { return At(m_index); }
    // Index k plus by, modulo the count.
    int After(int k, int64_t by = 1) const;
    void Advance(int64_t by = 1) { m_index = After(m_index, by); }
    const COLORREF* Colors() const { return m_colors; }

private:
    const COLORREF* m_colors;
    int m_count;
    int m_index;
};

struct HandWork
{
    const Frame& cur;
    Frame& out;
    int mixOp;
    int mode;
    HandPalette& palette;
    COLORREF backgroundFill;

    int Cols() const { return cur.m_cols; }
    int Cell(int x, int y) const { return y * cur.m_cols + x; }
    COLORREF Cur(int32_t cell) const { return cur.m_pixels[size_t(cell)]; }
    // Cell c takes colour v: v mixed into the colour c had.
    void Take(int32_t cell, COLORREF v) { out.m_pixels[size_t(cell)] = ApplyColorMix(mixOp, Cur(cell), v); }
    void Set(int32_t cell, COLORREF v) { out.m_pixels[size_t(cell)] = v; }
    // The modes that feed palette colours.
    bool FeedsPalette() const;
    bool PenOnly() const;
};
