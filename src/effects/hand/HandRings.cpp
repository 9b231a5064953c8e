/*
 * Cuts a rectangle into concentric rings of grid cells and turns colour movement over those rings
 * into recorded writes. The ring builders depend only on the rectangle and the column count. The
 * move builders walk the finished rings and record for a target cell either a source cell, a
 * palette offset or the background, and the apply functions replay that record with the palette
 * colours of the moment. Ellipse rings pass one colour to a whole ring, so only the first cell of
 * each list matters as a source; turned rings move colours along the ring, so there the order
 * within a list is essential.
 */
#include "effects/hand/HandRings.h"

#include "effects/PaletteCycle.h"

#include <algorithm>
#include <cmath>

namespace {

// left and top count from the corner of the rectangle and are negative where an ellipse reaches
// past it.
struct Box
{
    int left, top, width, height;
};

// The bounding boxes of the ellipses, relative to rect, the largest first.
std::vector<Box> EllipseBoxes(int w, int h)
{
    // The factor lies just above the square root of 2, at which an ellipse of the same proportions
    // passes through the corners of the rectangle.
    int bw = int(w * 1.424);
    int bh = int(h * 1.424);
    // The surplus over the rectangle must be even so that it splits into equal margins: 10 by 6
    // gives 14 by 8, with margins of 2 and 1.
    if ((bw - w) % 2 != 0)
        ++bw;
    if ((bh - h) % 2 != 0)
        ++bh;
    const int limit = (w >= h ? bh : bw) / 2 + 9;
    const int left0 = -(bw - w) / 2;
    const int top0 = -(bh - h) / 2;
    const int w0 = bw, h0 = bh;
    std::vector<Box> boxes{{left0, top0, bw, bh}};
    while (int(boxes.size()) < limit) {
        const Box& prev = boxes.back();
        Box next;
        // The shorter side loses one cell at each end per step and the longer one follows in the
        // proportion w to h. For 10 by 6 the boxes are 14x8, 10x6, 6x4 and 3x2; the next height
        // would be 0, which ends the loop.
        if (w > h) {
            bh -= 2;
            bw = int(int64_t(w) * bh / h);
            next = {left0 + (w0 - bw) / 2, prev.top + 1, bw, bh};
        } else {
            bw -= 2;
            bh = int(int64_t(h) * bw / w);
            next = {prev.left + 1, top0 + (h0 - bh) / 2, bw, bh};
        }
        if (bw < 1 || bh < 1)
            break;
        boxes.push_back(next);
    }
    return boxes;
}

// Uses the focus definition: a point is inside when its distances to the two foci add up to no
// more than the long axis. The foci lie on the longer side, f away from the centre, so wide and
// tall boxes need separate branches.
bool InsideEllipse(const Box& b, double x, double y)
{
    const double wd = b.width, hd = b.height;
    // The centre lies between the first and the last cell, not at left + width / 2: left -2 with
    // width 14 gives 4.5, the middle of cells 0 to 9.
    const double cx = (b.left + (b.left + b.width - 1)) / 2.0;
    const double cy = (b.top + (b.top + b.height - 1)) / 2.0;
    if (wd >= hd) {
        const double f = std::sqrt(wd * wd - hd * hd) / 2.0;
        const double dy = y - cy;
        return std::sqrt((x - cx + f) * (x - cx + f) + dy * dy) + std::sqrt((x - cx - f) * (x - cx - f) + dy * dy) <= wd;
    }
    const double f = std::sqrt(hd * hd - wd * wd) / 2.0;
    const double dx = x - cx;
    return std::sqrt(dx * dx + (y - cy + f) * (y - cy + f)) + std::sqrt(dx * dx + (y - cy - f) * (y - cy - f)) <= hd;
}

}  // namespace

