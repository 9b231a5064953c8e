#pragma once
// The drawing objects defined by a box from m_p1 to m_p2: the rectangle, the
// rounded rectangle, the circle (drawn from its centre and a rim point) and the
// axis-aligned ellipse inscribed in its box.
#include "canvas/Unit.h"

class CRectangle : public CUnit
{
public:
    CRectangle();
    QByteArray ClassName() const override { return QByteArrayLiteral("CRectangle"); }
    int Tool() const override { return ToolRectangle; }
    void Serialize(CArchive& ar) override;

    void DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    void DrawOutline(CCanvasDC& dc, int x, int y) override;
    void DrawHandles(CCanvasDC& dc) override;
    void OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    int HitTestHandle(int x, int y) override;
    int HitTest(int x, int y) override;
    void Draw(CCanvasDC& dc) override;
};

class CRoundRectangle : public CUnit
{
public:
    CRoundRectangle();
    QByteArray ClassName() const override { return QByteArrayLiteral("CRoundRectangle"); }
    int Tool() const override { return ToolRoundRectangle; }
    void Serialize(CArchive& ar) override;

    void DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    void DrawOutline(CCanvasDC& dc, int x, int y) override;
    void DrawHandles(CCanvasDC& dc) override;
    void OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    int HitTestHandle(int x, int y) override;
    int HitTest(int x, int y) override;
    void Draw(CCanvasDC& dc) override;
};

class CLiEllipse : public CUnit
{
public:
    QByteArray ClassName() const override { return QByteArrayLiteral("CLiEllipse"); }
    int Tool() const override { return ToolLiEllipse; }
    void Serialize(CArchive& ar) override;

    void DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    void DrawOutline(CCanvasDC& dc, int x, int y) override;
    void DrawHandles(CCanvasDC& dc) override;
    void OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    int HitTestHandle(int x, int y) override;
    int HitTest(int x, int y) override;
    void Draw(CCanvasDC& dc) override;
};

class CRound : public CUnit
{
public:
    CRound();
    QByteArray ClassName() const override { return QByteArrayLiteral("CRound"); }
    int Tool() const override { return ToolCircle; }
    void Serialize(CArchive& ar) override;

    void DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    void DrawOutline(CCanvasDC& dc, int x, int y) override;
    void DrawHandles(CCanvasDC& dc) override;
    // The radius is the distance from (cx, cy) to (x, y); the box the square around
    // the centre.
    int SetRadiusFromPoint(int cx, int cy, int x, int y) override;
    void OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    int HitTestHandle(int x, int y) override;
    int HitTest(int x, int y) override;
    void Draw(CCanvasDC& dc) override;
};
