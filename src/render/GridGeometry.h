#pragma once
// Where the grid view puts the grid: cell edges from the cell size and the zoom,
// the grid's origin, the point-to-cell rule, dot radii, the block tracker and the
// scroll positions. Pure arithmetic, so painting, the mouse and tests share it.
//
// Products are computed in double and truncated toward zero; results are kept
// within +-2^30 so that high zoom factors on large grids never overflow.
#include <QPoint>
#include <QRect>
#include <QSize>

struct GridGeometry
{
    double zoom = 1.0;
    int cellWidth = 20;
    int cellHeight = 20;
    int cols = 40;
    int rows = 24;
    QPoint origin;        // grid centre in client coordinates
    bool fitMode = false; // grid placed in the page instead of around the origin
    QSize pageSize{500, 500};

    // The editor's grid and cell size with this zoom and origin.
    static GridGeometry Current(double zoom, QPoint origin);

    double ZoomedCellWidth() const { return zoom * cellWidth; }
    double ZoomedCellHeight() const { return zoom * cellHeight; }
    // GW = trunc(z x C x W), GH = trunc(z x R x H).
    int GridWidth() const;
    int GridHeight() const;
    // The grid's left and top: origin - GW/2, origin - GH/2 (fit mode: centred in
    // the page when it fits, else 20).
    int Left() const;
    int Top() const;
    // x_j = trunc(z x j x W + L), y_i = trunc(z x i x H + T).
    int ColumnEdge(int col) const;
    int RowEdge(int row) const;
    // Cell (col, row) from its left and top edges to the next cell's (excluded).
    QRect CellRect(int col, int row) const;
    // The cell under a client point: (trunc((px - L) / zW), trunc((py - T) / zH)).
    // A point less than one cell left of or above the grid still lies in column or
    // row 0; the result may lie outside the grid.
    QPoint CellAt(QPoint point) const;
    bool IsInGrid(QPoint cell) const { return cell.x() >= 0 && cell.y() >= 0 && cell.x() < cols && cell.y() < rows; }
    // Centre of a cell: (trunc(z x j x W + trunc(zW/2 + L)), likewise for rows).
    QPoint CellCentre(int col, int row) const;
    // Wiring dot radii: trunc(zW/6), trunc(zH/6), each at least 1.
    int DotRadiusX() const;
    int DotRadiusY() const;
    // The block tracker over the inclusive cells (x0, y0)-(x1, y1), and its handle
    // size: trunc(zW/4), at least 4.
    QRect TrackerRect(int x0, int y0, int x1, int y1) const;
    int TrackerHandleSize() const;
    // Scroll positions tied to the origin: trunc(z x C x W)/2 - origin.x + 100,
    // and the origin that a scroll position gives.
    int HScrollPos() const;
    int VScrollPos() const;
    int OriginXForHScroll(int pos) const;
    int OriginYForVScroll(int pos) const;
};

// Truncates toward zero into +-2^30.
int TruncToInt(double value);
