/*
 * Describes what a rendered canvas should look like and compares the two pixel by pixel. Shape
 * functions answer whether a point is inside, outside or on the edge, and the small factories wrap
 * a shape, shift, rectangle, opacity or pixel count into a Look. Mismatches then checks a canvas
 * against the source picture by the rule for that Look, and returns an empty string when they
 * agree.
 */
#include "StuntLooks.h"

#include <QSet>
#include <QtMath>
#include <cmath>
#include <sstream>

namespace {

// A point this close to a border counts as on it, since rounding could tip it either way.
constexpr double kEdge = 1e-9;

Inside Compare(double value, double limit)
{
    if (std::abs(value - limit) < kEdge)
        return Inside::Edge;
    return value < limit ? Inside::Yes : Inside::No;
}

bool Near(int a, int b, int tolerance)
{
    return std::abs(a - b) <= tolerance;
}

}  // namespace

// Never answers Edge: pixel centres lie at halves and the borders at whole numbers, so they can't
// meet. The list is captured by value because the function outlives the call.
ShapeTest Rects(std::vector<QRect> rects)
{
    return [rects](QPointF c) {
        for (const QRect& r : rects)
            if (QRectF(r).contains(c))
                return Inside::Yes;
        return Inside::No;
    };
}

// An edge stays an edge, as either answer is allowed there.
ShapeTest Outside(ShapeTest shape)
{
    return [shape](QPointF c) {
        const Inside in = shape(c);
        return in == Inside::Edge ? in : (in == Inside::Yes ? Inside::No : Inside::Yes);
    };
}

// With centre (2, 2) and e = 2, the pixel centre (0.5, 1.5) has distance 1.5 + 0.5 = 2 and is on
// the edge.
ShapeTest Diamond(QPointF centre, double e)
{
    return [=](QPointF c) { return Compare(std::abs(c.x() - centre.x()) + std::abs(c.y() - centre.y()), e); };
}

ShapeTest Ellipse(QRect r)
{
    return [=](QPointF c) {
        // An empty rectangle holds no point, and the divisions by a and b below need sizes above
        // zero.
        if (r.width() <= 0 || r.height() <= 0)
            return Inside::No;
        const double a = r.width() / 2.0, b = r.height() / 2.0;
        const double dx = (c.x() - r.x() - a) / a, dy = (c.y() - r.y() - b) / b;
        return Compare(dx * dx + dy * dy, 1.0);
    };
}

ShapeTest HalfPlane(double a, double b, double limit)
{
    return [=](QPointF c) { return Compare(a * c.x() + b * c.y(), limit); };
}

// Angles are in degrees. As y grows downwards, a positive sweep runs clockwise on the screen. A
// negative one is turned round: start 0 with sweep -90 covers -90 to 0.
ShapeTest Sectors(QPointF centre, std::vector<int> starts, int sweep)
{
    return [=](QPointF c) {
        double angle = qRadiansToDegrees(std::atan2(c.y() - centre.y(), c.x() - centre.x()));
        Inside best = Inside::No;
        for (int s : starts) {
            const double from = sweep >= 0 ? s : s + sweep;
            const double to = sweep >= 0 ? s + sweep : s;
            // The angle turned into [from, from + 360).
            double a = angle;
            // The range starts half a degree early, so an angle just before the start stays next
            // to it. With from = 0, -0.3 is kept and counts as an edge, where 359.7 would be
            // missed.
            while (a < from - 0.5)
                a += 360;
            while (a >= from + 359.5)
                a -= 360;
            // A point well inside one sector stays inside even if it lies on the border of
            // another.
            if (std::abs(a - from) < 0.5 || std::abs(a - to) < 0.5)
                best = best == Inside::Yes ? best : Inside::Edge;
            else if (a > from && a < to)
                best = Inside::Yes;
        }
        return best;
    };
}

Look Whole() { return Shift(0, 0); }

Look Shift(int dx, int dy)
{
    Look l;
    l.kind = Look::Shifted;
    l.shift = QPoint(dx, dy);
    return l;
}

