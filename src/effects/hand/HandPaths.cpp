/*
 * Builds the cell lists along which the screw and kindling actions move colours, and carries out
 * those actions. The spiral and diagonal builders turn a rectangle into ordered lists of frame
 * indexes; BuildScrewMoves and BuildKindlingDiagonalMoves record moves along such lists in a
 * CellGather, which the matching Run function replays with the palette feed. The builders return
 * the gather without calling Finish, so that is left to the caller before a Run function can use
 * it. RunKindlingBurst needs no lists and shifts the halves of the rectangle directly.
 */
#include "effects/hand/HandPaths.h"

#include "effects/PaletteCycle.h"
#include "effects/hand/HandShifts.h"

#include <algorithm>

// Walks clockwise from the top left corner inward, pulling in each side once it is listed so that
// no cell comes twice. A 3 by 3 frame gives 0, 1, 2, 5, 8, 7, 6, 3, 4.
CellList BuildSpiralPath(const HandRect& rect, int cols)
{
    CellList p;
    p.reserve(size_t(rect.Width()) * size_t(rect.Height()));
    int x0 = rect.x0, x1 = rect.x1, y0 = rect.y0, y1 = rect.y1;
    auto add = [&](int x, int y) { p.push_back(y * cols + x); };
    while (x0 <= x1 && y0 <= y1) {
        for (int x = x0; x <= x1; ++x)
            add(x, y0);
        ++y0;
        if (y0 <= y1) {
            for (int y = y0; y <= y1; ++y)
                add(x1, y);
            --x1;
        }
        // When the last column has just been used up, the bottom loop would be empty but the left
        // side would list cells of that column again.
        if (x1 < x0)
            break;
        if (y0 <= y1) {
            for (int x = x1; x >= x0; --x)
                add(x, y1);
            --y1;
            if (y0 <= y1) {
                for (int y = y1; y >= y0; --y)
                    add(x0, y);
                ++x0;
            }
        }
    }
    return p;
}

// Walks counterclockwise from the top left corner: down the left side, along the bottom, up the
// right side and back along the top. A 3 by 3 frame gives 0, 3, 6, 7, 8, 5, 2, 1, 4.
CellList BuildReverseSpiralPath(const HandRect& rect, int cols)
{
    CellList p;
    p.reserve(size_t(rect.Width()) * size_t(rect.Height()));
    int x0 = rect.x0, x1 = rect.x1, y0 = rect.y0, y1 = rect.y1;
    auto add = [&](int x, int y) { p.push_back(y * cols + x); };
    while (y0 <= y1 && x0 <= x1) {
        for (int y = y0; y <= y1; ++y)
            add(x0, y);
        ++x0;
        // The comparisons are strict: when a single row or column is left, the bottom and right
        // sides are skipped and the top and left walks take the remainder, so each cell is still
        // listed once.
        if (x0 < x1 && y0 < y1) {
            for (int x = x0; x <= x1; ++x)
                add(x, y1);
            --y1;
            if (y0 < y1) {
                for (int y = y1; y >= y0; --y)
                    add(x1, y);
                --x1;
            }
        }
        if (x1 < x0 || y1 < y0)
            break;
        for (int x = x1; x >= x0; --x)
            add(x, y0);
        ++y0;
    }
    return p;
}

namespace {

// Appends to lines the line of count cells whose t-th cell is cell(t) = (x, y).
auto LineAdder(std::vector<CellList>& lines, int cols)
{
    // The adder holds lines by reference, so the vector has to outlive it.
    return [&lines, cols](auto cell, int count) {
        CellList l;
        l.reserve(size_t(count));
        for (int t = 0; t < count; ++t) {
            const auto [x, y] = cell(t);
            l.push_back(y * cols + x);
        }
        lines.push_back(std::move(l));
    };
}

}  // namespace

