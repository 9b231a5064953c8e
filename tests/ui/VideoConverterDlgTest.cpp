// The video converter dialog over videos the fixture encodes, with a test clock:
// the information after Open, the interval check, sampling at the interval until
// completion, Stop and Pause, the slider, the keys that never close the dialog,
// the snapshot, the renderer information, OK's frames, the texts, the command,
// and bad files and memory running out.
#include "ui/dialogs/VideoConverterDlg.h"

#include "app/CommandIds.h"
#include "app/LanguageText.h"
#include "app/MemoryCheck.h"
#include "document/BlockRegion.h"
#include "app/Seams.h"
#include "support/AppFixture.h"
#include "support/TestVideo.h"
#include "ui/dialogs/VideoConverterTexts.h"
#include "ui/dialogs/VideoRendererInfoDlg.h"
#include "ui/main/VideoRunner.h"
#include "ui/widgets/VideoWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// Drives one dialog per test by calling its handlers directly, so button presses, timer ticks and
// time happen when the test says so. File questions and modal dialogs are answered from queues on
// m_prompter, which must be filled before the handler that asks. Time is m_nowMs: a test moves it
// forward and then calls OnTimer, and the dialog takes its sample for that moment. Samples collect
// in the dialog's m_frames until OnOK turns them into document frames behind the one the fixture
// made. Pictures are told apart by the colours of their two bands, DistinctColor on top and
// DistinctBottomColor below.
constexpr int kRows = 8;
constexpr int kCols = 10;
constexpr COLORREF kOld = 0x00445566;

class VideoConverterDlgTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        MakeDocumentWithFrame(kRows, kCols, kOld);
        // The clock lambda reads the fixture's member at each call, so changing m_nowMs is enough
        // to move the dialog's time.
        m_dialog = std::make_unique<CVideoConverterDlg>([this] { return m_nowMs; });
        m_dialog->OnInitDialog();
    }
    void TearDown() override
    {
        // The dialog goes first, while the document and application state set up by AppFixture
        // still exist.
        m_dialog.reset();
        // theApp outlives the fixture, and the pointer may refer to m_block, which is destroyed
        // with it.
        theApp.m_pBlockRegion = nullptr;
        AppFixture::TearDown();
    }

    // A 25 frames per second video of distinct two-band frames, opened.
    void OpenVideo(int frames, AVRational rate = AVRational{25, 1})
    {
        TestVideoRecipe recipe;
        recipe.width = 32;
        recipe.height = 24;
        recipe.frameRate = rate;
        recipe.frames = DistinctFrames(frames);
        const QString path = AppFile(QStringLiteral("clip.avi"));
        ASSERT_TRUE(WriteTestVideo(path, recipe));
        // Answers the file question that OnOpen asks on the next line.
        m_prompter.fileAnswers.push_back(path);
        m_dialog->OnOpen();
        ASSERT_NE(m_dialog->Graph(), nullptr);
    }

    // Convert, then every sampling tick at its time, the graph's events delivered,
    // until sampling stops; at most limit ticks.
    void SampleToTheEnd(int limit = 100)
    {
        // Convert asks for a file name before it starts; an empty queue would count as cancelling
        // and nothing would be sampled.
        m_prompter.fileAnswers.push_back(AppFile(QStringLiteral("unused.bmp")));
        m_dialog->OnConvert();
        // The limit ends the loop with a failed expectation instead of a hang if completion does
        // not arrive.
        for (int i = 0; i < limit && m_dialog->IsSampleTimerArmed(); ++i) {
            // The interval is read anew for each tick because the first delay after Convert
            // differs from the sampling interval.
            m_nowMs += m_dialog->SampleTimerInterval();
            m_dialog->OnTimer(CVideoConverterDlg::kSampleTimerId);
            // No event loop runs here, so events posted to the dialog, completion among them, must
            // be delivered by hand for the timer to stop.
            QCoreApplication::sendPostedEvents(m_dialog.get());
        }
    }

    // The picture's top and bottom colour of a sample (its rows are stored bottom first).
    static QRgb SampleTop(const CapturedFrame& s) { return s.At(s.m_width / 2, s.m_height * 3 / 4) | 0xFF000000u; }
    static QRgb SampleBottom(const CapturedFrame& s) { return s.At(s.m_width / 2, s.m_height / 4) | 0xFF000000u; }

    // The pointers still belong to the dialog, so the list must not be used after the dialog has
    // gone.
    std::vector<const CapturedFrame*> Samples() const
    {
        std::vector<const CapturedFrame*> list;
        for (const CapturedFrame* s : m_dialog->m_frames)
            list.push_back(s);
        return list;
    }
    // Index 0 is the frame from SetUp and converted frames start at 1. The position is
    // dereferenced unchecked, so assert the frame count first.
    const Frame& DocFrame(int i) const { return *FrameList::At(m_doc->m_frames.FindIndex(i)); }

    qint64 m_nowMs = 5000;
    std::unique_ptr<CVideoConverterDlg> m_dialog;
    BlockRegion m_block;
};

