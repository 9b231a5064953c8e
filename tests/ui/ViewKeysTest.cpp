// The grid view's key table in the editor window: the commands the keys send, the
// hand actions, zoom and its limits, panning and its limits, the scroll bars, the
// re-entrancy guard, and commands that are disabled.
#include "EditorFixture.h"

#include "app/CommandIds.h"
#include "document/BlockRegion.h"
#include "ui/dialogs/FrameDialogs.h"
#include "support/CaseNames.h"
#include "ui/panels/PlayPanel.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <cmath>

namespace {

class ViewKeysTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Three frames with index 1 current: Play needs more than one frame, and a current frame
        // other than the first shows whether stopping playback keeps the position.
        MakeFrames(3, 1);
        FocusView();
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(view, Qt::Key(key), mods);
    }
};

// One row of the key table. The command is the only one the key may send, and dialog is the text
// the fixture records when a dialog opens, or null when none may open.
struct CommandKey
{
    int key;
    Qt::KeyboardModifiers mods;
    bool playing;  // the key is pressed during playback
    int command;
    const char* dialog;
};

class CommandKeyTest : public ViewKeysTest, public ::testing::WithParamInterface<CommandKey> {};

// The key as a shortcut reads, e.g. "Shift+C".
std::string KeyName(int key, Qt::KeyboardModifiers mods)
{
    return QKeySequence(QKeyCombination(mods, Qt::Key(key))).toString(QKeySequence::PortableText).toStdString();
}

std::string CommandKeyName(const ::testing::TestParamInfo<CommandKey>& info)
{
    const CommandKey& c = info.param;
    return CaseName(KeyName(c.key, c.mods) + (c.playing ? " while playing" : ""));
}

TEST_P(CommandKeyTest, TheKeySendsItsCommand)
{
    const CommandKey& c = GetParam();
    // Starting playback records a command of its own. TakeCommands empties the record, so the
    // check below sees only what the key sends.
    if (c.playing) {
        ASSERT_TRUE(frame->SendCommand(CmdPlay));
        TakeCommands();
        FocusView();
    }
    Key(c.key, c.mods);
    // The list must match exactly. For Delete during playback it holds CmdEditDelete alone, so the
    // stop that comes first must not appear as a separate CmdStop.
    EXPECT_EQ(TakeCommands(), std::vector<int>{c.command});
    EXPECT_EQ(dialogs, c.dialog ? QStringList{QString::fromLatin1(c.dialog)} : QStringList());
    EXPECT_FALSE(view->InKeyDown());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CommandKeyTest,
    ::testing::Values(CommandKey{Qt::Key_F5, Qt::NoModifier, false, CmdPlay, nullptr},
                      CommandKey{Qt::Key_Escape, Qt::NoModifier, true, CmdStop, nullptr},
                      CommandKey{Qt::Key_F7, Qt::NoModifier, true, CmdStop, nullptr},
                      CommandKey{Qt::Key_Delete, Qt::NoModifier, false, CmdEditDelete, "range 6"},
                      CommandKey{Qt::Key_C, Qt::ShiftModifier, false, CmdColorInvert, "range 8"},
                      CommandKey{Qt::Key_R, Qt::ControlModifier, false, CmdColorReplace, "replace"},
                      // During playback these stop it before their dialogs run.
                      CommandKey{Qt::Key_Delete, Qt::NoModifier, true, CmdEditDelete, "range 6"},
                      CommandKey{Qt::Key_R, Qt::ControlModifier, true, CmdColorReplace, "replace"},
                      CommandKey{Qt::Key_C, Qt::ShiftModifier, true, CmdColorInvert, "range 8"}),
    CommandKeyName);

TEST_F(ViewKeysTest, DisabledCommandsDoNothing)
{
    // Stop while not playing, Play with one frame, Play while playing.
    Key(Qt::Key_F7);
    Key(Qt::Key_Escape);
    // One frame is too few for Play, so this F5 must send nothing, while the two frames made
    // further down are enough.
    MakeFrames(1, 0);
    Key(Qt::Key_F5);
    EXPECT_TRUE(TakeCommands().empty());
    EXPECT_FALSE(frame->IsPlaying());

    MakeFrames(2, 0);
    Key(Qt::Key_F5);
    EXPECT_EQ(TakeCommands(), std::vector<int>{CmdPlay});
    FocusView();
    Key(Qt::Key_F5);
    EXPECT_TRUE(TakeCommands().empty());
    EXPECT_TRUE(frame->IsPlaying());

    // The scroll-display item is always disabled.
    EXPECT_FALSE(frame->SendCommand(CmdScrollDisplay));
    EXPECT_EQ(view->m_fitMode, 0);
}