// Columns a..b and rows c..d are cut into lines of constant x + y, from the corner (a, c) to the
// corner (b, d). The lines grow, stay at full length, then shrink: 3 columns by 2 rows give lines
// of 1, 2, 2 and 1 cells. The first and last line hold a single cell each, which MoveAlongLines
// relies on for its feed.
std::vector<CellList> BuildAntiDiagonalLines(int a, int b, int c, int d, int cols)
{
    std::vector<CellList> lines;
    const auto line = LineAdder(lines, cols);
    const int di = d - c;  // rows - 1
    const int dj = b - a;  // columns - 1
    const int first = std::min(di, dj);
    for (int k = 0; k <= first; ++k)
        line([&](int t) { return std::pair(a + t, c + k - t); }, k + 1);
    if (di < dj) {
        for (int k = 1; k <= dj - di; ++k)
            line([&](int t) { return std::pair(a + k + t, c + di - t); }, di + 1);
    } else {
        // In a rectangle taller than wide the full-length lines start at the right edge and run
        // down to the left, while the other lines run up to the right. The order matters, as
        // MoveAlongLines pairs cells by position.
        for (int k = 1; k <= di - dj; ++k)
            line([&](int t) { return std::pair(a + dj - t, c + k + t); }, dj + 1);
    }
    for (int r = first - 1; r >= 0; --r)
        line([&](int t) { return std::pair(b - r + t, d - t); }, r + 1);
    return lines;
}

// The mirror image of BuildAntiDiagonalLines: lines of constant x - y from the top right corner
// (b, c) to the bottom left corner (a, d). For 3 columns by 2 rows at the origin they are (2,0);
// (2,1), (1,0); (1,1), (0,0); (0,1).
std::vector<CellList> BuildDiagonalLines(int a, int b, int c, int d, int cols)
{
    std::vector<CellList> lines;
    const auto line = LineAdder(lines, cols);
    const int di = d - c;
    const int dj = b - a;
    const int first = std::min(di, dj);
    // s runs from k down to 0: the t-th cell has s = k - t.
    for (int k = 0; k <= first; ++k)
        line([&](int t) { return std::pair(b - k + (k - t), c + (k - t)); }, k + 1);
    if (di < dj) {
        for (int k = 1; k <= dj - di; ++k)
            line([&](int t) { return std::pair(b - k - di + (di - t), c + (di - t)); }, di + 1);
    } else {
        for (int k = 1; k <= di - dj; ++k)
            line([&](int t) { return std::pair(a + t, c + k + t); }, dj + 1);
    }
    for (int r = first - 1; r >= 0; --r)
        line([&](int t) { return std::pair(a + r - t, d - t); }, r + 1);
    return lines;
}

namespace {

// The middle of rect: midL..midR, midT..midB (the same column or row for odd sizes).
struct Middle
{
    int left, right, top, bottom;
};

Middle MiddleOf(const HandRect& r)
{
    // With x0 = 0, a width of 4 gives left 1 and right 2, and a width of 5 gives 2 for both.
    const int w = r.Width(), h = r.Height();
    const int right = r.x0 + w / 2;
    const int bottom = r.y0 + h / 2;
    return {w % 2 == 0 ? right - 1 : right, right, h % 2 == 0 ? bottom - 1 : bottom, bottom};
}

}  // namespace

BurstLines BuildBurstLines(const HandRect& rect, int cols)
{
    // The line order differs by quadrant: topLeft and topRight start at the outer corner and end
    // at the middle, bottomRight and bottomLeft start at the middle. BuildKindlingDiagonalMoves
    // makes up for this with opposite directions.
    const Middle m = MiddleOf(rect);
    BurstLines l;
    l.topLeft = BuildAntiDiagonalLines(rect.x0, m.left, rect.y0, m.top, cols);
    l.bottomRight = BuildAntiDiagonalLines(m.right, rect.x1, m.bottom, rect.y1, cols);
    l.bottomLeft = BuildDiagonalLines(rect.x0, m.left, m.bottom, rect.y1, cols);
    l.topRight = BuildDiagonalLines(m.right, rect.x1, rect.y0, m.top, cols);
    return l;
}

