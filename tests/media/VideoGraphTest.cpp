// The video graph over files the fixture makes with libavcodec: information,
// seeking, paced playback against a test clock, completion, the current picture as
// a packed DIB and the snapshot file, and files that are not playable videos.
#include "media/VideoGraph.h"

#include "support/AppFixture.h"
#include "support/TestVideo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Counts the notifications the graph posts.
class NotifyCounter : public QObject
{
public:
    // Goes up when a posted event is delivered, so a test has to call sendPostedEvents before it
    // reads this.
    int count = 0;
    bool event(QEvent* e) override
    {
        // Events of other types go on to QObject, which needs them for its own work.
        if (e->type() == kGraphNotifyEvent) {
            ++count;
            return true;
        }
        return QObject::event(e);
    }
};

class VideoGraphTest : public AppFixture
{
protected:
    // The graph asks for the time through this function, so a test moves playback on by adding to
    // m_nowMs and never sleeps. It captures the fixture, so a graph must not outlive the test.
    CVideoGraph::Clock TestClock()
    {
        return [this] { return m_nowMs; };
    }

    QString MakeVideo(const QString& name, TestVideoRecipe recipe)
    {
        const QString path = AppFile(name);
        EXPECT_TRUE(WriteTestVideo(path, recipe));
        return path;
    }

    // A graph with the file rendered and paused on its first picture.
    std::unique_ptr<CVideoGraph> Open(const QString& path)
    {
        // RenderFile needs a created graph, and Pause needs a rendered file, hence the order.
        auto graph = std::make_unique<CVideoGraph>(TestClock());
        EXPECT_TRUE(graph->Create());
        EXPECT_TRUE(graph->RenderFile(path));
        graph->Pause();
        return graph;
    }

    // Top reads the row at 4/16 of the height and Bottom the one at 12/16, rows 8 and 24 of a
    // 32-row picture. Both lie in the middle of their half, away from the edge between the two
    // colours, where a lossy codec blurs.
    static QRgb Top(const CVideoGraph& g) { return PixelAt(g, 4); }
    static QRgb Bottom(const CVideoGraph& g) { return PixelAt(g, 4 * 3); }
    // The picture's colour at row quarters/16 of its height, in the middle.
    static QRgb PixelAt(const CVideoGraph& g, int sixteenths)
    {
        const QImage& p = g.CurrentPicture();
        return p.pixel(p.width() / 2, p.height() * sixteenths / 16);
    }

    // Starting at 1000 instead of 0 shows that the graph counts from the moment of Run and not
    // from the clock's zero.
    qint64 m_nowMs = 1000;
};

struct Format
{
    const char* name;
    const char* container;
    const char* extension;
    AVCodecID codec;
    int keyFrameInterval;
    int tolerance;  // colour error the codec may make
    const char* muxerOptions;
};

// FFV1 is lossless, so its colours must match exactly; the other codecs are given some room. With
// a key frame interval of 4, the two MPEG entries make a seek decode forward from an earlier key
// frame to reach the wanted picture.
const Format kFormats[] = {
    {"FfvOneInAvi", "avi", "avi", AV_CODEC_ID_FFV1, 1, 0, ""},
    {"MjpegInMatroska", "matroska", "mkv", AV_CODEC_ID_MJPEG, 1, 12, ""},
    {"MpegFourInAvi", "avi", "avi", AV_CODEC_ID_MPEG4, 4, 16, ""},
    {"MpegOneInMpegFile", "mpeg", "mpg", AV_CODEC_ID_MPEG1VIDEO, 4, 16, "packetsize=50"},  // a time stamp per frame
};

// Runs each test once for every entry of kFormats, so a new format needs one more line in that
// table.
class VideoFormatTest : public VideoGraphTest, public ::testing::WithParamInterface<Format>
{
protected:
    QString MakeFormatVideo(int frames, int width = 32, int height = 32)
    {
        const Format& f = GetParam();
        TestVideoRecipe recipe;
        recipe.container = f.container;
        recipe.codec = f.codec;
        recipe.width = width;
        recipe.height = height;
        recipe.keyFrameInterval = f.keyFrameInterval;
        recipe.muxerOptions = f.muxerOptions;
        recipe.frames = DistinctFrames(frames);
        // A name beyond ASCII: any path opens.
        return MakeVideo(QStringLiteral("视频 %1.%2").arg(f.name, f.extension), recipe);
    }
};