TEST_F(VideoConverterDlgTest, OpenShowsTheInformationAndPausesOnTheFirstPicture)
{
    // Before a video is open the values are placeholders and the interval cannot be edited.
    EXPECT_EQ(m_dialog->m_widthValue->text(), "00");
    EXPECT_FALSE(m_dialog->m_intervalEdit->isEnabled());
    OpenVideo(5);
    EXPECT_EQ(m_dialog->m_widthText, "32");
    EXPECT_EQ(m_dialog->m_heightText, "24");
    EXPECT_EQ(m_dialog->m_fpsText, "25");
    // One sample per picture is the starting interval: 1000 ms / 25 = 40 ms.
    EXPECT_EQ(m_dialog->m_interval, 40);
    EXPECT_EQ(m_dialog->m_fpsValue->text(), "25");
    EXPECT_EQ(m_dialog->m_intervalEdit->text(), "40");
    EXPECT_TRUE(m_dialog->m_intervalEdit->isEnabled());
    EXPECT_TRUE(m_dialog->Graph()->IsPaused());
    EXPECT_FALSE(m_dialog->IsSampleTimerArmed());
    // The video widget shows the first picture.
    const QImage& shown = m_dialog->VideoWidget()->Picture();
    ASSERT_FALSE(shown.isNull());
    // Row 2 of 24 lies in the top band.
    EXPECT_EQ(shown.pixel(16, 2), DistinctColor(0));
    const RecordedPrompt* open = m_prompter.Last(RecordedPrompt::OpenFile);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->filter, "AVI File (*.avi);;MPEG File (*.mpg *.mpeg);;All Files (*)");
}

struct BadVideo
{
    const char* name;
    // A function instead of the bytes themselves, so the content is made when the test runs and
    // not during static initialisation.
    QByteArray (*bytes)();
};

const BadVideo kBadVideos[] = {
    {"NotAVideo", [] { return QByteArray("plain text, no pictures\n").repeated(20); }},
    {"AudioOnly", [] { return SilentWav(); }},
    {"Empty", [] { return QByteArray(); }},
};

class VideoConverterBadFileTest : public VideoConverterDlgTest, public ::testing::WithParamInterface<BadVideo>
{
};

TEST_P(VideoConverterBadFileTest, SaysSoAndLeavesNothingToPlay)
{
    // The file exists and can be read; only its content is unusable, so the failure comes from
    // opening it as a video.
    m_prompter.fileAnswers.push_back(WriteAppFile(QStringLiteral("bad.avi"), GetParam().bytes()));
    m_dialog->OnOpen();
    EXPECT_EQ(m_dialog->Graph(), nullptr);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{CurrentVideoConverterTexts().openFailed});
    EXPECT_EQ(m_dialog->m_widthText, "00");
    EXPECT_FALSE(m_dialog->m_intervalEdit->isEnabled());
    // Every button then acts on nothing.
    m_prompter.fileAnswers.push_back(AppFile(QStringLiteral("x.bmp")));
    m_dialog->OnConvert();
    m_dialog->OnPause();
    m_dialog->OnGrab();
    m_dialog->OnOK();
    EXPECT_FALSE(m_dialog->IsSampleTimerArmed());
    // The one frame left is the fixture's own.
    EXPECT_EQ(m_doc->m_frames.GetCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, VideoConverterBadFileTest, ::testing::ValuesIn(kBadVideos),
                         [](const ::testing::TestParamInfo<BadVideo>& p) { return std::string(p.param.name); });

