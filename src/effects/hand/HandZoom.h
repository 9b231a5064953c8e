#pragma once
// Zoom out and in of the working rectangle's picture; the step is the margin in
// percent of the rectangle per side.
#include "effects/hand/HandWork.h"

// The margins of a zoom: step percent of the width and height, at least one cell.
struct ZoomMargins
{
    int x = 1;
    int y = 1;
};
ZoomMargins ZoomMarginsFor(const HandRect& rect, int step);

// The picture of rect in cur shrunk into rect less the margins; out is expected to
// hold the background fill already. Only cells of rect are written.
void ZoomOut(const Frame& cur, Frame& out, const HandRect& rect, int step);
// The middle of the picture of rect in cur, enlarged by the margins, fills rect.
void ZoomIn(const Frame& cur, Frame& out, const HandRect& rect, int step);