TEST_P(VideoFormatTest, ReportsSizeFrameTimeAndDuration)
{
    // A width different from the height, so that an exchange of the two would show.
    auto graph = Open(MakeFormatVideo(10, 48, 32));
    VideoInfo info;
    ASSERT_TRUE(graph->GetVideoInfo(info));
    EXPECT_EQ(info.width, 48);
    EXPECT_EQ(info.height, 32);
    EXPECT_NEAR(info.avgTimePerFrame, 0.04, 1e-6);
    // 10 frames of 0.04 s make 0.4 s. The allowance is a little more than one frame, since
    // containers differ in how they state the length.
    EXPECT_NEAR(info.duration, 0.4, 0.045);
    EXPECT_DOUBLE_EQ(info.position, 0.0);
    EXPECT_TRUE(graph->IsPaused());
    // The first picture is on show, the right way up.
    EXPECT_TRUE(NearColor(Top(*graph), DistinctColor(0), GetParam().tolerance));
    EXPECT_TRUE(NearColor(Bottom(*graph), DistinctBottomColor(0), GetParam().tolerance));
}

TEST_P(VideoFormatTest, SeekingShowsTheFrameOfThatTime)
{
    auto graph = Open(MakeFormatVideo(12));
    // Forward, back and into the middle of a frame's time; for MPEG past key frames.
    for (const double t : {0.21, 0.05, 0.0, 0.39, 0.13, 0.44, 0.48}) {
        ASSERT_TRUE(graph->SetCurrentPosition(t));
        // 0.21 / 0.04 is 5.25, so frame 5 is on show. The 1e-9 keeps a quotient such as 0.44 /
        // 0.04 from dropping to 10 through rounding, and min turns the 12 of t = 0.48 into the
        // last frame, 11.
        const int frame = std::min(int(t / 0.04 + 1e-9), 11);  // the end shows the last frame
        EXPECT_TRUE(NearColor(Top(*graph), DistinctColor(frame), GetParam().tolerance)) << "at " << t;
        EXPECT_TRUE(NearColor(Bottom(*graph), DistinctBottomColor(frame), GetParam().tolerance)) << "at " << t;
        double position = -1;
        double duration = 0;
        EXPECT_TRUE(graph->GetCurrentPosition(position));
        EXPECT_TRUE(graph->GetDuration(duration));
        // A time beyond the end is accepted but held at the duration, which may be slightly less
        // than 0.48 in some containers.
        EXPECT_NEAR(position, std::min(t, duration), 1e-6);
    }
}

TEST_P(VideoFormatTest, PlaysByTheClockAndReportsCompletionOnce)
{
    auto graph = Open(MakeFormatVideo(5));
    NotifyCounter notify;
    ASSERT_TRUE(graph->SetNotifyWindow(&notify));
    ASSERT_TRUE(graph->Run());
    // 90 ms / 40 ms is 2.25, so frame 2 is due. Pause has to bring the picture up to the clock,
    // because nothing else runs between the two calls.
    m_nowMs += 90;
    ASSERT_TRUE(graph->Pause());
    EXPECT_TRUE(NearColor(Top(*graph), DistinctColor(2), GetParam().tolerance));
    double position = 0;
    graph->GetCurrentPosition(position);
    EXPECT_NEAR(position, 0.09, 1e-6);
    // Delivers the posted notifications at once, without an event loop; none is due before the
    // end.
    QCoreApplication::sendPostedEvents(&notify);
    EXPECT_EQ(notify.count, 0);

    ASSERT_TRUE(graph->Run());
    // Now 490 ms have been played of a video of about 200 ms, so the last picture stays on show
    // and completion is due.
    m_nowMs += 400;
    ASSERT_TRUE(graph->Pause());
    EXPECT_TRUE(NearColor(Top(*graph), DistinctColor(4), GetParam().tolerance));
    QCoreApplication::sendPostedEvents(&notify);
    EXPECT_EQ(notify.count, 1);
    int code = 0;
    ASSERT_TRUE(graph->GetEvent(code));
    EXPECT_EQ(code, EventComplete);
    // GetEvent takes the event out of the queue, so the second call finds nothing: completion is
    // reported once.
    EXPECT_FALSE(graph->GetEvent(code));
    // The position stops at the end.
    graph->GetCurrentPosition(position);
    EXPECT_NEAR(position, 0.2, 0.045);
}

