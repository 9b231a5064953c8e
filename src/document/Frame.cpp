#include "document/Frame.h"

#include "app/QuorvelApp.h"

#include <algorithm>
#include <cstring>

Frame::Frame(int rows, int cols, uint8_t fillByte)
    : m_rows(std::max(rows, 0)), m_cols(std::max(cols, 0)),
      m_pixels(size_t(m_rows) * size_t(m_cols), BlankCellColor(fillByte))
{
}

Frame::Frame(int rows, int cols) : Frame(rows, cols, uint8_t(theApp.m_backgroundFill & 0xFF))
{
    // Overwrite modes start from the current frame so that a generator that changes
    // part of a frame keeps the rest. Only as many cells as the current frame holds.
    if (theApp.m_insertMode != InsertAfter && theApp.m_pCurFrame)
        CopyCellsFrom(*theApp.m_pCurFrame);
}

std::unique_ptr<Frame> Frame::Clone() const
{
    auto copy = std::make_unique<Frame>(m_rows, m_cols, uint8_t(0));
    copy->m_pixels = m_pixels;
    return copy;
}

void Frame::CopyCellsFrom(const Frame& other)
{
    const size_t n = std::min(m_pixels.size(), other.m_pixels.size());
    if (n)
        std::memcpy(m_pixels.data(), other.m_pixels.data(), n * sizeof(COLORREF));
}
