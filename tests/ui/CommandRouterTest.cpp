/*
 * Checks how a command number finds its handler among the maps that a chain function returns.
 * Tests register handlers on those maps, call the router or trigger its actions, and then read the
 * log the handlers wrote. State is pushed to an action by UpdateActions or UpdateMenu, while
 * Execute works it out afresh.
 */
#include "ui/main/CommandRouter.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

struct Chain
{
    CommandMap view, doc, frame, app;
    QStringList log;
    bool docEnabled = true;
};

class CommandRouterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The null entry must be stepped over: command 3 has its handler only in app, behind it.
        // frame is left out here, so the range test installs its own chain.
        router.SetChain([this] { return QList<const CommandMap*>{&c.view, &c.doc, nullptr, &c.app}; });
    }
    // Declared before router so that it outlives it; the chain function points into these maps.
    Chain c;
    CommandRouter router;
};

TEST_F(CommandRouterTest, FirstTargetOnTheRouteHandlesTheCommand)
{
    c.view.On(1, [this] { c.log << "view 1"; });
    c.doc.On(1, [this] { c.log << "doc 1"; });
    c.doc.On(2, [this] { c.log << "doc 2"; });
    c.app.On(2, [this] { c.log << "app 2"; });
    c.app.On(3, [this] { c.log << "app 3"; });
    EXPECT_TRUE(router.Execute(1));
    EXPECT_TRUE(router.Execute(2));
    EXPECT_TRUE(router.Execute(3));
    EXPECT_FALSE(router.Execute(4));
    EXPECT_EQ(c.log, QStringList({"view 1", "doc 2", "app 3"}));
}

TEST_F(CommandRouterTest, UpdateHandlersDecideAndDisabledCommandsNeverRun)
{
    c.doc.On(5, [this] { c.log << "doc 5"; });
    c.doc.OnUpdate(5, [this](CommandState& s) { s.enabled = c.docEnabled; s.checked = !c.docEnabled; });
    QAction* action = router.Action(5);
    router.UpdateActions();
    EXPECT_TRUE(action->isEnabled());

    c.docEnabled = false;
    EXPECT_FALSE(router.Query(5).enabled);
    EXPECT_TRUE(router.Query(5).checked);
    EXPECT_FALSE(router.Execute(5));
    action->trigger();  // a key or a stale enabled action
    EXPECT_TRUE(c.log.isEmpty());
    router.UpdateActions();
    EXPECT_FALSE(action->isEnabled());
    EXPECT_TRUE(action->isChecked());

    // A command without a handler is disabled; an update handler earlier on the
    // route wins over a later one.
    EXPECT_FALSE(router.Query(77).enabled);
    // view gets only an update handler, yet doc's handler runs: the state and the handler may come
    // from different maps.
    c.view.OnUpdate(5, [](CommandState& s) { s.enabled = true; });
    EXPECT_TRUE(router.Execute(5));
    EXPECT_EQ(c.log, QStringList({"doc 5"}));
}

TEST_F(CommandRouterTest, ActionsRunThroughTheRouterAndMenusUpdateBeforeShowing)
{
    c.app.On(9, [this] { c.log << "app 9"; });
    QAction* a = router.Action(9);
    EXPECT_EQ(router.Action(9), a);
    a->trigger();
    EXPECT_EQ(c.log, QStringList({"app 9"}));

    QMenu menu;
    menu.addAction(router.Action(10));
    router.Watch(&menu);
    router.UpdateMenu(&menu);
    EXPECT_FALSE(router.Action(10)->isEnabled());
    // Registering after the action was made is enough; the next UpdateMenu finds the handler.
    c.app.On(10, [] {});
    router.UpdateMenu(&menu);
    EXPECT_TRUE(router.Action(10)->isEnabled());
}

TEST_F(CommandRouterTest, RangesPassTheirIdentifier)
{
    c.frame.OnRange(20, 23, [this](int id) { c.log << QString::number(id); });
    router.SetChain([this] { return QList<const CommandMap*>{&c.frame}; });
    EXPECT_TRUE(router.Execute(22));
    // 24 is one past the range's end.
    EXPECT_FALSE(router.Execute(24));
    EXPECT_EQ(c.log, QStringList({"22"}));
}

}  // namespace
