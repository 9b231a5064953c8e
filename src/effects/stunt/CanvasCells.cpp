/*
 * Copies the part of a canvas that overlaps the frame, converting each pixel to a cell colour. The
 * overlap is worked out once before the loops, so the inner loop needs no bounds test.
 */
#include "effects/stunt/CanvasCells.h"

#include <algorithm>

void CopyCanvasToFrame(const QImage& canvas, Frame& frame, QPoint origin)
{
    if (canvas.isNull())
        return;
    // Premultiplied colour channels are the pixel composited over black.
    const QImage premultiplied = canvas.format() == QImage::Format_ARGB32_Premultiplied
        ? canvas
        : canvas.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A negative origin skips canvas pixels: with origin.x = -3, pixel 3 goes to cell 0.
    const int firstX = std::max(0, -origin.x());
    const int lastX = std::min(canvas.width(), frame.m_cols - origin.x());
    const int firstY = std::max(0, -origin.y());
    const int lastY = std::min(canvas.height(), frame.m_rows - origin.y());
    for (int j = firstY; j < lastY; ++j) {
        const QRgb* line = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(j));
        COLORREF* cells = &frame.At(origin.x() + firstX, origin.y() + j);
        // 0xAARRGGBB to 0x00BBGGRR, in plain bit operations the compiler vectorises.
        for (int k = firstX; k < lastX; ++k) {
            // Swaps red and blue and drops alpha: 0xFF112233 becomes 0x00332211.
            const uint32_t c = line[k];
            *cells++ = ((c >> 16) & 0xFFu) | (c & 0xFF00u) | ((c & 0xFFu) << 16);
        }
    }
}
