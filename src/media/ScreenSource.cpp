/*
 * Reads a rectangle of the desktop through Qt and always sizes the result by the request, not by
 * what the screen could supply. Grab lays the visible part over a black image, and gives a null
 * image when the screen cannot be read or the copy fails.
 */
#include "media/ScreenSource.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

bool QtScreenSource::CanRead() const
{
    // primaryScreen is null when no screen is connected, so the platform name alone is not enough.
    return QGuiApplication::platformName() == QLatin1String("xcb") && QGuiApplication::primaryScreen();
}

QSize QtScreenSource::ScreenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize(0, 0);
}

QImage QtScreenSource::Grab(const QRect& rect)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!CanRead() || !screen || rect.isEmpty())
        return QImage();
    // Only the part on the screen is copied; the rest stays black.
    const QRect onScreen = rect.intersected(QRect(QPoint(0, 0), screen->virtualSize()));
    QImage out(rect.size(), QImage::Format_RGB32);
    if (out.isNull())
        return out;
    out.fill(Qt::black);
    if (onScreen.isEmpty())
        return out;
    QImage part = screen->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height()).toImage();
    // A null image, not a black one, lets the caller tell a failed copy from an area off the
    // screen.
    if (part.isNull())
        return QImage();
    // With a scaled desktop the copy comes in device pixels: bring it to the size asked.
    if (part.size() != onScreen.size())
        part = part.scaled(onScreen.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The offset is the part's place inside rect: for a rect starting at x = -10 the visible part
    // starts at 0 and is drawn at x = 10.
    p.drawImage(onScreen.topLeft() - rect.topLeft(), part.convertToFormat(QImage::Format_RGB32));
    return out;
}

std::unique_ptr<ScreenSource> MakeScreenSource()
{
    return std::make_unique<QtScreenSource>();
}

