#pragma once
// The pictures of the hand panel's image buttons, drawn in code on the key colour
// 0xC0C0C0, which the buttons make transparent. Pictures are named by the bitmap
// numbers the panel uses: 191..241 for the six action buttons by action type, 366
// for the pen.
#include "app/ColorRef.h"

#include <QImage>

constexpr COLORREF kButtonKeyColor = 0xC0C0C0;
constexpr int kPenPicture = 366;

// The picture with the given number, or a null image for an unknown number.
QImage ButtonPicture(int id);

// The picture numbers of the buttons A, D, W, S, B, F for an action type (0..7;
// any other type shows the pictures of type 7).
struct ActionPictures
{
    int a, d, w, s, b, f;
};
ActionPictures ActionPicturesFor(int actionType);
