/*
 * Draws the 16 x 16 button pictures on demand instead of loading them. ButtonPicture looks an id
 * up in kPictures; the row found chooses the drawing function and the column the key that function
 * receives. The functions share a few helpers for arrows, rings and halves. These leave the
 * painter's pen and brush changed, so each drawing step must set its own before it relies on them.
 * ActionPicturesFor reads the same table the other way, from an action type to its ids.
 */
#include "ui/widgets/ButtonPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <array>

namespace {

// The figures use fixed coordinates from 0 to 15, so a larger value would enlarge the ground but
// not the drawings.
constexpr int kSize = 16;

// The order must match the ids array in ButtonPicture, where the index is cast to Key.
enum Key { KeyA, KeyD, KeyW, KeyS, KeyB, KeyF };
enum Dir { Left, Right, Up, Down };

// The row index is the action type, and the switch in ButtonPicture uses the same numbers. No id
// occurs twice, so the search has one possible result.
const std::array<ActionPictures, 8> kPictures = {{
    {213, 214, 216, 215, 191, 192},  // Move
    {223, 225, 228, 227, 224, 226},  // Symmetry
    {217, 219, 222, 221, 218, 220},  // Interleave
    {229, 231, 234, 233, 230, 232},  // Sidelong
    {201, 203, 206, 205, 202, 204},  // Screw
    {207, 209, 212, 211, 208, 210},  // Kindling
    {195, 197, 200, 199, 196, 198},  // Rotate
    {236, 238, 241, 240, 237, 239},  // Pegtop
}};

const QColor kInk(0, 0, 128);
const QColor kRed(192, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kDark(64, 64, 64);

// A filled arrow from the middle line of r pointing in dir, its head at the edge.
void Arrow(QPainter& p, const QRect& r, Dir dir, const QColor& c)
{
    p.setPen(c);
    p.setBrush(c);
    const QPoint m = r.center();
    // The head is as deep as it is wide to either side: 4 pixels in a 14 x 14 area, and never
    // under 2, so that it still reads as an arrow in a 4 x 5 area. The shaft ends at the base of
    // the head.
    const int hw = std::max(2, std::min(r.width(), r.height()) / 3);
    QPolygon head;
    switch (dir) {
    case Left:
        p.drawLine(r.left() + hw, m.y(), r.right(), m.y());
        head << QPoint(r.left(), m.y()) << QPoint(r.left() + hw, m.y() - hw) << QPoint(r.left() + hw, m.y() + hw);
        break;
    case Right:
        p.drawLine(r.left(), m.y(), r.right() - hw, m.y());
        head << QPoint(r.right(), m.y()) << QPoint(r.right() - hw, m.y() - hw) << QPoint(r.right() - hw, m.y() + hw);
        break;
    case Up:
        p.drawLine(m.x(), r.top() + hw, m.x(), r.bottom());
        head << QPoint(m.x(), r.top()) << QPoint(m.x() - hw, r.top() + hw) << QPoint(m.x() + hw, r.top() + hw);
        break;
    case Down:
        p.drawLine(m.x(), r.top(), m.x(), r.bottom() - hw);
        head << QPoint(m.x(), r.bottom()) << QPoint(m.x() - hw, r.bottom() - hw) << QPoint(m.x() + hw, r.bottom() - hw);
        break;
    }
    p.drawPolygon(head);
}

// A thick line with an arrow head at its end point (for diagonals and rays).
void LineArrow(QPainter& p, QPoint from, QPoint to, const QColor& c)
{
    p.setPen(QPen(c, 2));
    p.drawLine(from, to);
    // d leads from the tip back along the way the line came. From (13, 13) to (2, 2) it is (3, 3),
    // and the head has its corners at (2, 2), (5, 2) and (2, 5).
    const QPoint d(to.x() > from.x() ? -3 : (to.x() < from.x() ? 3 : 0), to.y() > from.y() ? -3 : (to.y() < from.y() ? 3 : 0));
    p.setPen(QPen(c, 1));
    p.setBrush(c);
    QPolygon head;
    if (d.x() != 0 && d.y() != 0)
        head << to << QPoint(to.x() + d.x(), to.y()) << QPoint(to.x(), to.y() + d.y());
    else if (d.x() != 0)
        head << to << QPoint(to.x() + d.x(), to.y() - 3) << QPoint(to.x() + d.x(), to.y() + 3);
    else
        head << to << QPoint(to.x() - 3, to.y() + d.y()) << QPoint(to.x() + 3, to.y() + d.y());
    p.drawPolygon(head);
}

Dir DirOf(Key k)
{
    // KeyB and KeyF would also come out as Down, so callers must sort them out before asking for a
    // direction.
    switch (k) {
    case KeyA: return Left;
    case KeyD: return Right;
    case KeyW: return Up;
    default: return Down;
    }
}

Dir Opposite(Dir d)
{
    switch (d) {
    case Left: return Right;
    case Right: return Left;
    case Up: return Down;
    default: return Up;
    }
}

// An arrow in each half of the picture, the halves side by side or one above the
// other, both pointing toward the middle line (inward) or away from it.
void Halves(QPainter& p, bool sideBySide, bool inward, const QColor& c)
{
    // The two areas leave pixels 7 and 8 free between them, which keeps the arrows apart at the
    // middle.
    if (sideBySide) {
        Arrow(p, QRect(0, 4, 7, 8), inward ? Right : Left, c);
        Arrow(p, QRect(9, 4, 7, 8), inward ? Left : Right, c);
    } else {
        Arrow(p, QRect(4, 0, 8, 7), inward ? Down : Up, c);
        Arrow(p, QRect(4, 9, 8, 7), inward ? Up : Down, c);
    }
}

// Back: the colours move in (or dim, or shrink); forward: out (brighten, grow).
void Rings(QPainter& p, bool inward)
{
    // The rings come first so that the arrows lie over them, and without a brush so that they do
    // not fill each other in.
    p.setBrush(Qt::NoBrush);
    p.setPen(kInk);
    p.drawRect(1, 1, 13, 13);
    p.setPen(kGreen);
    p.drawRect(4, 4, 7, 7);
    if (inward) {
        Arrow(p, QRect(6, 1, 4, 5), Down, kRed);
        Arrow(p, QRect(6, 10, 4, 5), Up, kRed);
    } else {
        Arrow(p, QRect(6, 0, 4, 6), Up, kRed);
        Arrow(p, QRect(6, 10, 4, 6), Down, kRed);
    }
}

void Sun(QPainter& p, bool bright)
{
    // The dim sun differs in its body colour and also lacks the rays drawn below.
    const QColor body = bright ? kYellow : QColor(96, 96, 0);
    p.setPen(kDark);
    p.setBrush(body);
    p.drawEllipse(QRect(4, 4, 8, 8));
    if (bright) {
        p.setPen(QColor(255, 128, 0));
        p.drawLine(8, 0, 8, 2);
        p.drawLine(8, 13, 8, 15);
        p.drawLine(0, 8, 2, 8);
        p.drawLine(13, 8, 15, 8);
        p.drawLine(2, 2, 3, 3);
        p.drawLine(12, 12, 13, 13);
        p.drawLine(2, 13, 3, 12);
        p.drawLine(12, 3, 13, 2);
    }
}

void Magnifier(QPainter& p, bool plus)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(1, 1, 9, 9));
    p.setPen(QPen(kDark, 2));
    p.drawLine(10, 10, 14, 14);
    p.setPen(kRed);
    // The bar alone is the minus sign; the upright stroke turns it into a plus.
    p.drawLine(3, 5, 8, 5);
    if (plus)
        p.drawLine(5, 3, 5, 8);
}

