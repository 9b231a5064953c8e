// Flash movie headers are read and checked before any player sees them, the
// control movie is a well-formed movie of the user's stage, and the Flash dialog's
// playing-time estimate keeps its 60 ms per frame.
#include "media/FlashDuration.h"
#include "media/SwfControlMovie.h"
#include "media/SwfFile.h"
#include "media/SwfWriter.h"
#include "support/CaseNames.h"
#include "support/SwfBuilder.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The spec is both the recipe for the movie and the expected answer, so a new case needs no
// separate list of results.
struct HeaderCase
{
    const char* name;
    SwfMovieSpec spec;
};

SwfMovieSpec Spec(int version, bool compress, int frames, int w, int h, double fps, bool as3 = false)
{
    SwfMovieSpec s;
    s.version = version;
    s.compress = compress;
    s.frames = frames;
    s.width = w;
    s.height = h;
    s.fps = fps;
    s.actionScript3 = as3;
    return s;
}

class SwfHeaders : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(SwfHeaders, DescribeTheMovie)
{
    const SwfMovieSpec& spec = GetParam().spec;
    // The movie is built in memory and read back; a compressed one has to be unpacked first, since
    // its stage size, rate and frame count lie behind the first 8 bytes.
    const SwfInfo info = ReadSwfInfo(BuildTestMovie(spec));
    ASSERT_TRUE(info.Ok());
    EXPECT_EQ(info.version, spec.version);
    EXPECT_EQ(info.compressed, spec.compress);
    EXPECT_EQ(info.width, spec.width);
    EXPECT_EQ(info.height, spec.height);
    EXPECT_DOUBLE_EQ(info.frameRate, spec.fps);
    EXPECT_EQ(info.frameCount, spec.frames);
    EXPECT_EQ(info.actionScript3, spec.actionScript3);
    EXPECT_TRUE(info.hasBackground);
    // Spec sets no background, so this grey is the one the test movies carry by default.
    EXPECT_EQ(info.background, qRgb(0x40, 0x40, 0x40));
}

INSTANTIATE_TEST_SUITE_P(
    Movies, SwfHeaders,
    ::testing::Values(HeaderCase{"Version8", Spec(8, false, 10, 200, 150, 12)},
                      HeaderCase{"Version8Compressed", Spec(8, true, 10, 200, 150, 12)},
                      HeaderCase{"Version6", Spec(6, false, 3, 40, 24, 24)},
                      HeaderCase{"Version6Compressed", Spec(6, true, 500, 640, 480, 24)},
                      HeaderCase{"FractionalRate", Spec(8, false, 2, 100, 100, 12.5)},
                      HeaderCase{"ActionScript3", Spec(10, false, 10, 200, 150, 30, true)}),
    NameOfCase());

struct BadCase
{
    const char* name;
    QByteArray bytes;
    SwfError error;
};

// A valid movie with default settings, from which the broken ones below are made by changing or
// cutting bytes.
QByteArray Movie(bool compress)
{
    SwfMovieSpec s;
    s.compress = compress;
    return BuildTestMovie(s);
}

// The movie with its length field replaced.
QByteArray WithLength(quint32 length)
{
    QByteArray b = Movie(false);
    // The length is a little-endian 32-bit number at byte 4, after the three signature letters and
    // the version. It counts the whole unpacked movie, including these 8 header bytes.
    qToLittleEndian<quint32>(length, b.data() + 4);
    return b;
}

// A compressed movie that promises far more than its bytes can unpack to.
QByteArray CompressedPromisingTooMuch()
{
    QByteArray b = Movie(true);
    // 200 MB is far beyond what deflate can reach from a movie this small, as it expands by little
    // more than a thousand times at best. The expected answer is Truncated.
    qToLittleEndian<quint32>(quint32(200) * 1024 * 1024, b.data() + 4);
    return b;
}

// A movie whose header is whole but whose last tags were cut, the length fixed up.
QByteArray WithoutEnd()
{
    QByteArray b = Movie(false);
    // The End tag is the last two bytes. With the length corrected to the shorter size, the length
    // check has nothing to object to and the missing tag must be noticed by itself.
    b.chop(2);
    qToLittleEndian<quint32>(quint32(b.size()), b.data() + 4);
    return b;
}

class SwfBadFiles : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(SwfBadFiles, AreRefused)
{
    EXPECT_EQ(ReadSwfInfo(GetParam().bytes).error, GetParam().error);
}

