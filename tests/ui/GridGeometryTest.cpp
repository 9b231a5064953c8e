/*
 * Checks the arithmetic that places a zoomed grid of cells on the screen, and then the painting
 * that relies on it. Grid() builds the geometry for the tests, which compare its sizes, edges, hit
 * tests, scroll positions and fit placement with numbers worked out by hand. The last test paints
 * the same cells by two routes, PaintWiredCells with a wiring map and PaintCells with the unwired
 * cells blacked out, and expects equal pictures.
 */
#include "render/CellPainter.h"
#include "render/GridGeometry.h"
#include "document/Frame.h"

#include <gtest/gtest.h>

namespace {

// The origin is the point where the middle of the grid lies, not its corner. The defaults give a
// grid of 800 x 480 pixels at zoom 1; fitMode and pageSize keep the values GridGeometry starts
// with.
GridGeometry Grid(double zoom, QPoint origin, int rows = 24, int cols = 40, int cw = 20, int ch = 20)
{
    GridGeometry g;
    g.zoom = zoom;
    g.rows = rows;
    g.cols = cols;
    g.cellWidth = cw;
    g.cellHeight = ch;
    g.origin = origin;
    return g;
}

TEST(GridGeometryTest, GridSizeAndOrigin)
{
    // 24 x 40 cells of 20 x 20 at zoom 1 around the centre of an 800 x 600 client.
    const GridGeometry g = Grid(1.0, QPoint(400, 300));
    // 40 columns of 20 make 800 and 24 rows of 20 make 480. Half of each is taken from the origin:
    // 400 - 400 = 0 and 300 - 240 = 60.
    EXPECT_EQ(g.GridWidth(), 800);
    EXPECT_EQ(g.GridHeight(), 480);
    EXPECT_EQ(g.Left(), 0);
    EXPECT_EQ(g.Top(), 60);
    EXPECT_EQ(g.CellRect(0, 0), QRect(0, 60, 20, 20));
    EXPECT_EQ(g.CellRect(39, 23), QRect(780, 520, 20, 20));
    EXPECT_EQ(g.CellCentre(0, 0), QPoint(10, 70));

    // The zoom a float holds: edges truncate toward zero.
    struct Case { float zoom; int gw, gh, left, cellWidth, dotRadius, handle; };
    // At 0.625 a cell is 12.5 pixels wide, so column 20 runs from 250 to 262.5, truncated to 262,
    // and measures 12; its neighbour measures 13. The handle is 5 at zoom 1 but stays at 4 for the
    // small zooms, and the dot radius does not fall to 0.
    const Case cases[] = {
        {1.0f, 800, 480, 0, 20, 3, 5},
        {1.6f, 1280, 768, -240, 32, 5, 8},
        {0.625f, 500, 300, 150, 12, 2, 4},
        {0.1f, 80, 48, 360, 2, 1, 4},
        {4.0f, 3200, 1920, -1200, 80, 13, 20},
    };
    for (const Case& c : cases) {
        const GridGeometry z = Grid(c.zoom, QPoint(400, 300));
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(z.GridWidth(), c.gw);
        EXPECT_EQ(z.GridHeight(), c.gh);
        EXPECT_EQ(z.Left(), c.left);
        EXPECT_EQ(z.Top(), 300 - c.gh / 2);
        EXPECT_EQ(z.ColumnEdge(21) - z.ColumnEdge(20), c.cellWidth);
        EXPECT_EQ(z.DotRadiusX(), c.dotRadius);
        EXPECT_EQ(z.DotRadiusY(), c.dotRadius);
        EXPECT_EQ(z.TrackerHandleSize(), c.handle);
    }
}

TEST(GridGeometryTest, PointToCell)
{
    struct Case { double zoom; QPoint point; QPoint cell; };
    // Division truncates toward zero: 5 pixels left of the grid is -0.25 cells and gives column 0,
    // while 25 pixels left is -1.25 and gives -1. At 1.6 the grid starts at (-240, -84), so y =
    // 301 lies 385 pixels down, which is row 12 of 32-pixel cells.
    const Case cases[] = {
        {1.0, {5, 65}, {0, 0}},
        {1.0, {19, 79}, {0, 0}},
        {1.0, {20, 80}, {1, 1}},
        {1.0, {799, 539}, {39, 23}},
        {1.0, {800, 540}, {40, 24}},   // just past the grid
        {1.0, {-5, 65}, {0, 0}},       // less than a cell left of the grid: column 0
        {1.0, {5, 45}, {0, 0}},        // less than a cell above it: row 0
        {1.0, {-25, 65}, {-1, 0}},
        {1.6f, {-240 + 31, -84 + 33}, {0, 1}},
        {1.6f, {-240 + 32 * 10 + 5, 301}, {10, 12}},
        {0.5, {200 + 10, 180 + 10}, {1, 1}},
    };
    for (const Case& c : cases) {
        const GridGeometry g = Grid(c.zoom, QPoint(400, 300));
        EXPECT_EQ(g.CellAt(c.point), c.cell) << "zoom " << c.zoom << " at " << c.point.x() << "," << c.point.y();
    }
    // CellAt does not clamp, so its result needs this test before it is used as an index. The
    // point holds column and row, and both upper limits are exclusive.
    EXPECT_TRUE(Grid(1, {}).IsInGrid({39, 23}));
    EXPECT_FALSE(Grid(1, {}).IsInGrid({40, 0}));
    EXPECT_FALSE(Grid(1, {}).IsInGrid({0, -1}));
}

TEST(GridGeometryTest, ScrollPositionsFollowTheOrigin)
{
    struct Case { double zoom; QPoint origin; int h, v; };
    // These positions equal half the grid size plus 100 minus the origin: at zoom 2, 800 + 100 -
    // 400 = 500. They are not clamped, as the -416 in the last case shows.
    const Case cases[] = {
        {1.0, {400, 300}, 100, 40},
        {2.0, {400, 300}, 500, 280},
        {0.5, {100, 50}, 200, 170},
        {1.6, {-50, 900}, 790, -416},
    };
    for (const Case& c : cases) {
        const GridGeometry g = Grid(c.zoom, c.origin);
        EXPECT_EQ(g.HScrollPos(), c.h) << c.zoom;
        EXPECT_EQ(g.VScrollPos(), c.v) << c.zoom;
        // The reverse conversion must return the exact origin, or the grid would shift when a
        // scroll position is read and set again.
        EXPECT_EQ(g.OriginXForHScroll(c.h), c.origin.x());
        EXPECT_EQ(g.OriginYForVScroll(c.v), c.origin.y());
    }
}

TEST(GridGeometryTest, TrackerAndFitPlacement)
{
    const GridGeometry g = Grid(1.0, QPoint(400, 300));
    // The arguments are left, top, right and bottom cells, both ends included: columns 2 to 4 are
    // three cells, so 60 pixels.
    EXPECT_EQ(g.TrackerRect(2, 3, 4, 5), QRect(40, 120, 60, 60));
    const GridGeometry z = Grid(1.6, QPoint(400, 300));
    EXPECT_EQ(z.TrackerRect(0, 0, 0, 0), QRect(-240, -84, 32, 32));

    // In fit mode the page size decides the place and the origin has no effect: 200 pixels in a
    // page of 500 leave 150 on the left, and 200 in 300 leave 50 above.
    GridGeometry fit = Grid(1.0, QPoint(0, 0), 10, 10);
    fit.fitMode = true;
    fit.pageSize = QSize(500, 300);
    EXPECT_EQ(fit.Left(), 150);  // fits: centred
    EXPECT_EQ(fit.Top(), 50);
    fit.cols = 40;
    fit.rows = 24;
    EXPECT_EQ(fit.Left(), 20);   // too wide: 20 from the edge
    EXPECT_EQ(fit.Top(), 20);
}

TEST(GridGeometryTest, HugeZoomOnTheLargestGridStaysInRange)
{
    // Unlimited, the width would be 32767 * 1000 * 1152.9, about 3.8e10, far past what an int
    // holds. It is capped at 1 << 30, which leaves room to add an origin.
    const GridGeometry g = Grid(1152.9, QPoint(400, 300), 32767, 32767, 1000, 1000);
    EXPECT_EQ(g.GridWidth(), 1 << 30);
    EXPECT_LE(g.ColumnEdge(32767), 1 << 30);
    EXPECT_EQ(g.CellAt(QPoint(400, 300)).x(), g.CellAt(QPoint(401, 300)).x());
    GridGeometry flat = g;
    // With zoom 0 a cell has no width to divide by, so the answer is a cell outside the grid.
    flat.zoom = 0;
    EXPECT_EQ(flat.CellAt(QPoint(1, 1)), QPoint(-1, -1));
}

// During playback only wired cells are painted, told by the per-cell wiring map:
// the picture is that of every cell with the unwired ones black, for every shape,
// zoom and scroll position, also where the grid runs past the picture.
TEST(GridGeometryTest, WiredCellsArePaintedFromTheWiringMap)
{
    constexpr int kRows = 7, kCols = 9;
    Frame frame(kRows, kCols, uint8_t(0));
    Frame map(kRows, kCols, uint8_t(0));
    Frame shown(kRows, kCols, uint8_t(0));
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kCols; ++x) {
            // Gives each cell its own colour, so a misplaced cell shows up. The last index is 62,
            // and 0x30 + 62 * 3 = 234 still fits its byte, so no channel carries into the next.
            frame.At(x, y) = COLORREF(0x102030 + 0x010203 * (y * kCols + x));
            // Runs of wired cells of every length, and single ones.
            const bool wired = (x * 7 + y * 3) % 5 < 2 || y == 3;
            // A nonzero entry marks a wired cell. Row 0 wires columns 0, 3, 5 and 8, and row 3
            // wires all nine.
            map.At(x, y) = wired ? 0x0000FF : 0;
            shown.At(x, y) = wired ? frame.At(x, y) : 0;
        }
    }
    struct Case { const char* name; double zoom; QPoint origin; int cell; };
    const Case cases[] = {
        {"whole grid", 1.0, QPoint(100, 80), 10},
        {"1-pixel cells", 1.0, QPoint(100, 80), 1},
        {"zoomed, cut at every side", 3.3, QPoint(90, 70), 10},
        {"scrolled off to the left and top", 1.6, QPoint(10, 5), 12},
    };
    for (const Case& c : cases) {
        for (const bool round : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (round ? ", round" : ", square"));
            const GridGeometry g = Grid(c.zoom, c.origin, kRows, kCols, c.cell, c.cell);
            // Both pictures start black, so cells that PaintWiredCells skips match those
            // PaintCells paints black. At zoom 3.3 the grid is 297 x 231 pixels and runs past all
            // four sides of the 200 x 160 picture.
            QImage wiredOnly(200, 160, QImage::Format_RGB32);
            wiredOnly.fill(0xFF000000);
            PaintWiredCells(wiredOnly, g, frame, &map, round);
            QImage expected(200, 160, QImage::Format_RGB32);
            expected.fill(0xFF000000);
            PaintCells(expected, g, shown, round);
            EXPECT_EQ(wiredOnly, expected);
        }
    }
    // Without a map nothing is wired.
    QImage none(50, 50, QImage::Format_RGB32);
    none.fill(0xFF000000);
    const QImage black = none.copy();
    PaintWiredCells(none, Grid(1.0, QPoint(25, 25), kRows, kCols, 5, 5), frame, nullptr, false);
    EXPECT_EQ(none, black);
}

}  // namespace
