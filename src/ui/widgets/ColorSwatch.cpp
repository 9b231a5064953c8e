/*
 * Paints one colour in a grey-edged square and emits that colour on a left press.
 */
#include "ui/widgets/ColorSwatch.h"

#include <QMouseEvent>
#include <QPainter>

CColorSwatch::CColorSwatch(COLORREF color, QWidget* parent) : QFrame(parent), m_color(color)
{
    setFixedSize(sizeHint());
}

void CColorSwatch::SetColor(COLORREF color)
{
    m_color = color;
    update();
}

void CColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(m_color));
    p.setPen(QColor(128, 128, 128));
    // Shrunk by one because the pen would otherwise draw the right and bottom edges outside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CColorSwatch::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit Picked(m_color);
    QFrame::mousePressEvent(event);
}
