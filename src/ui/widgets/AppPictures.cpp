/*
 * Draws the start-up picture and the icon with QPainter, so no image files are needed. Both are
 * built from the same lamp, coloured by a hue that runs with its place in the row or grid. They
 * paint on a QPixmap, so the QGuiApplication must exist before either is called.
 */
#include "ui/widgets/AppPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace {

// A lamp: a bright core fading to a soft halo.
void DrawLamp(QPainter& p, const QPointF& centre, qreal radius, const QColor& color)
{
    QRadialGradient glow(centre, radius * 2.2);
    QColor halo = color;
    halo.setAlpha(90);
    QColor clear = color;
    // The outer stop keeps the colour and drops only the alpha, so the halo fades into whatever
    // ground lies below.
    clear.setAlpha(0);
    glow.setColorAt(0.0, halo);
    glow.setColorAt(1.0, clear);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 2.2, radius * 2.2);
    // The bright spot sits up and to the left of the centre, which makes the lamp look round.
    QRadialGradient core(centre - QPointF(radius * 0.3, radius * 0.3), radius);
    core.setColorAt(0.0, color.lighter(170));
    core.setColorAt(1.0, color);
    p.setBrush(core);
    p.drawEllipse(centre, radius, radius);
}

QColor HueColor(qreal hue)
{
    // fmod wraps a hue of 1.25 to 0.25; a negative hue would stay negative, outside the range
    // fromHsvF accepts.
    return QColor::fromHsvF(std::fmod(hue, 1.0), 0.85, 1.0);
}

}  // namespace

QPixmap SplashPicture()
{
    const int w = 420, h = 220;
    QPixmap pixmap(w, h);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient ground(0, 0, 0, h);
    ground.setColorAt(0.0, QColor(18, 22, 44));
    ground.setColorAt(1.0, QColor(6, 8, 18));
    p.fillRect(pixmap.rect(), ground);

    // A row of lamp columns whose height follows a wave, coloured along the rainbow.
    const int columns = 24;
    const qreal pitch = 16.0;
    // 24 columns span 23 gaps, so left is (420 - 368) / 2 = 26 and the last column stands at 394,
    // equally far from the right edge.
    const qreal left = (w - (columns - 1) * pitch) / 2.0;
    for (int c = 0; c < columns; ++c) {
        const qreal wave = 0.5 + 0.5 * std::sin(c * 0.45);
        // The wave lies in 0 to 1, so 1 to 5 lamps are lit; column 0 has wave 0.5 and lights 3.
        const int lit = 1 + int(std::lround(wave * 4));
        for (int r = 0; r < 5; ++r) {
            const QPointF centre(left + c * pitch, 190 - r * pitch);
            if (r < lit)
                DrawLamp(p, centre, 4.2, HueColor(c / qreal(columns)));
            else {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(40, 46, 70));
                p.drawEllipse(centre, 3.0, 3.0);
            }
        }
    }

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(52);
    title.setBold(true);
    p.setFont(title);
    const QRect titleRect(0, 28, w, 70);
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(titleRect.translated(2, 3), Qt::AlignCenter, QStringLiteral("Quorvel"));
    p.setPen(QColor(245, 247, 255));
    p.drawText(titleRect, Qt::AlignCenter, QStringLiteral("Quorvel"));

    p.setPen(QColor(70, 80, 120));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the thin antialiased frame on pixel centres, so it stays sharp.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return pixmap;
}

QPixmap AppIconPicture(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined content; the fill keeps the corners outside the rounded ground
    // transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(18, 22, 44));
    p.drawRoundedRect(QRectF(0, 0, size, size), size * 0.18, size * 0.18);
    const int n = 4;
    // Size 100 gives a pitch of 20 and lamps at 20, 40, 60 and 80. Lamps with equal r + c share a
    // hue, from 0 up to 6 / 8.
    const qreal pitch = size / qreal(n + 1);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            DrawLamp(p, QPointF(pitch * (c + 1), pitch * (r + 1)), pitch * 0.28,
                     HueColor((r + c) / qreal(2 * n)));
    return pixmap;
}
