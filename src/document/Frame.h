#pragma once
// One frame of the animation: rows x columns colours, row-major, cell (x, y) at
// y * columns + x, row 0 at the top. The frame knows its own size.
#include "app/ColorRef.h"

#include <memory>
#include <vector>

struct Frame
{
    // A new frame by the editor's rule: a copy of the current frame while the insert
    // mode is one of the overwrite modes, else every byte the background fill byte.
    Frame(int rows, int cols);
    // A blank frame with fillByte in every byte of every cell.
    Frame(int rows, int cols, uint8_t fillByte);

    std::unique_ptr<Frame> Clone() const;
    // Copies the first cells of other, as many as both frames hold.
    void CopyCellsFrom(const Frame& other);
    // The cells at the places both frames have take other's colours; the others keep
    // theirs (a frame of another size is fitted by its top-left corner).
    void CopyOverlapFrom(const Frame& other);

    int CellCount() const { return int(m_pixels.size()); }
    COLORREF& At(int x, int y) { return m_pixels[size_t(y) * size_t(m_cols) + size_t(x)]; }
    COLORREF At(int x, int y) const { return m_pixels[size_t(y) * size_t(m_cols) + size_t(x)]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_cols && y < m_rows; }

    int m_rows = 0;
    int m_cols = 0;
    std::vector<COLORREF> m_pixels;
};

// The colour of a blank cell for a background fill value: its low byte four times.
constexpr COLORREF BlankCellColor(COLORREF backgroundFill)
{
    const COLORREF b = backgroundFill & 0xFF;
    return b | (b << 8) | (b << 16) | (b << 24);
}
