/*
 * Turns point sizes and face names into LogFont records and those records into Qt fonts, bringing
 * out-of-range values into limits.
 */
#include "canvas/LogFont.h"

#include <cstdlib>

QByteArray FittedFaceName(const QByteArray& face)
{
    return QString::fromUtf8(face).left(kFaceNameChars).toUtf8();
}

LogFont PointFont(int tenthsOfPoint, const QByteArray& face)
{
    LogFont lf;
    // Tenths of a point at 96 pixels per inch, rounded: 100 gives 13 pixels.
    lf.lfHeight = -int((int64_t(tenthsOfPoint) * 96 + 360) / 720);
    lf.lfFaceName = FittedFaceName(face);
    return lf;
}

QFont ToQFont(const LogFont& lf)
{
    QFont font(QString::fromUtf8(lf.lfFaceName));
    // Widened first, since the smallest 32-bit height has no positive 32-bit counterpart. Zero
    // then becomes 13 pixels.
    const int64_t height = std::llabs(int64_t(lf.lfHeight));
    font.setPixelSize(height == 0 ? 13 : int(height > 4096 ? 4096 : height));
    // Zero or negative weights become 400; the top is 1000.
    const int weight = lf.lfWeight <= 0 ? 400 : (lf.lfWeight > 1000 ? 1000 : lf.lfWeight);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}