void Move(QPainter& p, Key k)
{
    // B gives the dim sun and F the bright one; the other four keys are plain arrows in their own
    // direction.
    if (k == KeyB || k == KeyF)
        return Sun(p, k == KeyF);
    Arrow(p, QRect(1, 1, 14, 14), DirOf(k), kInk);
}

void Symmetry(QPainter& p, Key k)
{
    // B shows the minus and F the plus.
    if (k == KeyB || k == KeyF)
        return Magnifier(p, k == KeyF);
    // A and W: both halves toward the middle; D and S: away from it.
    Halves(p, k == KeyA || k == KeyD, k == KeyA || k == KeyW, kInk);
}

// Two strips, rows for A and D, columns for W and S, moving against each other.
void Interleave(QPainter& p, Key k)
{
    if (k == KeyB || k == KeyF)
        return Rings(p, k == KeyB);
    // For A the upper strip points left and the lower one right; for W the left column points up
    // and the right one down.
    const bool rows = k == KeyA || k == KeyD;
    Arrow(p, rows ? QRect(1, 1, 14, 6) : QRect(1, 1, 6, 14), DirOf(k), kInk);
    Arrow(p, rows ? QRect(1, 9, 14, 6) : QRect(9, 1, 6, 14), Opposite(DirOf(k)), kGreen);
}

