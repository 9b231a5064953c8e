#pragma once
// The text page's text as the grid sees it, apart from the rich-text box: the runs
// of characters of one look, the measures of the wrapped lines, and the text drawn
// one pixel per cell. Everything is laid out at 96 dots per inch, so a text measures
// the same on every screen and in the tests.
#include "document/Frame.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTextDocument>
#include <memory>
#include <vector>

// The box's face: the CJK font the setup installs, so Chinese and Latin text lay out
// alike on every machine.
inline constexpr char kTextBoxFamily[] = "WenQuanYi Micro Hei";
constexpr int kTextBoxPoints = 9;

// The default look of the box: red text on black.
constexpr COLORREF kTextDefaultColor = 0x0000FF;

// Consecutive characters of the same cell size, colour and face.
struct TextRun
{
    int first = 0;       // 1-based position of the run's first character
    int last = 0;        // 1-based position of its last character
    int cellWidth = 0;   // font size x 1.26, truncated
    int cellHeight = 0;  // font size x 1.5, truncated
    QString family;
    qreal size = 0;      // the font size in points
    COLORREF color = kTextDefaultColor;
    QFont font;          // the run's font for the strip, its cell height set to the size
};

// One wrapped line of the text.
struct TextLine
{
    int start = 0;   // 0-based index of its first character
    int length = 0;  // characters on the line
    int y = 0;       // vertical position of its first character
    int width = 0;   // position of its last character plus that character's cell width
    int height = 0;  // largest cell height of the runs on the line
};

struct TextMeasures
{
    std::vector<TextRun> runs;
    std::vector<TextLine> lines;
    int widest = 0;     // t: the widest line
    int height = 0;     // T: the last line's position plus its height
    QSize cellSize;     // the cell of the run with the largest cell height
    int textLength = 0; // characters, line breaks included
};

// A copy of the box's document laid out at 96 dpi, lines wrapped at wrapWidth pixels
// (none when below 1), without a margin; the box's own document is left alone.
std::unique_ptr<QTextDocument> LayoutCopy(const QTextDocument& box, int wrapWidth);

// The runs and measures of a laid-out document (from LayoutCopy).
TextMeasures MeasureText(const QTextDocument& doc);
// The cell width of the character at 0-based index c: its run's, 16 when none.
int RunCellWidth(const std::vector<TextRun>& runs, int c);

// The document drawn on black into a width x height image, as the box shows it.
// A null image when the size is empty or the memory is short.
QImage RenderTextImage(const QTextDocument& doc, int width, int height);

// A font whose character cell (ascent plus descent) is cellHeight pixels at 96 dpi.
QFont FontWithCellHeight(const QString& family, int cellHeight);

// A pixel 0xAARRGGBB as a cell colour 0x00BBGGRR.
inline COLORREF PixelToColor(QRgb p)
{
    return COLORREF(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}
