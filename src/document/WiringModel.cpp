/*
 * Looks up, numbers and paints the records of a wiring list. The list is the source and the
 * overlay is derived from it, so a rebuild starts from a blank frame and paints the records in
 * order. Painting and clearing test the cell against the overlay first, which lets off-grid
 * records stay in the list. CellOccupancy marks the cells once and then answers by index, where
 * FindLampAt walks the list for each question.
 */
#include "document/WiringModel.h"

#include "app/QuorvelApp.h"
#include "document/WiringColors.h"
#include "document/QuorvelDoc.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

CellRect WholeGrid(int rows, int cols)
{
    return CellRect{0, 0, cols - 1, rows - 1};
}

CellRect ClipToGrid(const CellRect& rect, int rows, int cols)
{
    CellRect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, cols - 1),
               std::min(rect.bottom, rows - 1)};
    // An empty cut is returned as the one default rectangle, so it compares equal to CellRect{}.
    if (r.IsEmpty())
        return CellRect{};
    return r;
}

std::unique_ptr<Frame> NewWiringOverlay(int rows, int cols)
{
    return std::make_unique<Frame>(rows, cols, uint8_t(0));
}

void PaintLamp(Frame* overlay, const LinePoint& p, BYTE mode)
{
    if (overlay && overlay->Contains(p.m_col, p.m_row))
        overlay->At(p.m_col, p.m_row) = LampOverlayColor(p, mode);
}

void ClearOverlayCell(Frame* overlay, int col, int row)
{
    if (overlay && overlay->Contains(col, row))
        overlay->At(col, row) = 0;
}

void ClearOverlay(Frame* overlay)
{
    if (overlay)
        std::fill(overlay->m_pixels.begin(), overlay->m_pixels.end(), 0);
}

void PaintWiring(Frame* overlay, const LinePointList& list, BYTE mode)
{
    ClearOverlay(overlay);
    // On a shared cell the later record's colour stays, while FindLampAt returns the earlier
    // record.
    for (const LinePoint* p : list)
        PaintLamp(overlay, *p, mode);
}

void RebuildWiringOverlay(CQuorvelDoc& doc)
{
    doc.m_pWiringOverlay = NewWiringOverlay(theApp.m_rows, theApp.m_cols);
    // Any mode other than neon, WiringNone included, is painted in port colours.
    const BYTE mode = doc.m_wiringMode == WiringNeon ? WiringNeon : WiringLed;
    PaintWiring(doc.m_pWiringOverlay.get(), doc.m_wiringList, mode);
}

LinePointList::Position FindLampAt(const LinePointList& list, int col, int row)
{
    for (auto pos = list.GetHeadPosition(); pos; pos = LinePointList::Next(pos)) {
        const LinePoint* p = LinePointList::At(pos);
        if (p->m_col == col && p->m_row == row)
            return pos;
    }
    return nullptr;
}

bool IsCellFree(const LinePointList& list, int row, int col)
{
    return FindLampAt(list, col, row) == nullptr;
}

int NextIndexOnPort(const LinePointList& list, int port)
{
    // Indices 0, 1 and 7 give 8: gaps are not filled.
    long long next = 0;
    for (const LinePoint* p : list)
        if (p->m_port == port)
            next = std::max(next, static_cast<long long>(p->m_index) + 1);
    // A file may carry the largest index there is; the next one cannot go past it.
    return int(std::min<long long>(next, INT_MAX));
}

void RenumberPorts(LinePointList& list)
{
    std::unordered_map<int, int> next;
    // A port not met before starts at 0, so ports 1, 0, 1 get indices 0, 0, 1.
    for (LinePoint* p : list)
        p->m_index = next[p->m_port]++;
}

// Negative sizes become 0 first, since cast to size_t they would ask for a huge vector.
CellOccupancy::CellOccupancy(const LinePointList& list, int rows, int cols)
    : m_rows(std::max(rows, 0)), m_cols(std::max(cols, 0)), m_taken(size_t(m_rows) * size_t(m_cols), 0)
{
    for (const LinePoint* p : list)
        Mark(p->m_col, p->m_row);
}

bool CellOccupancy::IsTaken(int col, int row) const
{
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows)
        return false;
    return m_taken[size_t(row) * size_t(m_cols) + size_t(col)] != 0;
}

qint64 CellOccupancy::TakenCount() const
{
    // A cell marked twice still holds 1, so a shared cell counts once.
    return std::count(m_taken.begin(), m_taken.end(), uint8_t(1));
}

void CellOccupancy::Mark(int col, int row)
{
    if (col >= 0 && row >= 0 && col < m_cols && row < m_rows)
        m_taken[size_t(row) * size_t(m_cols) + size_t(col)] = 1;
}
