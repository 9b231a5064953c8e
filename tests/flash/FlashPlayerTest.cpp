// The web player plays test movies: it opens them, reports their frames, goes to
// every frame and shows it, plays and stops, and while capturing gives exactly one
// picture per movie frame.
#include "FlashFixture.h"
#include "support/CaseNames.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

struct MovieCase
{
    const char* name;
    int version;
    bool compress;
};

class PlayerMovies : public FlashFixture, public ::testing::WithParamInterface<MovieCase>
{
};

TEST_P(PlayerMovies, GoesToEveryFrameAndShowsIt)
{
    SwfMovieSpec spec;
    spec.version = GetParam().version;
    spec.compress = GetParam().compress;
    ASSERT_TRUE(Open(WriteMovie(QStringLiteral("goto.swf"), BuildTestMovie(spec))));
    EXPECT_EQ(Player().TotalFrames(), 10);
    EXPECT_TRUE(Player().CanStepFrames());
    // The order jumps forwards and backwards, 3 to 0 to 9 to 1, before it runs on, so a player
    // that could only step ahead or that kept an old picture would be caught.
    for (int k : {3, 0, 9, 1, 2, 4, 5, 6, 7, 8}) {
        ASSERT_TRUE(ShowFrame(k)) << k;
        EXPECT_EQ(Player().CurrentFrame(), k);
        EXPECT_EQ(StageColor(Player().LastFrame()), MovieColor(k)) << "frame " << k;
        EXPECT_EQ(SquareX(Player().LastFrame()), MovieSquareX(k)) << "frame " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, PlayerMovies,
                         ::testing::Values(MovieCase{"Version8", 8, false}, MovieCase{"Version8Compressed", 8, true},
                                           MovieCase{"Version6", 6, false}, MovieCase{"Version6Compressed", 6, true}),
                         NameOfCase());

}  // namespace

