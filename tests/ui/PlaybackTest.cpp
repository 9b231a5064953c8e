// Playback: when Play is enabled, the timer's period, the frames and numbers of its
// ticks, the live output calls, Stop restoring the current frame, and every
// operation that removes or rebuilds frames during playback stopping it first.
#include "EditorFixture.h"

#include "app/CommandIds.h"
#include "document/WiringModel.h"
#include "support/AnimationBytes.h"
#include "ui/widgets/CoolTabCtrl.h"
#include "ui/dialogs/FrameDialogs.h"
#include "ui/panels/PlayPanel.h"

#include "ui/widgets/DockDialogBar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolBar>

namespace {

// Plays real documents through the main window's commands and steps the playback by hand. The
// tests compare three things that may differ while playing: the frame on show, the number in the
// strip, and the current frame that editing uses.
class PlaybackTest : public EditorFixture
{
protected:
    // The number counts from 1, so it is one more than the index of the frame it stands for.
    int ShownNumber() const { return frame->m_playPanel->m_frameEdit->text().toInt(); }
    // Calls the handler directly, so each step happens exactly when the test wants it and no test
    // waits for a real timer.
    void Tick() { view->OnTimer(CQuorvelView::kPlayTimerId); }
    const CPlaybackController& Playback() const { return frame->Playback(); }
    // Playback is off and nothing points at a frame that is gone.
    void ExpectStoppedAndConsistent()
    {
        EXPECT_FALSE(Playback().IsPlaying());
        EXPECT_FALSE(Playback().IsTimerRunning());
        EXPECT_EQ(Playback().NextPosition(), nullptr);
        EXPECT_EQ(Playback().ShownFrame(), nullptr);
        // Position and frame pointer have to agree. This also holds without a current position,
        // where both sides are null.
        EXPECT_EQ(theApp.m_pCurFrame, FrameList::At(theApp.m_curFramePos));
        if (theApp.m_curFramePos) {
            // A position whose frame had left the list would not be found in it.
            EXPECT_GE(CurrentIndex(), 0);
        }
        // Ticks after the end move nothing.
        const Frame* cur = theApp.m_pCurFrame;
        // A timer event may still arrive after the timer has stopped, so the handler must ignore
        // it.
        Tick();
        EXPECT_EQ(theApp.m_pCurFrame, cur);
        EXPECT_EQ(Playback().ShownFrame(), nullptr);
    }
};

TEST_F(PlaybackTest, PlayIsEnabledWithTwoFramesInTheGridViewAndNotWhilePlaying)
{
    struct Case
    {
        int frames;
        int viewKind;
        bool enabled;
    };
    // The first four cases vary the number of frames in the grid view, and the last two keep five
    // frames and vary the view. Play needs both: at least two frames and the grid.
    for (const Case& c : {Case{0, ViewKindGrid, false}, Case{1, ViewKindGrid, false}, Case{2, ViewKindGrid, true},
                          Case{5, ViewKindGrid, true}, Case{5, ViewKindCanvas, false}, Case{5, ViewKindNone, false}}) {
        SCOPED_TRACE(c.frames);
        // Without frames there is no index to make current, hence -1.
        MakeFrames(c.frames, c.frames ? 0 : -1);
        theApp.m_viewKind = c.viewKind;
        EXPECT_EQ(frame->Router().Query(CmdPlay).enabled, c.enabled);
        EXPECT_FALSE(frame->Router().Query(CmdStop).enabled);
    }
    MakeFrames(2, 0);
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    EXPECT_FALSE(frame->Router().Query(CmdPlay).enabled);
    EXPECT_TRUE(frame->Router().Query(CmdStop).enabled);
    // A disabled command is refused, so a second Play cannot restart a running playback.
    EXPECT_FALSE(frame->SendCommand(CmdPlay));
    ASSERT_TRUE(frame->SendCommand(CmdStop));
    EXPECT_TRUE(frame->Router().Query(CmdPlay).enabled);
}

TEST_F(PlaybackTest, TheTimerPeriodComesFromThePlaySpeed)
{
    MakeFrames(2, 0);
    // The period is 1000 / fps with the fraction dropped, so 80 gives 12 and 3 gives 333. A speed
    // of 0 counts as one frame per second, which avoids the division by zero.
    for (const auto& [fps, period] : std::vector<std::pair<int, int>>{{20, 50}, {80, 12}, {10, 100}, {0, 1000}, {3, 333}}) {
        SCOPED_TRACE(fps);
        theApp.m_playFps = BYTE(fps);
        ASSERT_TRUE(frame->SendCommand(CmdPlay));
        EXPECT_TRUE(Playback().IsTimerRunning());
        EXPECT_EQ(Playback().TimerPeriod(), period);
        ASSERT_TRUE(frame->SendCommand(CmdStop));
        EXPECT_FALSE(Playback().IsTimerRunning());
    }
    // A speed change during playback re-arms the timer.
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    // Goes through the slider, because its change is what re-arms the timer: 1000 / 40 is 25.
    frame->m_playPanel->m_speedSlider->setValue(40);
    EXPECT_EQ(Playback().TimerPeriod(), 25);
}

TEST_F(PlaybackTest, TicksShowEachFrameWithItsNumberFromTheCurrentOneAndStopRestoresIt)
{
    MakeFrames(4, 1);
    const Frame* current = theApp.m_pCurFrame;
    const FramePos currentPos = theApp.m_curFramePos;
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    EXPECT_TRUE(Playback().IsPlaying());
    // Playback begins at the current frame. The number is an index from 0, so the first tick shows
    // index 1 as number 2.
    EXPECT_EQ(Playback().NextNumber(), 1);

    std::vector<int> frames, numbers;
    // Six ticks over four frames from index 1 pass the end once: index 3 is followed by 0.
    for (int i = 0; i < 6; ++i) {
        Tick();
        frames.push_back(FrameIndex(Playback().ShownFrame()));
        numbers.push_back(ShownNumber());
        // The current frame and position stay where editing left them.
        EXPECT_EQ(theApp.m_curFramePos, currentPos);
        EXPECT_EQ(theApp.m_pCurFrame, current);
    }
    EXPECT_EQ(frames, std::vector<int>({1, 2, 3, 0, 1, 2}));
    EXPECT_EQ(numbers, std::vector<int>({2, 3, 4, 1, 2, 3}));

    ASSERT_TRUE(frame->SendCommand(CmdStop));
    EXPECT_EQ(theApp.m_pCurFrame, current);
    EXPECT_EQ(theApp.m_curFramePos, currentPos);
    // The strip last showed 3, so Stop has to put back the number of the current frame as well.
    EXPECT_EQ(ShownNumber(), 2);
    ExpectStoppedAndConsistent();
}

TEST_F(PlaybackTest, WithoutACurrentPositionPlayStartsAtTheHeadAndStopLeavesNoFrame)
{
    // The -1 leaves frames in the document but none of them current.
    MakeFrames(3, -1);
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    Tick();
    EXPECT_EQ(FrameIndex(Playback().ShownFrame()), 0);
    EXPECT_EQ(ShownNumber(), 1);
    ASSERT_TRUE(frame->SendCommand(CmdStop));
    // Stop restores the state before playback, even if that was no current frame. The head, where
    // playing began, does not become current.
    EXPECT_EQ(theApp.m_pCurFrame, nullptr);
    ExpectStoppedAndConsistent();
}

TEST_F(PlaybackTest, PlayShowsTheAnimatePageFullScreenAndStopPutsTheBarsBack)
{
    MakeFrames(3, 0);
    frame->ShowDocumentBars();
    frame->m_tabCtrl->SetActivePage(2);
    // Makes sure wiring mode was really on, or its being off after Play would prove nothing.
    ASSERT_EQ(view->m_inWiringMode, 1);
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    EXPECT_EQ(frame->m_tabCtrl->GetActivePage(), 0);
    EXPECT_EQ(view->m_inWiringMode, 0);
    // isHidden reports whether the bar itself was hidden, so the answer does not depend on the
    // window being on screen.
    EXPECT_TRUE(frame->m_mainToolBar->isHidden());
    EXPECT_FALSE(frame->m_playBar->isHidden());
    ASSERT_TRUE(frame->SendCommand(CmdStop));
    EXPECT_FALSE(frame->m_mainToolBar->isHidden());
}

TEST_F(PlaybackTest, LiveOutputThroughTheHandPanel)
{
    MakeFrames(3, 0);
    RecordingHandPanel& hand = RecordHandPanel();
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    // Starting playback sends with argument 1, while each tick below sends with 0.
    EXPECT_EQ(hand.calls, QStringList({"command 145", "send 1"}));

    // No device listed, or a send of the panel under way: nothing goes out.
    hand.calls.clear();
    // The two conditions are tried one at a time: this tick has no device listed, and the next has
    // a device but finds a send under way.
    Tick();
    hand.UsbOutput().m_usbDevicePresent = 1;
    theApp.m_usbSendBusy = 1;
    Tick();
    EXPECT_TRUE(hand.calls.isEmpty());
    theApp.m_usbSendBusy = 0;
    Tick();
    EXPECT_EQ(hand.calls, QStringList({"send 0"}));

    // A failed send opens the device again; with the synchronous box it also stops.
    hand.calls.clear();
    // Zero makes each later send fail, so the tick after the box is checked fails in the same way
    // and only the box makes the difference.
    hand.sendResult = 0;
    Tick();
    EXPECT_EQ(hand.calls, QStringList({"send 0", "open"}));
    EXPECT_TRUE(Playback().IsPlaying());
    hand.m_usbCheck->setChecked(true);
    hand.calls.clear();
    Tick();
    // The stop comes after the attempt to open the device again and sends 146, where the start
    // sent 145.
    EXPECT_EQ(hand.calls, QStringList({"send 0", "open", "command 146"}));
    ExpectStoppedAndConsistent();
}

TEST_F(PlaybackTest, DeletingFramesDuringPlaybackStopsItFirst)
{
    MakeFrames(5, 3);
    // The delete dialog removes every frame after the first and makes it current.
    CurrentSeams().frameRangeDialog = [this](FrameRangeOp op) {
        // Notes whether playback was still on when the dialog opened. The plain "range 6" expected
        // below therefore proves that it had stopped before any frame was removed.
        dialogs << QStringLiteral("range %1%2").arg(int(op)).arg(frame->IsPlaying() ? " playing" : "");
        // Takes the place of the dialog and removes frames from the end, including the two
        // playback has just shown. A position kept by playback would now point at a deleted frame.
        while (m_doc->m_frames.GetCount() > 1)
            m_doc->m_frames.RemoveAt(m_doc->m_frames.GetTailPosition());
        theApp.m_curFramePos = m_doc->m_frames.GetHeadPosition();
        theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
        return true;
    };
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    Tick();
    Tick();  // the view now plays the last frame, then would go on to nothing
    // The key press is handled only if the view has the focus.
    FocusView();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(dialogs, QStringList{"range 6"});
    EXPECT_EQ(m_doc->m_frames.GetCount(), 1);
    EXPECT_EQ(CurrentIndex(), 0);
    // The strip follows: one frame, number 1.
    EXPECT_EQ(frame->m_playPanel->m_frameCount, 1);
    EXPECT_EQ(ShownNumber(), 1);
    ExpectStoppedAndConsistent();
}

TEST_F(PlaybackTest, NewOpenAndGridCommandsDuringPlaybackStopItFirst)
{
    // New with another grid size.
    CurrentSeams().newGridDialog = [](CQuorvelDoc& doc) {
        // The values begin with rows and columns, so the new document has 4 by 5 cells and its
        // frame can be told from the old ones.
        NewGridSettings s{4, 5, 20, 20, 0, 3};
        return doc.ApplyNewGridSettings(s);
    };
    MakeFrames(4, 2);
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    Tick();
    ASSERT_TRUE(frame->SendCommand(CmdFileNew));
    EXPECT_EQ(m_doc->m_frames.GetCount(), 1);
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_EQ(theApp.m_pCurFrame->m_rows, 4);
    ExpectStoppedAndConsistent();

    // Open.
    m_doc->SetModifiedFlag(false);
    // The file holds two frames of 2 by 3 cells. A count of 2 after the command therefore shows
    // that it replaced the four frames being played.
    AnimationGrid grid;
    grid.rows = 2;
    grid.cols = 3;
    grid.cellWidth = 20;
    grid.cellHeight = 20;
    grid.baseColorNum = 3;
    grid.scanMode = 1;
    const QString path = WriteAppFile(QStringLiteral("two.kov"), Kov1Bytes(grid, 2, NumberedFrames(2, 2, 3)));
    MakeFrames(4, 2);
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    Tick();
    // Queued before the command, because the open dialog takes its answer while the command runs.
    m_prompter.fileAnswers.push_back(path);
    ASSERT_TRUE(frame->SendCommand(CmdFileOpen));
    EXPECT_EQ(m_doc->m_frames.GetCount(), 2);
    ExpectStoppedAndConsistent();

    // Deleting a row rebuilds every frame.
    m_doc->SetModifiedFlag(false);
    MakeFrames(3, 1);
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    // Two ticks from index 1 bring playback to the last of the three frames before they are all
    // rebuilt.
    Tick();
    Tick();
    ASSERT_TRUE(frame->SendCommand(CmdDeleteRow));
    ExpectStoppedAndConsistent();
}

TEST_F(PlaybackTest, StoringAFrameDuringPlaybackStopsItFirst)
{
    for (BYTE mode : {BYTE(InsertAfter), BYTE(OverwriteAndAdvance), BYTE(OverwriteCurrent)}) {
        SCOPED_TRACE(int(mode));
        // Fresh frames for each mode, so a mark stored in one pass cannot satisfy the next.
        MakeFrames(3, 0);
        theApp.m_insertMode = mode;
        ASSERT_TRUE(frame->SendCommand(CmdPlay));
        Tick();
        Tick();  // the view shows frame 1 while frame 0 is current
        auto stored = std::make_unique<Frame>(kRows, kCols, uint8_t(0));
        // A colour that serves as a mark: wherever it turns up, the frame was stored.
        stored->At(0, 0) = 0xABCDEF;
        // Hands the frame over, so stored is empty afterwards and the mark has to be looked up in
        // the document.
        StoreFrameImage(std::move(stored));
        EXPECT_FALSE(Playback().IsPlaying());
        // The frame that was current before playback took the store, not the one shown.
        const int expectedAt = mode == InsertAfter ? 1 : 0;
        // Inserting puts the mark behind frame 0, at index 1. Both overwriting modes put it into
        // frame 0 itself.
        EXPECT_EQ(m_doc->m_frames.At(m_doc->m_frames.FindIndex(expectedAt))->At(0, 0), 0xABCDEFu);
        // Index 1 was on show. It carries the mark only when a new frame was inserted there, so an
        // overwrite must have left the shown frame alone.
        EXPECT_EQ(m_doc->m_frames.At(m_doc->m_frames.FindIndex(1))->At(0, 0) == 0xABCDEFu, mode == InsertAfter);
        ExpectStoppedAndConsistent();
    }
}

TEST_F(PlaybackTest, ThePenDoesNotPaintTheFrameOnShow)
{
    MakeFrames(3, 0);
    theApp.m_penOn = 1;
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    Tick();
    Tick();
    // The centre of the cell keeps the click well inside it, clear of the borders.
    const QPoint cell = view->Geometry().CellRect(2, 2).center();
    // Holds copies of the pixels of every frame, so that a stroke on the current frame would be
    // noticed as well as one on the frame on show.
    std::vector<std::vector<COLORREF>> before;
    for (Frame* f : m_doc->m_frames)
        before.push_back(f->m_pixels);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cell);
    std::vector<std::vector<COLORREF>> after;
    for (Frame* f : m_doc->m_frames)
        after.push_back(f->m_pixels);
    EXPECT_EQ(after, before);
}

