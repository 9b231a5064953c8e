// Playback without windows: Play starts at a frame and counts from its number,
// ticks show the frames round and round with their numbers, Stop clears the play
// position and the frame on show, and a tick after the end, without frames or
// without the document moves nothing.
#include "document/PlaybackController.h"
#include "support/AppFixture.h"

#include <QSignalSpy>
#include <vector>

namespace {

// Each test starts with a document of four 2x2 frames. Frame i is filled with the colour value i,
// so no two frames look alike, and frames are named by their index 0 to 3.
class PlaybackControllerTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        MakeDocument();
        for (int i = 0; i < 4; ++i)
            m_doc->m_frames.AddTail(FilledFrame(2, 2, COLORREF(i)));
    }
    FramePos Pos(int i) const { return m_doc->m_frames.FindIndex(i); }
    // Finds the frame on show in the document's list and turns its position back into an index, so
    // a test can compare it with the number the signal carried.
    int ShownIndex() const { return m_doc->m_frames.IndexOf(m_doc->m_frames.Find(playback.ShownFrame())); }
    // Takes the first argument of each recorded emission, in the order they were sent.
    static std::vector<int> Numbers(const QSignalSpy& spy)
    {
        std::vector<int> out;
        for (const QList<QVariant>& args : spy)
            out.push_back(args.at(0).toInt());
        return out;
    }

    CPlaybackController playback;
};

TEST_F(PlaybackControllerTest, TicksShowTheFramesFromTheStartRoundAndRoundWithTheirNumbers)
{
    // A spy records only what is emitted after it is made, so both must exist before Play.
    QSignalSpy state(&playback, &CPlaybackController::playStateChanged);
    QSignalSpy shown(&playback, &CPlaybackController::frameShown);
    playback.Play(m_doc.get(), Pos(2), 20);
    EXPECT_TRUE(playback.IsPlaying());
    EXPECT_TRUE(playback.IsTimerRunning());
    EXPECT_EQ(playback.TimerPeriod(), 50);
    // Until the first tick the start frame is on show; its number comes first.
    EXPECT_EQ(playback.ShownFrame(), FrameList::At(Pos(2)));
    EXPECT_EQ(playback.NextNumber(), 2);

    // From index 2 of four frames, six ticks give 2, 3, then wrap to 0, 1, 2, 3. The frame and its
    // number must wrap together, which is why both lists are compared.
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(playback.Tick());
        frames.push_back(ShownIndex());
    }
    EXPECT_EQ(frames, std::vector<int>({2, 3, 0, 1, 2, 3}));
    EXPECT_EQ(Numbers(shown), std::vector<int>({2, 3, 0, 1, 2, 3}));
    // Six ticks and a wrap add no state change: the one emission is from Play.
    ASSERT_EQ(state.count(), 1);
    EXPECT_EQ(state.at(0).at(0).toBool(), true);
}

TEST_F(PlaybackControllerTest, WithoutAStartPlayStartsAtTheHead)
{
    playback.Play(m_doc.get(), nullptr, 20);
    EXPECT_EQ(playback.ShownFrame(), nullptr);
    EXPECT_EQ(playback.NextNumber(), 0);
    ASSERT_TRUE(playback.Tick());
    EXPECT_EQ(ShownIndex(), 0);
}

TEST_F(PlaybackControllerTest, StopClearsThePlayPositionAndALateTickMovesNothing)
{
    playback.Play(m_doc.get(), Pos(1), 20);
    playback.Tick();
    // Made after Play and the first tick, so the counts below hold only what Stop and the late
    // tick emit.
    QSignalSpy state(&playback, &CPlaybackController::playStateChanged);
    QSignalSpy shown(&playback, &CPlaybackController::frameShown);
    playback.Stop();
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_FALSE(playback.IsTimerRunning());
    EXPECT_EQ(playback.NextPosition(), nullptr);
    EXPECT_EQ(playback.NextNumber(), 0);
    EXPECT_EQ(playback.ShownFrame(), nullptr);
    ASSERT_EQ(state.count(), 1);
    EXPECT_EQ(state.at(0).at(0).toBool(), false);

    EXPECT_FALSE(playback.Tick());
    EXPECT_EQ(playback.NextPosition(), nullptr);
    EXPECT_EQ(playback.ShownFrame(), nullptr);
    EXPECT_EQ(shown.count(), 0);
    // A second Stop says nothing.
    playback.Stop();
    EXPECT_EQ(state.count(), 1);
}

TEST_F(PlaybackControllerTest, AListenerThatStopsOnAFrameFindsNoTickAfterIt)
{
    // The slot runs inside Tick, at the moment the frame is announced. The second tick shows index
    // 3 and is stopped from within: it still returns true, but must not put a next position back
    // after Stop has cleared it.
    QObject::connect(&playback, &CPlaybackController::frameShown, &playback, [this](int index) {
        if (index == 3)
            playback.Stop();
    });
    playback.Play(m_doc.get(), Pos(2), 20);
    EXPECT_TRUE(playback.Tick());
    EXPECT_TRUE(playback.Tick());
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_EQ(playback.NextPosition(), nullptr);
    EXPECT_FALSE(playback.Tick());
}

TEST_F(PlaybackControllerTest, NoFramesOrNoDocumentMeansNothingToShow)
{
    playback.Play(m_doc.get(), nullptr, 20);
    // The frames go while playback is running, so Tick has to cope with a list emptied since Play.
    m_doc->DeleteAllFrames();
    EXPECT_FALSE(playback.Tick());
    EXPECT_EQ(playback.ShownFrame(), nullptr);

    m_doc->m_frames.AddTail(FilledFrame(2, 2, 0));
    playback.Play(m_doc.get(), nullptr, 20);
    ASSERT_TRUE(playback.Tick());
    // The document is destroyed during play with a frame on show. ShownFrame must then give null,
    // not a pointer into the freed document.
    m_doc.reset();
    theApp.m_pDoc = nullptr;
    EXPECT_EQ(playback.ShownFrame(), nullptr);
    EXPECT_FALSE(playback.Tick());
    // Playing stays on until stopped, as the window asked.
    EXPECT_TRUE(playback.IsPlaying());
    playback.Stop();
}

TEST_F(PlaybackControllerTest, ThePeriodComesFromTheSpeedAndChangesOnlyWhilePlaying)
{
    // The period is 1000 divided by the speed in whole milliseconds, rounded down: 80 gives 12 and
    // 255 gives 3. Zero and negative speeds get the same 1000 as speed 1.
    for (const auto& [fps, period] : std::vector<std::pair<int, int>>{{20, 50}, {80, 12}, {255, 3}, {1, 1000}, {0, 1000}, {-5, 1000}})
        EXPECT_EQ(CPlaybackController::PeriodForSpeed(fps), period) << fps;

    // Before Play this neither starts the timer nor lasts: Play sets 1000 / 10 = 100. During play
    // the new period is taken, with 0 raised to 1.
    playback.SetTimerPeriod(25);
    EXPECT_FALSE(playback.IsTimerRunning());
    playback.Play(m_doc.get(), nullptr, 10);
    EXPECT_EQ(playback.TimerPeriod(), 100);
    playback.SetTimerPeriod(25);
    EXPECT_EQ(playback.TimerPeriod(), 25);
    playback.SetTimerPeriod(0);
    EXPECT_EQ(playback.TimerPeriod(), 1);
}

}  // namespace
