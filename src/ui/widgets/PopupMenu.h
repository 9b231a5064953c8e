#pragma once
// Pop-up menus run through the seam registry's popupMenu (app/Seams.h): the program
// shows the menu at the point and waits for a choice; a test sets a runner that
// records the menu and picks an item at once.
#include "app/Seams.h"

// Shows menu at globalPos through the registry; the chosen action, or null when
// none was chosen (also when no runner is set).
QAction* RunPopupMenu(QMenu& menu, const QPoint& globalPos);
// The program's runner: the menu's own modal loop.
PopupMenuRunner ProgramPopupMenu();
