#pragma once
// The 26 x 26 pictures of the line page's tool buttons, drawn in code: move,
// insert and copy of lamps, the four buttons of the spare bar, and the background
// picture's load, tool reset and move.
#include <QIcon>
#include <QImage>

constexpr int kLineToolPictureSize = 26;

// The picture of a tool command (32903 to 32914); a null image for any other id.
QImage LineToolPicture(int commandId);
QIcon LineToolIcon(int commandId);
