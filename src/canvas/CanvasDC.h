#pragma once
// The device context every drawing object draws through: a picture (QImage,
// 32-bit, no antialiasing) with the selected pen, brush, background, raster
// operation, font and brush origin, and the mapping of logical canvas points to
// the picture's pixels (device = logical - window origin - scroll position).
//
// Figures (lines, polylines, rectangles, ellipses, rounded rectangles, arcs, Bezier
// curves, focus rectangles) are combined with the picture by the raster operation,
// each pixel once; pixels and text are written directly, whatever the operation.
// Rectangles, ellipses and rounded rectangles leave out their right and bottom
// edge, a line its end pixel.
#include "canvas/CanvasTypes.h"
#include "canvas/LogFont.h"

#include <QImage>
#include <QString>
#include <vector>

class PixelMask;

struct CanvasPen
{
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct CanvasBrush
{
    int style = BS_SOLID;
    COLORREF color = 0xFFFFFF;
    int hatch = HS_HORIZONTAL;
};

struct TextMetrics
{
    int tmHeight = 0;
    int tmAscent = 0;
    int tmExternalLeading = 0;
    int tmMaxCharWidth = 0;
};

// Everything a drawing operation may change and must give back.
struct CanvasDCState
{
    CanvasPen pen;
    CanvasBrush brush;
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF bkColor = 0xFFFFFF;
    COLORREF textColor = 0;
    LogFont font;
    QPoint brushOrg;
};

class CCanvasDC
{
public:
    // Draws into target, which must outlive the context; it is converted to
    // Format_RGB32 when it has another format.
    explicit CCanvasDC(QImage& target);

    QImage& Image() { return m_image; }

    // Mapping.
    void SetWindowOrg(QPoint origin) { m_windowOrg = origin; }
    QPoint WindowOrg() const { return m_windowOrg; }
    void SetScrollPosition(QPoint scroll) { m_scroll = scroll; }
    QPoint LPtoDP(QPoint logical) const;
    QPoint DPtoLP(QPoint device) const;
    // The picture's pixels in logical units.
    CRect LogicalBounds() const;

    // State. Each setter returns the previous value; an unknown raster operation is
    // refused (returns 0) and the current one stays.
    int SetROP2(int rop2);
    int GetROP2() const { return m_state.rop2; }
    CanvasPen SelectPen(const CanvasPen& pen);
    CanvasBrush SelectBrush(const CanvasBrush& brush);
    int SetBkMode(int mode);
    COLORREF SetBkColor(COLORREF color);
    COLORREF SetTextColor(COLORREF color);
    LogFont SelectFont(const LogFont& font);
    QPoint SetBrushOrg(QPoint deviceOrigin);
    const CanvasDCState& State() const { return m_state; }
    void RestoreState(const CanvasDCState& state) { m_state = state; }

    // Figures, in logical units.
    void MoveTo(QPoint p) { m_current = p; }
    void LineTo(QPoint p);
    void Polyline(const std::vector<QPoint>& points);
    void Rectangle(const CRect& box);
    void Ellipse(const CRect& box);
    void RoundRect(const CRect& box, int cornerWidth, int cornerHeight);
    // Counter-clockwise on the screen from the radial through start to the radial
    // through end, along the ellipse of the box; equal radials give the whole ellipse.
    void Arc(const CRect& box, QPoint start, QPoint end);
    // 1 + 3n points: a start point, then two control points and an end point per
    // segment. Other counts draw nothing and return false.
    bool PolyBezier(const std::vector<QPoint>& points);
    // The dotted XOR rectangle of the box; drawing it twice removes it.
    void DrawFocusRect(const CRect& box);

    // Direct pixels: no raster operation.
    void SetPixel(QPoint p, COLORREF color);
    COLORREF GetPixel(QPoint p) const;
    void FillSolidRect(const CRect& box, COLORREF color);
    // One line of text at p (its top-left corner) in the text colour, over the
    // background colour when the background mode is OPAQUE.
    void TextOut(QPoint p, const QString& text);
    TextMetrics GetTextMetrics() const;

private:
    // Combines the mask's pixels with the picture by the raster operation.
    void Apply(const PixelMask& mask);
    // The mask's bounds for a figure spanning these device coordinates and pen.
    QRect FigureBounds(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const;
    QRect FigureBounds(const std::vector<QPoint>& device) const;
    std::vector<QPoint> ToDevice(const std::vector<QPoint>& points) const;
    void StrokeSegment(PixelMask& mask, QPoint a, QPoint b) const;
    // Fills and outlines a box shape given by its row spans.
    template <class SpanOf>
    void BoxShape(const CRect& deviceBox, SpanOf spanOf, int cornerWidth, int cornerHeight);
    CRect ToDevice(const CRect& box) const;

    QImage& m_image;
    CanvasDCState m_state;
    QPoint m_windowOrg;
    QPoint m_scroll;
    QPoint m_current;
};

// Keeps the context's state for the length of a drawing operation and gives it back
// at the end, as every object's drawing does.
class ScopedDCState
{
public:
    explicit ScopedDCState(CCanvasDC& dc) : m_dc(dc), m_saved(dc.State()) {}
    ~ScopedDCState() { m_dc.RestoreState(m_saved); }
    ScopedDCState(const ScopedDCState&) = delete;
    ScopedDCState& operator=(const ScopedDCState&) = delete;

private:
    CCanvasDC& m_dc;
    CanvasDCState m_saved;
};