TEST_F(PlaybackTest, TheViewPaintsTheFrameOnShowAndAfterStopTheCurrentOne)
{
    MakeFrames(3, 0);
    // A COLORREF has red in its lowest byte, so these are red, green and blue in that order.
    const COLORREF colors[3] = {0x0000C0, 0x00C000, 0xC00000};
    int k = 0;
    for (Frame* f : m_doc->m_frames)
        f->At(2, 1) = colors[k++];
    // Playback shows the wired cells only: one lamp at (2, 1).
    auto lamp = std::make_unique<LinePoint>();
    lamp->m_col = 2;
    lamp->m_row = 1;
    // The list owns the lamp from here on, and lamp is empty.
    m_doc->m_wiringList.AddTail(std::move(lamp));
    // The overlay in step with the list, as the wiring tools keep it.
    RebuildWiringOverlay(*m_doc);
    const auto shownColor = [this] {
        const QPoint at = view->Geometry().CellRect(2, 1).center();
        // The alpha byte is forced to opaque so that the pixel can be compared with what ToQRgb
        // returns.
        return view->RenderImage().pixel(at) | 0xFF000000;
    };

    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    // No tick has come yet, and the view already paints the frame playback starts from.
    EXPECT_EQ(shownColor(), ToQRgb(colors[0]));
    Tick();
    // The first tick shows index 0 once more, so it takes a second one to reach index 1.
    Tick();
    EXPECT_EQ(FrameIndex(Playback().ShownFrame()), 1);
    EXPECT_EQ(shownColor(), ToQRgb(colors[1]));
    ASSERT_TRUE(frame->SendCommand(CmdStop));
    EXPECT_EQ(shownColor(), ToQRgb(colors[0]));
}

TEST_F(PlaybackTest, EscInThePlayStripAndClosingTheWindowStopPlayback)
{
    MakeFrames(3, 0);
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    // Calls the strip's cancel handler directly instead of sending it an Esc key.
    frame->m_playPanel->OnCancel();
    ExpectStoppedAndConsistent();

    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    m_doc->SetModifiedFlag(false);
    frame->close();
    // The window object has to outlive its closing, since the playback state is read through it
    // here.
    EXPECT_FALSE(Playback().IsPlaying());
    EXPECT_FALSE(Playback().IsTimerRunning());
}

}  // namespace
