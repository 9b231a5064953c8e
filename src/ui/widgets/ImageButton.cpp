/*
 * Draws a push button with up to two pictures, a text and a shaded background, which can also
 * latch like a check box. Mouse, focus and state events only change flags such as m_hover and
 * request a repaint; paintEvent derives the rest from the widget and draws everything in layers
 * from back to front. Pictures go through MakeRecord once, when they are set, so painting just
 * picks one of the two finished records. Hovering is tracked only while m_flat is set.
 */
#include "ui/widgets/ImageButton.h"

#include "ui/widgets/ButtonPictures.h"
#include "ui/widgets/Frame3d.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace {

constexpr int kPictureMargin = 3;

}  // namespace

CImageButton::CImageButton(QWidget* parent) : QAbstractButton(parent)
{
    Init();
}

CImageButton::CImageButton(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    Init();
}

void CImageButton::Init()
{
    // Without tracking, move events would come only while a button is held, and TrackHover would
    // miss plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    SetDefaultColors(false);
    // Connected during construction, so this runs before slots the owner connects later directly
    // to clicked; they already see the new m_checked.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_isCheckBox) {
            m_checked = !m_checked;
            update();
        }
    });
}

void CImageButton::SetDefaultColors(bool repaint)
{
    const QColor text = palette().color(QPalette::ButtonText);
    m_colors[ColorBackIn] = ToQColor(0x5AFFB4);
    m_colors[ColorForeIn] = text;
    m_colors[ColorBackOut] = ToQColor(0x9696FF);
    m_colors[ColorForeOut] = text;
    m_colors[ColorBackFocus] = ToQColor(0x9696FF);
    m_colors[ColorForeFocus] = text;
    if (repaint)
        update();
}

void CImageButton::SetCheckBoxMode(bool on)
{
    m_isCheckBox = on;
    update();
}

// Changes the state without emitting clicked, so setting it from code does not look like a press
// by the user.
void CImageButton::SetChecked(bool checked)
{
    m_checked = checked;
    update();
}

void CImageButton::SetDefault(bool isDefault)
{
    m_isDefault = isDefault;
    update();
}

void CImageButton::FreeBitmaps()
{
    m_imageIn = ImageRecord{};
    m_imageOut = ImageRecord{};
}

// Returns 0 on success, 1 for an empty image and 2 when the mask or a pixmap cannot be made. A
// late failure can leave the record half filled, which is why SetBitmaps frees both records on any
// error.
int CImageButton::MakeRecord(const QImage& image, COLORREF transparent, ImageRecord& record)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return 1;
    // The mask is set on the pixels of the transparent colour; those pixels of the
    // picture are cleared, so drawing shows the background through them.
    QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    // The alpha byte is left out of the comparison, so a pixel matches by colour alone, however
    // opaque it is.
    const QRgb key = ToQRgb(transparent) & 0x00FFFFFF;
    QImage mask(picture.size(), QImage::Format_RGB32);
    if (mask.isNull())
        return 2;
    mask.fill(Qt::black);
    for (int y = 0; y < picture.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if ((line[x] & 0x00FFFFFF) == key) {
                // Zero clears the alpha as well as the colour. The caller's image stays as it was,
                // because scanLine detaches the copy.
                line[x] = 0;
                mask.setPixel(x, y, qRgb(255, 255, 255));
            }
        }
    }
    record.pixmap = QPixmap::fromImage(picture);
    record.mask = QBitmap::fromImage(mask);
    if (record.pixmap.isNull() || record.mask.isNull())
        return 2;
    record.width = picture.width();
    record.height = picture.height();
    record.transparent = transparent;
    return 0;
}

// A pictureOut of 0 means there is no second picture; the first one then serves both states.
int CImageButton::SetBitmaps(int pictureIn, COLORREF transparentIn, int pictureOut, COLORREF transparentOut)
{
    return SetBitmaps(ButtonPicture(pictureIn), transparentIn, pictureOut ? ButtonPicture(pictureOut) : QImage(),
                      transparentOut);
}

