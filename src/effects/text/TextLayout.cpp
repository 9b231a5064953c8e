/*
 * Turns a rich-text document into runs of equal look, line measures and a picture, all at 96 dpi.
 * LayoutCopy comes first, because MeasureText and RenderTextImage read the layout of the document
 * they are given. MeasureText builds the runs before it walks the lines, since widths and heights
 * come from the runs' cell sizes and not from Qt's own line metrics.
 */
#include "effects/text/TextLayout.h"

#include "app/ColorRef.h"
#include "app/MemoryCheck.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// The smallest line height and cell when the runs leave characters uncovered.
constexpr int kUncoveredLineHeight = 16;
constexpr int kUncoveredCell = 18;
constexpr int kNoRunCellWidth = 16;

// A 96-dpi device for laying out and measuring (a QImage's default resolution).
QPaintDevice* Device96()
{
    // Layouts keep a pointer to this device, so it is static and outlives every document laid out
    // on it.
    static QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    return &device;
}

QString FamilyOf(const QTextCharFormat& format, const QTextDocument& doc)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? doc.defaultFont().family() : families.first();
}

qreal SizeOf(const QTextCharFormat& format, const QTextDocument& doc)
{
    const qreal size = format.fontPointSize();
    if (size > 0)
        return size;
    // pointSizeF is -1 for a font sized in pixels; 9 points then stand in.
    return doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() : 9.0;
}

COLORREF ColorOf(const QTextCharFormat& format)
{
    if (format.foreground().style() == Qt::NoBrush)
        return kTextDefaultColor;
    return FromQColor(format.foreground().color());
}

// Characters join by truncated cell size, not by exact font size: 9 and 9.1 points both give an 11
// x 13 cell and share a run, which keeps the size and font of its first character.
std::vector<TextRun> BuildRuns(const QTextDocument& doc, int length)
{
    std::vector<TextRun> runs;
    QTextCursor cursor(const_cast<QTextDocument*>(&doc));
    for (int p = 1; p <= length; ++p) {
        // The caret after character p shows that character's look.
        cursor.setPosition(p);
        const QTextCharFormat format = cursor.charFormat();
        const qreal size = SizeOf(format, doc);
        TextRun run;
        run.first = run.last = p;
        run.cellWidth = int(size * 1.26);
        run.cellHeight = int(size * 1.5);
        run.family = FamilyOf(format, doc);
        run.size = size;
        run.color = ColorOf(format);
        if (!runs.empty()) {
            TextRun& back = runs.back();
            if (back.cellWidth == run.cellWidth && back.cellHeight == run.cellHeight && back.color == run.color
                && back.family == run.family) {
                back.last = p;
                continue;
            }
        }
        // Made only when a run opens, so joined characters skip the font measuring.
        run.font = FontWithCellHeight(run.family, std::max(1, int(size)));
        runs.push_back(run);
    }
    return runs;
}

// BuildRuns leaves no gaps from character 1 on, so the end of the last run decides. An empty text
// counts as covered.
bool RunsCover(const std::vector<TextRun>& runs, int length)
{
    return length == 0 || (!runs.empty() && runs.back().last >= length);
}

// The largest cell height of the runs overlapping the 1-based characters first..last.
int LargestCellHeight(const std::vector<TextRun>& runs, int first, int last)
{
    int height = 0;
    for (const TextRun& run : runs)
        if (run.first <= last && run.last >= first)
            height = std::max(height, run.cellHeight);
    return height;
}

}  // namespace

std::unique_ptr<QTextDocument> LayoutCopy(const QTextDocument& box, int wrapWidth)
{
    std::unique_ptr<QTextDocument> doc(box.clone());
    // The device is set before the width, so that lines wrap by 96-dpi metrics. The margin is
    // cleared because Qt's default would shift every line and narrow the wrapping.
    doc->documentLayout()->setPaintDevice(Device96());
    doc->setDocumentMargin(0);
    doc->setTextWidth(wrapWidth >= 1 ? qreal(wrapWidth) : -1);
    return doc;
}

