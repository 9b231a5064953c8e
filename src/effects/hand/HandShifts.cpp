#include "effects/hand/HandShifts.h"

#include "effects/PaletteCycle.h"

#include <algorithm>

namespace {

// Where the lines of a shift lie: len cells each, lines of them, step s.
struct ShiftGeometry
{
    ShiftGeometry(const Frame& src, ShiftDir dir, const HandRect& r, int step)
        : rect(r),
          horizontal(dir == ShiftDir::Left || dir == ShiftDir::Right),
          towardFirst(dir == ShiftDir::Left || dir == ShiftDir::Up),
          cols(src.m_cols),
          len(std::max(0, horizontal ? r.Width() : r.Height())),
          lines(horizontal ? r.Height() : r.Width()),
          s(std::clamp(step, 0, len))
    {
    }
    int LineStart(int l) const { return horizontal ? (rect.y0 + l) * cols + rect.x0 : rect.y0 * cols + rect.x0 + l; }

    HandRect rect;
    bool horizontal;
    bool towardFirst;
    int cols;
    int len;
    int lines;
    int s;
};

// The cells of the lines that take the colour of a cell step away.
void MoveLineCells(HandWork& work, const Frame& src, ShiftDir dir, const HandRect& rect, int step)
{
    const ShiftGeometry g(src, dir, rect, step);
    const bool horizontal = g.horizontal, towardFirst = g.towardFirst;
    const int cols = g.cols, len = g.len, lines = g.lines, s = g.s;
    const COLORREF* in = src.m_pixels.data();
    COLORREF* out = work.out.m_pixels.data();
    const int mixOp = work.mixOp;

    auto lineStart = [&](int l) { return g.LineStart(l); };
    // The moved cells read src and write out only, so they go in memory order; the
    // feed (FeedLineCells) keeps the order of lines and cells that the palette walk needs.
    const int moved = len - s;
    if (moved > 0) {
        if (horizontal) {
            // Toward the first cell, cells 0..moved-1 take cells s..len-1; the other
            // way, cells s..len-1 take cells 0..moved-1.
            for (int l = 0; l < lines; ++l) {
                const int first = lineStart(l);
                const int to = towardFirst ? first : first + s;
                const int from = towardFirst ? first + s : first;
                MixCells(mixOp, out + to, in + to, in + from, moved);
            }
        } else {
            for (int t = 0; t < moved; ++t) {
                const int row = towardFirst ? t : len - 1 - t;
                const int to = (rect.y0 + row) * cols + rect.x0;
                const int from = towardFirst ? to + s * cols : to - s * cols;
                if (lines == 1)
                    out[size_t(to)] = ApplyColorMix(mixOp, in[size_t(to)], in[size_t(from)]);
                else
                    MixCells(mixOp, out + to, in + to, in + from, lines);
            }
        }
    }
}

// The vacated cells of the lines, fed line by line; returns the index the feed ends at.
int FeedLineCells(HandWork& work, const Frame& src, ShiftDir dir, const HandRect& rect, int step, int mode)
{
    LineFeed feed(mode, work.palette.Colors(), work.palette.Count(), work.palette.Index());
    const ShiftGeometry g(src, dir, rect, step);
    const bool horizontal = g.horizontal, towardFirst = g.towardFirst;
    const int cols = g.cols, len = g.len, lines = g.lines, s = g.s;
    const int stride = horizontal ? 1 : cols;
    const COLORREF* in = src.m_pixels.data();
    COLORREF* out = work.out.m_pixels.data();
    const int mixOp = work.mixOp;
    auto lineStart = [&](int l) { return g.LineStart(l); };
    for (int l = 0; l < lines; ++l) {
        feed.BeginLine();
        const int first = lineStart(l);
        auto at = [&](int t) { return size_t(first + t * stride); };
        auto take = [&](int t, COLORREF v) { out[at(t)] = ApplyColorMix(mixOp, in[at(t)], v); };
        if (towardFirst) {
            // Fed from the far end in increasing order; PenOnly rotates the line.
            for (int t = len - s, k = 0; t < len; ++t, ++k)
                if (const auto v = feed.Feed(in[at(k)]))
                    take(t, *v);
        } else {
            for (int t = s - 1, k = 0; t >= 0; --t, ++k)
                if (const auto v = feed.Feed(in[at(len - 1 - k)]))
                    take(t, *v);
        }
    }
    return feed.EndIndex();
}

// out[x] = old[x] mixed with up[x] where pick (repeating every eight cells) is all
// ones, else with down[x]; in blocks of eight for vector instructions.
template <class Mix>
void BlendRow(Mix mix, COLORREF* __restrict out, const COLORREF* old, const COLORREF* up, const COLORREF* down, const COLORREF pick[8], int n)
{
    int x = 0;
    for (; x + 8 <= n; x += 8)
        for (int k = 0; k < 8; ++k)
            out[x + k] = mix(old[x + k], (up[x + k] & pick[k]) | (down[x + k] & ~pick[k])) & 0x00FFFFFF;
    for (; x < n; ++x)
        out[x] = mix(old[x], (up[x] & pick[x % 8]) | (down[x] & ~pick[x % 8])) & 0x00FFFFFF;
}

// Interleaved columns move row by row over every second column: in memory order,
// not down each column with the stride of a row. evenUp: the even columns move up.
void MoveInterleavedColumns(HandWork& work, const HandRect& rect, int step, bool evenUp)
{
    const int len = rect.Height();
    const int s = std::clamp(step, 0, len);
    const int moved = len - s;
    const size_t cols = size_t(work.Cols());
    const size_t gap = size_t(s) * cols;
    const COLORREF* in = work.cur.m_pixels.data();
    COLORREF* out = work.out.m_pixels.data();
    const int firstEven = rect.x0 + rect.x0 % 2;
    const int firstOdd = rect.x0 + 1 - rect.x0 % 2;
    const int upFrom = evenUp ? firstEven : firstOdd;
    const int downFrom = evenUp ? firstOdd : firstEven;
    const size_t upParity = size_t(upFrom % 2);
    // Within a block of eight from x0: all ones where the column moves up.
    COLORREF pickUp[8];
    for (size_t k = 0; k < 8; ++k)
        pickUp[k] = (size_t(rect.x0) + k) % 2 == upParity ? 0xFFFFFFFF : 0;
    WithColorMix(work.mixOp, [&](auto mix) {
        for (int r = 0; r < len; ++r) {
            const size_t row = size_t(rect.y0 + r) * cols;
            if (r < moved && r >= s) {
                // Both ways at once: each column picks its source row by its parity,
                // in blocks of eight for vector instructions.
                const size_t x0 = row + size_t(rect.x0);
                BlendRow(mix, out + x0, in + x0, in + x0 + gap, in + x0 - gap, pickUp, rect.Width());
                continue;
            }
            if (r < moved)
                for (int x = upFrom; x <= rect.x1; x += 2)
                    out[row + size_t(x)] = mix(in[row + size_t(x)], in[row + gap + size_t(x)]) & 0x00FFFFFF;
            if (r >= s)
                for (int x = downFrom; x <= rect.x1; x += 2)
                    out[row + size_t(x)] = mix(in[row + size_t(x)], in[row - gap + size_t(x)]) & 0x00FFFFFF;
        }
    });
}

}  // namespace

