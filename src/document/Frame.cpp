#include "document/Frame.h"

#include "app/MemoryCheck.h"
#include "document/FrameList.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

// The memory check counts a frame object and its list node at these sizes.
static_assert(sizeof(Frame) == kFrameObjectBytes);
static_assert(sizeof(std::remove_pointer_t<FramePos>) == kListNodeBytes);

// The editor-rule constructor, which reads theApp, is in FrameEditorRule.cpp, so
// that code reading files can use frames without the editor state.

Frame::Frame(int rows, int cols, uint8_t fillByte)
    : m_rows(std::max(rows, 0)), m_cols(std::max(cols, 0)),
      m_pixels(size_t(m_rows) * size_t(m_cols), BlankCellColor(fillByte))
{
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

void Frame::CopyOverlapFrom(const Frame& other)
{
    const int rows = std::min(m_rows, other.m_rows);
    const size_t cols = size_t(std::min(m_cols, other.m_cols));
    for (int y = 0; y < rows && cols; ++y)
        std::memcpy(&At(0, y), &other.m_pixels[size_t(y) * size_t(other.m_cols)], cols * sizeof(COLORREF));
}
