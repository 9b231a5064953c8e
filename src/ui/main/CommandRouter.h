#pragma once
// One QAction per command identifier. A command goes to the grid view, then the
// document, then the main window, then the application: the first that handles it
// runs it. Before a menu opens and after each command the same chain says whether
// each command is enabled and checked: the first update handler on the way decides;
// a command without one is enabled when some target handles it. A disabled command
// never runs, also when a key sends it.
#include "app/CommandMap.h"

#include <QList>
#include <QObject>
#include <functional>
#include <map>

class QAction;
class QMenu;

class CommandRouter : public QObject
{
    Q_OBJECT
public:
    using Chain = std::function<QList<const CommandMap*>()>;

    explicit CommandRouter(QObject* parent = nullptr);

    // The targets in routing order; null entries are skipped.
    void SetChain(Chain chain) { m_chain = std::move(chain); }

    // The action of a command, made on first use.
    QAction* Action(int id);
    bool HasAction(int id) const { return m_actions.count(id) != 0; }

    // The state the chain gives the command now.
    CommandState Query(int id) const;
    // Runs the command when it is enabled; true when a handler ran.
    bool Execute(int id);
    // Brings every action (or those of one menu) in line with Query.
    void UpdateActions();
    void UpdateMenu(QMenu* menu);
    // Menus built from these actions update themselves before they show.
    void Watch(QMenu* menu);

signals:
    void CommandExecuted(int id);

private:
    void Apply(QAction* action, int id);

    Chain m_chain;
    std::map<int, QAction*> m_actions;
    bool m_updating = false;
};
