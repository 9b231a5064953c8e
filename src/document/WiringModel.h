#pragma once
// The rules that keep the document's wiring list and wiring overlay in step: which
// lamp sits on a cell, the next index of a port, renumbering, and how lamps are
// painted into and cleared from the overlay. Records whose cell lies outside the
// grid stay in the list but are never used to index the overlay.
#include "document/LinePoint.h"
#include "document/Frame.h"

#include <memory>
#include <vector>

class CQuorvelDoc;

// A cell (column, row).
struct CellPos
{
    int col = 0;
    int row = 0;
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

// No cell: no drag running, no preview shown. Far off every grid, so no rounding of
// a point near the grid reaches it.
constexpr CellPos kNoCell{-100, -100};

// An inclusive rectangle of cells.
struct CellRect
{
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool IsEmpty() const { return right < left || bottom < top; }
    bool IsSingleCell() const { return left == right && top == bottom; }
    bool Contains(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The whole grid of rows x cols.
CellRect WholeGrid(int rows, int cols);
// rect cut to the grid; empty when nothing of it is inside.
CellRect ClipToGrid(const CellRect& rect, int rows, int cols);

// A new wiring overlay: every cell 0.
std::unique_ptr<Frame> NewWiringOverlay(int rows, int cols);
// Paints the lamp's colour into its overlay cell; nothing when the cell lies outside
// the overlay or there is no overlay.
void PaintLamp(Frame* overlay, const LinePoint& p, BYTE mode);
// Sets one overlay cell to 0 (no lamp), when it lies inside.
void ClearOverlayCell(Frame* overlay, int col, int row);
// Every overlay cell 0.
void ClearOverlay(Frame* overlay);
// Every cell 0, then every record of the list painted in list order.
void PaintWiring(Frame* overlay, const LinePointList& list, BYTE mode);
// Gives the document a new overlay of the current grid size painted from its list
// (for the document after Open, rotation and grid changes, which replace the overlay).
void RebuildWiringOverlay(CQuorvelDoc& doc);

// The first record (in list order) on the cell, or null.
LinePointList::Position FindLampAt(const LinePointList& list, int col, int row);
// True when no record of the list has that row and column.
bool IsCellFree(const LinePointList& list, int row, int col);
// 1 + the largest index among the port's records, 0 when the port has none.
int NextIndexOnPort(const LinePointList& list, int port);
// In list order, each port's records get the indices 0, 1, 2, ...
void RenumberPorts(LinePointList& list);

// Which cells of a rows x cols grid carry a record (built once for tools that test
// many cells).
class CellOccupancy
{
public:
    CellOccupancy(const LinePointList& list, int rows, int cols);
    bool IsTaken(int col, int row) const;
    void Mark(int col, int row);
    // Cells of the grid that carry at least one lamp.
    qint64 TakenCount() const;

private:
    int m_rows;
    int m_cols;
    std::vector<uint8_t> m_taken;
};
