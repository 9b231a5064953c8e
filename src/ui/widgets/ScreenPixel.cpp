/*
 * Finds the colour at a global point, first by grabbing the screen where the platform allows it,
 * then by rendering the program's own window there. A step that fails gives an empty optional,
 * which lets the next one be tried.
 */
#include "ui/widgets/ScreenPixel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace {

std::optional<COLORREF> PixelOf(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return std::nullopt;
    const QImage image = pixmap.toImage();
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return std::nullopt;
    // With a scaled display the grab may hold more than one pixel; the top left one counts.
    return FromQRgb(image.pixel(0, 0));
}

std::optional<COLORREF> ReadOwnWindow(const QPoint& global, const QWidget* skip)
{
    QWidget* under = QApplication::widgetAt(global);
    if (!under)
        return std::nullopt;
    QWidget* top = under->window();
    if (!top || top == skip)
        return std::nullopt;
    const QPoint local = top->mapFromGlobal(global);
    if (!top->rect().contains(local))
        return std::nullopt;
    return PixelOf(top->grab(QRect(local, QSize(1, 1))));
}

}  // namespace

bool CanReadWholeScreen()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

std::optional<COLORREF> ReadScreenPixel(const QPoint& global, const QWidget* skip)
{
    if (CanReadWholeScreen()) {
        if (QScreen* screen = QGuiApplication::screenAt(global)) {
            // Counts from this screen's corner: with the screen at (1920, 0), the point (2000, 50)
            // becomes (80, 50).
            const QPoint at = global - screen->geometry().topLeft();
            if (auto c = PixelOf(screen->grabWindow(0, at.x(), at.y(), 1, 1)))
                return c;
        }
    }
    return ReadOwnWindow(global, skip);
}