struct IntervalCase
{
    const char* name;
    const char* typed;
    // The value expected after the check. The range is 10 to 500, both ends included, and text
    // that is no number ends at the lower bound.
    int interval;
};

const IntervalCase kIntervals[] = {
    {"TooShort", "5", 10}, {"TooLong", "900", 500}, {"InRange", "120", 120}, {"NotANumber", "abc", 10},
};

class VideoIntervalTest : public VideoConverterDlgTest, public ::testing::WithParamInterface<IntervalCase>
{
};

TEST_P(VideoIntervalTest, LeavingTheEditBringsItIntoRange)
{
    OpenVideo(2);
    m_dialog->m_intervalEdit->setText(QString::fromLatin1(GetParam().typed));
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the dialog need not be shown or have real focus.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(m_dialog->m_intervalEdit, &out);
    EXPECT_EQ(m_dialog->m_interval, GetParam().interval);
    EXPECT_EQ(m_dialog->m_intervalEdit->text(), QString::number(GetParam().interval));
}

INSTANTIATE_TEST_SUITE_P(Typed, VideoIntervalTest, ::testing::ValuesIn(kIntervals),
                         [](const ::testing::TestParamInfo<IntervalCase>& p) { return std::string(p.param.name); });

TEST_F(VideoConverterDlgTest, SamplingTakesOneSamplePerIntervalUntilCompletion)
{
    OpenVideo(10);
    SampleToTheEnd();
    // Samples at 10, 50, ... 370 ms are frames 0..9; at 410 ms the video has ended
    // (one more sample of the last picture), and the completion stops it after one more.
    const auto samples = Samples();
    // Sample i is taken at 10 + 40 * i ms, so sample 9 at 370 ms shows picture 370 / 40 = 9.
    // Samples 10 and 11, at 410 and 450 ms, lie past the 400 ms of video and repeat picture 9.
    ASSERT_EQ(samples.size(), 12u);
    for (size_t i = 0; i < samples.size(); ++i) {
        const int frame = std::min<int>(int(i), 9);
        EXPECT_EQ(SampleTop(*samples[i]), DistinctColor(frame)) << i;
        EXPECT_EQ(SampleBottom(*samples[i]), DistinctBottomColor(frame)) << i;
        EXPECT_EQ(samples[i]->m_width, 32);
        EXPECT_EQ(samples[i]->m_height, 24);
    }
    EXPECT_EQ(m_dialog->m_completed, 1);
    EXPECT_TRUE(m_dialog->Graph()->IsPaused());
    // The slider counts thousandths of the duration, so 1000 is the end.
    EXPECT_EQ(m_dialog->m_slider->value(), 1000);
    // The sampling timer is not armed again, and keeps its id until Stop.
    EXPECT_FALSE(m_dialog->IsSampleTimerArmed());
    EXPECT_EQ(m_dialog->m_timer, CVideoConverterDlg::kSampleTimerId);
    m_dialog->OnStopVideo();
    EXPECT_EQ(m_dialog->m_timer, 0);
    EXPECT_TRUE(m_dialog->Graph()->IsStopped());
    EXPECT_EQ(m_dialog->m_slider->value(), 0);
    // Starts at -1 so that the 0.0 expected below can only come from the call.
    double p = -1;
    m_dialog->Graph()->GetCurrentPosition(p);
    EXPECT_DOUBLE_EQ(p, 0.0);
}