// Moves each line's colours to its neighbour, toward the first line when forward and toward the
// last otherwise. Forward pairs cells from the front of the lists, backward from the end; a target
// line with more cells than its source fills the surplus from the source's front cell. Forward
// from 2 cells to 3, the third target takes source cell 0.
void MoveAlongLines(const HandWork& work, CellGather& moves, const std::vector<CellList>& lines, bool forward)
{
    if (lines.empty())
        return;
    const size_t count = lines.size();
    if (forward) {
        for (size_t q = 0; q + 1 < count; ++q) {
            const CellList& to = lines[q];
            const CellList& from = lines[q + 1];
            for (size_t t = 0; t < to.size(); ++t)
                moves.Take(to[t], t < from.size() ? from[t] : from.front());
        }
    } else {
        for (size_t q = 1; q < count; ++q) {
            const CellList& to = lines[q];
            const CellList& from = lines[q - 1];
            for (size_t t = 0; t < to.size(); ++t)
                moves.Take(to[to.size() - 1 - t], t < from.size() ? from[from.size() - 1 - t] : from.front());
        }
    }
    // The line at the end where the movement starts has no neighbour to take from. It gets the
    // palette feed, or in pen mode the colour from the far end; otherwise nothing is recorded and
    // it stays as it is.
    const int32_t fed = forward ? lines.back().front() : lines.front().front();
    if (work.FeedsPalette())
        moves.TakeFeed(fed, 0);
    else if (work.PenOnly())
        moves.Take(fed, forward ? lines.front().front() : lines.back().front());
}

// Records only the cells that receive a colour from s places along the path; the s positions left
// open are written by RunScrew, which must get the same key, path and step. With 5 cells and step
// 2, A lets positions 0, 1, 2 take from 2, 3, 4 and leaves 3 and 4 open.
CellGather BuildScrewMoves(HandKey key, const CellList& path, int step, int cellCount)
{
    CellGather moves(cellCount);
    const int m = int(path.size());
    const int s = std::clamp(step, 0, m);
    const bool towardStart = key == HandKey::A || key == HandKey::W;
    for (int k = 0; k < m - s; ++k) {
        if (towardStart)
            moves.Take(path[size_t(k)], path[size_t(k + s)]);
        else
            moves.Take(path[size_t(k + s)], path[size_t(k)]);
    }
    return moves;
}

void RunScrew(HandWork& work, HandKey key, const CellList& path, int step, const CellGather& moves)
{
    const int m = int(path.size());
    const int s = std::clamp(step, 0, m);
    const bool towardStart = key == HandKey::A || key == HandKey::W;
    // The moved cells and the fed ones are apart: the fed ones are written after.
    moves.Apply(work);
    // The j-th fed position: m - s + j toward the start, s - 1 - j toward the end.
    auto fedAt = [&](int j) { return towardStart ? path[size_t(m - s + j)] : path[size_t(s - 1 - j)]; };
    // In single mode all fed cells share one colour and the palette moves once per press;
    // otherwise each fed cell uses the current entry and moves the palette on.
    if (work.FeedsPalette()) {
        const bool single = work.mode == PaletteCycleSingle;
        for (int j = 0; j < s; ++j) {
            work.Take(fedAt(j), work.palette.Current());
            if (!single)
                work.palette.Advance();
        }
        if (single)
            work.palette.Advance();
    } else if (work.PenOnly()) {
        // Without a palette feed the colours pushed out at one end come back at the other. With 5
        // cells and step 2, A puts 0 and 1 into 3 and 4 in order, W puts them there reversed, and
        // D and S put 3 into 1 and 4 into 0.
        for (int j = 0; j < s; ++j) {
            int32_t source;
            if (step > m)
                source = fedAt(j);  // nothing moves: every position keeps its own colour
            else if (towardStart)
                source = path[size_t(key == HandKey::A ? j : s - 1 - j)];
            else
                source = path[size_t(m - s + j)];
            work.Take(fedAt(j), work.Cur(source));
        }
    }
}

