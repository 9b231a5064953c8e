/*
 * Draws two views of the colour panel model: the gradient table as a grid of cells, and the
 * palette as a strip of equal parts. Each Render paints a whole image from the model's present
 * state, and paintEvent copies it to the widget, so a repaint is enough to show a change in the
 * model. The gradient area turns mouse positions into cells and reports them by signals, leaving
 * the reaction to whoever is connected.
 */
#include "ui/dialogs/ColorPanelAreas.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr QRgb kGridLineColor = qRgb(0xFD, 0xFD, 0xFD);
}

CGradientArea::CGradientArea(const CColorPanelModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // go unreported.
    setMouseTracking(true);
    // The image covers the whole widget, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(452, 166);
}

QImage CGradientArea::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    const GradientTable& table = m_model.Table();
    // An empty table leaves the area black. Returning here also keeps the divisions by levels and
    // segments further down away from zero.
    if (table.CellCount() == 0 || image.isNull())
        return image;
    const int w = width(), h = height();
    QPainter p(&image);
    for (int r = 0; r < table.segments; ++r) {
        const int y0 = GradientCellEdge(h, table.segments, r), y1 = GradientCellEdge(h, table.segments, r + 1);
        for (int c = 0; c < table.levels; ++c) {
            // Each cell ends at the edge where the next one begins, so rounding leaves neither
            // gaps nor overlaps when the width does not divide evenly.
            const int x0 = GradientCellEdge(w, table.levels, c), x1 = GradientCellEdge(w, table.levels, c + 1);
            p.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), ToQColor(table.At(r, c)));
        }
    }
    // The lines come after the fills, which would otherwise cover them, and the mark of the
    // selected cell comes last.
    p.setPen(QColor(kGridLineColor));
    for (int i = 1; i < table.levels; ++i) {
        const int x = GradientCellEdge(w, table.levels, i);
        p.drawLine(x, 0, x, h);
    }
    for (int i = 1; i <= table.segments; ++i) {
        const int y = GradientCellEdge(h, table.segments, i);
        p.drawLine(0, y, w, y);
    }
    if (const auto cell = m_model.Selected()) {
        // A white "1" that starts half a character above the middle of the cell.
        const float cw = float(w) / float(table.levels), ch = float(h) / float(table.segments);
        const QFontMetrics metrics(font());
        const int x = int((float(cell->col) + 0.5f) * cw) - 2;
        const int top = int((float(cell->row) + 0.5f) * ch) - metrics.height() / 2;
        p.setFont(font());
        p.setPen(Qt::white);
        // drawText expects the baseline, so the ascent is added to the top. With a middle at 41, a
        // text height of 16 and an ascent of 13, the top is 33 and the baseline 46.
        p.drawText(QPoint(x, top + metrics.ascent()), QStringLiteral("1"));
    }
    return image;
}

std::optional<GradientCell> CGradientArea::CellAt(const QPoint& point) const
{
    const GradientTable& table = m_model.Table();
    return GradientCellAt(size(), table.segments, table.levels, point);
}

void CGradientArea::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Render());
}

void CGradientArea::mousePressEvent(QMouseEvent* event)
{
    // A point that belongs to no cell gives no value, and then no signal is sent.
    const auto cell = CellAt(event->position().toPoint());
    if (cell && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton))
        emit cellPressed(*cell, event->button(), event->modifiers().testFlag(Qt::ControlModifier));
    // The base class leaves the event unaccepted, so the parent widget receives the press as well.
    QWidget::mousePressEvent(event);
}

void CGradientArea::mouseMoveEvent(QMouseEvent* event)
{
    if (const auto cell = CellAt(event->position().toPoint()))
        emit cellHovered(*cell);
    QWidget::mouseMoveEvent(event);
}

CPaletteStrip::CPaletteStrip(const CColorPanelModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setMinimumSize(290, 24);
}

QImage CPaletteStrip::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    const int count = m_model.Count();
    // Without colours the strip shows the plain window background.
    if (count <= 0 || image.isNull())
        return image;
    QPainter p(&image);
    for (int j = 0; j < count; ++j) {
        // Neighbouring entries share a computed edge, so the colours fill the full width without
        // gaps.
        const int x0 = GradientCellEdge(width(), count, j), x1 = GradientCellEdge(width(), count, j + 1);
        p.fillRect(QRect(x0, 0, x1 - x0, height()), ToQColor(m_model.Colors()[j]));
    }
    return image;
}

void CPaletteStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Render());
}
