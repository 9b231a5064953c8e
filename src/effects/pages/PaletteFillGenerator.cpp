/*
 * Turns a palette into frames, or recolours an existing frame. For a generated run, StepCount
 * fixes the number of frames by mode and PaintStep sends each step to the wash, ring or wedge
 * painting; each step is computed from the parameters alone, so no step depends on an earlier one
 * having been painted. The sweeps take the separate path SweepPaletteInPlace and have a step count
 * of 0. Much of the code compares mode numbers directly, so the order of PaletteFillMode must not
 * change.
 */
#include "effects/pages/PaletteFillGenerator.h"

#include "effects/ColorMix.h"
#include "effects/stunt/StuntRegion.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsSweep(PaletteFillMode mode)
{
    return mode >= PaletteFillMode::SweepLeftToRight && mode <= PaletteFillMode::SweepBottomToTop;
}

bool IsRings(PaletteFillMode mode)
{
    return mode == PaletteFillMode::RingsOutward || mode == PaletteFillMode::RingsInward;
}

bool IsWedges(PaletteFillMode mode)
{
    return mode >= PaletteFillMode::FirstWedge && mode <= PaletteFillMode::LastWedge;
}

int Trunc(double v)
{
    return int(std::trunc(v));
}

}  // namespace

PaletteFillGenerator::PaletteFillGenerator(PaletteFillParams params) : m_p(std::move(params))
{
    m_p.rows = std::max(m_p.rows, 0);
    m_p.cols = std::max(m_p.cols, 0);
    m_target = RunTarget(m_p.region, m_p.rows, m_p.cols);
}

qint64 PaletteFillGenerator::StepCount() const
{
    const qint64 n = qint64(m_p.palette.size());
    if (n == 0 || m_p.rows == 0 || m_p.cols == 0)
        return 0;
    // Washes stop at the palette's end instead of wrapping: 16 colours from index 12 give 4
    // frames, and a start index past the end gives none.
    if (m_p.mode == PaletteFillMode::WashAll || m_p.mode == PaletteFillMode::WashSkippingBackground)
        return std::max<qint64>(n - std::max(m_p.startIndex, 0), 0);
    // On 24 x 40 cells this is trunc(24 x 0.707 + 1) = trunc(17.968) = 17 rings.
    if (IsRings(m_p.mode))
        return std::max(Trunc(std::min(m_p.rows, m_p.cols) * 0.707 + 1), 0);
    if (IsWedges(m_p.mode))
        return kPaletteFillWedges;
    return 0;
}

COLORREF PaletteFillGenerator::ColorAt(qint64 step) const
{
    // An index past the count wraps, so no colour is read beyond the palette.
    const qint64 n = qint64(m_p.palette.size());
    // The second modulo makes a negative remainder positive. With 16 colours and start index 12,
    // step 5 takes colour 17 mod 16 = 1.
    return m_p.palette[size_t(((std::max(m_p.startIndex, 0) + step) % n + n) % n)];
}

QRect PaletteFillGenerator::RingBounds(qint64 step) const
{
    // The rectangle moves one cell per step on each side. On 24 x 40 cells with 17 steps, the
    // outward rings go from (9, 12)-(31, 12), a flat line, to (-7, -4)-(47, 28); the inward ones
    // start at (-8, -5)-(48, 29) and end at (8, 11)-(32, 13). Corners outside the grid are
    // expected, as EllipseOutlineCells clips them.
    const int c = m_p.cols, r = m_p.rows;
    const int s = int(step);
    if (m_p.mode == PaletteFillMode::RingsOutward) {
        const int f = int(StepCount());
        return QRect(QPoint(f - Trunc(0.212 * c) - s, f - Trunc(0.212 * r) - s),
                     QPoint(Trunc(1.212 * c) - f + s, Trunc(1.212 * r) - f + s));
    }
    return QRect(QPoint(-Trunc(0.212 * c) + s, -Trunc(0.212 * r) + s),
                 QPoint(Trunc(1.212 * c) - s, Trunc(1.212 * r) - s));
}

void PaletteFillGenerator::PaintWash(qint64 step, Frame& frame) const
{
    // Every wash starts again from the current frame, so the colours of earlier steps do not build
    // up.
    frame.m_pixels = m_p.current.m_pixels;
    if (frame.CellCount() != m_p.rows * m_p.cols)
        frame.m_pixels.assign(size_t(m_p.rows) * size_t(m_p.cols), m_p.background);
    // No wrap is needed here: PaintStep has checked the step against StepCount, which keeps this
    // index below the palette size.
    const COLORREF color = m_p.palette[size_t(std::max(m_p.startIndex, 0) + step)];
    const bool skipBackground = m_p.mode == PaletteFillMode::WashSkippingBackground;
    for (int y = m_target.top(); y <= m_target.bottom(); ++y)
        for (int x = m_target.left(); x <= m_target.right(); ++x) {
            COLORREF& cell = frame.At(x, y);
            if (!skipBackground || cell != m_p.background)
                cell = ApplyColorMix(m_p.mixOp, cell, color);
        }
}

