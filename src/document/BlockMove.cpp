#include "document/BlockMove.h"

#include <algorithm>
#include <climits>

namespace {

// One axis of a redefine: the first cell and the last, inside 0..cells - 1.
void RedefineAxis(qint64 place, qint64 size, int cells, int& first, int& last)
{
    // Places and sizes beyond the grid are cut to it first, so that no sum overflows.
    first = int(std::clamp<qint64>(place, 1, qMax(cells, 1)) - 1);
    const qint64 far = qMin<qint64>(first + std::clamp<qint64>(size, 1, qMax(cells, 1)), cells);
    last = int(qMax<qint64>(far - 1, first));
}

// One axis of a move: the offset stops the block at the near or the far edge; a
// block that did not lie inside the grid ends inside it with its size kept.
void MoveAxis(qint64 offset, int cells, int& first, int& last)
{
    qint64 a = first;
    qint64 b = last;
    if (b < a)
        b = a;
    // An offset past the int range reaches an edge all the same; cut, it cannot overflow.
    offset = std::clamp<qint64>(offset, INT_MIN, INT_MAX);
    if (a + offset < 0)
        offset = -a;
    else if (b + offset >= cells)
        offset = cells - 1 - b;
    a += offset;
    b += offset;
    const qint64 size = qMin<qint64>(b - a + 1, qMax(cells, 1));
    if (a < 0) {
        a = 0;
        b = size - 1;
    }
    if (b >= cells) {
        b = cells - 1;
        a = b - size + 1;
    }
    first = int(qMax<qint64>(a, 0));
    last = int(qMax<qint64>(b, first));
}

}  // namespace

void RedefineBlock(BlockRegion& region, qint64 x, qint64 y, qint64 width, qint64 height, int rows, int cols)
{
    RedefineAxis(x, width, cols, region.x0, region.x1);
    RedefineAxis(y, height, rows, region.y0, region.y1);
    region.m_defined = true;
}

void MoveBlock(BlockRegion& region, qint64 dx, qint64 dy, int rows, int cols)
{
    MoveAxis(dx, cols, region.x0, region.x1);
    MoveAxis(dy, rows, region.y0, region.y1);
}