// A length that no movie can have is NotAMovie: 4 is less than the 8-byte header, and 0xFFFFFFF0
// is almost 4 GB. A believable length with too few bytes behind it, such as 100 more than the file
// holds, is Truncated.
INSTANTIATE_TEST_SUITE_P(
    Files, SwfBadFiles,
    ::testing::Values(BadCase{"Empty", QByteArray(), SwfError::Empty},
                      BadCase{"ShortMagic", QByteArray("FW"), SwfError::NotAMovie},
                      BadCase{"Text", QByteArray("hello, this is not a movie"), SwfError::NotAMovie},
                      BadCase{"LengthBelowHeader", WithLength(4), SwfError::NotAMovie},
                      BadCase{"LengthHuge", WithLength(0xFFFFFFF0u), SwfError::NotAMovie},
                      BadCase{"LongerThanTheFile", WithLength(quint32(Movie(false).size() + 100)), SwfError::Truncated},
                      BadCase{"Cut", Movie(false).left(Movie(false).size() / 2), SwfError::Truncated},
                      BadCase{"CompressedCut", Movie(true).left(Movie(true).size() / 2), SwfError::Truncated},
                      BadCase{"HeaderOnly", Movie(false).left(8), SwfError::Truncated},
                      BadCase{"NoEndTag", WithoutEnd(), SwfError::Truncated},
                      BadCase{"CompressedPromisingTooMuch", CompressedPromisingTooMuch(), SwfError::Truncated}),
    NameOfCase());

TEST(SwfFile, LzmaMoviesAreLeftToThePlayerAsActionScript3)
{
    // "ZWS" marks an LZMA movie, here of version 13 with a stated length of 64. The zero bytes
    // after it are no usable stream, so the answer has to come from the leading bytes alone.
    QByteArray b("ZWS\x0d", 4);
    b += QByteArray("\x40\x00\x00\x00", 4) + QByteArray(20, '\0');
    const SwfInfo info = ReadSwfInfo(b);
    EXPECT_TRUE(info.Ok());
    EXPECT_TRUE(info.lzma);
    EXPECT_TRUE(info.actionScript3);
}

TEST(SwfControlMovie, IsAVersion8MovieOfTheUsersStageRateAndBackground)
{
    // The user's movie is version 6 with 10 frames, so the version 8 and single frame expected
    // below cannot have been copied from it, while stage, rate and background must be.
    const SwfInfo user = ReadSwfInfo(BuildTestMovie(Spec(6, true, 10, 320, 240, 24)));
    const QByteArray control = BuildSwfControlMovie(user);
    const SwfInfo info = ReadSwfInfo(control);
    ASSERT_TRUE(info.Ok());
    EXPECT_EQ(info.version, 8);
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 240);
    EXPECT_DOUBLE_EQ(info.frameRate, 24);
    EXPECT_EQ(info.frameCount, 1);
    EXPECT_FALSE(info.actionScript3);
    EXPECT_EQ(info.background, user.background);
    // It names the callbacks the page calls and the movie's URL variable.
    for (const char* name : {"qGoto", "qPlay", "qStop", "qPrev", "qCur", "qTotal", "__qvTick", "movieUrl", "_level1"})
        EXPECT_TRUE(control.contains(name)) << name;
}

TEST(SwfControlMovie, KeepsAStageTheHeaderCanHold)
{
    // Neither size can be used as it is: the width is cut to 32767 and the height raised to 1. No
    // rate is set, and the control movie then runs at 12 frames a second.
    SwfInfo huge;
    huge.width = 90000000;
    huge.height = -5;
    const SwfInfo info = ReadSwfInfo(BuildSwfControlMovie(huge));
    ASSERT_TRUE(info.Ok());
    EXPECT_EQ(info.width, 32767);
    EXPECT_EQ(info.height, 1);
    EXPECT_DOUBLE_EQ(info.frameRate, 12);
}

struct DurationCase
{
    const char* name;
    int frames;
    FlashDuration expected;
};

class FlashDurations : public ::testing::TestWithParam<DurationCase>
{
};

TEST_P(FlashDurations, CountSixtyMillisecondsPerFrame)
{
    const FlashDuration d = EstimateFlashDuration(GetParam().frames);
    EXPECT_EQ(d.hours, GetParam().expected.hours);
    EXPECT_EQ(d.minutes, GetParam().expected.minutes);
    EXPECT_EQ(d.seconds, GetParam().expected.seconds);
}

// The expected times are frames x 60 ms, split into hours, minutes and seconds: 1500 frames are 90
// s, or 1 min 30 s, and 90000 frames are 5400 s, or 1 h 30 min.
INSTANTIATE_TEST_SUITE_P(Frames, FlashDurations,
                         ::testing::Values(DurationCase{"None", 0, {0, 0, 0}}, DurationCase{"Fifty", 50, {0, 0, 3}},
                                           DurationCase{"Thousand", 1000, {0, 1, 0}},
                                           DurationCase{"MinuteAndAHalf", 1500, {0, 1, 30}},
                                           DurationCase{"TwoHours", 120000, {2, 0, 0}},
                                           DurationCase{"HourAndAHalf", 90000, {1, 30, 0}}),
                         NameOfCase());

}  // namespace
