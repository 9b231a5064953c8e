#pragma once
// The spiral (Screw) and burst (Kindling) actions with their paths and line lists.
#include "effects/hand/HandActionHost.h"
#include "effects/hand/HandGather.h"
#include "effects/hand/HandWork.h"

// Every cell of rect once, clockwise from the top-left cell, spiralling inward.
CellList BuildSpiralPath(const HandRect& rect, int cols);
// Every cell of rect once, counter-clockwise (down the left column first).
CellList BuildReverseSpiralPath(const HandRect& rect, int cols);

// The cells of the quadrant a..b, c..d cut into lines of equal x + y, from the
// corner (a, c) to the corner (b, d).
std::vector<CellList> BuildAntiDiagonalLines(int a, int b, int c, int d, int cols);
// The same quadrant cut into lines of equal x - y, from the corner (b, c) to (a, d).
std::vector<CellList> BuildDiagonalLines(int a, int b, int c, int d, int cols);

// The four quadrants of rect that the diagonal burst moves along: top-left and
// bottom-right in anti-diagonals, bottom-left and top-right in diagonals.
struct BurstLines
{
    std::vector<CellList> topLeft, bottomRight, bottomLeft, topRight;
};
BurstLines BuildBurstLines(const HandRect& rect, int cols);

// Records into moves: each line takes the colours of the next line (forward) or the
// previous one (backward); the first cell of the last (forward) or first (backward)
// line is fed by the mode of work.
void MoveAlongLines(const HandWork& work, CellGather& moves, const std::vector<CellList>& lines, bool forward);

// Screw: A and W move colours toward the start of the path (clockwise path for A,
// counter-clockwise for W), D and S toward its end.
// The moves are BuildScrewMoves of the same key, path and step.
CellGather BuildScrewMoves(HandKey key, const CellList& path, int step, int cellCount);
void RunScrew(HandWork& work, HandKey key, const CellList& path, int step, const CellGather& moves);
// Kindling A and D: out of and into the middle of rect.
void RunKindlingBurst(HandWork& work, HandKey key, const HandRect& rect, int step);
// Kindling W and S: out to the corners and in to the middle along the quadrant lines.
// The moves as recorded writes, for the mode of work.
CellGather BuildKindlingDiagonalMoves(const HandWork& work, HandKey key, const BurstLines& lines);
void RunKindlingDiagonal(HandWork& work, const CellGather& moves);
