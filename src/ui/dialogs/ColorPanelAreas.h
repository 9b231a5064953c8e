#pragma once
// The two painted areas of the colour panel: the gradient table, whose cells the
// user clicks, and the strip that shows the working list of colours.
#include "effects/ColorPanelModel.h"

#include <QImage>
#include <QWidget>

class CGradientArea : public QWidget
{
    Q_OBJECT
public:
    explicit CGradientArea(const CColorPanelModel& model, QWidget* parent = nullptr);

    // The table as painted: cells, grid lines and the marker of the selected cell.
    QImage Render() const;

signals:
    void cellPressed(GradientCell cell, Qt::MouseButton button, bool ctrl);
    void cellHovered(GradientCell cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::optional<GradientCell> CellAt(const QPoint& point) const;

    const CColorPanelModel& m_model;
};

class CPaletteStrip : public QWidget
{
    Q_OBJECT
public:
    explicit CPaletteStrip(const CColorPanelModel& model, QWidget* parent = nullptr);

    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CColorPanelModel& m_model;
};