TEST_F(VideoConverterDlgTest, ALongerIntervalSkipsFramesAndTheSliderFollows)
{
    OpenVideo(20);  // 0.8 s
    m_dialog->m_intervalEdit->setText(QStringLiteral("200"));
    // Called directly in place of the focus event that VideoIntervalTest sends.
    m_dialog->OnIntervalCheck();
    m_prompter.fileAnswers.push_back(AppFile(QStringLiteral("unused.bmp")));
    m_dialog->OnConvert();
    // The first tick comes after the short start delay; the chosen 200 ms applies from the second
    // tick on.
    EXPECT_EQ(m_dialog->SampleTimerInterval(), CVideoConverterDlg::kConvertDelayMs);
    m_nowMs += 10;
    m_dialog->OnTimer(CVideoConverterDlg::kSampleTimerId);
    EXPECT_EQ(m_dialog->SampleTimerInterval(), 200);
    m_nowMs += 200;
    m_dialog->OnTimer(CVideoConverterDlg::kSampleTimerId);
    // Samples at 10 and 210 ms: frames 0 and 5; the slider at 210 / 800.
    const auto samples = Samples();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(SampleTop(*samples[1]), DistinctColor(5));
    // 210 / 800 * 1000 = 262.5, which the slider shows as 262. At 40 ms a picture, 210 ms falls in
    // picture 5.
    EXPECT_EQ(m_dialog->m_slider->value(), 262);
    // A tick of another timer id does nothing.
    m_dialog->OnTimer(7);
    EXPECT_EQ(Samples().size(), 2u);
}

TEST_F(VideoConverterDlgTest, PauseStartsSamplingWhenNothingIsArmed)
{
    OpenVideo(5);
    // Unlike Convert, this asks for no file, so no answer is queued.
    m_dialog->OnPause();
    EXPECT_TRUE(m_dialog->IsSampleTimerArmed());
    EXPECT_EQ(m_dialog->SampleTimerInterval(), CVideoConverterDlg::kPauseDelayMs);
    m_nowMs += 40;
    m_dialog->OnTimer(CVideoConverterDlg::kSampleTimerId);
    EXPECT_EQ(Samples().size(), 1u);
    EXPECT_TRUE(m_dialog->Graph()->IsRunning());
}

TEST_F(VideoConverterDlgTest, CancellingConvertsFileQuestionStartsNothing)
{
    OpenVideo(5);
    // The filter checked below shows that the question was really asked, so it is the missing
    // answer that stops the conversion.
    m_dialog->OnConvert();  // no file answer: cancelled
    EXPECT_FALSE(m_dialog->IsSampleTimerArmed());
    EXPECT_TRUE(m_dialog->Graph()->IsPaused());
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::SaveFile)->filter, "Bitmaps (*.bmp)");
}

TEST_F(VideoConverterDlgTest, TheSliderSeeksToItsThousandthOfTheDuration)
{
    OpenVideo(8, AVRational{2, 1});  // 4 seconds
    // setValue alone has to cause the seek; no handler is called here. 500 / 1000 of 4 s is 2 s,
    // and at 2 pictures a second that is picture 4.
    m_dialog->m_slider->setValue(500);
    double p = 0;
    ASSERT_TRUE(m_dialog->Graph()->GetCurrentPosition(p));
    EXPECT_DOUBLE_EQ(p, 2.0);
    EXPECT_EQ(m_dialog->VideoWidget()->Picture().pixel(16, 2), DistinctColor(4));
}

TEST_F(VideoConverterDlgTest, EnterAndEscapeNeverCloseTheDialogAndLeaveFullScreen)
{
    OpenVideo(3);
    m_dialog->show();
    // Key events need a window that is really on show.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    // A plain QDialog rejects on Escape and presses its default button on Enter, which would close
    // it. The keys also go to the edit because a key that a child leaves unhandled passes on to
    // its parent.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(m_dialog.get(), key);
        EXPECT_TRUE(m_dialog->isVisible()) << key;
        QTest::keyClick(m_dialog->m_intervalEdit, key);
        EXPECT_TRUE(m_dialog->isVisible()) << key;
    }
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        m_dialog->m_screenButton->click();
        EXPECT_TRUE(m_dialog->Graph()->IsFullScreen());
        // Full screen turns the picture into a window of its own. Leaving it must put the widget
        // back into m_videoArea, or the next round would not start from the embedded state.
        EXPECT_TRUE(m_dialog->VideoWidget()->isWindow());
        // The key reaches the dialog from the full-screen picture.
        QTest::keyClick(m_dialog->VideoWidget(), key);
        EXPECT_FALSE(m_dialog->Graph()->IsFullScreen()) << key;
        EXPECT_FALSE(m_dialog->VideoWidget()->isWindow());
        EXPECT_EQ(m_dialog->VideoWidget()->parentWidget(), m_dialog->m_videoArea);
        EXPECT_TRUE(m_dialog->isVisible());
    }
}

