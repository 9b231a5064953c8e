#pragma once
// Rings of cells: the concentric ellipses of the ring moves (keys B and F), and the
// rectangular and square rings that Pegtop turns.
#include "effects/hand/HandActionHost.h"
#include "effects/hand/HandGather.h"
#include "effects/hand/HandWork.h"

// The cells of rect on concentric ellipses, from the outermost ring to the
// innermost; each ring in scan order. Every cell of rect is in exactly one ring.
std::vector<CellList> BuildEllipseRings(const HandRect& rect, int cols);
// Inward: each ring takes the colour of the first cell of the next outer ring and
// the outermost is fed; outward the other way round.
// The moves as recorded writes, for the mode of work (which ring is fed with what).
CellGather BuildEllipseRingMoves(const HandWork& work, const std::vector<CellList>& rings, bool outward);
// One press of moves built for the same mode; the palette colour is fed.
void MoveAlongEllipseRings(HandWork& work, const CellGather& moves);

// Rectangular rings from the outside in, each clockwise from its top-left cell;
// every cell of rect once.
std::vector<CellList> BuildRectRings(const HandRect& rect, int cols);
// Square rings grown from the middle of rect outward, max(w, h) / 2 of them; places
// outside rect are kPlaceholderCell. For odd sizes the middle cell is in no ring.
std::vector<CellList> BuildSquareRings(const HandRect& rect, int cols);
// Turns ring r by step + r * step * growth positions (forward toward the start of
// the ring) and feeds the positions left behind: the turn as recorded writes, for
// the mode and palette size of work.
CellGather BuildRingTurn(const HandWork& work, const std::vector<CellList>& rings, int step, bool forward, int growth);
// One press of a turn built for the same mode and palette size.
void TurnRings(HandWork& work, const CellGather& turn);
