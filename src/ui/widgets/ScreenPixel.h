#pragma once
// Reading the colour under the mouse for the eyedropper.
#include "app/ColorRef.h"

#include <QPoint>
#include <optional>

class QWidget;

// The colour of the pixel at a global point. On X11 the screen itself is read, so
// any window counts; elsewhere (Wayland, offscreen) only the program's own windows
// can be read, by rendering the top-level window under the point. skip is a
// window that never counts (the popup asking). Nothing when the pixel is unknown.
std::optional<COLORREF> ReadScreenPixel(const QPoint& global, const QWidget* skip = nullptr);

// True where the whole screen can be read (X11).
bool CanReadWholeScreen();
