#pragma once
// A label whose text is drawn on a background colour of its own: only the cells of
// the text (its glyphs and blanks) take the colour, the rest of the label keeps the
// window's background. Mouse presses go on to the parent.
#include <QColor>
#include <QLabel>
#include <optional>

class CTextCellLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CTextCellLabel(const QString& text, QWidget* parent = nullptr);

    // The colour behind the text; an invalid colour (the default) leaves none.
    void SetTextBackground(const QColor& color);
    // The text colour; none keeps the palette's.
    void SetTextColor(std::optional<QColor> color);
    QColor TextBackground() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
    std::optional<QColor> m_textColor;
};
