#pragma once
// The commands one target handles: a handler and an optional update handler per
// command identifier. The view, the document, the main window and the application
// each own one; the command router walks them in that order.
#include <QString>
#include <functional>
#include <unordered_map>

// What an update handler says about a command before a menu shows or after a
// command ran.
struct CommandState
{
    bool enabled = true;
    bool checked = false;
};

class CommandMap
{
public:
    using Handler = std::function<void()>;
    using Updater = std::function<void(CommandState&)>;

    void On(int id, Handler handler) { m_handlers[id] = std::move(handler); }
    void OnUpdate(int id, Updater updater) { m_updaters[id] = std::move(updater); }
    // One handler for a range of identifiers (inclusive), given the identifier.
    void OnRange(int first, int last, const std::function<void(int)>& handler)
    {
        for (int id = first; id <= last; ++id)
            m_handlers[id] = [handler, id] { handler(id); };
    }
    void OnUpdateRange(int first, int last, const std::function<void(int, CommandState&)>& updater)
    {
        for (int id = first; id <= last; ++id)
            m_updaters[id] = [updater, id](CommandState& s) { updater(id, s); };
    }

    bool Handles(int id) const { return m_handlers.count(id) != 0; }
    bool HasUpdater(int id) const { return m_updaters.count(id) != 0; }
    // Runs the handler; false when there is none.
    bool Run(int id) const
    {
        auto it = m_handlers.find(id);
        if (it == m_handlers.end())
            return false;
        it->second();
        return true;
    }
    // Runs the update handler; false when there is none.
    bool Update(int id, CommandState& state) const
    {
        auto it = m_updaters.find(id);
        if (it == m_updaters.end())
            return false;
        it->second(state);
        return true;
    }

private:
    std::unordered_map<int, Handler> m_handlers;
    std::unordered_map<int, Updater> m_updaters;
};
