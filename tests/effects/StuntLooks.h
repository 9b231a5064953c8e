#pragma once
// What a stunt canvas should show, pixel by pixel, for the renderer's tests: the
// subject picture shifted, inside a region, scaled into a rectangle, faded, or
// scattered where the drawing back end decides the pixels.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

// Whether a pixel centre lies in a shape; Edge where it lies on the shape's border
// and either answer is right.
enum class Inside { No, Yes, Edge };
using ShapeTest = std::function<Inside(QPointF centre)>;

ShapeTest Rects(std::vector<QRect> rects);
ShapeTest Outside(ShapeTest shape);
// |x - cx| + |y - cy| <= e
ShapeTest Diamond(QPointF centre, double e);
// ((x - cx) / a)^2 + ((y - cy) / b)^2 <= 1 for the ellipse bounded by r
ShapeTest Ellipse(QRect r);
// the half-plane a.x + b.y <= c
ShapeTest HalfPlane(double a, double b, double c);
// the directions from the centre within [start, start + sweep] (degrees, y down,
// positive clockwise) for any of the start angles
ShapeTest Sectors(QPointF centre, std::vector<int> starts, int sweep);

struct Look
{
    enum Kind { Shifted, InShape, ScaledInto, Faded, Scattered } kind = Shifted;
    QPoint shift;
    ShapeTest shape;
    QRect rect;
    double opacity = 1;
    int minShown = 0;
    int maxShown = 0;
};

Look Whole();
Look Shift(int dx, int dy);
Look In(ShapeTest shape);
Look Scaled(QRect rect);
Look Fading(double opacity);
// Pixels of the picture anywhere (not in place), as many as given.
Look Scatter(int minShown, int maxShown);

// A picture whose every pixel has its own opaque colour.
QImage Numbered(int w, int h);
// A one-line report of the first pixels that differ from the look, empty when none.
std::string Mismatches(const QImage& canvas, const QImage& picture, const Look& look);
