// The web player plays test movies: it opens them, reports their frames, goes to
// every frame and shows it, plays and stops, and while capturing gives exactly one
// picture per movie frame.
#include "FlashFixture.h"
#include "support/CaseNames.h"

#include <QSignalSpy>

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
