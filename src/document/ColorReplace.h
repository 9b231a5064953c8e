#pragma once
// Colour replacement over a range of frames, every cell of the grid: a colour class
// becomes another class at the same level, one exact colour another, or the red,
// green and blue components are permuted.
#include "app/ColorRef.h"
#include "document/FrameOps.h"

class CQuorvelDoc;

// The classes in the order of the dialog's labels; the exact colour of either side.
enum ColorClass {
    ClassRed = 0,
    ClassYellow,
    ClassGreen,
    ClassCyan,
    ClassBlue,
    ClassPurple,
    ClassWhite,
    ClassBlack,
    kColorClassCount,
    OldExactColor = 8,
    NewExactColor = 9,
};

// The class a cell belongs to (its top byte ignored), or -1.
int ColorClassOf(COLORREF cell);
// The class's own colour: full level, black 0.
COLORREF ClassColor(int colorClass);
// A cell of the given class turned into class `to` at the cell's level; black cells
// take the class colour of `to`. The top byte is 0.
COLORREF ClassReplacement(COLORREF cell, int to);

// The permutations of the dialog's list: "R B G", "G R B", "G B R", "B R G", "B G R".
enum RgbPermutation { PermuteRBG = 0, PermuteGRB, PermuteGBR, PermuteBRG, PermuteBGR, kPermutationCount };
COLORREF PermuteRgb(COLORREF cell, int permutation);

struct ColorReplaceOptions
{
    bool permute = false;
    int permutation = PermuteRBG;
    // 0..7 a class, OldExactColor / NewExactColor an exact colour.
    int oldClass = OldExactColor;
    int newClass = NewExactColor;
    COLORREF oldColor = 0x0064FF;
    COLORREF newColor = 0x64FF00;
};

// The cell after the replacement the options choose.
COLORREF ReplacedColor(COLORREF cell, const ColorReplaceOptions& options);

// Rewrites frames start..end. The old and new choice must differ (also when
// permuting), else SameColor and nothing changes.
FrameOpResult ReplaceColors(CQuorvelDoc& doc, qint64 start, qint64 end, const ColorReplaceOptions& options);
