#pragma once
// The drawing objects made of strokes: the straight line, the freehand curve, the
// closed polygon and the piecewise cubic Bezier curve.
#include "canvas/Unit.h"

// Context menus of the drawing objects.
constexpr int kEllipseMenu = 361;
constexpr int kPolyBezierMenu = 363;

class CDLine : public CUnit
{
public:
    QByteArray ClassName() const override { return QByteArrayLiteral("CDLine"); }
    int Tool() const override { return ToolLine; }

    void DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    void DrawOutline(CCanvasDC& dc, int x, int y) override;
    void DrawHandles(CCanvasDC& dc) override;
    void OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    // Reflects both ends across the perpendicular bisector of (x1, y1)-(x2, y2).
    void Mirror(int x1, int y1, int x2, int y2) override;
    int HitTestHandle(int x, int y) override;
    // The band around the line, built anew from the current ends and pen width.
    const CanvasRegion* GetRegion() override;
    // Resets only the pen and the ends.
    void InitDefaults() override;
    void Draw(CCanvasDC& dc) override;

private:
    void DrawLine(CCanvasDC& dc) const;
};

class CCurve : public CUnit
{
public:
    CCurve();
    QByteArray ClassName() const override { return QByteArrayLiteral("CCurve"); }
    int Tool() const override { return ToolCurve; }
    // Pen colour, style and width and the points; no base record.
    void Serialize(CArchive& ar) override;

    void DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    void DrawOutline(CCanvasDC& dc, int x, int y) override;
    CRect GetBoundingRect() override;
    void DrawHandles(CCanvasDC& dc) override;
    void DrawSegment(CCanvasDC& dc, int x1, int y1, int x2, int y2) override;
    void OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    // Twice the index of the grabbed point (every tenth point is a handle), -1 for none.
    int HitTestHandle(int x, int y) override;
    // The index of the first point near (x, y), -1 for none.
    int HitTest(int x, int y) override;
    void InitDefaults() override;
    void Draw(CCanvasDC& dc) override;

    std::vector<QPoint>& Points() { return *m_pPoints; }
};

class CPolygon : public CUnit
{
public:
    CPolygon();
    QByteArray ClassName() const override { return QByteArrayLiteral("CPolygon"); }
    int Tool() const override { return ToolPolygon; }
    void Serialize(CArchive& ar) override;

    void DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    void DrawOutline(CCanvasDC& dc, int x, int y) override;
    void DrawHandles(CCanvasDC& dc) override;
    void DragVertex(CCanvasDC& dc, int x, int y) override;
    void ClosePolygon(CCanvasDC& dc, int x, int y) override;
    void DrawRubberEdge(CCanvasDC& dc, int x, int y) override;
    void OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    // A vertex index, -(i + 10) for the middle of the edge ending at vertex i, -1 for none.
    int HitTestHandle(int x, int y) override;
    int HitTest(int x, int y) override;
    void InitDefaults() override;
    void Draw(CCanvasDC& dc) override;

    std::vector<QPoint>& Points() { return *m_pPoints; }

private:
    void DrawClosed(CCanvasDC& dc) const;
};

class CPolyBezier : public CUnit
{
public:
    CPolyBezier();
    QByteArray ClassName() const override { return QByteArrayLiteral("CPolyBezier"); }
    int Tool() const override { return ToolPolyBezier; }
    void Serialize(CArchive& ar) override;

    void Confirm(CCanvasDC& dc, CCanvasViewLink& view) override;
    void ShowContextMenu(CCanvasViewLink& view, int screenX, int screenY) override;
    void DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    // The segment of the last three control points and (x, y).
    void DrawOutline(CCanvasDC& dc, int x, int y) override;
    void DrawHandles(CCanvasDC& dc) override;
    void OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    int HitTestHandle(int x, int y) override;
    int HitTest(int x, int y) override;
    void Draw(CCanvasDC& dc) override;

    // The creation step at which the rubber band was last restarted; one for all
    // Bezier curves of the process.
    static int& SharedTrackingStep();

    bool m_tracking = false;

private:
    void DrawPendingMarks(CCanvasDC& dc) const;
};
