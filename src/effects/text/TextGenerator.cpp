/*
 * Turns a rich-text document into the steps of a text animation: scrolling up, scrolling left, or
 * slices of text shown with stunt effects. The constructor measures the text, fixes the target
 * rectangle, and lets one Build method prepare the images, the step count and m_kind. PaintStep
 * then uses m_kind to pick the matching Paint method, which computes its picture from the step
 * number alone, so steps can be painted in any order. Scrolls are recoloured by the palette flow
 * afterwards; stunts are not.
 */
#include "effects/text/TextGenerator.h"

#include "app/ClassicRand.h"
#include "app/ColorRef.h"
#include "app/MemoryCheck.h"
#include "effects/stunt/CanvasCells.h"
#include "effects/stunt/StuntRenderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

// Rounds up for positive a, so CeilDiv(7, 3) is 3. b must be positive.
qint64 CeilDiv(qint64 a, qint64 b)
{
    return a <= 0 ? 0 : (a + b - 1) / b;
}

QImage BlackImage(int w, int h)
{
    // Four bytes per pixel, counted in 64 bits so large sizes do not overflow. Callers see bad
    // sizes and lack of memory alike as a null image.
    if (w < 1 || h < 1 || !HaveMemoryFor(qint64(w) * h * 4))
        return QImage();
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull())
        image.fill(Qt::black);
    return image;
}

COLORREF CellAt(const QImage& image, int x, int y)
{
    // Cells outside the image read as black, so the scrolls may run past the picture's edges.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0;
    return PixelToColor(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
}

}  // namespace

