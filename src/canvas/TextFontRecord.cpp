/*
 * Builds font records for canvas text, either from a face record, a size and style switches or
 * from a family name at a fixed height.
 */
#include "canvas/TextFontRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kHeightPerSize = 5;
constexpr int kEnumeratedHeight = 16;
constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;

}  // namespace

LogFont TextToolBarFont(const LogFont& face, int size, TextFontSwitches switches)
{
    LogFont lf = face;
    const double height = double(size) * kHeightPerSize;
    lf.lfHeight = int32_t(std::clamp(height, 0.0, double(std::numeric_limits<int32_t>::max())));
    if (face.lfHeight > 0) {
        // Size 3 on a face enumerated at 16 gives height 15 and width 15 * 15 / 16 = 14.06, cut to
        // 14.
        const double width = std::trunc(height * (height / double(face.lfHeight)));
        lf.lfWidth = int32_t(std::clamp(width, 0.0, double(std::numeric_limits<int32_t>::max())));
    } else {
        lf.lfWidth = 0;
    }
    // The switches alone decide weight, italics and underline, replacing the face's own values.
    lf.lfWeight = switches.bold ? kBoldWeight : kNormalWeight;
    lf.lfItalic = switches.italic ? 1 : 0;
    lf.lfUnderline = switches.underline ? 1 : 0;
    return lf;
}

LogFont EnumeratedFace(const QString& family)
{
    LogFont lf;
    lf.lfHeight = kEnumeratedHeight;
    lf.lfFaceName = FittedFaceName(family.toUtf8());
    return lf;
}