void RunKindlingBurst(HandWork& work, HandKey key, const HandRect& rect, int step)
{
    const Middle m = MiddleOf(rect);
    const bool outward = key == HandKey::A;
    HandRect left = rect, right = rect, top = rect, bottom = rect;
    left.x1 = m.left;
    right.x0 = m.right;
    top.y1 = m.top;
    bottom.y0 = m.bottom;
    // The halves are shifted apart for A and together for any other key. The shifts get
    // PaletteCycleNone because the feed is placed once, further down.
    ShiftLines(work, work.cur, outward ? ShiftDir::Left : ShiftDir::Right, left, step, PaletteCycleNone);
    ShiftLines(work, work.cur, outward ? ShiftDir::Right : ShiftDir::Left, right, step, PaletteCycleNone);
    // The vertical shifts read the result of the horizontal ones.
    const Frame middle = work.out;
    // The source is a copy because the shifts write to work.out, so reading it directly would mix
    // in cells already shifted.
    ShiftLines(work, middle, outward ? ShiftDir::Up : ShiftDir::Down, top, step, PaletteCycleNone);
    ShiftLines(work, middle, outward ? ShiftDir::Down : ShiftDir::Up, bottom, step, PaletteCycleNone);

    // The feed mixes with the colours of the frame as it was before the shifts.
    COLORREF feed;
    // In pen mode the colour comes from the side the movement leads to: the top left corner when
    // moving outward, the middle when moving inward.
    if (work.FeedsPalette())
        feed = work.palette.Current();
    else if (work.PenOnly())
        feed = work.Cur(work.Cell(outward ? rect.x0 : m.left, outward ? rect.y0 : m.top));
    else
        return;
    // Moving outward opens a gap in the middle, which is one cell for a 5 by 5 rectangle, two for
    // 5 by 4 and four for 4 by 4.
    if (outward) {
        const bool evenW = rect.Width() % 2 == 0, evenH = rect.Height() % 2 == 0;
        work.Take(work.Cell(m.left, m.top), feed);
        if (evenW)
            work.Take(work.Cell(m.right, m.top), feed);
        if (evenH)
            work.Take(work.Cell(m.left, m.bottom), feed);
        if (evenW && evenH)
            work.Take(work.Cell(m.right, m.bottom), feed);
    } else {
        // Moving inward feeds the border. Each side leaves its last corner to the next one, so a 4
        // by 3 rectangle writes 3 + 2 + 3 + 2 = 10 cells, each once.
        for (int x = rect.x0; x <= rect.x1 - 1; ++x)
            work.Take(work.Cell(x, rect.y0), feed);
        for (int y = rect.y0; y <= rect.y1 - 1; ++y)
            work.Take(work.Cell(rect.x1, y), feed);
        for (int x = rect.x1; x >= rect.x0 + 1; --x)
            work.Take(work.Cell(x, rect.y1), feed);
        for (int y = rect.y1; y >= rect.y0 + 1; --y)
            work.Take(work.Cell(rect.x0, y), feed);
    }
    if (work.FeedsPalette())
        work.palette.Advance();
}

// W moves the colours from the middle outward, any other key inward, by one line per press. The
// recording depends on the feed mode as well as the lines, because MoveAlongLines stores either a
// feed code or a source cell, so it cannot be reused after that mode changes.
CellGather BuildKindlingDiagonalMoves(const HandWork& work, HandKey key, const BurstLines& lines)
{
    // The quadrants share the middle row and column of odd sizes: the later
    // quadrant's write of a shared cell wins, as recorded.
    CellGather moves(work.cur.CellCount());
    const bool out = key == HandKey::W;
    MoveAlongLines(work, moves, lines.topLeft, out);
    MoveAlongLines(work, moves, lines.bottomRight, !out);
    MoveAlongLines(work, moves, lines.bottomLeft, !out);
    MoveAlongLines(work, moves, lines.topRight, out);
    return moves;
}

void RunKindlingDiagonal(HandWork& work, const CellGather& moves)
{
    // The colour is read before the palette advances, and its address serves as a one-entry feed
    // array, which is enough because only feed colour 0 is recorded.
    const COLORREF feed = work.palette.Current();
    moves.Apply(work, &feed);
    if (work.mode != PaletteCycleNone)
        work.palette.Advance();
}
