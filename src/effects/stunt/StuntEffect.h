#pragma once
// The transition effects ("stunts") of the text and picture pages, in the order of
// the pages' effect lists. Random exists only as a list entry: the page replaces it
// by a drawn effect before rendering.

enum class StuntEffect : int {
    MoveLeft = 0,
    MoveRight,
    MoveUp,
    MoveDown,
    MoveUpLeft,
    MoveUpRight,
    MoveDownLeft,
    MoveDownRight,
    ZoomCenter,
    ZoomTopLeft,
    ZoomTopRight,
    ZoomBottomLeft,
    ZoomBottomRight,
    Deform,
    StretchLeft,
    StretchRight,
    StretchUp,
    StretchDown,
    MosaicSmall,
    MosaicLarge,
    CoverLeft,
    CoverRight,
    CoverTop,
    CoverBottom,
    CornerCoverTopLeft,
    CornerCoverTopRight,
    CornerCoverBottomLeft,
    CornerCoverBottomRight,
    DiagonalCoverTopLeft,
    DiagonalCoverTopRight,
    DiagonalCoverBottomLeft,
    DiagonalCoverBottomRight,
    SplitLeftRight,
    SplitUpDown,
    CloseLeftRight,
    CloseUpDown,
    BlindsHorizontal,
    BlindsVertical,
    Fade,
    RotateLeft360,
    RotateRight360,
    RotateLeft180,
    RotateRight180,
    RotateLeft90,
    RotateRight90,
    RectOut,
    RectIn,
    DiamondOut,
    DiamondIn,
    EllipseOut,
    EllipseIn,
    CrossOut,
    CrossIn,
    Random,  // list entry only
};

// The number of drawable effects (Random excluded).
constexpr int STUNT_EFFECT_COUNT = 53;

// The effect's name as written above ("MoveLeft"), "Random" for the list entry, and
// "" for values outside the list.
const char* StuntEffectName(StuntEffect effect);
// The effect of a list position: Random (or any value outside 0..52) draws one
// effect from the project generator, value mod 53.
StuntEffect ResolveStuntEffect(int listIndex);
