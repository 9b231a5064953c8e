/*
 * Maps effect numbers to names and list positions to drawable effects. Both functions depend on
 * the enum's order, with the effects numbered from 0 and Random directly after the last one.
 */
#include "effects/stunt/StuntEffect.h"

#include "app/ClassicRand.h"

namespace {

const char* const kNames[] = {
    "MoveLeft", "MoveRight", "MoveUp", "MoveDown", "MoveUpLeft", "MoveUpRight",
    "MoveDownLeft", "MoveDownRight", "ZoomCenter", "ZoomTopLeft", "ZoomTopRight",
    "ZoomBottomLeft", "ZoomBottomRight", "Deform", "StretchLeft", "StretchRight",
    "StretchUp", "StretchDown", "MosaicSmall", "MosaicLarge", "CoverLeft", "CoverRight",
    "CoverTop", "CoverBottom", "CornerCoverTopLeft", "CornerCoverTopRight",
    "CornerCoverBottomLeft", "CornerCoverBottomRight", "DiagonalCoverTopLeft",
    "DiagonalCoverTopRight", "DiagonalCoverBottomLeft", "DiagonalCoverBottomRight",
    "SplitLeftRight", "SplitUpDown", "CloseLeftRight", "CloseUpDown", "BlindsHorizontal",
    "BlindsVertical", "Fade", "RotateLeft360", "RotateRight360", "RotateLeft180",
    "RotateRight180", "RotateLeft90", "RotateRight90", "RectOut", "RectIn", "DiamondOut",
    "DiamondIn", "EllipseOut", "EllipseIn", "CrossOut", "CrossIn", "Random",
};
// Checks only the number of names, the extra one being Random; their order must be kept in step
// with the enum by hand.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == STUNT_EFFECT_COUNT + 1);

}  // namespace

const char* StuntEffectName(StuntEffect effect)
{
    const int v = int(effect);
    // The count itself is let through, as it is the index of Random.
    if (v < 0 || v > STUNT_EFFECT_COUNT)
        return "";
    return kNames[v];
}

StuntEffect ResolveStuntEffect(int listIndex)
{
    if (listIndex >= 0 && listIndex < STUNT_EFFECT_COUNT)
        return StuntEffect(listIndex);
    // A drawn value of 60 gives 60 mod 53 = 7, MoveDownRight. Random itself cannot result, so the
    // renderer gets a real effect.
    return StuntEffect(ClassicRand() % STUNT_EFFECT_COUNT);
}
