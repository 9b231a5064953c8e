#pragma once
// The 16 x 16 pictures of the main toolbar's buttons, drawn in code: New, Open,
// Save, Cut, Copy, Paste, Print and About.
#include <QIcon>
#include <QImage>

constexpr int kToolbarIconSize = 16;

// The picture of a toolbar command (CommandId); a null image for any other id.
QImage DrawToolbarImage(int commandId);
// The same as an icon; a null icon for any other id.
QIcon ToolbarIcon(int commandId);