INSTANTIATE_TEST_SUITE_P(Containers, VideoFormatTest, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<Format>& p) { return std::string(p.param.name); });

TEST_F(VideoGraphTest, StatesAndUnitsFollowTheGraphRules)
{
    TestVideoRecipe recipe;
    // Two frames a second make each picture last 0.5 s, so 2.5 s is the start of the last one,
    // number 5.
    recipe.frameRate = AVRational{2, 1};
    recipe.frames = DistinctFrames(6);  // 3 seconds
    auto graph = Open(MakeVideo("states.avi", recipe));
    EXPECT_TRUE(graph->Run());
    EXPECT_TRUE(graph->IsRunning());
    EXPECT_TRUE(graph->Run());  // already running: true, nothing else
    EXPECT_TRUE(graph->Stop());
    EXPECT_TRUE(graph->IsStopped());
    EXPECT_FALSE(graph->IsRunning());
    ASSERT_TRUE(graph->SetCurrentPosition(2.5));
    // Media time counts units of 100 ns, ten million to a second: 2.5 s is 25000000.
    EXPECT_EQ(graph->CurrentMediaTime(), 25000000);
    EXPECT_EQ(SecondsToMediaTime(2.5), 25000000);
    EXPECT_DOUBLE_EQ(MediaTimeToSeconds(25000000), 2.5);
    // Seeking updates the picture in a stopped graph too. A tolerance of 0 works because the
    // default recipe keeps colours exactly.
    EXPECT_TRUE(NearColor(Top(*graph), DistinctColor(5), 0));
    // A second Create on the same graph is refused.
    EXPECT_FALSE(graph->Create());
}

// A graph goes through Create and then RenderFile before anything else works; this test stops
// short of each step in turn.
TEST_F(VideoGraphTest, WithoutAFileEveryOperationFails)
{
    CVideoGraph graph;
    EXPECT_FALSE(graph.RenderFile(AppFile("none.avi")));  // not created
    ASSERT_TRUE(graph.Create());
    EXPECT_FALSE(graph.Run());
    EXPECT_FALSE(graph.Pause());
    EXPECT_FALSE(graph.Stop());
    EXPECT_FALSE(graph.IsRunning());
    EXPECT_FALSE(graph.SetFullScreen(true));
    double s = 7;
    EXPECT_FALSE(graph.GetDuration(s));
    EXPECT_FALSE(graph.GetCurrentPosition(s));
    EXPECT_FALSE(graph.SetCurrentPosition(1.0));
    EXPECT_EQ(graph.GetCurrentImageSize(), 0);
    VideoInfo info;
    // A value left from before must not survive a failed call: GetVideoInfo clears the structure
    // even when it returns false.
    info.width = 5;
    EXPECT_FALSE(graph.GetVideoInfo(info));
    EXPECT_EQ(info.width, 0);
    EXPECT_FALSE(graph.SaveSnapshot(AppFile("snap.bmp")));
    EXPECT_FALSE(QFile::exists(AppFile("snap.bmp")));
}

