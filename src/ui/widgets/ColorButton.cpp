#include "ui/widgets/ColorButton.h"

#include "app/LanguageText.h"
#include "ui/widgets/ColorPaletteTable.h"
#include "ui/widgets/ColorPaletteWnd.h"
#include "app/Prompt.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

// The eyedropper: a tube from the tip at the bottom left up to a bulb at the top
// right, black outline, white glass.
std::unique_ptr<QCursor> MakePickCursor()
{
    QImage art(16, 16, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(2, 13, 9, 6);
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(2, 13, 9, 6);
        p.setPen(QPen(Qt::black, 1));
        p.drawPoint(0, 15);
        p.drawPoint(1, 14);
        p.drawLine(7, 4, 11, 8);  // the collar
        p.setBrush(Qt::black);
        p.drawEllipse(QRect(10, 0, 5, 5));  // the bulb
    }
    QImage bits(16, 16, QImage::Format_MonoLSB);
    QImage mask(16, 16, QImage::Format_MonoLSB);
    for (QImage* m : {&bits, &mask}) {
        m->setColorCount(2);
        m->setColor(0, qRgb(255, 255, 255));
        m->setColor(1, qRgb(0, 0, 0));
        m->fill(0);
    }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb px = art.pixel(x, y);
            if (qAlpha(px) == 0)
                continue;
            mask.setPixel(x, y, 1);
            if (qRed(px) < 128)
                bits.setPixel(x, y, 1);
        }
    return std::make_unique<QCursor>(QBitmap::fromImage(bits), QBitmap::fromImage(mask), 0, 15);
}

}  // namespace

CColorButton::CColorButton(QWidget* parent) : QAbstractButton(parent)
{
    m_color = FromQColor(palette().color(QPalette::Button));
    m_hPickCursor = MakePickCursor();
    setFocusPolicy(Qt::TabFocus);
}

CColorButton::~CColorButton()
{
    ClosePalette();
}

QString CColorButton::FormatColorText(COLORREF color)
{
    return QStringLiteral("#%1%2%3")
        .arg(GetRValue(color), 2, 16, QLatin1Char('0'))
        .arg(GetGValue(color), 2, 16, QLatin1Char('0'))
        .arg(GetBValue(color), 2, 16, QLatin1Char('0'))
        .toUpper();
}

void CColorButton::SetColor(COLORREF color)
{
    m_color = color;
    // Posted, as a command to the parent: it arrives after the caller is done.
    QMetaObject::invokeMethod(this, [this, color] { emit colorSet(color); }, Qt::QueuedConnection);
    if (m_hBuddy)
        m_hBuddy->setProperty("text", FormatColorText());
    update();
}

void CColorButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const QColor face = palette().color(QPalette::Button);
    const QColor shadow = palette().color(QPalette::Shadow);
    p.fillRect(r, face);
    if (r.width() < 10 || r.height() < 8)
        return;

    if (!m_popupOpen) {
        // A raised outer frame, then the face colour one pixel inside.
        p.setPen(Qt::white);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(shadow);
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    }

    // The colour, three pixels in, with a sunken edge around it that leaves a
    // notch at the bottom right for the arrow.
    const QRect inner = r.adjusted(3, 3, -3, -3);
    p.fillRect(inner, ToQColor(m_color));
    const int left = r.left() + 2, top = r.top() + 2;
    const int right = r.right() - 2, bottom = r.bottom() - 2;
    const int notchLeft = right - 6, notchTop = bottom - 4;
    p.fillRect(QRect(QPoint(notchLeft, notchTop), QPoint(right, bottom)), face);
    p.setPen(shadow);
    p.drawLine(left, top, right, top);
    p.drawLine(left, top, left, bottom);
    p.setPen(Qt::white);
    p.drawLine(left, bottom, notchLeft, bottom);
    p.drawLine(notchLeft, bottom, notchLeft, notchTop);
    p.drawLine(notchLeft, notchTop, right, notchTop);
    p.drawLine(right, top, right, notchTop);

    // The down arrow in the notch: lines of 5, 3 and 1 pixels.
    p.setPen(Qt::black);
    const int ax = notchLeft + 1, ay = notchTop + 1;
    p.drawLine(ax, ay, ax + 4, ay);
    p.drawLine(ax + 1, ay + 1, ax + 3, ay + 1);
    p.drawPoint(ax + 2, ay + 2);

    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(inner.adjusted(1, 1, -2, -2));
    }
}

void CColorButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (ShowPalette() && m_hPopup)
        m_hPopup->OnLButtonDown(event->globalPosition().toPoint(), true);
    update();
}

void CColorButton::mouseReleaseEvent(QMouseEvent* event)
{
    // While the popup is open it takes the release; a release that still reaches
    // the button belongs to the popup too.
    if (m_hPopup && event->button() == Qt::LeftButton) {
        m_hPopup->OnLButtonUp(event->globalPosition().toPoint());
        return;
    }
    event->ignore();
}

void CColorButton::PlacePopup()
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const QRect button(topLeft, size());
    QScreen* scr = QGuiApplication::screenAt(button.center());
    if (!scr)
        scr = screen();
    const QRect area = scr ? scr->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
    const int w = ColorPalette::kWidth, h = ColorPalette::kHeight;

    int left = button.left();
    int top = button.bottom();  // one row over the button's lowest row
    if (left + w > area.right() + 1)
        left = area.right() + 1 - w;
    if (left < area.left())
        left = area.left();
    if (top + h > area.bottom() + 1)
        top = button.top() + 1 - h;  // above the button, its lowest row on the button's top
    if (top < area.top())
        top = area.top();
    m_hPopup->move(left, top);
}

CColorPaletteWnd* CColorButton::Palette() const
{
    return m_hPopup;
}

bool CColorButton::ShowPalette()
{
    if (!m_hPopup) {
        // One popup at a time, whichever button opened it.
        if (CColorPaletteWnd* other = CColorPaletteWnd::Current())
            if (other->Owner() && other->Owner() != this)
                other->Owner()->ClosePalette();
        m_hPopup = new CColorPaletteWnd(this);
        m_popupOpen = true;
        PlacePopup();
    }
    m_hPopup->SetInitialColor(m_color);
    m_hPopup->show();
    m_hPopup->raise();
    m_hPopup->activateWindow();
    m_hPopup->CaptureMouse();
    if (!m_overrideCursor) {
        QGuiApplication::setOverrideCursor(m_hPickCursor ? *m_hPickCursor : QCursor(Qt::ArrowCursor));
        m_overrideCursor = true;
    }
    return true;
}

void CColorButton::ClosePalette()
{
    if (m_overrideCursor) {
        QGuiApplication::restoreOverrideCursor();
        m_overrideCursor = false;
    }
    if (m_hPopup) {
        CColorPaletteWnd* popup = m_hPopup;
        m_hPopup = nullptr;
        // Hiding may take the activation away; a detached popup no longer reports it.
        popup->Detach();
        popup->hide();
        popup->deleteLater();
    }
    m_popupOpen = false;
    update();
}

void CColorButton::ShowCursorOnPopup(const QCursor& cursor)
{
    if (m_hPopup)
        m_hPopup->setCursor(cursor);
    if (m_overrideCursor)
        QGuiApplication::changeOverrideCursor(cursor);
}

void CColorButton::OnPaletteSetCursor(int hitCode)
{
    if (m_popupOpen && m_hPickCursor && hitCode != 1)
        ShowCursorOnPopup(*m_hPickCursor);
    else
        ShowCursorOnPopup(QCursor(Qt::ArrowCursor));
}

void CColorButton::OnPaletteLButtonUp(COLORREF color)
{
    ClosePalette();
    if (color != m_color)
        SetColor(color);
    else
        update();
    emit xcomboListLButtonUp();
}

void CColorButton::OnMoreColors()
{
    ClosePalette();
    const QString caption =
        LookupText(TextRule::ByLanguageConverted, QStringLiteral("ColorButton"), QStringLiteral("DialogTitle"),
                   QStringLiteral("颜色"));
    const auto chosen = CurrentPrompter().Color(this, QColor(Qt::black), caption);
    if (chosen && chosen->isValid())
        SetColor(FromQColor(*chosen));
    // The popup closed: the parent refreshes whatever follows this button.
    emit xcomboListLButtonUp();
}
