#pragma once
// The font record the text toolbar gives text objects: a face's enumerated record
// with the height five times the chosen size, the width scaled by the height's
// ratio to the enumerated one, and the bold, italic and underline switches.
#include "canvas/LogFont.h"

#include <array>

// The sizes of the toolbar's size list, in order.
constexpr std::array<int, 24> kTextToolBarSizes = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                   14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 48, 72};
// The list item chosen at start: the size 3.
constexpr int kTextToolBarDefaultSizeIndex = 2;

struct TextFontSwitches
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The record for a face enumerated as face at a chosen size. An enumerated height
// of 0 or less gives width 0 (the font's own) instead of a division by it.
LogFont TextToolBarFont(const LogFont& face, int size, TextFontSwitches switches);

// The record a scalable face is enumerated with: its name and a 16-pixel height.
LogFont EnumeratedFace(const QString& family);