TEST_F(ViewKeysTest, TheHandActionKeysRunTheActionsAfterStoppingPlayback)
{
    // The recording panel notes each call in order, so the test can check the sequence as well as
    // the actions.
    RecordingHandPanel& hand = RecordHandPanel();
    for (int key : {Qt::Key_A, Qt::Key_D, Qt::Key_W, Qt::Key_S, Qt::Key_B, Qt::Key_F})
        Key(key);
    EXPECT_EQ(hand.calls, QStringList({"A", "D", "W", "S", "B", "F"}));

    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    FocusView();
    hand.calls.clear();
    Key(Qt::Key_W);
    EXPECT_FALSE(frame->IsPlaying());
    // The order is the point: the panel must receive the command that comes with stopping before
    // the action of the key.
    EXPECT_EQ(hand.calls, QStringList({"command 146", "W"}));
    // Editing goes on with the frame that was current.
    EXPECT_EQ(theApp.m_pCurFrame, FrameList::At(theApp.m_curFramePos));
    EXPECT_EQ(CurrentIndex(), 1);
}

TEST_F(ViewKeysTest, TheGuardIgnoresAKeyWhileAnotherIsHandled)
{
    // The dialog of Delete receives another key while it runs.
    bool nestedHandled = true;
    // Replaces the dialog with one that presses Delete again from inside the first key's handling.
    // Without the guard the nested key would open this dialog again and recurse without end.
    // nestedHandled starts as true, so the test also fails if the dialog never runs.
    CurrentSeams().frameRangeDialog = [&](FrameRangeOp op) {
        dialogs << QStringLiteral("range %1").arg(int(op));
        nestedHandled = view->OnKeyDown(Qt::Key_Delete, Qt::NoModifier);
        return false;
    };
    Key(Qt::Key_Delete);
    EXPECT_FALSE(nestedHandled);
    EXPECT_EQ(dialogs, QStringList{"range 6"});
    // The guard must be released once the outer key returns, or the view would ignore every later
    // key.
    EXPECT_FALSE(view->InKeyDown());
    // The next key is handled again.
    Key(Qt::Key_Delete);
    EXPECT_EQ(dialogs, QStringList({"range 6", "range 6"}));
}

TEST_F(ViewKeysTest, ZoomKeysStopAtTheirLimits)
{
    // Read before any key is pressed. Each case resets the view first, so this also has to be the
    // origin that ResetView gives.
    const QPoint origin = view->m_origin;
    struct Case
    {
        int key;
        Qt::KeyboardModifiers mods;
        float factor;
    };
    // With Ctrl the origin stays where it is.
    for (const Case& c : {Case{Qt::Key_PageUp, Qt::ControlModifier, 1.6f},
                          Case{Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 1.6f},
                          Case{Qt::Key_Equal, Qt::ControlModifier, 1.6f},
                          Case{Qt::Key_PageDown, Qt::ControlModifier, 0.625f},
                          Case{Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 0.625f},
                          Case{Qt::Key_Minus, Qt::ControlModifier, 0.625f}}) {
        // The two factors are inverses, 1.6 x 0.625 = 1, so one step in and one step out cancel.
        SCOPED_TRACE(c.key);
        view->ResetView();
        Key(c.key, c.mods);
        EXPECT_FLOAT_EQ(view->m_zoom, c.factor);
        EXPECT_EQ(view->m_origin, origin);
    }

    view->ResetView();
    for (int i = 0; i < 15; ++i)
        Key(Qt::Key_PageUp, Qt::ControlModifier);
    // Fifteen steps give 1.6^15, about 1152.92. A sixteenth would give about 1844.67, so the
    // unchanged value below shows that the key was refused and not cut to some maximum.
    EXPECT_NEAR(view->m_zoom, 1152.92, 0.05);
    Key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_NEAR(view->m_zoom, 1152.92, 0.05);
    // The bar's range is the zoomed grid width in pixels: 8 columns x 20 x 1152.92, about 184467.
    EXPECT_EQ(view->m_hScroll->maximum(), TruncToInt(double(view->m_zoom) * kCols * 20));
    // Every other key still works.
    Key(Qt::Key_Home);
    EXPECT_EQ(view->m_zoom, 1.0f);

    for (int i = 0; i < 15; ++i)
        Key(Qt::Key_PageDown, Qt::ControlModifier);
    // Fifteen steps out give 0.625^15, about 0.00087. The next press must leave the very same
    // float, hence the exact comparison below.
    const float smallest = view->m_zoom;
    EXPECT_LT(smallest, 0.001f);
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(view->m_zoom, smallest);
}

