#pragma once
// Fitting a captured frame into another size, for the sampling dialog's preview
// and for converting captures into grid frames: centred at its own size, zoomed to
// fit with its proportions kept (black around it), or stretched over the whole.
#include "app/ColorRef.h"

#include <QImage>
#include <QRect>
#include <QSize>

struct CapturedFrame;
class QPainter;

enum GatherDisplayMode : int { DisplayCentre = 0, DisplayZoom = 1, DisplayStretch = 2 };

// The size the picture takes in the target: its own for centre, scaled by
// min(target width / width, target height / height) and truncated for zoom, the
// target's for stretch.
QSize FittedSize(const QSize& picture, const QSize& target, int displayMode);

// Fits the capture into tw x th cells and writes them, rows from the top, as editor
// colours (red in the lowest byte, top byte 0) into out, which holds tw x th cells.
// smooth scales with filtering; otherwise pixels are copied nearest first. Centre
// and zoom place the picture at ((tw - w') / 2, (th - h') / 2) on black.
void ResampleFrame(const CapturedFrame& capture, int tw, int th, int displayMode, bool smooth, COLORREF* out);

// Draws the picture into rect by the display mode; a null picture fills rect black.
void PaintFitted(QPainter& painter, const QRect& rect, const QImage& picture, int displayMode, bool smooth);
