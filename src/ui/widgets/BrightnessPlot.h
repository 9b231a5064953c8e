#pragma once
// The plot of a brightness curve: axes, the polyline through the two control points
// with their labels and handles. The handles can be dragged; a curve value (v, w) is
// drawn at (v + 10, 280 - w).
#include "document/BrightnessCurve.h"

#include <QWidget>

class CBrightnessPlot : public QWidget
{
    Q_OBJECT
public:
    explicit CBrightnessPlot(BrightnessCurve& curve, QWidget* parent = nullptr);

    // The value a point of the widget stands for, and the place of a value.
    static QPoint ValueAt(const QPoint& pos) { return QPoint(pos.x() - 10, 280 - pos.y()); }
    static QPoint PlaceOf(int v, int w) { return QPoint(v + 10, 280 - w); }
    // The area in which the mouse moves the points.
    static QRect CurveRect() { return QRect(10, 25, 256, 255); }
    // 0 none, 1 the first, 2 the second point within 2 pixels of pos.
    int HandleAt(const QPoint& pos) const;
    int DragPoint() const { return m_dragPoint; }

signals:
    // A point was dragged to a new place.
    void curveDragged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    BrightnessCurve& m_curve;
    int m_dragPoint = 0;
};