std::vector<CellList> BuildEllipseRings(const HandRect& rect, int cols)
{
    const int w = rect.Width(), h = rect.Height();
    const std::vector<Box> boxes = EllipseBoxes(w, h);
    std::vector<char> claimed(size_t(w) * size_t(h), 0);
    size_t left = claimed.size();
    std::vector<CellList> rings;  // innermost first while building
    // Goes from the smallest ellipse to the largest, so a cell belongs to the first one that
    // contains it and each later ring keeps only the band around the earlier ones.
    for (auto b = boxes.rbegin(); b != boxes.rend() && left > 0; ++b) {
        CellList ring;
        const int yFrom = std::max(0, b->top), yTo = std::min(h - 1, b->top + b->height - 1);
        const int xFrom = std::max(0, b->left), xTo = std::min(w - 1, b->left + b->width - 1);
        for (int y = yFrom; y <= yTo; ++y) {
            for (int x = xFrom; x <= xTo; ++x) {
                char& c = claimed[size_t(y) * size_t(w) + size_t(x)];
                if (c || !InsideEllipse(*b, x, y))
                    continue;
                c = 1;
                ring.push_back((rect.y0 + y) * cols + rect.x0 + x);
            }
        }
        // An ellipse that adds no new cell leaves no ring, so front() is valid on every ring
        // handed out.
        if (!ring.empty()) {
            left -= ring.size();
            rings.push_back(std::move(ring));
        }
    }
    // Cells outside even the largest ellipse join the outermost ring, so every cell
    // of rect moves with some ring.
    if (left > 0) {
        CellList rest;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!claimed[size_t(y) * size_t(w) + size_t(x)])
                    rest.push_back((rect.y0 + y) * cols + rect.x0 + x);
        // rings.back() is still the outermost ring here, as the reversal comes later. Appending
        // keeps its front() cell, the one whose colour the ring passes on.
        if (rings.empty())
            rings.push_back(std::move(rest));
        else
            rings.back().insert(rings.back().end(), rest.begin(), rest.end());
    }
    std::reverse(rings.begin(), rings.end());
    return rings;
}

CellGather BuildEllipseRingMoves(const HandWork& work, const std::vector<CellList>& rings, bool outward)
{
    CellGather moves(work.cur.CellCount());
    const int k = int(rings.size());
    if (k == 0)
        return moves;
    auto ringTakes = [&](const CellList& ring, int32_t from) {
        for (int32_t c : ring)
            moves.Take(c, from);
    };
    if (outward) {
        for (int j = 0; j <= k - 2; ++j)
            ringTakes(rings[size_t(j)], rings[size_t(j + 1)].front());
    } else {
        for (int j = k - 1; j >= 1; --j)
            ringTakes(rings[size_t(j)], rings[size_t(j - 1)].front());
    }
    // The fed ring is the one the loops above left without a source: the innermost when moving
    // outward, the outermost when moving inward.
    const CellList& fed = outward ? rings.back() : rings.front();
    if (work.FeedsPalette()) {
        for (int32_t c : fed)
            moves.TakeFeed(c, 0);
    } else if (work.PenOnly()) {
        // Closes the cycle: the fed ring takes the colour of the ring at the opposite end.
        ringTakes(fed, outward ? rings.front().front() : rings.back().front());
    }
    return moves;
}

// The fed cells were recorded with offset 0, so one colour is enough as the feed. Unlike
// TurnRings, this does not advance the palette.
void MoveAlongEllipseRings(HandWork& work, const CellGather& moves)
{
    const COLORREF feed = work.palette.Current();
    moves.Apply(work, &feed);
}

std::vector<CellList> BuildRectRings(const HandRect& rect, int cols)
{
    std::vector<CellList> rings;
    int x0 = rect.x0, x1 = rect.x1, y0 = rect.y0, y1 = rect.y1;
    while (x0 <= x1 && y0 <= y1) {
        CellList ring;
        auto add = [&](int x, int y) { ring.push_back(y * cols + x); };
        // A ring one column wide has no left column of its own: it is the right one.
        const bool wide = x0 < x1;
        for (int x = x0; x <= x1; ++x)
            add(x, y0);
        const bool right = y1 >= y0 + 1;
        for (int y = y0 + 1; y <= y1; ++y)
            add(x1, y);
        if (right) {
            for (int x = x1 - 1; x >= x0; --x)
                add(x, y1);
            // Dropping the bottom row first keeps the corner already added by the bottom run out
            // of the left column. A 3 by 3 ring gets 3 + 2 + 2 + 1 = 8 cells.
            --y1;
            if (y1 >= y0 + 1 && wide)
                for (int y = y1; y >= y0 + 1; --y)
                    add(x0, y);
            ++x0;
            --x1;
        }
        ++y0;
        rings.push_back(std::move(ring));
    }
    return rings;
}