namespace {

class PlayerTest : public FlashFixture
{
protected:
    // Plays with captures on until the movie stops by itself; the frames shown.
    QList<int> PlayToTheEnd(QList<QImage>& pictures)
    {
        QList<int> frames;
        auto c = QObject::connect(&Player(), &MoviePlayer::FrameShown, [&](int frame) {
            frames.append(frame);
            pictures.append(Player().LastFrame());
        });
        QSignalSpy ended(&Player(), &MoviePlayer::PlayingStopped);
        Player().SetCaptureEveryFrame(true);
        Player().Play();
        ended.wait(10000);
        QObject::disconnect(c);
        Player().SetCaptureEveryFrame(false);
        return frames;
    }
};

TEST_F(PlayerTest, PlaysAndStops)
{
    SwfMovieSpec spec;
    // 200 frames at 30 fps last almost 7 seconds, so the movie can't reach its end during the 400
    // ms of playing below. About 12 frames fit into that time, which leaves room for a slow start
    // above the required 3.
    spec.frames = 200;
    spec.fps = 30;
    ASSERT_TRUE(Open(WriteMovie(QStringLiteral("long.swf"), BuildTestMovie(spec))));
    EXPECT_EQ(Player().TotalFrames(), 200);
    EXPECT_EQ(Player().CurrentFrame(), 0);
    EXPECT_FALSE(Player().IsPlaying());
    Player().Play();
    EXPECT_TRUE(Player().IsPlaying());
    QTest::qWait(400);
    Player().Stop();
    EXPECT_FALSE(Player().IsPlaying());
    // Lets a frame that was already under way arrive before the position is noted; otherwise the
    // later comparison could see it as movement after the stop.
    QTest::qWait(100);
    const int stoppedAt = Player().CurrentFrame();
    EXPECT_GT(stoppedAt, 3);
    QTest::qWait(300);
    EXPECT_EQ(Player().CurrentFrame(), stoppedAt);
    // Shows the noted frame first, so that Back() starts from a known position and its picture has
    // to be that of the frame before.
    ASSERT_TRUE(ShowFrame(stoppedAt));
    Player().Back();
    ASSERT_TRUE(WaitForFrame());
    EXPECT_EQ(Player().CurrentFrame(), stoppedAt - 1);
    EXPECT_EQ(StageColor(Player().LastFrame()), MovieColor(stoppedAt - 1));
    Player().Rewind();
    ASSERT_TRUE(WaitForFrame());
    EXPECT_EQ(Player().CurrentFrame(), 0);
    EXPECT_EQ(StageColor(Player().LastFrame()), MovieColor(0));
}

TEST_F(PlayerTest, CapturingWhilePlayingGivesEachMovieFrameOnce)
{
    SwfMovieSpec spec;
    spec.frames = 30;
    spec.fps = 30;
    ASSERT_TRUE(Open(WriteMovie(QStringLiteral("thirty.swf"), BuildTestMovie(spec))));
    QList<QImage> pictures;
    const QList<int> frames = PlayToTheEnd(pictures);
    // Needed before the loop, which indexes both lists up to 29. The number, the colour and the
    // square's place are checked separately, so a right number with a late picture still fails.
    ASSERT_EQ(frames.size(), 30);
    for (int k = 0; k < 30; ++k) {
        EXPECT_EQ(frames[k], k);
        EXPECT_EQ(StageColor(pictures[k]), MovieColor(k)) << "capture " << k;
        EXPECT_EQ(SquareX(pictures[k]), MovieSquareX(k)) << "capture " << k;
    }
    // Without looping the movie stays on its last frame.
    EXPECT_FALSE(Player().IsPlaying());
    // The position is read again after a pause to show that nothing moves on once the stop has
    // been reported.
    QTest::qWait(200);
    EXPECT_EQ(Player().CurrentFrame(), 29);
}

TEST_F(PlayerTest, LoopingPlaysOnPastTheLastFrame)
{
    SwfMovieSpec spec;
    spec.frames = 5;
    spec.fps = 30;
    ASSERT_TRUE(Open(WriteMovie(QStringLiteral("loop.swf"), BuildTestMovie(spec))));
    Player().SetLoop(true);
    QList<int> frames;
    auto c = QObject::connect(&Player(), &MoviePlayer::FrameShown, [&](int frame) { frames.append(frame); });
    Player().Play();
    // Twelve frames of a five-frame movie cross the end at least twice. The result of the wait is
    // dropped because the count is asserted below.
    static_cast<void>(QTest::qWaitFor([&] { return frames.size() >= 12; }, 5000));
    Player().Stop();
    // The player outlives this test, so the slot must be gone before the local list is.
    QObject::disconnect(c);
    ASSERT_GE(frames.size(), 12);
    // Each frame is compared with the one before, so the first may be any: after 4 comes (4 + 1) %
    // 5 = 0.
    for (int i = 1; i < 12; ++i)
        EXPECT_EQ(frames[i], (frames[i - 1] + 1) % 5) << i;
}

TEST_F(PlayerTest, ActionScript3MoviesPlayAndAreCapturedWithoutFrameControls)
{
    SwfMovieSpec spec;
    spec.version = 10;
    spec.actionScript3 = true;
    spec.fps = 30;
    spec.frames = 10;
    ASSERT_TRUE(Open(WriteMovie(QStringLiteral("as3.swf"), BuildTestMovie(spec))));
    EXPECT_TRUE(Player().Info().actionScript3);
    EXPECT_FALSE(Player().CanStepFrames());
    EXPECT_EQ(Player().TotalFrames(), 10);
    // Without frame controls there is no position to report, and -1 stands for that.
    EXPECT_EQ(Player().CurrentFrame(), -1);
    QList<QImage> pictures;
    auto c = QObject::connect(&Player(), &MoviePlayer::FrameShown, [&](int) { pictures.append(Player().LastFrame()); });
    Player().SetCaptureEveryFrame(true);
    Player().Play();
    // Fifteen captures of a ten-frame movie have to contain repeats, so neither order nor number
    // is checked as it is for other movies. It is enough that each colour belongs to the movie and
    // that at least five different ones appear.
    static_cast<void>(QTest::qWaitFor([&] { return pictures.size() >= 15; }, 5000));
    Player().Stop();
    QObject::disconnect(c);
    ASSERT_GE(pictures.size(), 15);
    // Every capture is one of the movie's frames, and the movie moves on.
    QSet<QRgb> seen;
    for (const QImage& p : pictures) {
        bool known = false;
        for (int k = 0; k < 10; ++k)
            known = known || StageColor(p) == MovieColor(k);
        EXPECT_TRUE(known) << std::hex << StageColor(p);
        seen.insert(StageColor(p));
    }
    EXPECT_GE(seen.size(), 5);
}

struct BadFileCase
{
    const char* name;
    QByteArray bytes;
    MovieOpenError error;
};

QByteArray Cut(const QByteArray& bytes, int keep)
{
    return bytes.left(keep);
}

class PlayerBadFiles : public FlashFixture, public ::testing::WithParamInterface<BadFileCase>
{
};

TEST_P(PlayerBadFiles, AreRefusedWithTheirReason)
{
    QSignalSpy failed(&Player(), &MoviePlayer::OpenFailed);
    QSignalSpy opened(&Player(), &MoviePlayer::MovieOpened);
    Player().Load(WriteMovie(QStringLiteral("bad.swf"), GetParam().bytes));
    // Read straight after Load with no waiting, so the refusal has to be signalled before Load
    // returns.
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0][0].value<MovieOpenError>(), GetParam().error);
    EXPECT_FALSE(Player().IsOpen());
    // A short pause gives a wrongly sent MovieOpened the chance to arrive before its absence is
    // checked.
    QTest::qWait(50);
    EXPECT_TRUE(opened.isEmpty());
}

// Keeps two thirds of a good movie, rounded down: 1000 bytes would leave 666. The two forms need
// different names because the names become part of the test names, which must be unique.
BadFileCase Truncated(bool compress)
{
    SwfMovieSpec spec;
    spec.compress = compress;
    const QByteArray whole = BuildTestMovie(spec);
    return {compress ? "TruncatedCompressed" : "Truncated", Cut(whole, int(whole.size()) * 2 / 3),
            MovieOpenError::Truncated};
}

// The explicit lengths matter: the PNG bytes contain zeros, at the first of which a QByteArray
// made without a length would end. Four bytes of a movie header count as no movie, not as a
// truncated one.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerBadFiles,
    ::testing::Values(BadFileCase{"Empty", QByteArray(), MovieOpenError::Empty},
                      BadFileCase{"Text", QByteArray("This is a text file, not a movie.\n"), MovieOpenError::NotAMovie},
                      BadFileCase{"Png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), MovieOpenError::NotAMovie},
                      BadFileCase{"HeaderOnly", QByteArray("FWS\x08", 4), MovieOpenError::NotAMovie},
                      Truncated(false), Truncated(true)),
    NameOfCase());

TEST_F(PlayerTest, AMissingFileIsUnreadable)
{
    QSignalSpy failed(&Player(), &MoviePlayer::OpenFailed);
    // The path lies in the movie folder but no test here writes that name. A file that can't be
    // read has its own reason, apart from one that is empty.
    Player().Load(s_movies->filePath(QStringLiteral("nowhere.swf")));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0][0].value<MovieOpenError>(), MovieOpenError::Unreadable);
}

}  // namespace
