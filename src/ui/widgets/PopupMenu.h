#pragma once
// Pop-up menus run through this seam: the program shows the menu at the point and
// waits for a choice; a test installs a runner that records the menu and picks an
// item at once.
#include <QPoint>
#include <functional>

class QAction;
class QMenu;

using PopupMenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPos)>;

// Shows menu at globalPos; the chosen action, or null when none was chosen.
QAction* RunPopupMenu(QMenu& menu, const QPoint& globalPos);
// Installs a runner; an empty one restores the real menu.
void SetPopupMenuRunner(PopupMenuRunner runner);