TEST_F(VideoConverterDlgTest, GrabWritesTheSnapshotToTheChosenFile)
{
    OpenVideo(3);
    const QString target = AppFile(QStringLiteral("grab"));  // no extension: .bmp is added
    m_prompter.fileAnswers.push_back(target);
    m_dialog->OnGrab();
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
    QFile f(target + QStringLiteral(".bmp"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // File header, info header and four bytes per pixel: 14 + 40 + 3072 = 3126 bytes, with no row
    // padding needed.
    EXPECT_EQ(bytes.size(), 14 + 40 + 32 * 24 * 4);
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::SaveFile)->filter, "BMP File (*.bmp)");
}

TEST_F(VideoConverterDlgTest, AGrabThatCannotBeWrittenSaysSo)
{
    OpenVideo(3);
    // The folder is not created, so the chosen file cannot be opened for writing.
    m_prompter.fileAnswers.push_back(AppFile(QStringLiteral("missing-folder/grab.bmp")));
    m_dialog->OnGrab();
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{CurrentVideoConverterTexts().snapshotFailed});
    EXPECT_FALSE(QFile::exists(AppFile(QStringLiteral("missing-folder/grab.bmp"))));
    // The snapshot stays in the private folder for another try; nothing else was written.
    EXPECT_EQ(QDir(m_appDir.path()).entryList(QDir::Files).filter(QStringLiteral(".bmp")), QStringList());
}

// Answers the grab's file prompt, then limits the size of every file written after
// it to one byte less than the snapshot: only the copy to the chosen file fails.
class SnapshotLimitPrompter : public ScriptedPrompter
{
public:
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                         QString* selectedFilter = nullptr) override
    {
        // The answer is fetched first, so the limit takes hold only once the question has been
        // answered.
        const QString answer = ScriptedPrompter::SaveFileName(parent, caption, dir, filter, selectedFilter);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        // 3125 bytes, one short of the whole snapshot, so a copy gets almost to its end before it
        // fails. Only the soft limit is lowered, since an unprivileged process can raise that
        // again up to the hard limit.
        limit.rlim_cur = rlim_t(14 + 40 + 32 * 24 * 4 - 1);
        setrlimit(RLIMIT_FSIZE, &limit);
        limited = true;
        return answer;
    }
    void Lift()
    {
        // Until a question has been answered, saved is all zeros, and restoring it would set both
        // limits to zero. The flag also makes a second call harmless.
        if (limited)
            setrlimit(RLIMIT_FSIZE, &saved);
        limited = false;
    }

    rlimit saved{};
    bool limited = false;
};

TEST_F(VideoConverterDlgTest, AGrabCutOffAtTheEndKeepsTheOldFileAndSaysSo)
{
    OpenVideo(3);
    const QString target = AppFile(QStringLiteral("old.bmp"));
    {
        // The inner scope closes the file, so its bytes are on disk before the grab.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old bytes");
    }
    SnapshotLimitPrompter limited;
    limited.fileAnswers.push_back(target);
    CurrentSeams().prompter = &limited;
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the dialog can report.
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    m_dialog->OnGrab();
    // The limit applies to the whole process, so it is lifted before the signal's old handling
    // returns and before anything else writes.
    limited.Lift();
    signal(SIGXFSZ, previous);
    // The seam holds a plain pointer to a local object, so it must be pointed back before this
    // test ends.
    CurrentSeams().prompter = &m_prompter;
    EXPECT_EQ(limited.MessageTexts(), QStringList{CurrentVideoConverterTexts().snapshotFailed});
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Writing straight over the target would have lost these bytes, so the failure has to be
    // noticed before the old file is replaced.
    EXPECT_EQ(f.readAll(), QByteArray("old bytes"));
    // The lone old.bmp shows that no partial copy stays behind in the folder.
    EXPECT_EQ(QDir(m_appDir.path()).entryList(QDir::Files).filter(QStringLiteral(".bmp")),
              QStringList{QStringLiteral("old.bmp")});
}

