/*
 * Draws one step of a stunt effect by scaling pictures into rectangles, mapping one onto a
 * parallelogram, fading it, or showing it through a pixel region. RenderStuntFrame checks its
 * arguments, computes the step's sizes once in a Step, and passes a StuntPainter to the branch for
 * the effect's family. Families are told apart by comparing enum values, so the order of
 * StuntEffect matters here and in the sign tables. The canvas is not cleared first: what a step
 * does not draw stays as the caller left it.
 */
#include "effects/stunt/StuntRenderer.h"

#include "app/ClassicRand.h"
#include "effects/stunt/StuntRegion.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>

namespace {

using E = StuntEffect;

// The step's integer geometry. Products are taken in 64 bits, so large canvases
// and step counts never overflow; every quotient truncates toward zero.
struct Step
{
    // Members are initialised in the order they are declared, and Part reads n, so n has to stay
    // declared before Wi, Wr, Hi and Hr.
    Step(int w, int h, int step, int count)
        : W(w), H(h), i(step), n(count), Wi(Part(W, i)), Wr(Part(W, n - i)), Hi(Part(H, i)),
          Hr(Part(H, n - i))
    {
    }

    // (size x k) / n
    int Part(qint64 size, qint64 k) const { return int(size * k / n); }
    // (size x k) / (2n)
    int Half(qint64 size, qint64 k) const { return int(size * k / (2 * qint64(n))); }

    QRect Full() const { return QRect(0, 0, W, H); }

    int W, H, i, n;
    int Wi, Wr, Hi, Hr;
};

// SourceOver of premultiplied pixels.
inline QRgb Over(QRgb src, QRgb dst)
{
    // Relies on premultiplied input, where no channel exceeds alpha: the source adds at most alpha
    // and the scaled destination at most 255 - alpha, so the sums fit a byte without clamping.
    const uint alpha = qAlpha(src);
    if (alpha == 255 || dst == 0)
        return src;
    if (alpha == 0)
        return dst;
    const uint rest = 255 - alpha;
    auto scale = [rest](uint c) {
        const uint t = c * rest + 128;
        // Divides by 255 with rounding, without a division. For c = 100 and rest = 127, t is 12828
        // and the result 50, where 12700 / 255 is 49.8.
        return (t + (t >> 8)) >> 8;
    };
    return qRgba(int(qRed(src) + scale(qRed(dst))), int(qGreen(src) + scale(qGreen(dst))),
                 int(qBlue(src) + scale(qBlue(dst))), int(alpha + scale(qAlpha(dst))));
}

// Draws into the canvas: images scaled into rectangles through QPainter, and an
// image shown in a region by copying the region's rows, which is much faster than
// painting through a clip of many rectangles.
class StuntPainter
{
public:
    // Keeps a reference, so the canvas must outlive this object. The QPainter opens at the first
    // draw that needs it and closes in Show or with the object.
    StuntPainter(QImage& canvas, const Step& s) : m_canvas(canvas), m_full(s.Full()) {}

    // Scales the whole image into the rectangle.
    void Draw(const QImage& image, const QRect& target)
    {
        if (image.isNull() || target.width() <= 0 || target.height() <= 0)
            return;
        Painter().drawImage(target, image);
    }
    void DrawFull(const QImage& image) { Draw(image, m_full); }

    // Draws the image at Full, seen only in the region.
    void Show(const QImage& image, const QRegion& region)
    {
        if (image.isNull() || region.isEmpty())
            return;
        // Fetched before the rows are walked, so scaling happens once and from[x] and to[x] share
        // the same coordinates.
        const QImage source = AtFull(image);
        // The rows below are written directly into the canvas memory, so no painter may be active
        // on it; a later Draw opens a new one.
        if (m_painter.isActive())
            m_painter.end();
        for (const QRect& r : region) {
            // Clipped to both the step's area and the real canvas, since scanLine is given no
            // other bounds check. The canvas must hold 32-bit premultiplied pixels for the cast to
            // fit.
            const QRect cells = r & m_full & m_canvas.rect();
            for (int y = cells.top(); y <= cells.bottom(); ++y) {
                const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
                QRgb* to = reinterpret_cast<QRgb*>(m_canvas.scanLine(y));
                for (int x = cells.left(); x <= cells.right(); ++x)
                    to[x] = Over(from[x], to[x]);
            }
        }
    }
    // Cutting r down to the canvas first makes the exclusive-or a plain difference; parts of r
    // outside would otherwise be added. An empty r leaves the whole canvas.
    void ShowOutside(const QImage& image, const QRect& r) { Show(image, QRegion(m_full).xored(QRegion(r) & m_full)); }