TEST_F(VideoGraphTest, TheCurrentImageIsABottomUpThirtyTwoBitDib)
{
    TestVideoRecipe recipe;
    recipe.width = 320;
    recipe.height = 240;
    // One frame with different colours above and below, and different values in each channel, so
    // that a flipped picture or a wrong byte order cannot go unnoticed.
    recipe.frames = {{qRgb(10, 20, 30), qRgb(200, 100, 50)}};
    auto graph = Open(MakeVideo("snap.avi", recipe));
    // The 40-byte bitmap header and 320 x 240 pixels of 4 bytes.
    EXPECT_EQ(graph->GetCurrentImageSize(), 40 + 307200);
    std::vector<char> small(100);
    // 100 bytes would hold the header but not the pixels; the size is checked and the call
    // refused.
    EXPECT_FALSE(graph->GetCurrentImage(small.data(), qint64(small.size())));
    std::vector<char> dib(size_t(graph->GetCurrentImageSize()));
    ASSERT_TRUE(graph->GetCurrentImage(dib.data(), qint64(dib.size())));
    const auto* d = reinterpret_cast<const uchar*>(dib.data());
    // The height field lies at byte 8 of the bitmap header.
    EXPECT_EQ(qFromLittleEndian<qint32>(d + 8), 240);  // positive: bottom row first
    // The first stored row is the picture's bottom: blue, green, red, 0.
    EXPECT_EQ(d[40], 50);
    EXPECT_EQ(d[41], 100);
    EXPECT_EQ(d[42], 200);
    EXPECT_EQ(d[43], 0);

    // The sample holds the same rows as the DIB, without its header.
    const auto sample = graph->CurrentSample();
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sample->m_pixels.data()), 307200),
              QByteArray(dib.data() + 40, 307200));

    const QString path = AppFile("snapshot.bmp");
    ASSERT_TRUE(graph->SaveSnapshot(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 14 + 40 + 307200);
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    // The file size 0x0004B036 is 307254, that is 14 + 40 + 307200, and the pixels begin at byte
    // 54. Width and height follow as 0x0140 and 0xF0, and the image size 0x0004B000 is 307200.
    const uchar header[] = {'B', 'M', 0x36, 0xB0, 0x04, 0x00, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                            40, 0, 0, 0, 0x40, 0x01, 0, 0, 0xF0, 0, 0, 0, 1, 0, 32, 0, // size, 320, 240, planes, bits
                            0, 0, 0, 0, 0x00, 0xB0, 0x04, 0x00};                    // no compression, image size
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(b), int(sizeof(header))),
              QByteArray(reinterpret_cast<const char*>(header), int(sizeof(header))));
    // Behind its 14-byte file header the snapshot is the same DIB that GetCurrentImage gave, byte
    // for byte.
    EXPECT_EQ(bytes.mid(14), QByteArray(dib.data(), int(dib.size())));
}

TEST_F(VideoGraphTest, ASnapshotThatCannotBeWrittenFailsAndLeavesNoFile)
{
    TestVideoRecipe recipe;
    recipe.frames = DistinctFrames(1);
    auto graph = Open(MakeVideo("one.avi", recipe));
    EXPECT_FALSE(graph->SaveSnapshot(AppFile("no-such-folder/snap.bmp")));
    EXPECT_FALSE(QFile::exists(AppFile("no-such-folder/snap.bmp")));
}

TEST_F(VideoGraphTest, AVideoOfOneFrameShowsItAndCompletes)
{
    TestVideoRecipe recipe;
    recipe.frames = DistinctFrames(1);
    auto graph = Open(MakeVideo("one.avi", recipe));
    NotifyCounter notify;
    graph->SetNotifyWindow(&notify);
    EXPECT_TRUE(NearColor(Top(*graph), DistinctColor(0), 0));
    // Opening already decoded the only frame, so there is no next one.
    EXPECT_FALSE(graph->DecodeNextFrame());
    VideoInfo info;
    ASSERT_TRUE(graph->GetVideoInfo(info));
    EXPECT_NEAR(info.duration, 0.04, 1e-6);
    graph->Run();
    // 100 ms is well past the single frame's 40 ms, so the video has ended by the time Pause looks
    // at the clock.
    m_nowMs += 100;
    graph->Pause();
    int code = 0;
    ASSERT_TRUE(graph->GetEvent(code));
    EXPECT_EQ(code, EventComplete);
    // Seeking anywhere in it shows the one frame.
    EXPECT_TRUE(graph->SetCurrentPosition(0.5));
    EXPECT_TRUE(NearColor(Top(*graph), DistinctColor(0), 0));
}

