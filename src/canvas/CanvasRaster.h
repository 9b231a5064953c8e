#pragma once
// The pixels of one figure before they touch the picture: every figure is first
// rasterised into a mask of pen, gap and fill pixels, and only then combined with
// the picture, so that each pixel of a figure is combined exactly once and a figure
// drawn twice in an XOR mode leaves the picture as it was.
#include "canvas/CanvasTypes.h"

#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

enum MaskValue : uint8_t { MaskNone = 0, MaskFill = 1, MaskPen = 2, MaskGap = 3 };

struct Span
{
    int x0 = 0;  // first pixel
    int x1 = 0;  // one past the last pixel
};

// Which pixels of row y a shape covers, tested at the pixel centres; nothing when
// the box is empty. The boxes exclude their right and bottom edges.
std::optional<Span> EllipseSpan(const CRect& box, int y);
std::optional<Span> RoundRectSpan(const CRect& box, int cornerWidth, int cornerHeight, int y);

// The dash pattern of a one-pixel styled pen: lengths of on and off runs, in turn.
const std::vector<int>& PenPattern(int penStyle);

class PixelMask
{
public:
    // A mask over the pixels of bounds (device units, already clipped).
    explicit PixelMask(const QRect& bounds);

    const QRect& Bounds() const { return m_bounds; }
    uint8_t At(int x, int y) const;
    void Set(int x, int y, uint8_t value);
    // Pixels x0 .. x1 - 1 of row y; clipped to the bounds.
    void SetSpan(int y, int x0, int x1, uint8_t value);

    // A one-pixel line from a to b, the end pixel excluded; with a styled pattern
    // the off runs are gaps. Only the pixels inside the bounds are visited, so far
    // ends cost nothing.
    void ThinLine(QPoint a, QPoint b, const std::vector<int>* pattern);
    // A line of width w > 1 with round ends, as the platform draws wide pens.
    void WideLine(QPoint a, QPoint b, int width);

private:
    QRect m_bounds;
    std::vector<uint8_t> m_pixels;
};
