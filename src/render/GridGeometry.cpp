/*
 * Turns zoom, cell size and origin into pixel positions, and points back into cells. Left and Top
 * anchor the edges, centres and tracker, and both depend on the truncated grid size. Nothing is
 * cached, so a changed field takes effect at the next call.
 */
#include "render/GridGeometry.h"

#include "app/QuorvelApp.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kLimit = double(1 << 30);
}

int TruncToInt(double value)
{
    // NaN would pass through the clamp, and converting it to int is undefined.
    if (std::isnan(value))
        return 0;
    return int(std::trunc(std::clamp(value, -kLimit, kLimit)));
}

// Leaves fitMode off, so the grid is placed around origin and pageSize is not used.
GridGeometry GridGeometry::Current(double zoom, QPoint origin)
{
    GridGeometry g;
    g.zoom = zoom;
    g.cellWidth = theApp.m_cellWidth;
    g.cellHeight = theApp.m_cellHeight;
    g.cols = theApp.m_cols;
    g.rows = theApp.m_rows;
    g.origin = origin;
    return g;
}

int GridGeometry::GridWidth() const
{
    return TruncToInt(zoom * double(cols) * cellWidth);
}

int GridGeometry::GridHeight() const
{
    return TruncToInt(zoom * double(rows) * cellHeight);
}

int GridGeometry::Left() const
{
    // Around an origin of 300, a width of 801 gives 300 - 400 = -100. In fit mode a 500 wide page
    // puts a 300 wide grid at 100 and a 500 wide one at 20.
    const int gw = GridWidth();
    if (fitMode)
        return gw < pageSize.width() ? (pageSize.width() - gw) / 2 : 20;
    return origin.x() - gw / 2;
}

int GridGeometry::Top() const
{
    const int gh = GridHeight();
    if (fitMode)
        return gh < pageSize.height() ? (pageSize.height() - gh) / 2 : 20;
    return origin.y() - gh / 2;
}

int GridGeometry::ColumnEdge(int col) const
{
    // Left is added before truncating. Cells of 7.5 pixels from 20 have edges 20, 27 and 35, so
    // neighbouring cells can differ by a pixel in width but leave no gap.
    return TruncToInt(zoom * double(col) * cellWidth + Left());
}

int GridGeometry::RowEdge(int row) const
{
    return TruncToInt(zoom * double(row) * cellHeight + Top());
}

QRect GridGeometry::CellRect(int col, int row) const
{
    const int l = ColumnEdge(col);
    const int t = RowEdge(row);
    return QRect(l, t, ColumnEdge(col + 1) - l, RowEdge(row + 1) - t);
}

QPoint GridGeometry::CellAt(QPoint p) const
{
    const double zw = ZoomedCellWidth();
    const double zh = ZoomedCellHeight();
    // Written as a negation so that NaN is caught as well as zero; (-1, -1) fails IsInGrid.
    if (!(zw > 0) || !(zh > 0))
        return QPoint(-1, -1);
    return QPoint(TruncToInt((p.x() - Left()) / zw), TruncToInt((p.y() - Top()) / zh));
}

QPoint GridGeometry::CellCentre(int col, int row) const
{
    // Truncated twice, here and in the sum below: for 7.5 pixel cells from 20, cx0 is 23 and the
    // centre of column 1 is trunc(30.5) = 30.
    const int cx0 = TruncToInt(ZoomedCellWidth() / 2 + Left());
    const int cy0 = TruncToInt(ZoomedCellHeight() / 2 + Top());
    return QPoint(TruncToInt(zoom * double(col) * cellWidth + cx0), TruncToInt(zoom * double(row) * cellHeight + cy0));
}

int GridGeometry::DotRadiusX() const
{
    return std::max(1, TruncToInt(ZoomedCellWidth() / 6));
}

int GridGeometry::DotRadiusY() const
{
    return std::max(1, TruncToInt(ZoomedCellHeight() / 6));
}

QRect GridGeometry::TrackerRect(int x0, int y0, int x1, int y1) const
{
    // The product is truncated before Left is added, unlike in ColumnEdge: 7.5 with a Left of -20
    // gives -13 here and -12 there.
    const int l = TruncToInt(ZoomedCellWidth() * x0) + Left();
    const int t = TruncToInt(zoom * y0 * cellHeight) + Top();
    const int r = TruncToInt(ZoomedCellWidth() * (x1 + 1)) + Left();
    const int b = TruncToInt(ZoomedCellHeight() * (y1 + 1)) + Top();
    return QRect(l, t, r - l, b - t);
}

int GridGeometry::TrackerHandleSize() const
{
    return std::max(4, TruncToInt(ZoomedCellWidth() / 4));
}

int GridGeometry::HScrollPos() const
{
    return GridWidth() / 2 - origin.x() + 100;
}

int GridGeometry::VScrollPos() const
{
    return GridHeight() / 2 - origin.y() + 100;
}

int GridGeometry::OriginXForHScroll(int pos) const
{
    // Inverse of HScrollPos for an unchanged grid width: width 800 and origin 300 give position
    // 200, and 400 - 200 + 100 is 300 again.
    return GridWidth() / 2 - pos + 100;
}

int GridGeometry::OriginYForVScroll(int pos) const
{
    return GridHeight() / 2 - pos + 100;
}