Look In(ShapeTest shape)
{
    Look l;
    l.kind = Look::InShape;
    l.shape = std::move(shape);
    return l;
}

Look Scaled(QRect rect)
{
    Look l;
    l.kind = Look::ScaledInto;
    l.rect = rect;
    return l;
}

Look Fading(double opacity)
{
    Look l;
    l.kind = Look::Faded;
    l.opacity = opacity;
    return l;
}

Look Scatter(int minShown, int maxShown)
{
    Look l;
    l.kind = Look::Scattered;
    l.minShown = minShown;
    l.maxShown = maxShown;
    return l;
}

// The colours are opaque, so no pixel equals the transparent 0. Red repeats after 80 columns, but
// blue also falls with x and y and keeps such pixels apart.
QImage Numbered(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(10 + (x * 9) % 240, 10 + (y * 19) % 240, 250 - x - y));
    return image;
}

std::string Mismatches(const QImage& canvas, const QImage& picture, const Look& look)
{
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));

    std::ostringstream out;
    int bad = 0;
    int shown = 0;
    // Counts each bad pixel but describes the first four, to keep the message short.
    auto fail = [&](int x, int y, QRgb got, const char* wanted) {
        if (bad++ < 4)
            out << "(" << x << "," << y << ") 0x" << std::hex << got << std::dec << " wanted " << wanted << "; ";
    };
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb got = canvas.pixel(x, y);
            // Shapes are tested at the middle of the pixel.
            const QPointF centre(x + 0.5, y + 0.5);
            switch (look.kind) {
            case Look::Shifted: {
                // Looks back from the canvas to the picture: with shift (2, 0), canvas pixel 2
                // must show picture pixel 0.
                const QPoint from = QPoint(x, y) - look.shift;
                const bool in = picture.rect().contains(from);
                if (got != (in ? picture.pixel(from) : 0u))
                    fail(x, y, got, in ? "the shifted picture" : "transparent");
                break;
            }
            case Look::InShape: {
                const Inside in = look.shape(centre);
                if (in == Inside::Edge) {
                    if (got != 0 && got != picture.pixel(x, y))
                        fail(x, y, got, "picture or transparent");
                } else if (got != (in == Inside::Yes ? picture.pixel(x, y) : 0u)) {
                    fail(x, y, got, in == Inside::Yes ? "the picture" : "transparent");
                }
                break;
            }
            case Look::ScaledInto:
                // Which picture pixel lands where is left open, but a blended colour fails.
                if (look.rect.contains(x, y) ? !colours.contains(got) : got != 0)
                    fail(x, y, got, look.rect.contains(x, y) ? "a picture colour" : "transparent");
                break;
            case Look::Faded: {
                const QRgb p = picture.pixel(x, y);
                // The colours are expected multiplied by alpha: opacity 0.25 gives alpha 64, and
                // red 200 becomes 200 * 64 / 255 = 50.
                const int alpha = qRound(255 * look.opacity);
                const bool ok = Near(qAlpha(got), alpha, 1) && Near(qRed(got), qRed(p) * alpha / 255, 2)
                    && Near(qGreen(got), qGreen(p) * alpha / 255, 2) && Near(qBlue(got), qBlue(p) * alpha / 255, 2);
                if (!ok)
                    fail(x, y, got, "the faded picture");
                break;
            }
            case Look::Scattered:
                if (got != 0) {
                    ++shown;
                    if (!colours.contains(got))
                        fail(x, y, got, "a picture colour");
                }
                break;
            }
        }
    }
    // The positions are free, so the number of shown pixels is what bounds a scattered look, both
    // limits included.
    if (look.kind == Look::Scattered && (shown < look.minShown || shown > look.maxShown))
        out << shown << " pixels shown, wanted " << look.minShown << ".." << look.maxShown << "; ";
    if (bad > 4)
        out << "and " << bad - 4 << " more";
    return out.str();
}