void Sidelong(QPainter& p, Key k)
{
    // Each of the four keys has its own corner: A ends at the top left, D at the bottom right, W
    // at the top right and S at the bottom left.
    switch (k) {
    case KeyA: LineArrow(p, QPoint(13, 13), QPoint(2, 2), kInk); break;
    case KeyD: LineArrow(p, QPoint(2, 2), QPoint(13, 13), kInk); break;
    case KeyW: LineArrow(p, QPoint(2, 13), QPoint(13, 2), kInk); break;
    case KeyS: LineArrow(p, QPoint(13, 2), QPoint(2, 13), kInk); break;
    default: Rings(p, k == KeyB); break;
    }
}

void Screw(QPainter& p, Key k)
{
    if (k == KeyB || k == KeyF)
        return Rings(p, k == KeyB);
    // A square spiral from the rim to the middle (A, W) or out again (D, S).
    p.setPen(QPen(k == KeyW || k == KeyS ? kGreen : kInk, 1));
    p.setBrush(Qt::NoBrush);
    QPolygon spiral;
    spiral << QPoint(1, 1) << QPoint(14, 1) << QPoint(14, 14) << QPoint(3, 14) << QPoint(3, 4) << QPoint(11, 4)
           << QPoint(11, 11) << QPoint(6, 11) << QPoint(6, 7) << QPoint(8, 7);
    p.drawPolyline(spiral);
    // The spiral has the same shape for all four keys. Its colour separates A and D from W and S,
    // and the place of the red mark tells the two keys of a pair apart, so both are needed.
    p.setPen(kRed);
    p.setBrush(kRed);
    if (k == KeyA || k == KeyW)
        p.drawRect(7, 6, 2, 2);   // the path ends in the middle
    else
        p.drawRect(0, 0, 2, 2);   // the path ends at the rim
}

void Kindling(QPainter& p, Key k)
{
    switch (k) {
    case KeyA:  // the halves move out of the middle (A) or into it (D)
    case KeyD:
        Halves(p, true, k == KeyD, kRed);
        break;
    case KeyW:
        // Four rays start around the middle and end in the corners; for S they start in the
        // corners and stop short of the middle, leaving room for their heads.
        LineArrow(p, QPoint(7, 7), QPoint(1, 1), kRed);
        LineArrow(p, QPoint(8, 8), QPoint(14, 14), kRed);
        LineArrow(p, QPoint(8, 7), QPoint(14, 1), kRed);
        LineArrow(p, QPoint(7, 8), QPoint(1, 14), kRed);
        break;
    case KeyS:
        LineArrow(p, QPoint(1, 1), QPoint(6, 6), kRed);
        LineArrow(p, QPoint(14, 14), QPoint(9, 9), kRed);
        LineArrow(p, QPoint(14, 1), QPoint(9, 6), kRed);
        LineArrow(p, QPoint(1, 14), QPoint(6, 9), kRed);
        break;
    default:
        Rings(p, k == KeyB);
        break;
    }
}

// Keys B and F do nothing with the turning types: a plain dot.
void Idle(QPainter& p)
{
    p.setPen(kDark);
    p.setBrush(QColor(128, 128, 128));
    p.drawEllipse(QRect(5, 5, 5, 5));
}

