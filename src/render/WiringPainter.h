#pragma once
// The lines of the wiring display: a cross on the first lamp of every port, the
// port's path through its lamps, the picked lamp's dashed continuation, and the
// drag feedback (rubber band, paste preview) drawn by inverting what is there.
#include "app/ColorRef.h"
#include "document/LinePoint.h"
#include "render/GridGeometry.h"

#include <QImage>

struct Frame;
struct WiringToolState;

// Crosses and port paths; records outside the grid are skipped. tool may be null.
void PaintWiringLines(QImage& image, const GridGeometry& g, const LinePointList& wiring, const Frame* overlay,
                      BYTE wiringMode, const WiringToolState* tool);

// The rectangle over the cells between start and current (both corners included),
// drawn by inverting its outline.
void PaintRubberBand(QImage& image, const GridGeometry& g, QPoint startCell, QPoint currentCell);

// The copied lamps as one inverted path per port, placed at the client point at:
// each lamp at its offset from the copied rectangle's left and top (mirrored from
// the right with keys bit 0, from the bottom with bit 1), in zoomed cells.
void PaintPastePreview(QImage& image, const GridGeometry& g, QPoint at, int keys, const WiringToolState& tool);