TEST_F(ViewKeysTest, ZoomWithoutCtrlBringsTheGridPointUnderTheMouseToTheCentre)
{
    const QPoint mouse = view->Geometry().CellRect(6, 1).center();
    // The offset is taken from m_origin, which is the centre of the grid in client coordinates. At
    // zoom 1 the middle of cell (6, 1) lies about 50 right of it and 30 above.
    const QPoint gridPoint = (mouse - view->m_origin);
    view->ZoomBy(1.6f, false, mouse);
    EXPECT_FLOAT_EQ(view->m_zoom, 1.6f);
    const QPoint centre(view->width() / 2, view->height() / 2);
    // The offset grows with the zoom, to about 80 right and 48 above, and the origin moves the
    // opposite way from the client centre: from (209, 159) to about (129, 207). The centre then
    // falls in cell (6, 1) again.
    EXPECT_EQ(view->m_origin, centre - QPoint(TruncToInt(1.6 * gridPoint.x()), TruncToInt(1.6 * gridPoint.y())));
    EXPECT_EQ(view->Geometry().CellAt(centre), QPoint(6, 1));
    EXPECT_EQ(view->m_hScroll->maximum(), TruncToInt(1.6 * kCols * 20));
}

// One arrow key press and the origin it must give. Left and Up increase the origin, Right and Down
// decrease it. A plain arrow moves a third of the client size, Ctrl a whole client size, and Shift
// goes straight to the limit.
struct PanCase
{
    int key;
    Qt::KeyboardModifiers mods;
    float zoom;
    QPoint origin;  // after one press from the client centre (209, 159)
};

class PanTest : public ViewKeysTest, public ::testing::WithParamInterface<PanCase> {};

std::string PanCaseName(const ::testing::TestParamInfo<PanCase>& info)
{
    const PanCase& c = info.param;
    // The zoom is part of the name because plain Left occurs at zoom 1 and at zoom 10, and test
    // names within a suite must differ.
    return CaseName(KeyName(c.key, c.mods) + " at zoom " + std::to_string(int(c.zoom)));
}

// The limit is where the grid's edge meets the client centre. At zoom 1 a plain Left would move
// 418 / 3 = 139, but half the grid is only 80, so the origin stops at 209 + 80 = 289. At zoom 10
// the limit is 1009 and the full step of 139 fits.
TEST_P(PanTest, ArrowKeysMoveTheGridUntilItsNearEdgeReachesTheCentre)
{
    const PanCase& c = GetParam();
    view->ResetView();
    view->m_zoom = c.zoom;
    // m_zoom is set directly, so the bars have to be brought up to date by hand before the key
    // uses them.
    view->UpdateScrollBars();
    Key(c.key, c.mods);
    EXPECT_EQ(view->m_origin, c.origin);
    // The grid can be panned further than a bar can show, so the expected value is clamped. At
    // zoom 1, Left gives 80 - 289 + 100 = -109, and the bar stays at 0.
    EXPECT_EQ(view->m_hScroll->value(), std::clamp(view->Geometry().HScrollPos(), 0, view->m_hScroll->maximum()));
}