    // Draws the image into the parallelogram whose image corners top-left, top-right
    // and bottom-left go to the three points.
    void DrawParallelogram(const QImage& image, QPointF tl, QPointF tr, QPointF bl)
    {
        if (image.isNull())
            return;
        const double w = image.width();
        const double h = image.height();
        // Maps image point (x, y) to tl + x / w of the top side + y / h of the left side. The
        // fourth corner follows as tr + bl - tl and cannot be chosen freely.
        const QTransform t((tr.x() - tl.x()) / w, (tr.y() - tl.y()) / w, (bl.x() - tl.x()) / h,
                           (bl.y() - tl.y()) / h, tl.x(), tl.y());
        if (!t.isInvertible())
            return;  // flat: nothing to see
        QPainter& p = Painter();
        p.setTransform(t);
        p.drawImage(QPointF(0, 0), image);
        // The painter is shared with later draws, which give their rectangles in canvas
        // coordinates.
        p.resetTransform();
    }

    void DrawFaded(const QImage& image, double opacity)
    {
        if (image.isNull())
            return;
        // The opacity stays on the shared painter, so a further Draw before the painter ends would
        // be faded too.
        Painter().setOpacity(opacity);
        DrawFull(image);
    }

private:
    QPainter& Painter()
    {
        if (!m_painter.isActive()) {
            m_painter.begin(&m_canvas);
            // Set while the transform is still the identity, so the clip stays the canvas area
            // when DrawParallelogram changes the transform.
            m_painter.setClipRect(m_full);
        }
        return m_painter;
    }

    // The image as drawn at Full, in the canvas's pixel format.
    QImage AtFull(const QImage& image) const
    {
        // A picture of the right size and format is passed on without redrawing; others are scaled
        // into a transparent canvas, which keeps their alpha for Over.
        if (image.size() == m_full.size() && image.format() == QImage::Format_ARGB32_Premultiplied)
            return image;
        QImage scaled = NewStuntCanvas(m_full.width(), m_full.height());
        QPainter p(&scaled);
        p.drawImage(m_full, image);
        return scaled;
    }

