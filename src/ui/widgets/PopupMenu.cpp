/*
 * Hands each pop-up menu to the runner registered at that moment; the program's own blocks in
 * exec.
 */
#include "ui/widgets/PopupMenu.h"

#include <QMenu>

QAction* RunPopupMenu(QMenu& menu, const QPoint& globalPos)
{
    const PopupMenuRunner& run = CurrentSeams().popupMenu;
    return run ? run(menu, globalPos) : nullptr;
}

PopupMenuRunner ProgramPopupMenu()
{
    return [](QMenu& menu, const QPoint& globalPos) { return menu.exec(globalPos); };
}
