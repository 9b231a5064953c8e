/*
 * Shows a brightness curve and lets the mouse drag its two control points. A press picks a handle,
 * moves pass the value under the mouse to the curve, and the release ends the drag. The curve is
 * held by reference, so it must outlive the widget; painting reads its points afresh, and update()
 * is enough to show a change.
 */
#include "ui/widgets/BrightnessPlot.h"

#include <QMouseEvent>
#include <QPainter>

CBrightnessPlot::CBrightnessPlot(BrightnessCurve& curve, QWidget* parent) : QWidget(parent), m_curve(curve)
{
    // One pixel more than the 330 x 300 frame, because drawRect with a pen also covers the right
    // and bottom edge.
    setFixedSize(331, 301);
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // over a handle.
    setMouseTracking(true);
}

int CBrightnessPlot::HandleAt(const QPoint& pos) const
{
    // Value (100, 50) is drawn at (110, 230), so x 108 to 112 and y 228 to 232 hit it. Where both
    // handles overlap, the first one wins.
    const auto near = [&pos](int v, int w) {
        const QPoint d = pos - PlaceOf(v, w);
        return qAbs(d.x()) <= 2 && qAbs(d.y()) <= 2;
    };
    if (near(m_curve.x1, m_curve.y1))
        return 1;
    if (near(m_curve.x2, m_curve.y2))
        return 2;
    return 0;
}

void CBrightnessPlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPen defaultPen = p.pen();
    p.setBrush(Qt::white);
    p.drawRect(0, 0, 330, 300);

    // Axes with their arrow heads and scale texts.
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(10, 10, 10, 280);
    p.drawLine(10, 280, 320, 280);
    p.drawLine(320, 280, 315, 275);
    p.drawLine(320, 280, 315, 285);
    p.drawLine(10, 10, 5, 15);
    p.drawLine(10, 10, 15, 15);
    p.setPen(Qt::black);
    const int ascent = p.fontMetrics().ascent();
    p.drawText(10, 281 + ascent, QStringLiteral("0"));
    p.drawText(265, 281 + ascent, QStringLiteral("255"));
    p.drawText(11, 25 + ascent, QStringLiteral("255"));

    // The curve and the point labels.
    const QPoint a = PlaceOf(m_curve.x1, m_curve.y1);
    const QPoint b = PlaceOf(m_curve.x2, m_curve.y2);
    p.drawText(a.x(), a.y() + 1 + ascent, QStringLiteral("(%1, %2)").arg(m_curve.x1).arg(m_curve.y1));
    p.drawText(b.x(), b.y() + 1 + ascent, QStringLiteral("(%1, %2)").arg(m_curve.x2).arg(m_curve.y2));
    p.setPen(QPen(Qt::blue, 1));
    // The ends are fixed at values (0, 0) and (255, 255), which lie at (10, 280) and (265, 25).
    const QPoint line[] = {PlaceOf(0, 0), a, b, PlaceOf(255, 255)};
    p.drawPolyline(line, 4);

    // Handles.
    p.setPen(defaultPen);
    // With its outline each handle covers 5 x 5 pixels, the same area that HandleAt accepts.
    p.setBrush(Qt::green);
    for (const QPoint& c : {a, b})
        p.drawRect(QRect(c - QPoint(2, 2), QSize(4, 4)));

    // The rest of the value square.
    p.setBrush(Qt::NoBrush);
    p.drawLine(10, 25, 265, 25);
    p.drawLine(265, 25, 265, 280);
}

void CBrightnessPlot::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && CurveRect().contains(pos)) {
        m_dragPoint = HandleAt(pos);
        if (m_dragPoint)
            setCursor(Qt::SizeAllCursor);
    }
    QWidget::mousePressEvent(event);
}

void CBrightnessPlot::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Leaving the area does not end a drag: m_dragPoint stays set, and the point follows again
    // once the mouse is back inside.
    if (!CurveRect().contains(pos))
        return;
    if (!m_dragPoint) {
        if (HandleAt(pos))
            setCursor(Qt::SizeAllCursor);
        else
            unsetCursor();
        return;
    }
    const QPoint v = ValueAt(pos);
    if (m_dragPoint == 1)
        m_curve.DragFirst(v.x(), v.y());
    else
        m_curve.DragSecond(v.x(), v.y());
    setCursor(Qt::SizeAllCursor);
    update();
    emit curveDragged();
}

void CBrightnessPlot::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragPoint = 0;
    unsetCursor();
    QWidget::mouseReleaseEvent(event);
}