std::vector<CellList> BuildSquareRings(const HandRect& rect, int cols)
{
    const int w = rect.Width(), h = rect.Height();
    // The first ring encloses the middle. Width 5 gives columns 1 to 3 around column 2, while
    // width 4 gives columns 1 and 2 with nothing between them.
    int top = rect.y0 + h / 2 - 1;
    int bottom = rect.y0 + h / 2 + (h % 2);
    int left = rect.x0 + w / 2 - 1;
    int right = rect.x0 + w / 2 + (w % 2);
    const int count = std::max(w, h) / 2;
    std::vector<CellList> rings;
    rings.reserve(size_t(count));
    for (int r = 0; r < count; ++r) {
        CellList ring;
        ring.reserve(size_t(4) * size_t(right - left));
        // Placeholders keep the full length of a ring that leaves rect, so the remaining cells
        // hold their places in the turn. Each side stops before its last corner, which the next
        // side adds.
        auto add = [&](int x, int y) { ring.push_back(rect.Contains(x, y) ? y * cols + x : kPlaceholderCell); };
        for (int x = left; x <= right - 1; ++x)
            add(x, top);
        for (int y = top; y <= bottom - 1; ++y)
            add(right, y);
        for (int x = right; x >= left + 1; --x)
            add(x, bottom);
        for (int y = bottom; y >= top + 1; --y)
            add(left, y);
        rings.push_back(std::move(ring));
        --top;
        --left;
        ++bottom;
        ++right;
    }
    return rings;
}

CellGather BuildRingTurn(const HandWork& work, const std::vector<CellList>& rings, int step, bool forward, int growth)
{
    CellGather turn(work.cur.CellCount());
    const bool palette = work.FeedsPalette();
    const int count = work.palette.Count();
    // Palette steps from the index the press starts at.
    int64_t m = 0;
    // A real cell takes the colour of its source; a placeholder source gives the
    // background colour, a placeholder target is never written.
    auto takeFrom = [&](int32_t to, int32_t from) {
        if (to == kPlaceholderCell)
            return;
        if (from == kPlaceholderCell)
            turn.SetBackground(to);
        else
            turn.Take(to, from);
    };
    for (size_t r = 0; r < rings.size(); ++r) {
        const CellList& p = rings[r];
        const int n = int(p.size());
        if (n == 0)
            continue;
        // With step 2 and growth 1 the rings turn by 2, 4, 6 and so on. The sum is 64 bits wide
        // and is cut to the ring length only afterwards.
        const int64_t shift = int64_t(step) + int64_t(r) * step * growth;
        const int k = int(std::min<int64_t>(shift, n));
        const bool all = shift >= n;
        if (forward)
            for (int q = 0; q < n - k; ++q)
                takeFrom(p[size_t(q)], p[size_t(q + k)]);
        else
            for (int q = k; q < n; ++q)
                takeFrom(p[size_t(q)], p[size_t(q - k)]);

        // The fed positions: n - k .. n - 1 forward, 0 .. k - 1 backward.
        const int fedFrom = forward ? n - k : 0;
        if (!palette) {
            if (work.mode != PaletteCycleNone && work.mode != PaletteCyclePenOnly)
                continue;  // a palette mode with no palette feeds nothing
            // Without a palette the ring closes on itself: with n = 8 and k = 2, forward positions
            // 6 and 7 take 0 and 1. A shift of the whole ring or more makes each position take
            // itself.
            for (int j = 0; j < k; ++j) {
                const int at = fedFrom + j;
                const int from = all ? at : (forward ? j : n - k + j);
                takeFrom(p[size_t(at)], p[size_t(from)]);
            }
            continue;
        }
        // For two rings with 2 and 3 fed positions, Large uses offsets 0 1, 0 1 2; Huge 0 1, 2 3
        // 4; Small 0 0, 1 1 1; Single stays at 0 throughout.
        if (work.mode == PaletteCycleLarge)
            m = 0;
        // The reference cell decides between palette colour and background; with no
        // fed position (a step of 0) there is none.
        const int32_t reference = k == 0 ? kPlaceholderCell : forward ? p.front() : p[size_t(all ? 0 : n - k)];
        for (int j = 0; j < k; ++j) {
            const int32_t at = p[size_t(fedFrom + j)];
            if (at != kPlaceholderCell) {
                if (reference == kPlaceholderCell)
                    turn.SetBackground(at);
                else
                    turn.TakeFeed(at, int(m % count));
            }
            // Large and Huge step once per fed position, placeholders included.
            if (work.mode == PaletteCycleLarge || work.mode == PaletteCycleHuge)
                ++m;
        }
        if (work.mode == PaletteCycleSmall)
            ++m;
    }
    if (palette && work.mode == PaletteCycleSingle)
        ++m;
    turn.paletteSteps = m;
    return turn;
}

void TurnRings(HandWork& work, const CellGather& turn)
{
    // Offsets were recorded relative to the palette index, so the same turn can be replayed from
    // any index. The feed must be filled before Advance moves that index.
    std::vector<COLORREF> feed(size_t(work.palette.Count()));
    for (size_t k = 0; k < feed.size(); ++k)
        feed[k] = work.palette.At(int64_t(work.palette.Index()) + int64_t(k));
    turn.Apply(work, feed.data());
    work.palette.Advance(turn.paletteSteps);
}
