/*
 * Paints each toolbar picture with QPainter on a transparent square. DrawToolbarImage picks a
 * drawing function by command id, prepares the image and hands over a painter; ToolbarIcon wraps
 * the result for Qt's buttons. The drawing functions use fixed coordinates in a 16 by 16 grid and
 * do not scale, so a change of kToolbarIconSize means redrawing them. Later shapes cover earlier
 * ones, so the order of the calls matters.
 */
#include "ui/main/ToolbarIcons.h"

#include "app/CommandIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

const QColor kInk(0x30, 0x30, 0x30);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kFold(0xC8, 0xC8, 0xC8);
const QColor kTextLine(0x90, 0x90, 0x90);

// A sheet of paper with a folded top-right corner.
void Sheet(QPainter& p, int left, int top, int right, int bottom, bool lines)
{
    // For the sheet from (3, 1) to (12, 14) the cut corner runs from (9, 1) to (12, 4), and the
    // flap fills the triangle with (9, 4).
    const int fold = 3;
    const QPolygon outline({QPoint(left, top), QPoint(right - fold, top), QPoint(right, top + fold),
                            QPoint(right, bottom), QPoint(left, bottom)});
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawPolygon(outline);
    p.setBrush(kFold);
    p.drawPolygon(QPolygon({QPoint(right - fold, top), QPoint(right - fold, top + fold), QPoint(right, top + fold)}));
    if (lines) {
        p.setPen(kTextLine);
        // Starts below the fold and stops short of the lower edge: a sheet from 4 to 15 gets lines
        // at 9, 11 and 13.
        for (int y = top + 5; y <= bottom - 2; y += 2)
            p.drawLine(left + 2, y, right - 2, y);
    }
}

void DrawNew(QPainter& p)
{
    Sheet(p, 3, 1, 12, 14, false);
    // A small spark: something new.
    p.setPen(QColor(0xE0, 0xA0, 0x00));
    p.drawLine(7, 6, 7, 10);
    p.drawLine(5, 8, 9, 8);
}

void DrawOpen(QPainter& p)
{
    const QColor back(0xD8, 0xA2, 0x20), front(0xF6, 0xCF, 0x57), edge(0x80, 0x58, 0x10);
    p.setPen(edge);
    p.setBrush(back);
    p.drawPolygon(QPolygon({QPoint(0, 3), QPoint(5, 3), QPoint(6, 4), QPoint(12, 4), QPoint(12, 13), QPoint(0, 13)}));
    p.setBrush(front);
    p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(12, 13), QPoint(0, 13)}));
}

void DrawSave(QPainter& p)
{
    const QColor body(0x2F, 0x5F, 0xB8), edge(0x14, 0x2C, 0x5C), metal(0xC8, 0xCC, 0xD4);
    p.setPen(edge);
    p.setBrush(body);
    p.drawPolygon(QPolygon({QPoint(1, 1), QPoint(13, 1), QPoint(14, 2), QPoint(14, 14), QPoint(1, 14)}));
    p.setBrush(metal);
    // drawRect with a one-pixel pen covers one pixel more each way than its size, here 8 by 5;
    // fillRect below covers exactly 2 by 3.
    p.drawRect(4, 1, 7, 4);
    p.fillRect(QRect(8, 2, 2, 3), edge);
    p.setBrush(kPaper);
    p.drawRect(3, 8, 9, 6);
    p.setPen(kTextLine);
    p.drawLine(5, 10, 10, 10);
    p.drawLine(5, 12, 10, 12);
}

void DrawCut(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen blade(QColor(0x50, 0x50, 0x58));
    blade.setWidthF(1.6);
    blade.setCapStyle(Qt::RoundCap);
    p.setPen(blade);
    // The blades mirror each other about x = 8 and cross near y = 6.7, under the rivet drawn last.
    p.drawLine(QPointF(4.5, 1.0), QPointF(10.0, 10.0));
    p.drawLine(QPointF(11.5, 1.0), QPointF(6.0, 10.0));
    QPen handle(QColor(0xC8, 0x20, 0x20));
    handle.setWidthF(1.6);
    p.setPen(handle);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 12.0), 2.6, 2.6);
    p.drawEllipse(QPointF(11.5, 12.0), 2.6, 2.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x50, 0x50, 0x58));
    p.drawEllipse(QPointF(8.0, 6.9), 1.0, 1.0);
}

void DrawCopy(QPainter& p)
{
    Sheet(p, 1, 1, 9, 11, true);
    // The front sheet comes second, to hide the corner of the one behind.
    Sheet(p, 6, 4, 14, 15, true);
}

void DrawPaste(QPainter& p)
{
    const QColor board(0xB0, 0x78, 0x38), edge(0x60, 0x3C, 0x14), clip(0xA8, 0xA8, 0xB0);
    p.setPen(edge);
    p.setBrush(board);
    p.drawRect(2, 2, 11, 13);
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawRect(4, 5, 7, 8);
    p.setPen(kTextLine);
    for (int y = 7; y <= 11; y += 2)
        p.drawLine(6, y, 9, y);
    p.setPen(kInk);
    p.setBrush(clip);
    p.drawRect(5, 1, 5, 3);
}

void DrawPrint(QPainter& p)
{
    const QColor body(0xB4, 0xB8, 0xC0), edge(0x40, 0x44, 0x4C);
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawRect(4, 1, 7, 6);
    p.setPen(edge);
    p.setBrush(body);
    // The body hides the lower edge of the blank sheet; the printed sheet is drawn after it and so
    // seems to come out in front.
    p.drawRect(1, 6, 13, 6);
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawRect(4, 10, 7, 5);
    p.setPen(kTextLine);
    p.drawLine(6, 12, 9, 12);
    p.fillRect(QRect(11, 8, 2, 1), QColor(0x20, 0xB0, 0x30));
}

void DrawAbout(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QColor(0x10, 0x3C, 0x90));
    p.setBrush(QColor(0x2A, 0x6A, 0xD8));
    // Inset by half a pixel so that the one-pixel outline stays inside the image.
    p.drawEllipse(QRectF(0.5, 0.5, 15.0, 15.0));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(7, 3, 2, 2), kPaper);
    p.fillRect(QRect(7, 6, 2, 6), kPaper);
    p.fillRect(QRect(6, 6, 1, 1), kPaper);
    p.fillRect(QRect(6, 11, 4, 1), kPaper);
}

}  // namespace

QImage DrawToolbarImage(int commandId)
{
    void (*draw)(QPainter&) = nullptr;
    switch (commandId) {
    case CmdFileNew: draw = DrawNew; break;
    case CmdFileOpen: draw = DrawOpen; break;
    case CmdFileSave: draw = DrawSave; break;
    case CmdEditCut: draw = DrawCut; break;
    case CmdEditCopy: draw = DrawCopy; break;
    case CmdEditPaste: draw = DrawPaste; break;
    case CmdFilePrint: draw = DrawPrint; break;
    case CmdAppAbout: draw = DrawAbout; break;
    default: return QImage();
    }
    QImage image(kToolbarIconSize, kToolbarIconSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill they would show around the drawing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    draw(p);
    return image;
}

QIcon ToolbarIcon(int commandId)
{
    const QImage image = DrawToolbarImage(commandId);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
