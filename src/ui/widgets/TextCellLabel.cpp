/*
 * Paints a label's text centred on one line, with a background colour behind the text alone. The
 * setters only store a colour and ask for a repaint; paintEvent draws everything itself.
 */
#include "ui/widgets/TextCellLabel.h"

#include <QPainter>

CTextCellLabel::CTextCellLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CTextCellLabel::SetTextBackground(const QColor& color)
{
    m_background = color;
    update();
}

void CTextCellLabel::SetTextColor(std::optional<QColor> color)
{
    m_textColor = color;
    update();
}

void CTextCellLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(m_textColor.value_or(palette().color(QPalette::WindowText)));
    // Without a colour of its own the text stands on the window's background.
    if (m_background.isValid()) {
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(m_background);
    }
    const QRect r = contentsRect();
    const int width = fontMetrics().horizontalAdvance(text());
    // A text of 40 in a width of 100 starts 30 in; one of 120 starts at the left edge and is cut
    // at 100.
    const int x = r.left() + qMax(0, (r.width() - width) / 2);
    p.drawText(QRect(x, r.top(), qMin(width, r.width()), r.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