QRect TextTargetRect(const TextRunParams& p, int a, int b)
{
    int x0 = 0, y0 = 0, x1 = std::max(p.cols, 1) - 1, y1 = std::max(p.rows, 1) - 1;
    if (p.region.IsUsable(p.rows, p.cols)) {
        x0 = p.region.x0;
        y0 = p.region.y0;
        x1 = p.region.x1;
        y1 = p.region.y1;
    }
    if (p.customCells) {
        const int cw = std::max(p.customWidth, 1);
        // Rounds the rectangle's width up to whole custom cells: for x1 - x0 = 50 and cw = 16 it
        // is 64. It is then never below x1 - x0, so custom cells are not centred for the upward
        // scroll.
        a = cw * ((x1 - x0 - 1) / cw + 1);
        b = std::max(p.customHeight, 1);
    }
    if (p.appearance == kTextScrollUp && a < x1 - x0) {
        // Centres a columns: from 0 to 100 with a = 40, m is 30 and the result 30 to 69. x1 is set
        // first because it needs the old x0.
        const int m = (x1 - x0 - a + 1) / 2;
        x1 = x0 + a + m - 1;
        x0 = x0 + m;
    } else if (p.appearance == kTextScrollLeft && b < y1 - y0) {
        // The rectangle becomes b + 1 rows high, as the strip's rows are placed.
        const int m = (y1 - y0 - b + 1) / 2;
        // From 0 to 31 with b = 16, m is 8 and the rows are 8 to 24, which is 17 rows.
        y1 = y0 + b + m;
        y0 = y0 + m;
    }
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

TextGenerator::TextGenerator(const QTextDocument& doc, const TextRunParams& params) : m_p(params)
{
    m_p.customWidth = std::max(m_p.customWidth, 1);
    m_p.customHeight = std::max(m_p.customHeight, 1);
    m_p.appearance = std::clamp(m_p.appearance, kTextScrollUp, kTextRandomStunt);
    // At least 1, because the step counts and PaintStunt divide by it.
    m_s = m_p.step < 2 ? 1 : m_p.step;
    m_m = MeasureText(doc);
    // Needs the measured text, so MeasureText has to run first.
    m_target = TextTargetRect(m_p, m_m.widest, m_m.cellSize.height());
    if (m_p.rows < 1 || m_p.cols < 1 || m_m.textLength == 0 || m_m.lines.empty())
        return;
    if (m_p.appearance == kTextScrollLeft)
        BuildScrollLeft(doc);
    else if (m_p.appearance == kTextScrollUp && m_p.customCells && !m_m.runs.empty())
        BuildCustomScrollUp(doc);
    else if (m_p.appearance == kTextScrollUp)
        BuildScrollUp(doc);
    else
        BuildStunts(doc);
}

bool TextGenerator::LineTooLong() const
{
    // The ordinary upward scroll paints no columns beyond the rectangle, so a wider line would be
    // cut.
    return m_p.appearance == kTextScrollUp && !m_p.customCells && m_target.width() < m_m.widest;
}

qint64 TextGenerator::StepCount() const
{
    return m_frames;
}

void TextGenerator::BuildScrollUp(const QTextDocument& doc)
{
    if (m_m.height < 2)
        return;
    m_image = RenderTextImage(doc, m_m.widest, m_m.height);
    if (m_image.isNull()) {
        m_outOfMemory = true;
        return;
    }
    m_kind = Kind::ScrollUp;
    // Offsets 0, S, 2S ... while the next one is still before the last row.
    m_frames = std::max<qint64>(1, CeilDiv(m_m.height - 1, m_s));
}

void TextGenerator::BuildCustomScrollUp(const QTextDocument& doc)
{
    const TextRun& first = m_m.runs.front();
    const QString text = doc.toPlainText();
    // Gives the metrics an image as their device, so the text is measured for the same kind of
    // surface it is painted on.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetrics metrics(first.font, &probe);
    const QRect measured = metrics.boundingRect(QRect(0, 0, m_target.width(), m_target.height()),
                                                Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, text);
    m_image = BlackImage(measured.width(), measured.height());
    if (m_image.isNull()) {
        // An empty measurement also gives a null image, but is not a lack of memory.
        m_outOfMemory = measured.width() > 0 && measured.height() > 0;
        return;
    }
    QPainter painter(&m_image);
    painter.setFont(first.font);
    painter.setPen(ToQColor(first.color));
    painter.drawText(QRect(0, 0, m_image.width(), m_image.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, text);
    painter.end();
    m_kind = Kind::CustomScrollUp;
    // Offsets -rows, -rows + S ... while below the picture's height.
    m_frames = CeilDiv(qint64(m_image.height()) + m_p.rows, m_s);
}

void TextGenerator::BuildScrollLeft(const QTextDocument& doc)
{
    const QString text = doc.toPlainText();
    int height = m_m.cellSize.height();
    // Counted in 64 bits and checked below, since an image's width is an int.
    qint64 width = qint64(m_m.lines.size()) * m_m.widest;
    if (m_p.customCells) {
        height = m_p.customHeight;
        width = qint64(text.size()) * m_p.customWidth;
    }
    if (width < 1 || height < 1)
        return;
    if (width > 0x7FFFFFFF) {
        m_outOfMemory = true;
        return;
    }
    m_strip = BlackImage(int(width), height);
    if (m_strip.isNull()) {
        m_outOfMemory = true;
        return;
    }
    QPainter painter(&m_strip);
    qreal pen = 0;
    // Each piece stands on the strip's bottom row.
    auto draw = [&](const QString& piece, const QFont& font, COLORREF color) {
        const QFontMetricsF metrics(font, &m_strip);
        painter.setFont(font);
        painter.setPen(ToQColor(color));
        painter.drawText(QPointF(pen, height - 1 - metrics.descent()), piece);
        pen += metrics.horizontalAdvance(piece);
    };
    if (m_p.customCells) {
        draw(text, m_m.runs.front().font, m_m.runs.front().color);
    } else {
        int drawn = 0;
        for (const TextRun& run : m_m.runs) {
            // Runs count characters from 1 and include their last one, so first = 1, last = 3
            // becomes mid(0, 3).
            draw(text.mid(run.first - 1, run.last - run.first + 1), run.font, run.color);
            drawn = run.last;
        }
        // Text after the last run still has to appear, so it is drawn in a default font and
        // colour.
        if (drawn < text.size())
            draw(text.mid(drawn), FontWithCellHeight(QStringLiteral("Arial"), 16), kTextDefaultColor);
    }
    painter.end();
    m_stripUsed = int(pen);
    m_kind = Kind::ScrollLeft;
    const qint64 c = m_target.width() - 1;
    // Enough steps for the used part to leave on the left: 100 used columns, c = 63 and S = 4 give
    // 41.
    const qint64 all = CeilDiv(m_stripUsed + c, m_s);
    // A strip no wider than the rectangle stops at the last position before c.
    m_frames = m_strip.width() > c ? all : std::min(all, CeilDiv(c, m_s));
}

void TextGenerator::AddSlice(int a, int b, int effectIndex)
{
    // Random draws its effect anew for every slice.
    const StuntEffect effect = effectIndex == kTextRandomStunt
        ? StuntEffect(ClassicRand() % STUNT_EFFECT_COUNT)
        : StuntEffect(effectIndex - kTextFirstStunt);
    const int T = m_m.height;
    if (a >= T)
        return;
    // b is inclusive; this keeps the slice inside the image and no taller than the rectangle.
    b = std::min({b, T - 1, a + (m_target.height() - 1)});
    m_slices.push_back(Slice{a, b, effect});
}

void TextGenerator::BuildStunts(const QTextDocument& doc)
{
    const int T = m_m.height;
    if (T < 2 || m_m.widest < 1)
        return;
    m_image = RenderTextImage(doc, m_m.widest, T);
    if (m_image.isNull()) {
        m_outOfMemory = true;
        return;
    }
    const int room = m_target.height() - 1;  // y1 - y0
    const int last = int(m_m.lines.size()) - 1;
    // K is the top row of the slice being filled. Lines are gathered until the next one no longer
    // fits; the slice then ends above that line, which becomes the new top. Three lines of 20 rows
    // in a rectangle of 48 give the slices 3 to 39 and 43 to 59, as each starts a sixth of a line
    // height lower.
    int K = 0;
    for (int i = 0; i <= last; ++i) {
        const int Y = m_m.lines[size_t(i)].y;
        const int H = m_m.lines[size_t(i)].height;
        // Everything left fits, so one slice takes it all and the remaining lines need no visit.
        if (room >= T - K) {
            AddSlice(H / 6 + K, T, m_p.appearance);
            break;
        }
        if (Y + H - K > room) {
            if (K > 0 || i > 0)
                AddSlice(K + H / 6, Y - 1, m_p.appearance);
            else
                AddSlice(H / 6, H, m_p.appearance);
            if (i == last && last > 0)
                AddSlice(Y + H / 6, T, m_p.appearance);
            K = Y;
        }
    }
    if (m_slices.empty())
        return;
    m_other = NewStuntCanvas(m_target.width(), m_target.height());
    m_kind = Kind::Stunts;
    // Each slice runs through m_s effect steps, the layout PaintStunt divides by.
    m_frames = qint64(m_slices.size()) * m_s;
}

// step counts from 0 and must stay below StepCount, because PaintStunt indexes the slices without
// a check.
void TextGenerator::PaintStep(qint64 step, Frame& frame) const
{
    switch (m_kind) {
    case Kind::ScrollUp: PaintScrollUp(step, frame); break;
    case Kind::CustomScrollUp: PaintCustomScrollUp(step, frame); break;
    case Kind::ScrollLeft: PaintScrollLeft(step, frame); break;
    case Kind::Stunts: PaintStunt(step, frame); return;
    case Kind::None: return;
    }
    RecolourByFlow(step, frame);
}

void TextGenerator::RecolourByFlow(qint64 step, Frame& frame) const
{
    const PaletteView& pal = m_p.palette;
    if (m_p.paletteFlow < 0 || m_p.paletteFlow >= kPaletteFlowCount || pal.count < 1 || !pal.colors)
        return;
    PaletteView at = pal;
    // Moves the starting colour on by one per step and wraps: index 6 of 8 at step 3 starts at 1.
    at.index = int((qint64(std::clamp(pal.index, 0, pal.count - 1)) + step) % pal.count);
    FillPaletteFlow(frame, m_target.left(), m_target.top(), m_target.right(), m_target.bottom(), 0,
                    m_p.paletteFlow, at);
}

void TextGenerator::PaintScrollUp(qint64 step, Frame& frame) const
{
    const qint64 s = step * m_s;
    const int T = m_m.height;
    // Rows below the end of the text are not written and keep what the frame holds.
    for (int r = 0; r < m_target.height() && s + r < T; ++r)
        for (int j = 0; j < m_target.width(); ++j)
            frame.At(m_target.left() + j, m_target.top() + r) = CellAt(m_image, j, int(s + r));
}

void TextGenerator::PaintCustomScrollUp(qint64 step, Frame& frame) const
{
    // Starts a full grid height above the picture, so step 0 paints nothing and the text then
    // enters from the bottom.
    const qint64 s = -qint64(m_p.rows) + step * m_s;
    // From the rectangle's corner over the grid, clipped to the grid on both axes.
    for (int r = 0; r < m_p.rows; ++r) {
        const qint64 row = s + r;
        const int y = m_target.top() + r;
        if (y >= m_p.rows || row < 0 || row >= m_image.height())
            continue;
        for (int j = 0; j < m_p.cols && j < m_image.width(); ++j) {
            const int x = m_target.left() + j;
            if (x < m_p.cols)
                frame.At(x, y) = CellAt(m_image, j, int(row));
        }
    }
}

void TextGenerator::PaintScrollLeft(qint64 step, Frame& frame) const
{
    const qint64 p = step * m_s;
    const int c = m_target.width() - 1;
    const int I = m_strip.height();
    const int K = m_strip.width();
    for (int i = 0; i < m_target.height(); ++i) {
        // The strip's top third is left out.
        const int L = i + I / 3;
        if (L >= I)
            break;
        for (qint64 j = 0; j <= std::min<qint64>(p, c); ++j) {
            // While p < c the strip is still entering: at p = 10 its columns 0 to 10 stand at the
            // right end. From p = c on it fills the rectangle, and columns past its end are black.
            if (p < c) {
                frame.At(int(m_target.right() - p + j), m_target.top() + i) = CellAt(m_strip, int(j), L);
            } else {
                const qint64 x = j + p - c;
                frame.At(int(m_target.left() + j), m_target.top() + i) = x < K ? CellAt(m_strip, int(x), L) : 0;
            }
        }
    }
}

void TextGenerator::PaintStunt(qint64 step, Frame& frame) const
{
    // With m_s = 10, step 23 is slice 2 at effect step 4; i runs from 1 to m_s, so the last step
    // of a slice shows it complete.
    const Slice& slice = m_slices[size_t(step / m_s)];
    const int i = int(step % m_s) + 1;
    const int w = m_target.width();
    const int h = m_target.height();
    // A: the slice's rows, left-aligned on black.
    QImage a(w, h, QImage::Format_ARGB32_Premultiplied);
    a.fill(Qt::black);
    {
        QPainter painter(&a);
        const int columns = std::min(w, m_image.width());
        painter.drawImage(QPoint(0, 0), m_image, QRect(0, slice.first, columns, slice.last - slice.first + 1));
    }
    // The canvas is kept between calls to save allocations and cleared because the renderer draws
    // over what is there. This const method therefore changes shared state, so one generator must
    // not paint from two threads at once.
    if (m_canvas.size() != QSize(w, h))
        m_canvas = NewStuntCanvas(w, h);
    else
        m_canvas.fill(Qt::transparent);
    RenderStuntFrame(m_canvas, slice.effect, a, m_other, i, m_s, true, w, h);
    CopyCanvasToFrame(m_canvas, frame, m_target.topLeft());
}
