/*
 * Connects menu and button actions to the command maps that carry out their ids. Triggering an
 * action calls Execute, which asks Query whether the command is enabled, runs the first map that
 * accepts it and then refreshes the actions. The chain of maps is fetched anew for each request,
 * and its order decides who answers first.
 */
#include "ui/main/CommandRouter.h"

#include <QAction>
#include <QMenu>

CommandRouter::CommandRouter(QObject* parent) : QObject(parent) {}

// Creates the action on first request; later calls return the same object, so its state is shared
// wherever it appears.
QAction* CommandRouter::Action(int id)
{
    auto it = m_actions.find(id);
    if (it != m_actions.end())
        return it->second;
    auto* action = new QAction(this);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    m_actions[id] = action;
    return action;
}

CommandState CommandRouter::Query(int id) const
{
    CommandState state;
    if (!m_chain)
        return CommandState{false, false};
    const QList<const CommandMap*> chain = m_chain();
    // The first map that supplies a state wins. Failing that, a command is enabled if some map
    // handles it.
    for (const CommandMap* map : chain)
        if (map && map->Update(id, state))
            return state;
    state.enabled = false;
    for (const CommandMap* map : chain)
        if (map && map->Handles(id)) {
            state.enabled = true;
            break;
        }
    return state;
}

bool CommandRouter::Execute(int id)
{
    if (!m_chain || !Query(id).enabled)
        return false;
    bool ran = false;
    for (const CommandMap* map : m_chain()) {
        if (map && map->Run(id)) {
            ran = true;
            break;
        }
    }
    if (ran) {
        emit CommandExecuted(id);
        UpdateActions();
    }
    return ran;
}

void CommandRouter::Apply(QAction* action, int id)
{
    const CommandState s = Query(id);
    action->setEnabled(s.enabled);
    // Becomes checkable when first checked and stays so, letting a later update clear the mark.
    if (s.checked && !action->isCheckable())
        action->setCheckable(true);
    if (action->isCheckable())
        action->setChecked(s.checked);
}

void CommandRouter::UpdateActions()
{
    // Stops a nested call if changing an action triggers another update.
    if (m_updating)
        return;
    m_updating = true;
    for (auto& [id, action] : m_actions)
        Apply(action, id);
    m_updating = false;
}

void CommandRouter::UpdateMenu(QMenu* menu)
{
    for (QAction* a : menu->actions()) {
        bool ok = false;
        const int id = a->data().toInt(&ok);
        // The pointer comparison skips foreign actions whose data merely happens to be a known id.
        if (ok && m_actions.count(id) && m_actions[id] == a)
            Apply(a, id);
    }
}

void CommandRouter::Watch(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
}
