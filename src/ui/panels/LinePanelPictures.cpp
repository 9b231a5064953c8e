/*
 * Paints the tool button pictures with QPainter on a transparent square image. LineToolPicture
 * checks the command id, prepares the painter and picks one drawing function, and LineToolIcon
 * wraps the result as an icon. The drawing functions share the helpers for lamps, arrows and the
 * small landscape, and use fixed coordinates made for a side of 26, so another picture size would
 * need new coordinates.
 */
#include "ui/panels/LinePanelPictures.h"

#include "app/CommandIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

const QColor kInk(40, 40, 40);
const QColor kLampRed(230, 40, 40);
const QColor kLampGreen(30, 170, 60);
const QColor kLampBlue(40, 90, 220);

// Pen and brush stay changed afterwards, so a caller that draws on must set its own again.
void Lamp(QPainter& p, QPointF centre, const QColor& color, qreal r = 3.2)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(color);
    p.drawEllipse(centre, r, r);
}

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // The line runs backwards from the tip, so both barbs start there: each is 5 long and turned
    // 30 degrees off the shaft. For the upward arrow ending at (20.5, 2.5) they end near (23, 6.8)
    // and (18, 6.8).
    const QLineF line(to, from);
    QLineF a = line;
    a.setLength(5);
    a.setAngle(line.angle() + 30);
    QLineF b = line;
    b.setLength(5);
    b.setAngle(line.angle() - 30);
    p.drawLine(a);
    p.drawLine(b);
}

// A small landscape in a frame: the background picture.
void Picture(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(200, 225, 250));
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPointF(r.right() - 4.5, r.top() + 4.5), 2.2, 2.2);
    p.setBrush(QColor(60, 140, 70));
    QPolygonF hills;
    // The peaks are fractions of the frame, so the hills scale with it, while the sun keeps its
    // size. In the 17 x 14 frame at (2.5, 6.5) the first peak lies at about (8.5, 12.8).
    hills << QPointF(r.left() + 0.5, r.bottom()) << QPointF(r.left() + r.width() * 0.35, r.top() + r.height() * 0.45)
          << QPointF(r.left() + r.width() * 0.6, r.bottom() - r.height() * 0.25)
          << QPointF(r.left() + r.width() * 0.8, r.top() + r.height() * 0.55) << QPointF(r.right(), r.bottom());
    p.drawPolygon(hills);
}

void DrawMovePixel(QPainter& p)
{
    p.setPen(QPen(kInk, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(6.5, 19.5), 3.2, 3.2);
    // The arrow stops 3 units short of both circle centres on each axis. The lamp is painted after
    // it and covers any overlap.
    Arrow(p, QPointF(9.5, 16.5), QPointF(16.5, 9.5));
    Lamp(p, QPointF(19.5, 6.5), kLampRed);
}

void DrawInsertPixel(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(3, 17.5), QPointF(23, 17.5));
    Lamp(p, QPointF(4.5, 17.5), kLampGreen);
    Lamp(p, QPointF(21.5, 17.5), kLampGreen);
    Lamp(p, QPointF(13, 17.5), kLampRed);
    // Lamp left its thin outline pen set, so the plus sign needs its own.
    p.setPen(QPen(kInk, 1.8));
    p.drawLine(QPointF(13, 3), QPointF(13, 10));
    p.drawLine(QPointF(9.5, 6.5), QPointF(16.5, 6.5));
}

void DrawRangeCopy(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(235, 235, 235));
    // The half coordinates let a pen 1 wide cover whole pixels, which keeps straight edges sharp
    // despite antialiasing.
    p.drawRect(QRectF(3.5, 3.5, 12, 12));
    p.setBrush(Qt::white);
    // The white sheet is painted second so that it covers the corner of the grey one and appears
    // in front.
    p.drawRect(QRectF(10.5, 10.5, 12, 12));
    Lamp(p, QPointF(7, 7), kLampBlue, 2.2);
    Lamp(p, QPointF(12, 7), kLampBlue, 2.2);
    Lamp(p, QPointF(14, 14), kLampBlue, 2.2);
    Lamp(p, QPointF(19, 14), kLampBlue, 2.2);
    Lamp(p, QPointF(14, 19), kLampBlue, 2.2);
}

void DrawSpareTool(QPainter& p, int number)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(235, 235, 235));
    p.drawRoundedRect(QRectF(3.5, 3.5, 19, 19), 3, 3);
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(3.5, 3.5, 19, 19), Qt::AlignCenter, QString::number(number));
}

void DrawLoadBackground(QPainter& p)
{
    Picture(p, QRectF(2.5, 6.5, 17, 14));
    // An arrow beside it: the picture is brought in.
    Arrow(p, QPointF(20.5, 12), QPointF(20.5, 2.5));
}

void DrawResetTools(QPainter& p)
{
    // The plain pointer: no wiring tool.
    QPainterPath pointer;
    pointer.moveTo(8, 3);
    pointer.lineTo(8, 20);
    pointer.lineTo(12, 16);
    pointer.lineTo(15, 23);
    pointer.lineTo(18, 21.5);
    pointer.lineTo(15, 15);
    pointer.lineTo(20.5, 15);
    pointer.closeSubpath();
    p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPath(pointer);
}

void DrawMoveBackground(QPainter& p)
{
    Picture(p, QRectF(5.5, 7.5, 15, 11));
    // This is the centre of both the image and the frame. The arrows start half a unit outside the
    // frame: its left edge is at 5.5 and the left arrow runs from 5 to 1.
    const QPointF c(13, 13);
    Arrow(p, c + QPointF(0, -6), c + QPointF(0, -11.5));
    Arrow(p, c + QPointF(0, 6), c + QPointF(0, 11.5));
    Arrow(p, c + QPointF(-8, 0), c + QPointF(-12, 0));
    Arrow(p, c + QPointF(8, 0), c + QPointF(12, 0));
}

}  // namespace

QImage LineToolPicture(int commandId)
{
    // Id 32912 lies inside the range but has no picture. Without this test it would reach the
    // default case and be drawn as a numbered spare button.
    if (commandId < CmdWiringMovePixel || commandId > CmdWiringResetTools || commandId == 32912)
        return QImage();
    QImage image(kLineToolPictureSize, kLineToolPictureSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be filled before anything is drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (commandId) {
    case CmdWiringMovePixel: DrawMovePixel(p); break;
    case CmdWiringInsertPixel: DrawInsertPixel(p); break;
    case CmdWiringRangeCopy: DrawRangeCopy(p); break;
    case CmdWiringLoadBackground: DrawLoadBackground(p); break;
    case CmdWiringResetTools: DrawResetTools(p); break;
    case CmdWiringMoveBackground: DrawMoveBackground(p); break;
    case CmdWiringSpareTool: DrawSpareTool(p, 0); break;
    // The hidden tools are numbered from 1 by their distance from the first one, so the third
    // shows a 3.
    default: DrawSpareTool(p, commandId - CmdWiringHiddenTool1 + 1); break;
    }
    return image;
}

QIcon LineToolIcon(int commandId)
{
    const QImage image = LineToolPicture(commandId);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
