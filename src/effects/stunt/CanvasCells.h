#pragma once
// Turns a stunt canvas into cells: pixel (k, j) goes to cell (origin.x + k,
// origin.y + j) as the colour of the pixel composited over black, so transparent
// pixels become black and a fading picture darkens. Cells outside the frame are
// left out.
#include "document/Frame.h"

#include <QImage>
#include <QPoint>

void CopyCanvasToFrame(const QImage& canvas, Frame& frame, QPoint origin);