void PaletteFillGenerator::PaintWedge(int wedge, COLORREF color, Frame& frame) const
{
    const int mode = int(m_p.mode);
    // From 8 on, even modes are clockwise and odd ones counter-clockwise; 8 to 11 use the enlarged
    // ellipse, 12 to 15 the one that just fits the grid.
    const bool clockwise = mode % 2 == 0;
    const bool outer = mode <= 11;
    const int c = m_p.cols, r = m_p.rows;
    QRectF ellipse(0, 0, c, r);
    if (outer) {
        // Reaches from about -0.212 to 1.414 of the grid, as the page always drew it.
        const int left = int(-0.212f * float(c)), top = int(-0.212f * float(r));
        ellipse = QRectF(left, top, int(1.414f * float(c)) - left, int(1.414f * float(r)) - top);
    }
    // Wedge 3 starts at 45 or -45 degrees; the 24 wedges of 15 degrees make one full turn.
    const int start = (clockwise ? 15 : -15) * wedge;
    const QRegion cells = PieSectorsRegion(ellipse, {start}, 15, QSize(c, r));
    for (const QRect& rect : cells)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (frame.Contains(x, y))
                    frame.At(x, y) = color;
}

void PaletteFillGenerator::PaintStep(qint64 step, Frame& frame) const
{
    // Also returns for every step of a sweep mode, leaving the frame as it was given.
    if (step < 0 || step >= StepCount())
        return;
    const int mode = int(m_p.mode);
    if (mode <= 1) {
        PaintWash(step, frame);
    } else if (IsRings(m_p.mode)) {
        // On the new frame as the editor starts it, so rings accumulate in the overwrite modes.
        for (const QPoint& cell : EllipseOutlineCells(RingBounds(step), frame.m_rows, frame.m_cols))
            frame.At(cell.x(), cell.y()) = ColorAt(step);
    } else if (mode == 10 || mode == 11 || mode == 14 || mode == 15) {
        std::fill(frame.m_pixels.begin(), frame.m_pixels.end(), COLORREF(0));
        PaintWedge(int(step), ColorAt(step), frame);
    } else {
        // The accumulating wedges: every wedge so far, each in its own colour; the
        // counter-clockwise outer mode starts from black.
        if (mode == 9)
            std::fill(frame.m_pixels.begin(), frame.m_pixels.end(), COLORREF(0));
        // Each step gets a new frame, so the earlier wedges are painted again. A wedge's colour
        // depends on its own number, not on the step, and so stays the same through the run.
        for (int w = 0; w <= int(step); ++w)
            PaintWedge(w, ColorAt(w), frame);
    }
}

void SweepPaletteInPlace(Frame& frame, const PaletteFillParams& params)
{
    const qint64 n = qint64(params.palette.size());
    // The cells are addressed by the parameters' grid, so a frame of another size is left alone.
    if (!IsSweep(params.mode) || n == 0 || frame.m_rows != params.rows || frame.m_cols != params.cols)
        return;
    const QRect target = RunTarget(params.region, params.rows, params.cols);
    const bool byColumns = params.mode == PaletteFillMode::SweepLeftToRight || params.mode == PaletteFillMode::SweepRightToLeft;
    const bool backwards = params.mode == PaletteFillMode::SweepRightToLeft || params.mode == PaletteFillMode::SweepBottomToTop;
    const int first = byColumns ? target.left() : target.top();
    const int last = byColumns ? target.right() : target.bottom();
    const int acrossFirst = byColumns ? target.top() : target.left();
    const int acrossLast = byColumns ? target.bottom() : target.right();
    // Brings any start index into 0 to n - 1: with 8 colours, -1 becomes 7. Only this local index
    // advances.
    qint64 k = ((params.startIndex % n) + n) % n;
    for (int i = 0; i <= last - first; ++i) {
        const int line = backwards ? last - i : first + i;
        bool changed = false;
        for (int a = acrossFirst; a <= acrossLast; ++a) {
            COLORREF& cell = byColumns ? frame.At(line, a) : frame.At(a, line);
            // Tested before mixing, on the cell's old value. With 3 colours from index 2 and
            // columns 0 to 2 of which column 1 is all background, column 0 gets colour 2 and
            // column 2 gets colour 0.
            if (cell == params.background)
                continue;
            cell = ApplyColorMix(params.mixOp, cell, params.palette[size_t(k)]);
            changed = true;
        }
        if (changed)
            k = (k + 1) % n;
    }
}

std::vector<QPoint> EllipseOutlineCells(const QRect& corners, int rows, int cols)
{
    std::vector<QPoint> cells;
    const double left = corners.left(), right = corners.right();
    const double top = corners.top(), bottom = corners.bottom();
    if (right < left || bottom < top)
        return cells;
    // Cell centres at whole coordinates: inside the ellipse grown by half a cell and
    // not inside the one shrunk by half a cell.
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double a = (right - left) / 2, b = (bottom - top) / 2;
    // Returns the squared distance from the centre scaled by the radii, not a yes or no: below 1
    // is inside, 1 is on the edge.
    auto inside = [&](double x, double y, double ra, double rb) {
        const double u = (x - cx) / ra, v = (y - cy) / rb;
        return u * u + v * v;
    };
    // The scan is clipped to the grid, so callers can use the returned cells as indices without a
    // check.
    const int y0 = std::max(0, int(std::floor(top - 0.5))), y1 = std::min(rows - 1, int(std::ceil(bottom + 0.5)));
    const int x0 = std::max(0, int(std::floor(left - 0.5))), x1 = std::min(cols - 1, int(std::ceil(right + 0.5)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (inside(x, y, a + 0.5, b + 0.5) > 1.0)
                continue;
            // With a radius of half a cell or less there is no inner ellipse to cut out, and the
            // shrunk radius would be zero or negative. For corners (0, 0)-(4, 4), cell (0, 2)
            // gives 0.64 outside and 1.78 inside and is kept; cell (1, 2) gives 0.44 inside and is
            // dropped.
            if (a > 0.5 && b > 0.5 && inside(x, y, a - 0.5, b - 0.5) < 1.0)
                continue;
            cells.emplace_back(x, y);
        }
    return cells;
}
