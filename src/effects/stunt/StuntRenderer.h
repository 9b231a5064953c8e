#pragma once
// Draws one step of a stunt effect into a small canvas, one canvas pixel per grid
// cell. The renderer knows nothing of frames or pages: the text and picture pages
// render step i of n for i = 1 .. n and copy each canvas into the cells of a frame.
#include "effects/stunt/StuntEffect.h"

#include <QImage>

// A fresh, fully transparent canvas of w x h pixels (premultiplied ARGB, so its
// colour channels are the picture composited over black).
QImage NewStuntCanvas(int w, int h);

// Draws step i of n of the effect: entering, picture a appears (at i = n it stands
// whole and in place); leaving, a goes and b appears. w, h: the canvas size. a and b
// may have any size (each is scaled where the effect says so) and draw fastest as
// premultiplied ARGB; a null image draws nothing. Returns false and draws nothing
// for a null canvas, n < 1 or an effect outside 0..52; i is kept in 0..n.
bool RenderStuntFrame(QImage& canvas, StuntEffect effect, const QImage& a, const QImage& b,
                      int i, int n, bool entering, int w, int h);
