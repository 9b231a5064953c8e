// The document's grid commands: rotate, keep odd or even rows, add or delete the
// last row or column. They work on every frame of the animation.
#include "app/QuorvelApp.h"
#include "document/WiringModel.h"
#include "document/QuorvelDoc.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Clockwise: with old rows H and columns W, new cell (row r, column c) is old cell
// (row H - 1 - c, column r), on a grid of W rows and H columns.
void RotateClockwise(Frame& f)
{
    const int h = f.m_rows;
    const int w = f.m_cols;
    std::vector<COLORREF> out(f.m_pixels.size());
    for (int r = 0; r < w; ++r)
        for (int c = 0; c < h; ++c)
            out[size_t(r) * size_t(h) + size_t(c)] = f.m_pixels[size_t(h - 1 - c) * size_t(w) + size_t(r)];
    f.m_pixels.swap(out);
    f.m_rows = w;
    f.m_cols = h;
}

// Moves rows first, first + 2, first + 4 ... to the top, in order; the rows left
// at the bottom become black.
void KeepEveryOtherRow(Frame& f, int first)
{
    const size_t rowCells = size_t(f.m_cols);
    int dst = 0;
    for (int src = first; src < f.m_rows; src += 2, ++dst)
        if (src != dst)
            std::memmove(&f.m_pixels[size_t(dst) * rowCells], &f.m_pixels[size_t(src) * rowCells],
                         rowCells * sizeof(COLORREF));
    std::fill(f.m_pixels.begin() + std::ptrdiff_t(size_t(dst) * rowCells), f.m_pixels.end(), COLORREF(0));
}

// A copy of f at rows x cols: the cells both sizes share keep their place, new
// cells are black.
std::unique_ptr<Frame> Resized(const Frame& f, int rows, int cols)
{
    auto out = std::make_unique<Frame>(rows, cols, uint8_t(0));
    out->CopyOverlapFrom(f);
    return out;
}

}  // namespace

void CQuorvelDoc::ResizeFrames(int rows, int cols)
{
    // The frame at the current position stays current (the first when there is
    // none), so the view goes on showing the animation.
    const int current = std::max(m_frames.IndexOf(theApp.m_curFramePos), 0);
    ClearCurrentFrame();
    // Each frame is taken from the head and its rebuilt copy added at the tail, so
    // the order stays and only one extra frame is held at a time.
    const int count = m_frames.GetCount();
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Frame> old = m_frames.RemoveHead();
        m_frames.AddTail(Resized(*old, rows, cols));
    }
    if (FramePos pos = m_frames.FindIndex(current)) {
        SetCurrent(pos);
        emit currentFrameChanged(current);
    }
}

void CQuorvelDoc::OnRotate90()
{
    StopPlaybackFirst();
    for (Frame* f : m_frames)
        RotateClockwise(*f);
    std::swap(theApp.m_rows, theApp.m_cols);
    std::swap(theApp.m_cellWidth, theApp.m_cellHeight);
    // The wiring records stay as they are; records that now lie outside the grid
    // are skipped by everything that uses them. The overlay takes the new grid
    // size and shows the lamps that are still on it.
    RebuildWiringOverlay(*this);
    if (theApp.m_rows != theApp.m_cols)
        emit gridChanged();
    UpdateAllViews();
}

void CQuorvelDoc::OnOddRows()
{
    StopPlaybackFirst();
    for (Frame* f : m_frames)
        KeepEveryOtherRow(*f, 0);
    UpdateAllViews();
}

void CQuorvelDoc::OnEvenRows()
{
    StopPlaybackFirst();
    for (Frame* f : m_frames)
        KeepEveryOtherRow(*f, 1);
    UpdateAllViews();
}

void CQuorvelDoc::OnAddRow()
{
    const int rows = theApp.m_rows + 1;
    const int cols = theApp.m_cols;
    if (!IsValidGridSize(rows, cols))
        return;
    StopPlaybackFirst();
    ResizeFrames(rows, cols);
    theApp.m_rows = int16_t(rows);
    // The overlay follows the new size, painted from the list: a lamp that was off
    // the grid after a rotation shows again once it is back on.
    if (m_pWiringOverlay)
        RebuildWiringOverlay(*this);
    emit gridChanged();
    UpdateAllViews();
}

void CQuorvelDoc::OnAddColumn()
{
    const int rows = theApp.m_rows;
    const int cols = theApp.m_cols + 1;
    if (!IsValidGridSize(rows, cols))
        return;
    StopPlaybackFirst();
    ResizeFrames(rows, cols);
    theApp.m_cols = int16_t(cols);
    // The overlay follows the new size, painted from the list: a lamp that was off
    // the grid after a rotation shows again once it is back on.
    if (m_pWiringOverlay)
        RebuildWiringOverlay(*this);
    emit gridChanged();
    UpdateAllViews();
}

void CQuorvelDoc::OnDeleteRow()
{
    if (theApp.m_rows < 2)
        return;
    const int rows = theApp.m_rows - 1;
    const int cols = theApp.m_cols;
    StopPlaybackFirst();
    ResizeFrames(rows, cols);
    theApp.m_rows = int16_t(rows);
    m_pWiringOverlay = NewWiringOverlay(rows, cols);
    m_wiringList.DeleteAll();
    emit wiringReplaced();
    emit gridChanged();
    UpdateAllViews();
}

void CQuorvelDoc::OnDeleteColumn()
{
    if (theApp.m_cols < 2)
        return;
    const int rows = theApp.m_rows;
    const int cols = theApp.m_cols - 1;
    StopPlaybackFirst();
    ResizeFrames(rows, cols);
    theApp.m_cols = int16_t(cols);
    m_pWiringOverlay = NewWiringOverlay(rows, cols);
    m_wiringList.DeleteAll();
    emit wiringReplaced();
    emit gridChanged();
    UpdateAllViews();
}