int ShiftLines(HandWork& work, const Frame& src, ShiftDir dir, const HandRect& rect, int step, int mode)
{
    MoveLineCells(work, src, dir, rect, step);
    return FeedLineCells(work, src, dir, rect, step, mode);
}

void RunMove(HandWork& work, HandKey key, const HandRect& rect, int step)
{
    static constexpr ShiftDir kDir[4] = {ShiftDir::Left, ShiftDir::Right, ShiftDir::Up, ShiftDir::Down};
    work.palette.SetIndex(ShiftLines(work, work.cur, kDir[int(key)], rect, step, work.mode));
}

void RunSymmetry(HandWork& work, HandKey key, const HandRect& rect, int step)
{
    // The first half is the larger one for odd sizes; both halves start from the
    // same palette index and the second one stores where it ends.
    const bool horizontal = key == HandKey::A || key == HandKey::D;
    HandRect first = rect;
    HandRect second = rect;
    if (horizontal) {
        first.x1 = rect.x0 + (rect.Width() + 1) / 2 - 1;
        second.x0 = first.x1 + 1;
    } else {
        first.y1 = rect.y0 + (rect.Height() + 1) / 2 - 1;
        second.y0 = first.y1 + 1;
    }
    ShiftDir a = ShiftDir::Right, b = ShiftDir::Left;  // A: toward the middle
    switch (key) {
    case HandKey::D: a = ShiftDir::Left; b = ShiftDir::Right; break;
    case HandKey::W: a = ShiftDir::Down; b = ShiftDir::Up; break;
    case HandKey::S: a = ShiftDir::Up; b = ShiftDir::Down; break;
    default: break;
    }
    ShiftLines(work, work.cur, a, first, step, work.mode);
    work.palette.SetIndex(ShiftLines(work, work.cur, b, second, step, work.mode));
}

