#pragma once
// A font as the drawing objects describe and store it: the members of the
// platform's logical-font record, and the Qt font drawn from it (no antialiasing,
// so text pixels stay the text colour or the background).
#include <QByteArray>
#include <QFont>
#include <cstdint>

constexpr int kFaceNameChars = 31;  // a face name holds 31 characters and a terminator

struct LogFont
{
    int32_t lfHeight = 0;  // < 0: character height in pixels, > 0: cell height
    int32_t lfWidth = 0;   // average character width, 0 for the font's own
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 400;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    QByteArray lfFaceName;  // UTF-8, at most kFaceNameChars bytes

    bool operator==(const LogFont&) const = default;
};

// A face name cut to the characters a font holds (whole characters, not bytes).
QByteArray FittedFaceName(const QByteArray& face);

// The font of a point size in tenths of a point for a 96-dpi screen, as a new text
// object gets it (100, "Arial": 10 points).
LogFont PointFont(int tenthsOfPoint, const QByteArray& face);

// The Qt font that draws a LogFont.
QFont ToQFont(const LogFont& lf);