    QImage& m_canvas;
    QRect m_full;
    QPainter m_painter;
};

// The canvas without the region. Effects that close inward describe the shrinking hole and show
// the picture around it.
QRegion FullXor(const Step& s, const QRegion& region)
{
    return QRegion(s.Full()).xored(region & s.Full());
}

QRegion RectRegion(const Step& s, const QRect& r)
{
    return QRegion(r) & s.Full();
}

void RenderMove(StuntPainter& p, E effect, const QImage& a, const QImage& b, const Step& s,
                bool entering)
{
    const int W = s.W, H = s.H;
    if (entering) {
        // Indexed by the enum distance from MoveLeft, in the order left, right, up, down, then the
        // four diagonals. Each sign names the side a starts from: for W = 100, n = 4, i = 1,
        // MoveLeft puts a at x = 75, and at i = n the offset is 0.
        static constexpr int kSigns[8][2] = {{1, 0},  {-1, 0}, {0, 1},  {0, -1},
                                             {1, 1},  {-1, 1}, {1, -1}, {-1, -1}};
        const int* sign = kSigns[int(effect) - int(E::MoveLeft)];
        p.Draw(a, QRect(sign[0] * s.Wr, sign[1] * s.Hr, W, H));
        return;
    }
    switch (effect) {
    case E::MoveLeft:
        // b is drawn first and a on top, which settles the column they can share after truncation:
        // with W = 10, n = 3, i = 1, b starts at 6 and a covers up to 6.
        p.Draw(b, QRect(s.Wr, 0, W, H));
        p.Draw(a, QRect(-s.Wi, 0, W, H));
        return;
    case E::MoveRight:
        // Draw scales the whole picture, so b is squeezed into the strip that a has left and
        // widens with it.
        p.Draw(b, QRect(0, 0, s.Wi, H));
        p.Draw(a, QRect(s.Wi, 0, W, H));
        return;
    case E::MoveUp:
        p.Draw(b, QRect(0, s.Hr, W, H));
        p.Draw(a, QRect(0, -s.Hi, W, H));
        return;
    case E::MoveDown:
        p.Draw(b, QRect(0, 0, W, s.Hi));
        p.Draw(a, QRect(0, s.Hi, W, H));
        return;
    default:
        break;
    }
    // The diagonal moves leave b standing behind a.
    static constexpr int kSigns[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    // Here the signs give the direction in which a leaves, and the index counts from MoveUpLeft.
    const int* sign = kSigns[int(effect) - int(E::MoveUpLeft)];
    const QRect r(sign[0] * s.Wi, sign[1] * s.Hi, W, H);
    p.Draw(a, r);
    // b is drawn only where a's rectangle is not, so transparent parts of a let the canvas
    // through, not b. At i = n the rectangle is off the canvas and b fills it.
    p.ShowOutside(b, r);
}

void RenderZoom(StuntPainter& p, E effect, const QImage& a, const QImage& b, const Step& s,
                bool entering)
{
    // Entering, a grows from nothing to the full size; leaving, it shrinks to nothing while b
    // fills the rest. At size 0 Draw skips a and ShowOutside covers the whole canvas.
    const int w = entering ? s.Wi : s.Wr;
    const int h = entering ? s.Hi : s.Hr;
    const int W = s.W, H = s.H;
    QRect r;
    switch (effect) {
    case E::ZoomCenter: r = QRect((W - w) / 2, (H - h) / 2, w, h); break;
    case E::ZoomTopLeft: r = QRect(0, 0, w, h); break;
    case E::ZoomTopRight: r = QRect(W - w, 0, w, h); break;
    case E::ZoomBottomLeft: r = QRect(0, H - h, w, h); break;
    default: r = QRect(W - w, H - h, w, h); break;
    }
    p.Draw(a, r);
    if (!entering)
        p.ShowOutside(b, r);
}

void RenderDeform(StuntPainter& p, const QImage& a, const QImage& b, const Step& s,
                  bool entering)
{
    // The top side runs from the bottom of the canvas to its top while the bottom side goes the
    // other way, so the arriving picture starts upside down and flips upright. For H = 100, n = 4,
    // i = 1 the top side is at y = 75, the bottom side at 25 and the slant k is 37; at i = n k is
    // 0 and the shape is the full canvas.
    const int k = s.Hr / 2;
    const QPointF tl(k, s.Hr), tr(s.W + k, s.Hr), bl(-k, s.Hi);
    p.DrawParallelogram(entering ? a : b, tl, tr, bl);
    const QPolygonF shape{tl, tr, QPointF(s.W - k, s.Hi), bl};
    // The other picture fills what the parallelogram leaves free. When both sides meet halfway,
    // the shape is flat: it is not drawn and its region is empty, so only this picture is seen.
    p.Show(entering ? b : a, FullXor(s, PolygonRegion(shape, s.Full().size())));
}

void RenderStretch(StuntPainter& p, E effect, const QImage& a, const QImage& b, const Step& s,
                   bool entering)
{
    const int W = s.W, H = s.H;
    switch (effect) {
    case E::StretchLeft:
        // Entering, a alone is scaled from the effect's edge; leaving, a is squeezed against one
        // edge as b widens from the opposite one.
        if (entering) {
            p.Draw(a, QRect(0, 0, s.Wi, H));
        } else {
            p.Draw(a, QRect(0, 0, s.Wr, a.height()));
            p.Draw(b, QRect(s.Wr, 0, s.Wi, H));
        }
        return;
    case E::StretchRight:
        if (entering) {
            p.Draw(a, QRect(s.Wr, 0, s.Wi, H));
        } else {
            p.Draw(a, QRect(s.Wi, 0, s.Wr, H));
            p.Draw(b, QRect(0, 0, s.Wi, H));
        }
        return;
    case E::StretchUp:
        if (entering) {
            p.Draw(a, QRect(0, 0, W, s.Hi));
        } else {
            p.Draw(a, QRect(0, 0, a.width(), s.Hr));
            p.Draw(b, QRect(0, s.Hr, W, s.Hi));
        }
        return;
    default:
        if (entering) {
            p.Draw(a, QRect(0, s.Hr, W, s.Hi));
        } else {
            p.Draw(a, QRect(0, s.Hi, W, s.Hr));
            p.Draw(b, QRect(0, 0, W, s.Hi));
        }
        return;
    }
}

// Random cells of c x c pixels, drawn afresh at every step.
QRegion MosaicRegion(const Step& s, int c)
{
    // One column and one row more than fit whole, so the remainder at the right and bottom edges
    // can be hit too; the final intersection cuts off the excess.
    const int cols = (s.W + c) / c;
    const int rows = (s.H + c) / c;
    const qint64 cells = qint64(cols) * rows;
    // For 100 x 50 pixels, c = 10 and n = 10 there are 11 x 6 = 66 cells and 6 + 5 = 11 draws. A
    // cell may be drawn twice, so fewer can show. Each draw takes one ClassicRand number, so
    // changing this count shifts the numbers later callers get.
    const qint64 draws = cells / s.n + 5;
    QRegion g;
    for (qint64 d = 0; d < draws; ++d) {
        const qint64 k = ClassicRand() % cells;
        g += QRect(c * int(k % cols), c * int(k / cols), c, c);
    }
    return g & s.Full();
}

QRegion TriangleRegion(const Step& s, QPointF p0, QPointF p1, QPointF p2)
{
    return PolygonRegion(QPolygonF{p0, p1, p2}, s.Full().size());
}

// e is the distance from the centre to each corner. At e = (W + H) / 2 the diamond reaches the
// corners of the canvas, which is why the callers scale W + H.
QRegion DiamondRegion(const Step& s, int e)
{
    const int cx = s.W / 2, cy = s.H / 2;
    const QPolygonF shape{QPointF(cx, cy - e), QPointF(cx + e, cy), QPointF(cx, cy + e),
                          QPointF(cx - e, cy)};
    return PolygonRegion(shape, s.Full().size());
}

// The ellipse of (size x k) x 1.414 / n, in single precision as the effect is defined.
QRegion EllipseShape(const Step& s, int k)
{
    const int ew = int(float(qint64(s.W) * k) * 1.414f / float(s.n));
    const int eh = int(float(qint64(s.H) * k) * 1.414f / float(s.n));
    return EllipseRegion(QRect((s.W - ew) / 2, (s.H - eh) / 2, ew, eh), s.Full().size());
}

QRegion RotationRegion(E effect, const Step& s)
{
    static const QList<int> kOne{0};
    static const QList<int> kTwo{0, 180};
    static const QList<int> kFour{0, 180, 90, 270};
    // The sectors start evenly spaced, and each sweeps up to the gap between starts: 360 degrees
    // for one, 180 for two, 90 for four.
    int whole = 360;
    const QList<int>* starts = &kOne;
    if (effect == E::RotateLeft180 || effect == E::RotateRight180) {
        whole = 180;
        starts = &kTwo;
    } else if (effect == E::RotateLeft90 || effect == E::RotateRight90) {
        whole = 90;
        starts = &kFour;
    }
    int sweep = s.Part(whole, s.i);
    if (effect == E::RotateRight360 || effect == E::RotateRight180 || effect == E::RotateRight90)
        sweep = -sweep;
    // Twice the canvas in each direction and centred on it, so the arc lies outside the canvas and
    // only the straight sides of the sectors are seen.
    const QRectF ellipse(-(s.W / 2), -(s.H / 2), 2.0 * s.W, 2.0 * s.H);
    return PieSectorsRegion(ellipse, *starts, sweep, s.Full().size());
}

// The region in which the effect shows its picture at this step.
QRegion ShownRegion(E effect, const Step& s)
{
    const int W = s.W, H = s.H, i = s.i, n = s.n;
    const int Wi = s.Wi, Wr = s.Wr, Hi = s.Hi, Hr = s.Hr;
    switch (effect) {
    case E::MosaicSmall: return MosaicRegion(s, 10);
    case E::MosaicLarge: return MosaicRegion(s, 20);
    case E::CoverLeft: return RectRegion(s, QRect(0, 0, Wi, H));
    case E::CoverRight: return RectRegion(s, QRect(Wr, 0, W, H));
    case E::CoverTop: return RectRegion(s, QRect(0, 0, W, Hi));
    case E::CoverBottom: return RectRegion(s, QRect(0, Hr, W, H));
    case E::CornerCoverTopLeft: return RectRegion(s, QRect(0, 0, Wi, Hi));
    case E::CornerCoverTopRight: return RectRegion(s, QRect(Wr, 0, W, Hi));
    case E::CornerCoverBottomLeft: return RectRegion(s, QRect(0, Hr, Wi, H));
    case E::CornerCoverBottomRight: return RectRegion(s, QRect(Wr, Hr, W, Hi));
    case E::DiagonalCoverTopLeft:
    case E::DiagonalCoverTopRight:
    case E::DiagonalCoverBottomLeft:
    case E::DiagonalCoverBottomRight: {
        // Both legs of the right triangle have length d. They must grow to W + H, beyond the
        // canvas, for the slanted side to reach the opposite corner.
        const double d = s.Part(qint64(W) + H, i);
        const double x = (effect == E::DiagonalCoverTopLeft || effect == E::DiagonalCoverBottomLeft) ? 0 : W;
        const double y = (effect == E::DiagonalCoverTopLeft || effect == E::DiagonalCoverTopRight) ? 0 : H;
        const double dx = x == 0 ? d : -d;
        const double dy = y == 0 ? d : -d;
        return TriangleRegion(s, QPointF(x, y), QPointF(x + dx, y), QPointF(x, y + dy));
    }
    // The strip is centred by half of what remains: for W = 100, n = 4, i = 1 it starts at 37 and
    // is 25 wide.
    case E::SplitLeftRight: return RectRegion(s, QRect(s.Half(W, n - i), 0, Wi, H));
    case E::SplitUpDown: return RectRegion(s, QRect(0, s.Half(H, n - i), W, Hi));
    // The hole starts at half of what is done: for W = 100, n = 4, i = 1 it covers 12 to 86, and
    // the picture shows at both sides of it.
    case E::CloseLeftRight: return FullXor(s, QRegion(QRect(s.Half(W, i), 0, Wr, H)));
    case E::CloseUpDown: return FullXor(s, QRegion(QRect(0, s.Half(H, i), W, Hr)));
    case E::BlindsHorizontal:
    case E::BlindsVertical: {
        // Width of the open part in each 20-pixel slat: n = 8, i = 3 gives 7. While it is 0 the
        // rectangles are empty and add nothing.
        const int slat = s.Part(20, i);
        const bool horizontal = effect == E::BlindsHorizontal;
        const int extent = horizontal ? W : H;
        QRegion g;
        for (int p = 0; p == 0 || p < extent; p += 20)
            g += horizontal ? QRect(p, 0, slat, H) : QRect(0, p, W, slat);
        return g & s.Full();
    }
    case E::RotateLeft360:
    case E::RotateRight360:
    case E::RotateLeft180:
    case E::RotateRight180:
    case E::RotateLeft90:
    case E::RotateRight90: return RotationRegion(effect, s);
    case E::RectOut: return RectRegion(s, QRect((W - Wi) / 2, (H - Hi) / 2, Wi, Hi));
    case E::RectIn: return FullXor(s, QRegion(QRect((W - Wr) / 2, (H - Hr) / 2, Wr, Hr)));
    case E::DiamondOut: return DiamondRegion(s, s.Half(qint64(W) + H, i));
    case E::DiamondIn: return FullXor(s, DiamondRegion(s, s.Half(qint64(H) + W, n - i)));
    case E::EllipseOut: return EllipseShape(s, i);
    case E::EllipseIn: return FullXor(s, EllipseShape(s, n - i));
    case E::CrossOut:
        return RectRegion(s, QRect(s.Half(W, n - i), 0, Wi, H))
            .united(RectRegion(s, QRect(0, s.Half(H, n - i), W, Hi)));
    default:  // CrossIn
        // The hole is the union of two shrinking bars, so the picture appears as four corner
        // blocks that grow towards the centre.
        return FullXor(s, QRegion(QRect(s.Half(W, i), 0, Wr, H))
                              .united(QRegion(QRect(0, s.Half(H, i), W, Hr))));
    }
}

}  // namespace

QImage NewStuntCanvas(int w, int h)
{
    // A size of 0 or less gives a null image, which RenderStuntFrame refuses.
    QImage canvas(std::max(w, 0), std::max(h, 0), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

bool RenderStuntFrame(QImage& canvas, StuntEffect effect, const QImage& a, const QImage& b,
                      int i, int n, bool entering, int w, int h)
{
    const int value = int(effect);
    // The range check comes before the enum is used, since the sign tables are indexed from it and
    // ShownRegion takes unknown values as its default case.
    if (canvas.isNull() || n < 1 || w < 1 || h < 1 || value < 0 || value >= STUNT_EFFECT_COUNT)
        return false;
    const Step s(w, h, std::clamp(i, 0, n), n);
    StuntPainter p(canvas, s);
    // The fade and region effects draw only the arriving picture; the departing one is not drawn
    // by them.
    const QImage& shown = entering ? a : b;

    if (effect <= E::MoveDownRight) {
        RenderMove(p, effect, a, b, s, entering);
    } else if (effect <= E::ZoomBottomRight) {
        RenderZoom(p, effect, a, b, s, entering);
    } else if (effect == E::Deform) {
        RenderDeform(p, a, b, s, entering);
    } else if (effect <= E::StretchDown) {
        RenderStretch(p, effect, a, b, s, entering);
    } else if (effect == E::Fade) {
        // The whole picture scaled to the canvas, its alpha scaled by i / n.
        p.DrawFaded(shown, float(s.i) / float(s.n));
    } else if (s.i == s.n) {
        // Every region covers the canvas at the last step; taking the canvas itself
        // keeps the edge pixels of small ellipses in the finished picture.
        p.Show(shown, s.Full());
    } else {
        p.Show(shown, ShownRegion(effect, s));
    }
    return true;
}