int CImageButton::SetBitmaps(const QImage& in, COLORREF transparentIn, const QImage& out, COLORREF transparentOut)
{
    FreeBitmaps();
    int result = MakeRecord(in, transparentIn, m_imageIn);
    // The second picture is optional, but if one is given and fails, the first is dropped too, so
    // the button never keeps half a pair.
    if (result == 0 && !out.isNull())
        result = MakeRecord(out, transparentOut, m_imageOut);
    if (result != 0)
        FreeBitmaps();
    updateGeometry();
    update();
    return result;
}

// Only the first picture is measured, so a larger second one does not widen the button. With a 16
// x 16 picture, a text 40 wide and a font 15 high the hint is 16 + 6 + 40 + 3 + 1 = 66 by 16 + 6 =
// 22.
QSize CImageButton::sizeHint() const
{
    const QFontMetrics fm(font());
    const int pw = m_imageIn.IsSet() ? m_imageIn.width : 0;
    const int ph = m_imageIn.IsSet() ? m_imageIn.height : 0;
    int w = pw + 2 * kPictureMargin;
    int h = std::max(ph, fm.height()) + 2 * kPictureMargin;
    // The text, its margin to the right edge and the pixel a press shifts it by.
    if (!text().isEmpty())
        w += fm.horizontalAdvance(text()) + kPictureMargin + 1;
    return QSize(w, h);
}

void CImageButton::TrackHover(const QPoint& pos, Qt::MouseButtons buttons)
{
    // A drag that began elsewhere and enters with the left button down must not light the button
    // up.
    if ((buttons & Qt::LeftButton) && !m_hover)
        return;
    if (!m_flat)
        return;
    // While the mouse is held, moves keep arriving from outside the button, so the position is
    // checked. Hovering also needs one of the application's windows to be active.
    if (rect().contains(pos) && isEnabled() && QApplication::activeWindow()) {
        if (!m_hover) {
            m_hover = true;
            update();
        }
    } else {
        CancelHover();
    }
}

void CImageButton::CancelHover()
{
    if (m_hover && m_flat) {
        m_hover = false;
        update();
    }
}

void CImageButton::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractButton::mouseMoveEvent(event);
    TrackHover(event->position().toPoint(), event->buttons());
}

void CImageButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click counts as a second press, so it makes a second click.
    mousePressEvent(event);
}

void CImageButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    TrackHover(event->position().toPoint(), QApplication::mouseButtons());
}

void CImageButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    CancelHover();
}

void CImageButton::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    CancelHover();
}

// Neither losing the window's activation nor being disabled need bring a leave event, so the hover
// is ended here.
void CImageButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        CancelHover();
    else if (event->type() == QEvent::EnabledChange && !isEnabled())
        CancelHover();
}

// The white brush fills the inside as well, so this must be drawn before the picture and the text.
void CImageButton::DrawBorder(QPainter& p, const QRect& item)
{
    if (!m_hover)
        return;
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(item.adjusted(0, 0, -1, -1));
}

// Shades from the middle row outwards, darkening each channel by the square of the distance and
// stopping at 0: a channel of 150 is 125 five rows away, 6 at twelve and 0 from thirteen on.
void CImageButton::DrawShadedBackground(QPainter& p, const QRect& item)
{
    QColor c = m_colors[ColorBackOut];
    if (m_hover || m_pressed)
        c = m_colors[ColorBackIn];
    else if (m_focused)
        c = m_colors[ColorBackFocus];
    const int mid = item.top() + item.height() / 2;
    for (int i = 0; i <= item.height() / 2; ++i) {
        const int d = i * i;
        const QColor row(std::max(0, c.red() - d), std::max(0, c.green() - d), std::max(0, c.blue() - d));
        p.setPen(row);
        if (mid - i >= item.top())
            p.drawLine(item.left(), mid - i, item.right(), mid - i);
        // Row 0 is already drawn above. With an even height the lower half is one row shorter: at
        // height 24 the middle is row 12, so i = 12 reaches row 0 but would fall on row 24,
        // outside.
        if (i > 0 && mid + i <= item.bottom())
            p.drawLine(item.left(), mid + i, item.right(), mid + i);
    }
}

void CImageButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect item = rect();
    // A checked check box counts as pressed, so it keeps the sunken look and the "in" colours
    // after the mouse is released.
    m_pressed = isDown() || (m_isCheckBox && m_checked);
    m_focused = hasFocus();
    m_disabled = !isEnabled();
    const QPalette& pal = palette();

    if (!m_flat && (m_focused || m_isDefault)) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the
        // -1. The item then shrinks so that later layers stay inside this frame.
        p.drawRect(item.adjusted(0, 0, -1, -1));
        item.adjust(1, 1, -1, -1);
    }

    // A button with a picture (or a transparent one) shows its parent behind it.
    const bool hasPicture = m_imageIn.IsSet();
    if (!hasPicture && !m_transparent)
        DrawShadedBackground(p, item);

    if (m_flat) {
        if ((m_pressed || m_hover) && m_drawBorder)
            DrawBorder(p, item);
    } else if (m_pressed) {
        p.setPen(pal.color(QPalette::Dark));
        p.setBrush(Qt::NoBrush);
        p.drawRect(item.adjusted(0, 0, -1, -1));
    } else {
        // Raised: a light outer and a lighter inner edge at the top left, the shadow
        // and the dark edge at the bottom right, all inside the last row and column.
        const QRect r = item.adjusted(0, 0, -1, -1);
        Draw3dRect(p, r, pal.color(QPalette::Light), pal.color(QPalette::Shadow));
        Draw3dRect(p, r.adjusted(1, 1, -1, -1), pal.color(QPalette::Midlight), pal.color(QPalette::Dark));
    }

    // A check box stays put, since its pressed state can last and the content would remain
    // displaced.
    const bool shift = m_pressed && !m_isCheckBox;
    const QString label = text();
    QRect textArea = item;
    if (hasPicture) {
        const ImageRecord& pic = (m_pressed || m_hover || !m_imageOut.IsSet()) ? m_imageIn : m_imageOut;
        QPoint at;
        if (!label.isEmpty()) {
            at = QPoint(item.left() + kPictureMargin, item.top() + (item.height() - pic.height) / 2);
            // For a button 80 wide with a picture 16 wide and no outer frame, the text runs from
            // column 3 + 16 + 3 = 22 to 79 - 3 - 1 = 75; the spare pixel takes the shift of a
            // press.
            textArea.setLeft(at.x() + pic.width + kPictureMargin);
            // The text keeps the picture's margin from the right edge as well.
            textArea.setRight(item.right() - kPictureMargin - 1);
        } else {
            at = QPoint(item.left() + (item.width() - pic.width) / 2, item.top() + (item.height() - pic.height) / 2);
        }
        if (shift)
            at += QPoint(1, 1);
        p.drawPixmap(at, pic.pixmap);
    }

    if (!label.isEmpty()) {
        QRect tr = textArea;
        if (shift)
            tr.translate(1, 1);
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        if (m_disabled) {
            p.setPen(pal.color(QPalette::Light));
            // The light copy goes first, one pixel down and right, so the dark text on top of it
            // looks engraved.
            p.drawText(tr.translated(1, 1), flags, label);
            p.setPen(pal.color(QPalette::Dark));
            p.drawText(tr, flags, label);
        } else {
            p.setPen((m_hover || m_pressed) ? m_colors[ColorForeIn] : m_colors[ColorForeOut]);
            p.drawText(tr, flags, label);
        }
    }

    if (m_focused && (!m_flat || m_drawFocusRect)) {
        QStyleOptionFocusRect opt;
        opt.initFrom(this);
        opt.rect = item.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
    }
}
