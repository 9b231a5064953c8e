#pragma once
// Paints cells, grid lines and dots straight into a 32-bit image of the view.
// The shapes follow the rules the grid was designed with: a filled rectangle
// covers its left and top edges but not its right and bottom ones, an ellipse is
// drawn inside that same box with a one-pixel outline, and a line leaves out its
// last pixel. Everything outside the image is culled row by row and column by
// column, so a repaint costs what is visible, whatever the zoom.
#include "app/ColorRef.h"
#include "render/GridGeometry.h"

#include <QImage>
#include <vector>

struct Frame;

// The visible cell edges of a grid: edges[k] is the edge of cell first + k, and
// cells first .. last - 1 are the ones that can touch the image.
struct VisibleEdges
{
    int first = 0;
    int last = 0;
    std::vector<int> edges;  // last - first + 1 values
};
VisibleEdges VisibleColumns(const GridGeometry& g, int imageWidth);
VisibleEdges VisibleRows(const GridGeometry& g, int imageHeight);

// A filled rectangle, clipped to the image.
void FillRect(QImage& image, const QRect& rect, QRgb color);
// An ellipse inside box: outline one pixel wide, the rest filled.
void FillEllipse(QImage& image, const QRect& box, QRgb fill, QRgb outline);
// Inverts the pixels of the rectangle's one-pixel outline.
void InvertOutline(QImage& image, const QRect& rect);

// Every cell of the frame, as squares or as ellipses with a black outline.
void PaintCells(QImage& image, const GridGeometry& g, const Frame& frame, bool round);
// Only the wired cells: those whose cell in wiredCells (the wiring overlay, kept in
// step with the wiring list) is not 0. Without a map nothing is wired.
void PaintWiredCells(QImage& image, const GridGeometry& g, const Frame& frame, const Frame* wiredCells, bool round);
// Horizontal and vertical lines over the cell edges.
void PaintGridLines(QImage& image, const GridGeometry& g, QRgb color);
// One dot of radii rx, ry on every cell centre, filled with the overlay's colour of
// the cell (black where the overlay has none) and outlined in outline.
void PaintWiringDots(QImage& image, const GridGeometry& g, const Frame* overlay, QRgb outline);
