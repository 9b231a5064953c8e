#pragma once
// Rotate: the cells of the working rectangle in sectors around its middle, and the
// turn of the sector colours.
#include "effects/hand/HandWork.h"

// count lists, one per sector; a list may be empty.
using SectorTable = std::vector<CellList>;

// Spiral arms: at radius r the sector boundaries are turned by r / 5 radians. Cells
// beyond the last arc drawn belong to no sector.
SectorTable BuildSpiralSectors(const HandRect& rect, int count, int cols);
// Straight wedges by the angle of each cell around the middle of rect; every cell
// is in one sector.
SectorTable BuildWedgeSectors(const HandRect& rect, int count, int cols);

// Moves the colours of the non-empty sectors two sectors on; outside mode None the
// palette colour enters one sector beside the phase, which moves by one sector per
// turn. direction 1 or 0; phase is kept by the caller between turns.
void RotateSectors(HandWork& work, const SectorTable& table, int direction, int& phase);