TEST_F(VideoConverterDlgTest, TheTestButtonShowsTheDecodersInformation)
{
    OpenVideo(3);
    QString caption;
    int lines = 0;
    // The handler stands in for the modal run and is called inside click(), so capturing the
    // locals by reference is sound. If another kind of dialog appears, lines stays 0 and the last
    // check fails.
    m_prompter.dialogHandlers.push_back([&](QDialog* d) {
        caption = d->windowTitle();
        if (auto* info = qobject_cast<CVideoRendererInfoDlg*>(d))
            lines = info->Lines()->rowCount();
        return int(QDialog::Accepted);
    });
    m_dialog->m_testButton->click();
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 1);
    VideoDecoderInfo info;
    ASSERT_TRUE(m_dialog->Graph()->GetDecoderInfo(info));
    // Without this, an empty title and an empty decoder name would compare as equal.
    EXPECT_FALSE(caption.isEmpty());
    EXPECT_EQ(caption, info.decoderName);
    EXPECT_EQ(info.codecName, "ffv1");
    EXPECT_EQ(info.width, 32);
    EXPECT_EQ(lines, 7);
}

TEST_F(VideoConverterDlgTest, OkStoresEverySampleAsAnUprightFrameAndCanStoreThemAgain)
{
    OpenVideo(4);
    SampleToTheEnd();
    const int samples = int(Samples().size());
    // More than three samples are needed for all four pictures to take part.
    ASSERT_GT(samples, 3);
    m_dialog->OnOK();
    ASSERT_EQ(m_doc->m_frames.GetCount(), 1 + samples);
    for (int i = 0; i < samples; ++i) {
        const Frame& f = DocFrame(1 + i);
        const int frame = std::min(i, 3);
        // Samples are stored bottom row first while frames have row 0 on top, so the two corners
        // would swap colours if the rows were not turned over.
        EXPECT_EQ(f.At(0, 0), FromQRgb(DistinctColor(frame))) << i;
        EXPECT_EQ(f.At(kCols - 1, kRows - 1), FromQRgb(DistinctBottomColor(frame))) << i;
    }
    EXPECT_TRUE(m_dialog->Graph()->IsPaused());
    // OnOK keeps the samples: with n of them the count goes from 1 to 1 + n and then to 1 + 2n.
    m_dialog->OnOK();
    EXPECT_EQ(m_doc->m_frames.GetCount(), 1 + 2 * samples);
}

TEST_F(VideoConverterDlgTest, OkFillsOnlyTheBlockOfEachNewFrame)
{
    // The dialog from SetUp was initialised with the 8 x 10 document, so it is replaced along with
    // the document.
    m_dialog.reset();
    MakeDocumentWithFrame(24, 40, kOld);
    m_dialog = std::make_unique<CVideoConverterDlg>([this] { return m_nowMs; });
    m_dialog->OnInitDialog();
    // Both corners are included: columns 5 to 14 make 10 and rows 3 to 7 make 5.
    m_block = BlockRegion{true, 5, 3, 14, 7};  // 10 x 5
    theApp.m_pBlockRegion = &m_block;
    OpenVideo(1);
    m_dialog->OnPause();
    m_nowMs += 40;
    m_dialog->OnTimer(CVideoConverterDlg::kSampleTimerId);
    ASSERT_EQ(Samples().size(), 1u);
    m_dialog->OnOK();
    ASSERT_EQ(m_doc->m_frames.GetCount(), 2);
    const Frame& made = DocFrame(1);
    // Cells outside the block are compared with a newly constructed frame, not with kOld, because
    // the result is a new frame and not a copy of the current one.
    const Frame blank(24, 40);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            if (!m_block.Cells().contains(x, y)) {
                // ASSERT stops at the first wrong cell; otherwise up to 960 - 50 = 910 failures
                // could be printed.
                ASSERT_EQ(made.At(x, y), blank.At(x, y)) << x << "," << y;
            }
        }
    // The block's opposite corners carry the top and bottom colours, so the whole picture is
    // fitted into the block and not cropped by it.
    EXPECT_EQ(made.At(5, 3), FromQRgb(DistinctColor(0)));
    EXPECT_EQ(made.At(14, 7), FromQRgb(DistinctBottomColor(0)));
}