TEST_F(VideoGraphTest, AFrameOfUnknownRateReportsZeroTimesWithoutDividing)
{
    // A single frame in Matroska carries no frame rate and no length of its own.
    TestVideoRecipe recipe;
    recipe.container = "matroska";
    recipe.frames = DistinctFrames(1);
    auto graph = Open(MakeVideo("still.mkv", recipe));
    VideoInfo info;
    ASSERT_TRUE(graph->GetVideoInfo(info));
    // A comparison with NaN is false, so a 0 / 0 in the rate or the length would fail here.
    EXPECT_GE(info.avgTimePerFrame, 0.0);
    EXPECT_GE(info.duration, 0.0);
    graph->Run();
    m_nowMs += 1000;
    graph->Pause();
    double position = -1;
    EXPECT_TRUE(graph->GetCurrentPosition(position));
    EXPECT_GE(position, 0.0);
    EXPECT_TRUE(NearColor(Top(*graph), DistinctColor(0), 0));
}

TEST_F(VideoGraphTest, ATruncatedVideoPlaysWhatItHoldsAndCompletes)
{
    TestVideoRecipe recipe;
    recipe.width = 64;
    recipe.height = 48;
    recipe.frames = DistinctFrames(20);
    const QString full = MakeVideo("full.avi", recipe);
    QFile f(full);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Cut in the middle of the pictures: the header is whole, the index is gone.
    const qsizetype movi = bytes.indexOf("movi");
    ASSERT_GT(movi, 0);
    const QString cut = WriteAppFile("cut.avi", bytes.left(movi + (bytes.size() - movi) / 2));
    auto graph = Open(cut);
    // Starts at 1 because Open has already decoded the first picture.
    int frames = 1;
    while (graph->DecodeNextFrame())
        ++frames;
    // Where the cut falls depends on the size of the encoded pictures, so the test asks for a
    // range and not an exact number.
    EXPECT_GT(frames, 2);
    EXPECT_LT(frames, 20);
    // Played, it completes after its last picture, not at the stated length.
    auto played = Open(cut);
    played->Run();
    // The full video would last 20 x 40 = 800 ms. After 500 ms it could not be complete by that
    // length, but the pictures left in the file have run out.
    m_nowMs += 500;
    played->Pause();
    int code = 0;
    ASSERT_TRUE(played->GetEvent(code));
    EXPECT_EQ(code, EventComplete);
}

// The bytes come from a function, so they are built when the test runs and not while the static
// table is being set up.
struct BadFile
{
    const char* name;
    QByteArray (*bytes)();
};

// The last two can look like proper media at first: a WAV has a stream but no pictures, and the
// RIFF header names an AVI without any stream in it.
const BadFile kBadFiles[] = {
    {"Empty", [] { return QByteArray(); }},
    {"Text", [] { return QByteArray("this is not a video\n").repeated(50); }},
    {"AudioOnly", [] { return SilentWav(); }},
    {"RiffHeaderOnly", [] { return QByteArray("RIFF\x10\0\0\0AVI LIST", 16); }},
};

class VideoBadFileTest : public VideoGraphTest, public ::testing::WithParamInterface<BadFile>
{
};

TEST_P(VideoBadFileTest, DoesNotRender)
{
    const QString path = WriteAppFile(QStringLiteral("bad.avi"), GetParam().bytes());
    CVideoGraph graph(TestClock());
    ASSERT_TRUE(graph.Create());
    EXPECT_FALSE(graph.RenderFile(path));
    // A failed RenderFile must leave the graph as if no file had been given, so the calls below
    // fail as they do right after Create.
    EXPECT_FALSE(graph.HasFile());
    EXPECT_FALSE(graph.Run());
    EXPECT_EQ(graph.GetCurrentImageSize(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, VideoBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

TEST_F(VideoGraphTest, AMissingFileAndOtherProtocolsOpenNothing)
{
    CVideoGraph graph(TestClock());
    ASSERT_TRUE(graph.Create());
    EXPECT_FALSE(graph.RenderFile(AppFile("missing.avi")));
    // A name that reads like another protocol is taken as a file name.
    TestVideoRecipe recipe;
    recipe.frames = DistinctFrames(2);
    const QString real = MakeVideo("real.avi", recipe);
    // libavformat reads "concat:a|b" as a request to join files. The video named here exists, so
    // taken that way it could open; the refusal shows that the whole string was treated as one
    // file name.
    EXPECT_FALSE(graph.RenderFile(QStringLiteral("concat:") + real + QStringLiteral("|") + real));
}

}  // namespace
