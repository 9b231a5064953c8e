#pragma once
// Dim and brighten: a colour's intensity in the hue, saturation, intensity model
// scaled by a factor, in single precision.
#include "app/ColorRef.h"

constexpr float kDimFactor = 0.95f;
constexpr float kBrightenFactor = 1.05f;

// c with its intensity times factor (capped at full intensity); 0x00BBGGRR.
COLORREF ScaleIntensity(COLORREF c, float factor);