TEST_F(VideoConverterDlgTest, OkConvertsNothingWithoutFramesOrSamples)
{
    OpenVideo(2);
    m_dialog->OnOK();  // no samples
    EXPECT_EQ(m_doc->m_frames.GetCount(), 1);
    SampleToTheEnd();
    m_doc->m_frames.DeleteAll();
    // These two refer to the frame just deleted, so they are cleared together with the list.
    theApp.m_curFramePos = nullptr;
    theApp.m_pCurFrame = nullptr;
    m_dialog->OnOK();  // no frame in the document
    EXPECT_EQ(m_doc->m_frames.GetCount(), 0);
}

TEST_F(VideoConverterDlgTest, SamplingBeyondMemoryStopsWithAMessageAndKeepsTheSamples)
{
    OpenVideo(10);
    m_prompter.fileAnswers.push_back(AppFile(QStringLiteral("unused.bmp")));
    m_dialog->OnConvert();
    m_nowMs += 10;
    m_dialog->OnTimer(CVideoConverterDlg::kSampleTimerId);
    ASSERT_EQ(Samples().size(), 1u);
    // Set after the first sample succeeded, so the second tick is the one that runs out and there
    // is a sample to keep.
    SetMemoryBudgetForTests(100);
    m_nowMs += 40;
    m_dialog->OnTimer(CVideoConverterDlg::kSampleTimerId);
    EXPECT_EQ(Samples().size(), 1u);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{CurrentVideoConverterTexts().sampleMemory});
    EXPECT_FALSE(m_dialog->IsSampleTimerArmed());
    // Running out clears the timer id as well, whereas normal completion leaves it set until Stop.
    EXPECT_EQ(m_dialog->m_timer, 0);
    EXPECT_TRUE(m_dialog->Graph()->IsPaused());
}

struct LanguageCase
{
    const char* name;
    // The caption and labels that follow are UTF-8 bytes and must be read with fromUtf8.
    Language language;
    const char* caption;
    const char* convert;
    const char* interval;
};

const LanguageCase kLanguages[] = {
    {"SimplifiedChinese", LangSimplifiedChinese, "视频转换器", "转换", "采样时间(ms)："},
    {"English", LangEnglish, "convertToBmp", "Play", "pick time:"},
    {"TraditionalChineseShowsEnglish", LangTraditionalChinese, "convertToBmp", "Play", "pick time:"},
};

class VideoConverterTextsTest : public VideoConverterDlgTest, public ::testing::WithParamInterface<LanguageCase>
{
};

TEST_P(VideoConverterTextsTest, ShowsTheTextsOfTheLanguage)
{
    // The program's own English.ini, copied beside the program by the build.
    const QDir programDir(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {programDir.filePath("English.ini"), programDir.filePath("../English.ini")})
        if (QFile::exists(candidate)) {
            ASSERT_TRUE(QFile::copy(candidate, AppFile("English.ini")));
            // Only the first file found is copied: QFile::copy refuses to overwrite, so a second
            // copy would fail the assertion.
            break;
        }
    theApp.m_language = GetParam().language;
    // A dialog of its own, because the fixture's was initialised in SetUp before the language was
    // chosen. Nothing is sampled, so it needs no test clock.
    CVideoConverterDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(dialog.m_convertButton->text(), QString::fromUtf8(GetParam().convert));
    EXPECT_EQ(dialog.m_intervalLabel->text(), QString::fromUtf8(GetParam().interval));
    EXPECT_EQ(dialog.m_testButton->text(), GetParam().language == LangSimplifiedChinese ? "Test" : "TEST");
    EXPECT_EQ(dialog.m_slider->maximum(), 1000);
    // Catches a button whose text is absent from the language's set, including those not compared
    // by name above.
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        EXPECT_FALSE(b->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, VideoConverterTextsTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<LanguageCase>& p) { return std::string(p.param.name); });

TEST_F(VideoConverterDlgTest, TheVideoCommandRunsTheDialog)
{
    // Installs the program's own runner, so the command goes through the real path up to the modal
    // run, which the queued handler answers.
    CurrentSeams().videoDialog = ProgramVideoDialog();
    QString caption;
    m_prompter.dialogHandlers.push_back([&](QDialog* d) {
        caption = d->windowTitle();
        return int(QDialog::Rejected);
    });
    // The command counts as handled even though the dialog is rejected.
    EXPECT_TRUE(m_doc->OnCommand(CmdVideo));
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 1);
    EXPECT_EQ(caption, "视频转换器");
}

}  // namespace
