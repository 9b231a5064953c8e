/*
 * Makes the mouse cursor for a given kind. The standard shapes come straight from Qt; the others
 * are painted on a small transparent pixmap the first time they are asked for and kept in a map
 * from then on. Painting starts with the pointer and puts the badge or dot on top of it at the
 * lower right. The hot spot is chosen apart from the drawing and must match it: the arrow's tip at
 * (1, 1), or the centre (16, 16) for the four arrows.
 */
#include "ui/view/ViewCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <map>

namespace {

// The drawing coordinates and hot spots are literals for this size; changing it alone would clip
// or misplace the pictures.
constexpr int kSize = 32;

// An arrow pointer with its tip at (1, 1), white with a black outline.
void DrawPointer(QPainter& p)
{
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 17);
    arrow.lineTo(5, 13);
    arrow.lineTo(8, 20);
    arrow.lineTo(11, 19);
    arrow.lineTo(8, 12);
    arrow.lineTo(13, 12);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

void DrawBadge(QPainter& p, const QColor& fill)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    // With its outline the square reaches from pixel 16 to 29, inside the 32 pixel picture.
    p.drawRect(16, 16, 13, 13);
}

QPixmap Picture(ViewCursor kind)
{
    QPixmap pm(kSize, kSize);
    // A new QPixmap has undefined contents, so it must be cleared before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (kind) {
    case ViewCursor::BlockInside: {
        // Four arrows from the centre: the block can be worked on.
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(16, 4, 16, 28);
        p.drawLine(4, 16, 28, 16);
        // A thin white line over the thick black one leaves a black rim, so the cross shows on
        // light and dark cells alike.
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(16, 5, 16, 27);
        p.drawLine(5, 16, 27, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygon({QPoint(16, 0), QPoint(11, 6), QPoint(21, 6)}));
        p.drawPolygon(QPolygon({QPoint(16, 32), QPoint(11, 26), QPoint(21, 26)}));
        p.drawPolygon(QPolygon({QPoint(0, 16), QPoint(6, 11), QPoint(6, 21)}));
        p.drawPolygon(QPolygon({QPoint(32, 16), QPoint(26, 11), QPoint(26, 21)}));
        break;
    }
    case ViewCursor::RangeCopyCtrl:
        DrawPointer(p);
        DrawBadge(p, Qt::white);
        // DrawBadge left a one pixel pen and its own fill behind; the plus sign needs a thicker
        // pen.
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(19, 22, 26, 22);
        p.drawLine(22, 19, 22, 26);
        break;
    case ViewCursor::WiringTool:
        DrawPointer(p);
        DrawBadge(p, QColor(255, 255, 160));
        break;
    case ViewCursor::MovePixel:
        DrawPointer(p);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(0, 200, 0));
        p.drawEllipse(QPoint(22, 22), 6, 6);
        p.drawLine(14, 22, 30, 22);
        break;
    case ViewCursor::InsertPixel:
        DrawPointer(p);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 140, 0));
        p.drawEllipse(QPoint(22, 22), 6, 6);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(19, 22, 25, 22);
        p.drawLine(22, 19, 22, 25);
        break;
    // A kind without a picture would come out fully transparent. The standard kinds never get
    // here, as MakeViewCursor returns them earlier.
    default:
        break;
    }
    return pm;
}

}  // namespace

QCursor MakeViewCursor(ViewCursor kind)
{
    switch (kind) {
    case ViewCursor::Arrow: return QCursor(Qt::ArrowCursor);
    case ViewCursor::Cross: return QCursor(Qt::CrossCursor);
    case ViewCursor::SizeDiagonalDown: return QCursor(Qt::SizeFDiagCursor);
    case ViewCursor::SizeDiagonalUp: return QCursor(Qt::SizeBDiagCursor);
    case ViewCursor::SizeHorizontal: return QCursor(Qt::SizeHorCursor);
    case ViewCursor::SizeVertical: return QCursor(Qt::SizeVerCursor);
    default: break;
    }
    // Cursors are asked for on every mouse move, so each picture is drawn once and reused. The map
    // is filled without a lock and holds pixmaps, which ties it to the GUI thread.
    static std::map<ViewCursor, QCursor> cache;
    auto it = cache.find(kind);
    if (it == cache.end()) {
        const QPoint hot = kind == ViewCursor::BlockInside ? QPoint(16, 16) : QPoint(1, 1);
        it = cache.emplace(kind, QCursor(Picture(kind), hot.x(), hot.y())).first;
    }
    return it->second;
}
