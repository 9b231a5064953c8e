/*
 * Divides a rectangle into numbered sectors, as spiral arms or straight wedges, and passes colours
 * around them. Both builders return one cell list per sector, and RotateSectors treats each
 * non-empty list as a single patch of one colour. The caller keeps the table and the phase between
 * turns, since the phase determines where the palette colour enters next.
 */
#include "effects/hand/HandSectors.h"

#include "effects/PaletteCycle.h"

#include <algorithm>
#include <cmath>

namespace {

SectorTable TableFromMap(const std::vector<int>& map, const HandRect& rect, int count, int cols)
{
    SectorTable table(static_cast<size_t>(count));
    const int w = rect.Width();
    for (int y = 0; y < rect.Height(); ++y)
        for (int x = 0; x < w; ++x)
            if (const int s = map[size_t(y) * size_t(w) + size_t(x)]; s >= 1)
                table[size_t(s - 1)].push_back((rect.y0 + y) * cols + rect.x0 + x);
    return table;
}

}  // namespace

SectorTable BuildSpiralSectors(const HandRect& rect, int count, int cols)
{
    const int w = rect.Width(), h = rect.Height();
    // Sector number + 1 per cell, 0 for none.
    std::vector<int> map(size_t(w) * size_t(h), 0);
    const int rmax = int(std::hypot(double(w), double(h)) * 0.5);
    const int cx = w / 2, cy = h / 2;
    // Radius and twist grow together, as r is five times a. The bound on a ends the arcs at a
    // radius of about 157 cells, even when rmax is larger.
    for (float a = 0.007853981f; a < 31.415926f; a += 0.0078539815f) {
        const float r = a * 5.0f;
        if (r > float(rmax))
            break;
        // Makes each step along the arc about 0.79 cells long at any radius, short enough not to
        // skip cells.
        const float along = 3.1415926f / (4.0f * r);
        for (int s = 0; s < count; ++s) {
            const float from = float(s) * 6.2831852f / float(count);
            const float to = float(s + 1) * 6.2831852f / float(count);
            if (!(from < to))
                continue;
            float v = from;
            do {
                const int x = int(float(cx) + r * std::cos(v + a));
                const int y = int(float(cy) + r * std::sin(v + a));
                // Arcs overlap, so a cell hit more than once keeps the sector written last.
                if (x >= 0 && x < w && y >= 0 && y < h)
                    map[size_t(y) * size_t(w) + size_t(x)] = s + 1;
                v += along;
            } while (v < to);
        }
    }
    return TableFromMap(map, rect, count, cols);
}

SectorTable BuildWedgeSectors(const HandRect& rect, int count, int cols)
{
    constexpr double kPi = 3.1415926;
    constexpr double kTwoPi = 6.2831852;
    const double cx = (rect.x0 + rect.x1) / 2.0;
    const double cy = (rect.y0 + rect.y1) / 2.0;
    SectorTable table(static_cast<size_t>(count));
    for (int y = rect.y0; y <= rect.y1; ++y) {
        for (int x = rect.x0; x <= rect.x1; ++x) {
            // dy is positive upward, so angles run counter-clockwise from the right.
            const double dx = x - cx, dy = cy - y;
            double angle;
            if (dx * dx >= 1e-16) {
                angle = std::atan(dy / dx);
                // atan covers only the right half. With 4 sectors, a cell diagonally up and left
                // gets -0.79 + 3.14 = 2.36, which is sector 1; one down and right gets 5.50,
                // sector 3.
                if (x < cx)
                    angle += kPi;
                else if (y > cy)
                    angle += kTwoPi;
            } else if (std::fabs(dy) < 1e-12) {
                angle = 0.0;
            } else {
                angle = y < cy ? kPi / 2 : 3 * kPi / 2;
            }
            int s = int(angle * count * 0.15915494580678602);
            s = std::clamp(s, 0, count - 1);
            table[size_t(s)].push_back(y * cols + x);
        }
    }
    return table;
}

void RotateSectors(HandWork& work, const SectorTable& table, int direction, int& phase)
{
    std::vector<const CellList*> sectors;
    for (const CellList& s : table)
        if (!s.empty())
            sectors.push_back(&s);
    const int k = int(sectors.size());
    if (k == 0)
        return;
    // All source colours are copied before the first write, because the sectors are read from the
    // same frame that is written below.
    std::vector<COLORREF> first(static_cast<size_t>(k));
    for (int j = 0; j < k; ++j)
        first[size_t(j)] = work.out.m_pixels[size_t(sectors[size_t(j)]->front())];

    const bool feeds = work.mode != PaletteCycleNone && !work.palette.Empty();
    const COLORREF p = work.palette.Current();
    if (feeds)
        work.palette.Advance();
    // The phase of an earlier turn may name more sectors than there are now.
    const int old = ((phase % k) + k) % k;
    // The phase moves even when nothing is fed. With 6 sectors, phase 0 and direction 1 it becomes
    // 5: sector 4 gets the palette colour and sector 0 takes that of sector 2. Direction 0 gives
    // phase 1 and feeds sector 2.
    phase = direction == 1 ? (old + k - 1) % k : (old + 1) % k;

    for (int j = 0; j < k; ++j) {
        COLORREF v;
        if (direction == 1)
            v = feeds && (j + 1) % k == phase ? p : first[size_t((j + 2) % k)];
        else
            v = feeds && j == (phase + 1) % k ? p : first[size_t(((j - 2) % k + k) % k)];
        for (int32_t c : *sectors[size_t(j)])
            work.Set(c, v);
    }
}
