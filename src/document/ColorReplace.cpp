/*
 * Recolours the cells of a range of frames. ReplaceColors checks the request, stops playback and
 * gives MapCells a callback that puts a cell through ReplacedColor. That picks one of three ways:
 * permuting the components, exchanging one exact colour, or moving a cell between classes. The
 * class way takes the cell's level from LevelOf and multiplies it into the target's row of
 * kClassMask.
 */
#include "document/ColorReplace.h"

#include "app/QuorvelApp.h"
#include "document/QuorvelDoc.h"

namespace {

struct Rgb
{
    int r, g, b;
};

Rgb Split(COLORREF c)
{
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// The level of a cell of its class: the component that the class test names.
int LevelOf(COLORREF cell, int colorClass)
{
    const Rgb c = Split(cell);
    switch (colorClass) {
    case ClassRed:
    case ClassYellow:
        return c.r;
    case ClassGreen:
    case ClassCyan:
        return c.g;
    default:
        return c.b;
    }
}

// Per class the components that carry the level: red, green, blue.
constexpr int kClassMask[kColorClassCount][3] = {
    {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 0, 0},
};

}  // namespace

int ColorClassOf(COLORREF cell)
{
    // The lit components must be exactly equal: (200, 200, 0) is yellow, but (200, 199, 0) passes
    // no test and gives -1.
    const auto [r, g, b] = Split(cell);
    if (r != 0 && g == 0 && b == 0)
        return ClassRed;
    if (r == g && g != 0 && b == 0)
        return ClassYellow;
    if (r == 0 && g != 0 && b == 0)
        return ClassGreen;
    if (r == 0 && g != 0 && b == g)
        return ClassCyan;
    if (r == 0 && g == 0 && b != 0)
        return ClassBlue;
    if (r != 0 && g == 0 && b == r)
        return ClassPurple;
    if (r == g && g == b && b != 0)
        return ClassWhite;
    if (r == 0 && g == 0 && b == 0)
        return ClassBlack;
    return -1;
}

COLORREF ClassColor(int colorClass)
{
    // An index outside the table, such as OldExactColor, gives black instead of reading past
    // kClassMask.
    if (colorClass < 0 || colorClass >= kColorClassCount)
        return 0;
    const auto& m = kClassMask[colorClass];
    return RGB(m[0] * 0xFF, m[1] * 0xFF, m[2] * 0xFF);
}

COLORREF ClassReplacement(COLORREF cell, int to)
{
    const int from = ColorClassOf(cell);
    if (to < 0 || to >= kColorClassCount)
        return cell;
    // Black has level 0, which would stay black under any mask, so it takes the target's full
    // colour.
    if (from == ClassBlack)
        return ClassColor(to);
    // Yellow (120, 120, 0) turned into purple has level 120 and mask 1, 0, 1, which gives (120, 0,
    // 120).
    const int level = LevelOf(cell, from);
    const auto& m = kClassMask[to];
    return RGB(m[0] * level, m[1] * level, m[2] * level);
}

COLORREF PermuteRgb(COLORREF cell, int permutation)
{
    const auto [r, g, b] = Split(cell);
    switch (permutation) {
    case PermuteRBG:
        return RGB(r, b, g);
    case PermuteGRB:
        return RGB(g, r, b);
    case PermuteGBR:
        return RGB(g, b, r);
    case PermuteBRG:
        return RGB(b, r, g);
    case PermuteBGR:
        return RGB(b, g, r);
    default:
        return cell;
    }
}

COLORREF ReplacedColor(COLORREF cell, const ColorReplaceOptions& o)
{
    if (o.permute)
        return PermuteRgb(cell, o.permutation);
    // An exact colour on either side is enough to come here. The compare takes in the whole
    // COLORREF, top byte included, unlike the class test.
    if (o.oldClass >= kColorClassCount || o.newClass >= kColorClassCount)
        return cell == o.oldColor ? o.newColor : cell;
    return ColorClassOf(cell) == o.oldClass ? ClassReplacement(cell, o.newClass) : cell;
}

FrameOpResult ReplaceColors(CQuorvelDoc& doc, qint64 start, qint64 end, const ColorReplaceOptions& options)
{
    FrameOpResult result;
    if (!IsValidFrameRange(start, end, doc.m_frames.GetCount())) {
        result.status = FrameOpStatus::BadRange;
        return result;
    }
    if (options.oldClass == options.newClass || options.oldColor == options.newColor) {
        result.status = FrameOpStatus::SameColor;
        return result;
    }
    // Comes after both checks, so a refused request leaves playback alone.
    StopPlaybackFirst();
    // start and end count from 1: frames 3 to 5 are passed as 2 and 4.
    result.edit = MapCells(doc.m_frames, int(start - 1), int(end - 1), QRect(0, 0, theApp.m_cols, theApp.m_rows),
                           [&options](COLORREF c) { return ReplacedColor(c, options); });
    doc.UpdateAllViews();
    return result;
}