int RunCellWidth(const std::vector<TextRun>& runs, int c)
{
    for (const TextRun& run : runs)
        if (run.first <= c + 1 && c + 1 <= run.last)
            return run.cellWidth;
    return kNoRunCellWidth;
}

TextMeasures MeasureText(const QTextDocument& doc)
{
    TextMeasures m;
    // Qt counts the final paragraph end as a character: "ab" gives 3, and the length is 2.
    m.textLength = std::max(0, doc.characterCount() - 1);
    m.runs = BuildRuns(doc, m.textLength);
    const bool covered = RunsCover(m.runs, m.textLength);
    QAbstractTextDocumentLayout* docLayout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        // Line positions are relative to their block, so the block's origin is added to them.
        const QPointF origin = docLayout->blockBoundingRect(block).topLeft();
        for (int k = 0; k < layout->lineCount(); ++k) {
            const QTextLine line = layout->lineAt(k);
            TextLine t;
            t.start = block.position() + line.textStart();
            t.length = line.textLength();
            t.y = int(origin.y() + line.y());
            if (t.length > 0) {
                int lastIndex = line.textStart() + t.length - 1;
                int x = int(origin.x() + line.cursorToX(lastIndex));
                // Stepping back also moves lastIndex, so the cell width added next belongs to the
                // character whose position was taken.
                if (x == 1 && t.length > 1)
                    x = int(origin.x() + line.cursorToX(--lastIndex));
                // The left edge of the last character plus its cell: a 9-point character at 50
                // ends the line at 50 + 11 = 61.
                t.width = x + RunCellWidth(m.runs, block.position() + lastIndex);
            }
            // An empty line holds its line break.
            t.height = LargestCellHeight(m.runs, t.start + 1, t.start + std::max(t.length, 1));
            if (!covered && t.height < kUncoveredLineHeight)
                t.height = kUncoveredLineHeight;
            m.widest = std::max(m.widest, t.width);
            m.lines.push_back(t);
        }
    }
    if (!m.lines.empty())
        m.height = m.lines.back().y + m.lines.back().height;
    // Among equal cell heights the first run wins. With an empty text there is no run, and
    // cellSize keeps QSize's invalid -1 x -1.
    const TextRun* tallest = nullptr;
    for (const TextRun& run : m.runs)
        if (!tallest || run.cellHeight > tallest->cellHeight)
            tallest = &run;
    if (tallest)
        m.cellSize = QSize(tallest->cellWidth, tallest->cellHeight);
    if (!covered && m.cellSize.height() < kUncoveredCell)
        m.cellSize = QSize(kUncoveredCell, kUncoveredCell);
    return m;
}

QImage RenderTextImage(const QTextDocument& doc, int width, int height)
{
    // The product is taken in 64 bits, as a long text's width times height can exceed an int.
    if (width < 1 || height < 1 || !HaveMemoryFor(qint64(width) * height * 4))
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // A new QImage holds undefined pixels.
    image.fill(Qt::black);
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    // The palette's red reaches only characters without a colour of their own.
    context.palette.setColor(QPalette::Text, Qt::red);
    context.clip = QRectF(0, 0, width, height);
    doc.documentLayout()->draw(&painter, context);
    return image;
}

// Measures the font at the wanted height and corrects once in proportion: for 20 pixels wanted and
// a cell of 25 measured, the size becomes 20 x 20 / 25 = 16. Rounding can leave the cell slightly
// off.
QFont FontWithCellHeight(const QString& family, int cellHeight)
{
    QFont font(family);
    font.setPixelSize(std::max(1, cellHeight));
    const QFontMetrics metrics(font, Device96());
    const int cell = metrics.ascent() + metrics.descent();
    if (cell > 0 && cell != cellHeight)
        font.setPixelSize(std::max(1, int(std::lround(double(cellHeight) * cellHeight / cell))));
    return font;
}