void RunInterleave(HandWork& work, HandKey key, const HandRect& rect, int step)
{
    const bool horizontal = key == HandKey::A || key == HandKey::D;
    ShiftDir even = ShiftDir::Left, odd = ShiftDir::Right;
    switch (key) {
    case HandKey::D: even = ShiftDir::Right; odd = ShiftDir::Left; break;
    case HandKey::W: even = ShiftDir::Up; odd = ShiftDir::Down; break;
    case HandKey::S: even = ShiftDir::Down; odd = ShiftDir::Up; break;
    default: break;
    }
    if (!horizontal)
        MoveInterleavedColumns(work, rect, step, key == HandKey::W);
    // Each single row or column by its number on the grid, none storing the index.
    const int from = horizontal ? rect.y0 : rect.x0;
    const int to = horizontal ? rect.y1 : rect.x1;
    for (int n = from; n <= to; ++n) {
        HandRect line = rect;
        if (horizontal)
            line.y0 = line.y1 = n;
        else
            line.x0 = line.x1 = n;
        if (horizontal)
            ShiftLines(work, work.cur, n % 2 == 0 ? even : odd, line, step, work.mode);
        else
            FeedLineCells(work, work.cur, n % 2 == 0 ? even : odd, line, step, work.mode);
    }
    if (work.palette.Empty())
        return;
    switch (work.mode) {
    case PaletteCycleSingle:
    case PaletteCycleLarge: work.palette.Advance(1); break;
    case PaletteCycleSmall:
    case PaletteCycleHuge: work.palette.Advance(step); break;
    default: break;
    }
}

void RunSidelong(HandWork& work, HandKey key, const HandRect& rect, int step)
{
    // The palette colour enters in every cycle mode; only an empty palette feeds nothing.
    const bool feeds = !work.palette.Empty();
    const COLORREF feed = work.palette.Current();
    const bool fromBelow = key == HandKey::A || key == HandKey::D;
    const bool fromRight = key == HandKey::A || key == HandKey::W;
    const COLORREF* in = work.cur.m_pixels.data();
    COLORREF* out = work.out.m_pixels.data();
    const int w = rect.Width();
    for (int y = rect.y0; y <= rect.y1; ++y) {
        const int row = work.Cell(rect.x0, y);
        if (fromBelow ? step <= rect.y1 - y : step <= y - rect.y0) {
            // The whole row takes the row step away.
            const int from = work.Cell(rect.x0, fromBelow ? y + step : y - step);
            MixCells(work.mixOp, out + row, in + row, in + from, w);
            continue;
        }
        // The end rows move sideways; the cells with nothing step away are fed.
        const int moved = std::max(0, w - std::min(step, w));
        const int to = fromRight ? row : row + (w - moved);
        const int from = fromRight ? row + (w - moved) : row;
        MixCells(work.mixOp, out + to, in + to, in + from, moved);
        if (!feeds)
            continue;
        const int fedFrom = fromRight ? row + moved : row;
        for (int cell = fedFrom; cell < fedFrom + (w - moved); ++cell)
            work.Take(cell, feed);
    }
    int64_t k = 1;
    if (work.mode == PaletteCycleLarge)
        k = step;
    else if (work.mode == PaletteCycleHuge)
        k = int64_t(step) * (int64_t(step) + 1) / 2;
    work.palette.Advance(k);
}
