#pragma once
// Regions of canvas pixels for the stunt effects. A pixel belongs to a shape when
// its centre lies inside the shape or on its edge, so the result is the same on
// every platform; regions then combine by QRegion's union and exclusive-or.
#include <QList>
#include <QPolygonF>
#include <QRect>
#include <QRegion>
#include <QSize>

// The pixels of canvas (0, 0, size) inside the polygons, counted by the alternate
// (odd-even) rule over all their edges together, so overlapping polygons combine
// by exclusive-or.
QRegion PolygonsRegion(const QList<QPolygonF>& polygons, QSize canvas);
QRegion PolygonRegion(const QPolygonF& polygon, QSize canvas);
// The pixels of the canvas inside the ellipse bounded by the rectangle.
QRegion EllipseRegion(const QRect& bounds, QSize canvas);
// The pixels of the canvas inside the pie sectors of the ellipse bounded by the
// rectangle: one sector per start angle, each of the same sweep. Angles in degrees
// from the positive x axis, y pointing down, so a positive sweep turns clockwise.
QRegion PieSectorsRegion(const QRectF& ellipse, const QList<int>& startAngles, int sweep,
                         QSize canvas);
