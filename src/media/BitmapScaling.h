#pragma once
// Scaling a picture into a buffer of editor colours, for the video conversion and
// for turning a drawing into a frame.
#include "app/ColorRef.h"

#include <QImage>

// Draws the whole bitmap over width x height pixels with bilinear filtering and
// writes them as editor colours (red in the lowest byte, top byte 0) into buffer,
// which holds width x height cells, rows in reverse order: picture row y goes into
// buffer row height - 1 - y. A bitmap holding its picture upside down (the pixel
// rows of a DIB taken as they are) therefore comes out upright. Nothing happens for
// a null bitmap, a null buffer or an empty size.
void ScaleBitmapToPixelBuffer(const QImage& bitmap, int width, int height, COLORREF* buffer);
