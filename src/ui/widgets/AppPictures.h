#pragma once
// The program's own pictures, drawn in code: the start-up picture and the icon.
#include <QPixmap>

// The start-up picture: lamps in a gentle wave on a dark ground, and the name.
QPixmap SplashPicture();
// The program's icon: a small grid of coloured lamps, size x size pixels.
QPixmap AppIconPicture(int size);
