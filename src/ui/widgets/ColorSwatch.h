#pragma once
// A small square that shows one colour; the colour bar uses them for the pen colour
// and the colours to pick.
#include "app/ColorRef.h"

#include <QFrame>
#include <functional>

class CColorSwatch : public QFrame
{
    Q_OBJECT
public:
    explicit CColorSwatch(COLORREF color, QWidget* parent = nullptr);

    COLORREF Color() const { return m_color; }
    void SetColor(COLORREF color);
    QSize sizeHint() const override { return QSize(15, 15); }

signals:
    void Picked(COLORREF color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    COLORREF m_color;
};
