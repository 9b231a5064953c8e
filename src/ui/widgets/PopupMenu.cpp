#include "ui/widgets/PopupMenu.h"

#include <QMenu>

namespace {
PopupMenuRunner g_runner;
}  // namespace

QAction* RunPopupMenu(QMenu& menu, const QPoint& globalPos)
{
    if (g_runner)
        return g_runner(menu, globalPos);
    return menu.exec(globalPos);
}

void SetPopupMenuRunner(PopupMenuRunner runner)
{
    g_runner = std::move(runner);
}