void Rotate(QPainter& p, Key k)
{
    if (k == KeyB || k == KeyF)
        return Idle(p);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 2));
    if (k == KeyA || k == KeyD) {
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The arc starts at the top and runs 270 degrees, leaving the upper right quarter open; A
        // puts the head near its upper end, D near its right end.
        p.drawArc(QRect(2, 2, 11, 11), 90 * 16, 270 * 16);
        p.setPen(kRed);
        p.setBrush(kRed);
        if (k == KeyA)
            p.drawPolygon(QPolygon({QPoint(8, 0), QPoint(8, 5), QPoint(11, 2)}));
        else
            p.drawPolygon(QPolygon({QPoint(13, 7), QPoint(9, 7), QPoint(11, 10)}));
    } else {
        // Straight wedges around the middle.
        p.drawLine(1, 7, 14, 7);
        p.drawLine(7, 1, 7, 14);
        p.setPen(kRed);
        p.setBrush(kRed);
        // W marks the upper right quarter of the cross, S the lower left one.
        if (k == KeyW)
            p.drawPolygon(QPolygon({QPoint(9, 1), QPoint(14, 1), QPoint(14, 6)}));
        else
            p.drawPolygon(QPolygon({QPoint(1, 9), QPoint(1, 14), QPoint(6, 14)}));
    }
}

void Pegtop(QPainter& p, Key k)
{
    if (k == KeyB || k == KeyF)
        return Idle(p);
    p.setBrush(Qt::NoBrush);
    p.setPen(kInk);
    // Flat frames stand for A and D, square ones for W and S. The red wedge at the top then sits
    // left for A and W and right for D and S, so the four pictures all differ.
    if (k == KeyA || k == KeyD) {
        p.drawRect(0, 3, 15, 9);
        p.drawRect(3, 6, 9, 3);
    } else {
        p.drawRect(1, 1, 13, 13);
        p.drawRect(5, 5, 5, 5);
    }
    p.setPen(kRed);
    p.setBrush(kRed);
    if (k == KeyA || k == KeyW)
        p.drawPolygon(QPolygon({QPoint(4, 0), QPoint(8, 0), QPoint(6, 2)}));
    else
        p.drawPolygon(QPolygon({QPoint(8, 0), QPoint(12, 0), QPoint(10, 2)}));
}

void Pen(QPainter& p)
{
    p.setPen(kDark);
    p.setBrush(QColor(255, 200, 0));
    // The shaft and the red tip share the edge from (3, 10) to (6, 13), so no gap shows between
    // them.
    p.drawPolygon(QPolygon({QPoint(3, 10), QPoint(11, 2), QPoint(14, 5), QPoint(6, 13)}));
    p.setBrush(kRed);
    p.drawPolygon(QPolygon({QPoint(3, 10), QPoint(6, 13), QPoint(1, 15)}));
    p.setPen(kInk);
    p.drawLine(11, 2, 14, 5);
}

}  // namespace

ActionPictures ActionPicturesFor(int actionType)
{
    // Types outside the table get the last row: -1 and 8 both give the ids of row 7, and the index
    // stays inside the array.
    if (actionType < 0 || actionType > 7)
        actionType = 7;
    return kPictures[size_t(actionType)];
}

QImage ButtonPicture(int id)
{
    // -1 means that no row holds the id. The pen picture belongs to no action, so it keeps -1 and
    // reaches the default case of the switch below.
    int type = -1;
    Key key = KeyA;
    // The inner break leaves only the key loop; the test of type ends the outer one. Id 225 is
    // found in row 1, so Symmetry draws it.
    for (int t = 0; t < 8 && type < 0; ++t) {
        const ActionPictures& a = kPictures[size_t(t)];
        const int ids[6] = {a.a, a.d, a.w, a.s, a.b, a.f};
        for (int k = 0; k < 6; ++k) {
            if (ids[k] == id) {
                type = t;
                key = Key(k);
                break;
            }
        }
    }
    // An unknown id gives a null image, which the caller can tell by isNull().
    if (type < 0 && id != kPenPicture)
        return QImage();

    // This format has no alpha, so the ground is marked by the key colour. The fill is also needed
    // because a new QImage holds undefined pixels.
    QImage img(kSize, kSize, QImage::Format_RGB32);
    img.fill(ToQRgb(kButtonKeyColor));
    QPainter p(&img);
    // Hard edges: every pixel is either the key colour or a colour of the picture.
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (type) {
    case 0: Move(p, key); break;
    case 1: Symmetry(p, key); break;
    case 2: Interleave(p, key); break;
    case 3: Sidelong(p, key); break;
    case 4: Screw(p, key); break;
    case 5: Kindling(p, key); break;
    case 6: Rotate(p, key); break;
    case 7: Pegtop(p, key); break;
    default: Pen(p); break;
    }
    // The painter must let go of the image before it is returned.
    p.end();
    return img;
}