// The view is 418 x 318; the grid 160 x 120 at zoom 1, 1600 x 1200 at zoom 10.
INSTANTIATE_TEST_SUITE_P(
    Keys, PanTest,
    ::testing::Values(PanCase{Qt::Key_Left, Qt::NoModifier, 1.0f, {(160 + 418) / 2, 159}},
                      PanCase{Qt::Key_Right, Qt::NoModifier, 1.0f, {(418 - 160) / 2, 159}},
                      PanCase{Qt::Key_Up, Qt::NoModifier, 1.0f, {209, (120 + 318) / 2}},
                      PanCase{Qt::Key_Down, Qt::NoModifier, 1.0f, {209, (318 - 120) / 2}},
                      PanCase{Qt::Key_Left, Qt::NoModifier, 10.0f, {209 + 418 / 3, 159}},
                      PanCase{Qt::Key_Left, Qt::ControlModifier, 10.0f, {209 + 418, 159}},
                      PanCase{Qt::Key_Right, Qt::ShiftModifier, 10.0f, {(418 - 1600) / 2, 159}},
                      PanCase{Qt::Key_Down, Qt::ControlModifier, 10.0f, {209, 159 - 318}},
                      PanCase{Qt::Key_Up, Qt::ShiftModifier, 10.0f, {209, (1200 + 318) / 2}}),
    PanCaseName);

TEST_F(ViewKeysTest, TheScrollBarsMoveTheOrigin)
{
    view->m_zoom = 4.0f;
    view->UpdateScrollBars();
    // The grid is 640 wide at zoom 4. Position and origin are tied by origin = 640 / 2 - position
    // + 100, so an origin of 209 is position 211, and one line down gives 212 and 208.
    const int gw = 4 * kCols * 20;
    const int start = view->m_hScroll->value();
    view->OnHScroll(CQuorvelView::LineDown);
    EXPECT_EQ(view->m_hScroll->value(), start + 1);
    EXPECT_EQ(view->m_origin.x(), gw / 2 - (start + 1) + 100);
    view->OnHScroll(CQuorvelView::PageDown);
    // A horizontal page is 350, added to the one line already moved.
    EXPECT_EQ(view->m_hScroll->value(), start + 351);
    // A thumb message at 0 is ignored; any other sets the position.
    const QPoint before = view->m_origin;
    view->OnHScroll(CQuorvelView::Thumb, 0);
    EXPECT_EQ(view->m_origin, before);
    view->OnVScroll(CQuorvelView::Thumb, 77);
    EXPECT_EQ(view->m_vScroll->value(), 77);
    // The grid is 480 high at zoom 4, so position 77 puts the origin at 240 - 77 + 100 = 263. The
    // page up that follows would go below zero and stops at 0.
    EXPECT_EQ(view->m_origin.y(), 4 * kRows * 20 / 2 - 77 + 100);
    view->OnVScroll(CQuorvelView::PageUp);
    EXPECT_EQ(view->m_vScroll->value(), 0);

    // The bars themselves give the same steps.
    const int h = view->m_hScroll->value();
    // Goes through the Qt scroll bar instead of calling the handler, so it also covers the
    // connection between the two.
    view->m_hScroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(view->m_hScroll->value(), h - 1);
    EXPECT_EQ(view->m_origin.x(), gw / 2 - (h - 1) + 100);
    view->m_vScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view->m_vScroll->value(), 250);
}

TEST_F(ViewKeysTest, HomeAndTheNumberKeysRepaintAndOtherKeysPassOn)
{
    view->m_zoom = 3.0f;
    view->m_origin = QPoint(5, 5);
    // OnKeyDown returns true for a key the view handles. 1 and 6 are handled without touching the
    // zoom; Q and 7 are reported as not handled.
    for (int key : {Qt::Key_1, Qt::Key_6, Qt::Key_Q, Qt::Key_7})
        EXPECT_EQ(view->OnKeyDown(key, Qt::NoModifier), key == Qt::Key_1 || key == Qt::Key_6) << key;
    EXPECT_EQ(view->m_zoom, 3.0f);
    Key(Qt::Key_Home);
    EXPECT_EQ(view->m_zoom, 1.0f);
    EXPECT_EQ(view->m_origin, QPoint(209, 159));
    EXPECT_TRUE(TakeCommands().empty());
}

}  // namespace
