#pragma once
// The shifts and the actions built on them: Move, Symmetry, Interleave, and the
// diagonal move Sidelong.
#include "effects/hand/HandActionHost.h"
#include "effects/hand/HandWork.h"

enum class ShiftDir { Left, Right, Up, Down };

// Shifts each line of rect (rows for Left and Right, columns for Up and Down) by
// step from src into work.out; a cell takes its new colour mixed with its colour in
// src. The vacated cells are fed by the line feed of mode, starting at the palette
// index. Returns the index the feed ends at (the caller stores it or not).
int ShiftLines(HandWork& work, const Frame& src, ShiftDir dir, const HandRect& rect, int step, int mode);

void RunMove(HandWork& work, HandKey key, const HandRect& rect, int step);
void RunSymmetry(HandWork& work, HandKey key, const HandRect& rect, int step);
void RunInterleave(HandWork& work, HandKey key, const HandRect& rect, int step);
void RunSidelong(HandWork& work, HandKey key, const HandRect& rect, int step);
