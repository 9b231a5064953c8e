#pragma once
// The drawing objects whose curves the canvas computes itself: the rotatable
// ellipse and elliptic arc, plotted pixel by pixel with the midpoint ellipse
// algorithm and rotated about their centre, and the circular arc through three
// points.
#include "canvas/Unit.h"

class CEllipse : public CUnit
{
public:
    QByteArray ClassName() const override { return QByteArrayLiteral("CEllipse"); }
    int Tool() const override { return ToolEllipse; }
    void Serialize(CArchive& ar) override;

    bool ToggleRotateMode(CCanvasDC& dc, CCanvasViewLink& view) override;
    void ShowContextMenu(CCanvasViewLink& view, int screenX, int screenY) override;
    void DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    void DrawOutline(CCanvasDC& dc, int x, int y) override;
    CRect GetBoundingRect() override;
    void DrawHandles(CCanvasDC& dc) override;
    // A blue line in the context's current raster operation.
    void DrawGuideLine(CCanvasDC& dc, int x1, int y1, int x2, int y2) override;
    int SetRadiusA(int cx, int cy, int x, int y) override;
    int SetRadiusB(int cx, int cy, int x, int y) override;
    double SetRotation(int x1, int y1, int x2, int y2) override;
    void PlotEllipse(CCanvasDC& dc, int cx, int cy, int a, int b) override;
    void OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    int HitTestHandle(int x, int y) override;
    int HitTest(int x, int y) override;
    void Draw(CCanvasDC& dc) override;
    // Sets the rotated point (x, y) as a run of pen-width pixels toward the upper right.
    virtual void PlotPoint(CCanvasDC& dc, int x, int y, COLORREF color);

    QPoint m_handles[5];
    bool m_rotateMode = false;

private:
    void PlotSymmetricPoints(CCanvasDC& dc, int cx, int cy, int x, int y);
};

class CEllipseArc : public CUnit
{
public:
    QByteArray ClassName() const override { return QByteArrayLiteral("CEllipseArc"); }
    int Tool() const override { return ToolEllipseArc; }
    void Serialize(CArchive& ar) override;

    bool ToggleRotateMode(CCanvasDC& dc, CCanvasViewLink& view) override;
    void ShowContextMenu(CCanvasViewLink& view, int screenX, int screenY) override;
    void DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    QPoint SetArcEndFromPoint(int x, int y) override;
    QPoint SetArcStartFromPoint(int x, int y) override;
    void DrawArc(CCanvasDC& dc, int x, int y) override;
    void DrawArcGuides(CCanvasDC& dc, int x, int y) override;
    void DrawOutline(CCanvasDC& dc, int x, int y) override;
    void DrawHandles(CCanvasDC& dc) override;
    int SetRadiusA(int cx, int cy, int x, int y) override;
    // b from the distance, and a = 0.
    int SetRadiusB(int cx, int cy, int x, int y) override;
    double SetRotation(int x1, int y1, int x2, int y2) override;
    void PlotEllipse(CCanvasDC& dc, int cx, int cy, int a, int b) override;
    void OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    int HitTestHandle(int x, int y) override;
    int HitTest(int x, int y) override;
    void Draw(CCanvasDC& dc) override;
    // Sets the rotated point as a run toward the lower right, inside the angle
    // window once the angles are set, and notes the pixels at the two angles.
    virtual void PlotPoint(CCanvasDC& dc, int x, int y, COLORREF color);
    virtual void PlotSymmetricPoints(CCanvasDC& dc, int cx, int cy, int x, int y);

    bool m_anglesSet = false;
    bool m_rotateMode = false;
};

class CRoundArc : public CUnit
{
public:
    QByteArray ClassName() const override { return QByteArrayLiteral("CRoundArc"); }
    int Tool() const override { return ToolRoundArc; }
    void Serialize(CArchive& ar) override;

    void DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    void DrawOutline(CCanvasDC& dc, int x, int y) override;
    // The bisector of the chord m_p2-m_p3, then the circle through the three points.
    double SetSecondChord(int x2, int y2, int x3, int y3) override;
    double SetFirstChord(int x1, int y1, int x2, int y2) override;
    void DrawHandles(CCanvasDC& dc) override;
    void OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    int HitTestHandle(int x, int y) override;
    int HitTest(int x, int y) override;
    void Draw(CCanvasDC& dc) override;

private:
    void DrawCircleArc(CCanvasDC& dc) const;
};

// The polar angle in degrees of (x, y) about (cx, cy), from the +x axis turning
// toward +y (clockwise on the screen).
double PolarAngle(double x, double y, double cx, double cy);
