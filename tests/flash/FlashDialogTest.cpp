// The Flash dialog: its controls follow the movie's state, the capture size keeps
// its wrap rule and limits, bad files change nothing, playing captures each movie
// frame once, running out of memory stops capturing with its message, and "ok"
// turns every capture into a frame of the grid or the block.
#include "FlashFixture.h"
#include "app/MemoryCheck.h"
#include "document/BlockRegion.h"
#include "media/CaptureConversion.h"
#include "support/CaseNames.h"
#include "ui/dialogs/FlashCaptureDlg.h"
#include "ui/dialogs/FlashPlayBar.h"
#include "ui/main/FlashRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QWebEngineView>

namespace {

// Builds a document and, on demand, one dialog, and drives the dialog by calling its handlers
// directly instead of clicking. OnOpenMovie opens, OnOK starts playing with capture, and OnDone,
// not OnOK, turns the captures into document frames. Sizes have to be typed before a movie is
// opened, because opening disables the width field.
class FlashDialogTest : public FlashFixture
{
protected:
    void SetUp() override
    {
        FlashFixture::SetUp();
        // The rows come first: 24 rows of 40 cells, so reads such as At(36, 20) and At(0, 23),
        // which take x and then y, lie inside. This frame keeps index 0 and converted captures
        // follow from index 1.
        MakeDocumentWithFrame(24, 40, kOld);
    }
    void TearDown() override
    {
        // The budget is set outside this object, so it has to be lifted here or a test that
        // lowered it would leave it lowered.
        SetMemoryBudgetForTests(-1);
        // The application holds a plain pointer to m_block, which dies with the fixture object, so
        // the pointer is cleared first.
        theApp.m_pBlockRegion = nullptr;
        // Left to the destructor, the dialog would go only after the base TearDown had run;
        // resetting it here ends it while the fixture's application state still stands.
        m_dialog.reset();
        FlashFixture::TearDown();
    }

    // Made on first use, so a test can set the language or the block before the dialog exists.
    // OnInitDialog is called by hand before the dialog is shown, and later calls return the same
    // object.
    CFlashCaptureDlg& Dialog()
    {
        if (!m_dialog) {
            m_dialog = std::make_unique<CFlashCaptureDlg>();
            m_dialog->OnInitDialog();
            m_dialog->show();
        }
        return *m_dialog;
    }
    // Both fields are filled before the handler is called, so this call reads the new width
    // together with the new height.
    void TypeSize(int w, int h)
    {
        Dialog().m_widthEdit->setText(QString::number(w));
        Dialog().m_heightEdit->setText(QString::number(h));
        Dialog().OnSizeEdited();
    }
    // Opens the movie through the open button's file dialog; true once it is open.
    bool OpenInDialog(const SwfMovieSpec& spec, const QString& name = QStringLiteral("dialog.swf"))
    {
        // The answer has to be queued before OnOpenMovie, which asks for the file during the call.
        // Opening finishes later, so the result is awaited for up to 15 seconds and a timeout
        // gives false.
        m_prompter.fileAnswers.push_back(WriteMovie(name, BuildTestMovie(spec)));
        Dialog().OnOpenMovie();
        return QTest::qWaitFor([&] { return Dialog().m_movieOpen == 1; }, 15000);
    }
    // Plays with capture until the movie stops at its end.
    bool PlayToTheEnd()
    {
        // The spy is attached before playing starts, so the end of even a very short movie is
        // noticed. False means that no stop came within 10 seconds.
        QSignalSpy ended(&Dialog().Player(), &MoviePlayer::PlayingStopped);
        Dialog().OnOK();
        return ended.wait(10000);
    }
    // A movie of frames at 30 fps, played and captured at the capture size.
    bool CaptureMovie(QSize capture, SwfMovieSpec spec)
    {
        // The size goes first because the size field is locked once a movie is open. The spec is a
        // copy, so forcing 30 fps leaves the caller's spec alone; ten frames then take about a
        // third of a second.
        TypeSize(capture.width(), capture.height());
        spec.fps = 30;
        return OpenInDialog(spec) && PlayToTheEnd();
    }
    static SwfMovieSpec MovieOf(int frames, int width = 200, int height = 150)
    {
        SwfMovieSpec spec;
        spec.frames = frames;
        spec.width = width;
        spec.height = height;
        return spec;
    }
    const Frame& DocFrame(int i) const { return *FrameList::At(m_doc->m_frames.FindIndex(i)); }
    // Drops the alpha byte of the Qt colour and swaps red and blue to get the order of a COLORREF:
    // 0xFF112233 becomes 0x00332211. Captures are compared with MovieColor directly, document
    // cells only through this.
    static COLORREF Cell(QRgb rgb) { return SwapRedBlue(rgb & 0xFFFFFF); }

    static constexpr COLORREF kOld = 0x00ABCDEF;
    std::unique_ptr<CFlashCaptureDlg> m_dialog;
    BlockRegion m_block;
};

TEST_F(FlashDialogTest, StartsWithoutAMovie)
{
    CFlashCaptureDlg& d = Dialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Flash"));
    EXPECT_EQ(d.m_paused, 1);
    EXPECT_EQ(d.m_movieOpen, 0);
    EXPECT_EQ(d.m_fpsEdit->text(), QStringLiteral("16"));
    EXPECT_EQ(d.m_frameEdit->text(), QStringLiteral("0"));
    EXPECT_TRUE(d.m_openButton->isEnabled());
    EXPECT_FALSE(d.m_playButton->isEnabled());
    EXPECT_FALSE(d.m_okButton->isEnabled());
    EXPECT_FALSE(d.m_frameEdit->isEnabled());
    EXPECT_TRUE(d.m_widthEdit->isEnabled());
    EXPECT_TRUE(d.m_playButton->isDefault());
    // The separator's place: (0, bottom - 100) to (width x 0.8, bottom - 96).
    EXPECT_EQ(d.LargestWidth(), 640);
    // By that rule a width of 800 gives 800 x 0.8 = 640, and a bottom at 559 gives 559 - 100 =
    // 459. A change of the dialog's layout therefore changes these numbers.
    EXPECT_EQ(d.LargestHeight(), 459);
    EXPECT_EQ(d.m_captureWidth, 640);
    EXPECT_EQ(d.m_captureHeight, 459);
    EXPECT_EQ(d.m_widthEdit->text(), QStringLiteral("640"));
    EXPECT_EQ(d.Player().View()->size(), QSize(640, 459));
    // Right-clicking the movie shows no menu.
    EXPECT_EQ(d.Player().View()->contextMenuPolicy(), Qt::NoContextMenu);
}

// The largest size is known only from a dialog that has been set up, so the table holds negative
// markers and the test replaces them with real sizes.
struct SpinCase
{
    const char* name;
    bool width;
    int start;  // -1: the largest, -2: one less
    int delta;  // -1 up arrow, +1 down arrow
    int expected;  // -1: the largest
};

class FlashSpins : public FlashDialogTest, public ::testing::WithParamInterface<SpinCase>
{
};

// The new size is the old one minus the delta: 100 with -1 gives 101. Stepping down from 1 would
// give 0 and wraps to the largest, 640 for the width or 459 for the height. Stepping up from 639
// reaches 640, and from 640 it stays there, so the wrap works in one direction only.
TEST_P(FlashSpins, StepAndWrapToTheLargestSize)
{
    CFlashCaptureDlg& d = Dialog();
    const SpinCase& c = GetParam();
    const int largest = c.width ? d.LargestWidth() : d.LargestHeight();
    const int start = c.start == -1 ? largest : c.start == -2 ? largest - 1 : c.start;
    // The dimension not under test gets a plain 100, well inside both limits.
    TypeSize(c.width ? start : 100, c.width ? 100 : start);
    if (c.width)
        d.OnDeltaPosWidth(c.delta);
    else
        d.OnDeltaPosHeight(c.delta);
    const int expected = c.expected < 0 ? largest : c.expected;
    // The stored size, the text and the player's view have to agree after a step, because captures
    // are taken at the size of the view.
    EXPECT_EQ(c.width ? d.m_captureWidth : d.m_captureHeight, expected);
    EXPECT_EQ((c.width ? d.m_widthEdit : d.m_heightEdit)->text(), QString::number(expected));
    EXPECT_EQ(c.width ? d.Player().View()->width() : d.Player().View()->height(), expected);
}

INSTANTIATE_TEST_SUITE_P(Arrows, FlashSpins,
                         ::testing::Values(SpinCase{"WidthUp", true, 100, -1, 101},
                                           SpinCase{"WidthDown", true, 100, 1, 99},
                                           SpinCase{"WidthDownAtOne", true, 1, 1, -1},
                                           SpinCase{"WidthUpToTheLargest", true, -2, -1, -1},
                                           SpinCase{"WidthUpAtTheLargest", true, -1, -1, -1},
                                           SpinCase{"HeightUp", false, 50, -1, 51},
                                           SpinCase{"HeightDownAtOne", false, 1, 1, -1},
                                           SpinCase{"HeightUpAtTheLargest", false, -1, -1, -1}),
                         NameOfCase());

// 0 can serve as the marker for "unchanged" because it is never an allowed size: even the typed
// "0" is expected to become 1.
struct TypedCase
{
    const char* name;
    QString width;
    int expected;  // -1: the largest, 0: unchanged
};

class FlashTypedSizes : public FlashDialogTest, public ::testing::WithParamInterface<TypedCase>
{
};

TEST_P(FlashTypedSizes, StayBetweenOneAndTheLargest)
{
    CFlashCaptureDlg& d = Dialog();
    // A known size is set first, so that a refused text, which keeps 120, can be told from a
    // limited one, which gives 1 or the largest width. "-5" gives 1, "99999999" gives 640 and
    // "abc" keeps 120.
    TypeSize(120, 90);
    d.m_widthEdit->setText(GetParam().width);
    d.OnSizeEdited();
    const int expected = GetParam().expected < 0 ? d.LargestWidth() : GetParam().expected == 0 ? 120 : GetParam().expected;
    EXPECT_EQ(d.m_captureWidth, expected);
    // Only the width text was changed, so the height has to come through untouched, also when the
    // width is refused.
    EXPECT_EQ(d.m_captureHeight, 90);
    EXPECT_EQ(d.Player().View()->size(), QSize(expected, 90));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FlashTypedSizes,
                         ::testing::Values(TypedCase{"Plain", QStringLiteral("64"), 64},
                                           TypedCase{"Zero", QStringLiteral("0"), 1},
                                           TypedCase{"Negative", QStringLiteral("-5"), 1},
                                           TypedCase{"Huge", QStringLiteral("99999999"), -1},
                                           TypedCase{"NotANumber", QStringLiteral("abc"), 0},
                                           TypedCase{"Empty", QString(), 0}),
                         NameOfCase());

TEST_F(FlashDialogTest, BadFilesOpenNothingAndSaySo)
{
    CFlashCaptureDlg& d = Dialog();
    SwfMovieSpec spec;
    const QByteArray whole = BuildTestMovie(spec);
    // One file for each way to fail: no bytes at all, bytes that are not a movie, and the first
    // half of a good movie, which has a proper start but ends too early.
    const struct
    {
        QByteArray bytes;
        const char* message;
    } files[] = {{QByteArray(), "该文件是空的,不是FLASH文件."},
                 {QByteArray("not a movie at all"), "该文件不是FLASH文件."},
                 {whole.left(whole.size() / 2), "该FLASH文件不完整."}};
    for (const auto& f : files) {
        m_prompter.fileAnswers.push_back(WriteMovie(QStringLiteral("bad.swf"), f.bytes));
        d.OnOpenMovie();
        // Stops the test before last() is called on an empty list. There is no waiting here, so
        // the message has to be given before OnOpenMovie returns.
        ASSERT_FALSE(m_prompter.MessageTexts().isEmpty());
        EXPECT_EQ(m_prompter.MessageTexts().last(), QString::fromUtf8(f.message));
        EXPECT_EQ(d.m_movieOpen, 0);
        EXPECT_TRUE(d.m_moviePath.isEmpty());
        EXPECT_TRUE(d.m_openButton->isEnabled());
        EXPECT_FALSE(d.m_playButton->isEnabled());
    }
    // A cancelled open dialog changes nothing either.
    const int prompts = int(m_prompter.MessageTexts().size());
    // The three queued answers are used up by now, so the file dialog gets none. The prompt is
    // still recorded, which lets its filter be checked below.
    d.OnOpenMovie();
    EXPECT_EQ(m_prompter.MessageTexts().size(), prompts);
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::OpenFile)->filter, QStringLiteral("FLASH文件(*.swf)"));
}

TEST_F(FlashDialogTest, PlayingCapturesEachFrameAndOkFillsTheGrid)
{
    CFlashCaptureDlg& d = Dialog();
    // The capture size equals the movie's 200 x 150, so pictures are neither scaled nor given
    // borders and pixel positions can be compared directly.
    TypeSize(200, 150);
    SwfMovieSpec spec;
    spec.fps = 30;
    ASSERT_TRUE(OpenInDialog(spec));
    EXPECT_FALSE(d.m_openButton->isEnabled());
    EXPECT_FALSE(d.m_widthEdit->isEnabled());
    EXPECT_TRUE(d.m_playButton->isEnabled());
    EXPECT_FALSE(d.m_okButton->isEnabled());
    EXPECT_EQ(d.PlayBar()->Slider()->maximum(), 10);
    // Ten frames at 30 fps last about 0.33 seconds, which shows as 0 whole seconds.
    EXPECT_EQ(d.PlayBar()->DurationText(), QStringLiteral("0小时0分0秒"));
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_FALSE(d.m_playButton->isEnabled());
    EXPECT_TRUE(d.m_okButton->isEnabled());
    ASSERT_EQ(d.m_frames.GetCount(), 10);
    EXPECT_EQ(d.m_frameEdit->text(), QStringLiteral("9"));
    int k = 0;
    // Walks the captures in list order, so a frame that is missing, doubled or out of place shows
    // up as a wrong colour at its position k.
    for (const CapturedFrame* c : d.m_frames) {
        EXPECT_EQ(c->m_width, 200);
        EXPECT_EQ(c->m_height, 150);
        // Captured pixels keep their unused byte at 0.
        EXPECT_EQ(c->At(180, 130), MovieColor(k)) << "capture " << k;
        ++k;
    }
    // The bar follows the movie: the last frame, counted as the status line counts.
    QTest::qWait(250);
    EXPECT_EQ(d.PlayBar()->Slider()->value(), 9);
    EXPECT_EQ(d.PlayBar()->StatusLine(), QStringLiteral("该FLASH文件共有10帧,大约用时:0小时0分0秒,正在播放:8帧"));
    EXPECT_TRUE(d.PlayBar()->FileLine().startsWith(QStringLiteral("正在播放文件:")));

    d.OnDone();
    // The dialog closes as Rejected even though its captures went in, so a caller can't use the
    // result to tell whether the document changed.
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.m_movieOpen, 0);
    // The original frame and ten captures make 11.
    ASSERT_EQ(m_doc->m_frames.GetCount(), 11);
    for (int i = 0; i < 10; ++i) {
        const Frame& f = DocFrame(i + 1);
        // Each cell covers 200 / 40 = 5 pixels across and 150 / 24 = 6.25 down, so cell (36, 20)
        // comes from around pixel (180, 125), clear of the white square.
        EXPECT_EQ(f.At(36, 20), Cell(MovieColor(i))) << "frame " << i;
        EXPECT_EQ(f.At(0, 23), Cell(MovieColor(i))) << "frame " << i;
    }
}

TEST_F(FlashDialogTest, ACaptureOfTheGridsSizeIsCopiedExactly)
{
    CFlashCaptureDlg& d = Dialog();
    // Movie, capture and grid are all 40 x 24, so one pixel becomes one cell and even the square's
    // edge has to be exact.
    ASSERT_TRUE(CaptureMovie(QSize(40, 24), MovieOf(4, 40, 24)));
    ASSERT_EQ(d.m_frames.GetCount(), 4);
    d.OnDone();
    ASSERT_EQ(m_doc->m_frames.GetCount(), 5);
    for (int i = 0; i < 4; ++i) {
        const Frame& f = DocFrame(i + 1);
        EXPECT_EQ(f.At(2, 2), Cell(MovieColor(i))) << "frame " << i;
        // The white square's first column, exactly, where it is on the stage.
        if (MovieSquareX(i) < 40) {
            EXPECT_EQ(f.At(MovieSquareX(i), 12), Cell(0xFFFFFF)) << "frame " << i;
            // The cell just left of the edge has to be pure background, which rules out blending
            // between neighbours.
            EXPECT_EQ(f.At(MovieSquareX(i) - 1, 12), Cell(MovieColor(i))) << "frame " << i;
        }
    }
}

TEST_F(FlashDialogTest, CapturesGoIntoTheBlockOnly)
{
    // Both corners belong to the block: 14 - 5 + 1 = 10 columns by 8 - 3 + 1 = 6 rows. The checks
    // below therefore read the last cell inside, (14, 8), and its neighbours to the right and
    // below.
    m_block.m_defined = true;
    m_block.x0 = 5;
    m_block.y0 = 3;
    m_block.x1 = 14;
    m_block.y1 = 8;
    theApp.m_pBlockRegion = &m_block;
    CFlashCaptureDlg& d = Dialog();
    // The movie's own proportions, so that no border of background shows.
    ASSERT_TRUE(CaptureMovie(QSize(100, 75), MovieOf(3)));
    d.OnDone();
    ASSERT_EQ(m_doc->m_frames.GetCount(), 4);
    for (int i = 0; i < 3; ++i) {
        const Frame& f = DocFrame(i + 1);
        EXPECT_EQ(f.At(14, 8), Cell(MovieColor(i))) << "frame " << i;
        EXPECT_NE(f.At(15, 8), Cell(MovieColor(i))) << "frame " << i;
        EXPECT_NE(f.At(14, 9), Cell(MovieColor(i))) << "frame " << i;
    }
}

TEST_F(FlashDialogTest, RunningOutOfMemoryStopsCapturingWithItsMessage)
{
    CFlashCaptureDlg& d = Dialog();
    // Memory runs out after the third capture.
    auto c = QObject::connect(&d.Player(), &MoviePlayer::FrameShown, [&] {
        if (d.m_frames.GetCount() == 3)
            SetMemoryBudgetForTests(CaptureBytes(200, 150) - 1);
    });
    // Still true although capturing ends early, because the helper waits for the movie to stop,
    // not for a number of captures.
    ASSERT_TRUE(CaptureMovie(QSize(200, 150), MovieOf(10)));
    QObject::disconnect(c);
    EXPECT_EQ(d.m_frames.GetCount(), 3);
    EXPECT_FALSE(d.IsCapturing());
    // The whole list is compared, so the message has to come exactly once and not again for each
    // frame after the third.
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("内存已满,请保存后清空数据再试.")});
    // What was captured is kept and converted.
    SetMemoryBudgetForTests(-1);
    d.OnDone();
    EXPECT_EQ(m_doc->m_frames.GetCount(), 4);
}

TEST_F(FlashDialogTest, AMovieOfOtherProportionsShowsWholeOnTheDialogsBackground)
{
    CFlashCaptureDlg& d = Dialog();
    ASSERT_TRUE(CaptureMovie(QSize(100, 60), MovieOf(2)));
    ASSERT_EQ(d.m_frames.GetCount(), 2);
    // 200 x 150 shown as 80 x 60 in the middle; the sides take colour 1.
    const CapturedFrame& c = *CapturedFrameList::At(d.m_frames.GetHeadPosition());
    EXPECT_EQ(c.At(2, 30), 0x000001u);
    EXPECT_EQ(c.At(97, 30), 0x000001u);
    EXPECT_EQ(c.At(85, 50), MovieColor(0));
}

TEST_F(FlashDialogTest, WithoutFramesInTheDocumentOkConvertsNothingAndCloses)
{
    m_doc->m_frames.DeleteAll();
    // DeleteAll ends the frames these two pointers refer to, so they are cleared before the dialog
    // can use them.
    theApp.m_curFramePos = nullptr;
    theApp.m_pCurFrame = nullptr;
    CFlashCaptureDlg& d = Dialog();
    // Added by hand, so that there is something to convert without opening a movie; the count of 0
    // below then really shows that the conversion was skipped.
    d.m_frames.AddTail(std::make_unique<CapturedFrame>(d.m_captureWidth, d.m_captureHeight));
    d.OnDone();
    EXPECT_EQ(m_doc->m_frames.GetCount(), 0);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(FlashDialogTest, ActionScript3MoviesPlayAndCaptureWithTheFrameControlsOff)
{
    CFlashCaptureDlg& d = Dialog();
    TypeSize(200, 150);
    SwfMovieSpec spec;
    spec.version = 10;
    spec.actionScript3 = true;
    spec.fps = 30;
    ASSERT_TRUE(OpenInDialog(spec, QStringLiteral("as3.swf")));
    EXPECT_FALSE(d.PlayBar()->Slider()->isEnabled());
    EXPECT_EQ(d.PlayBar()->StatusLine(),
              QStringLiteral("该FLASH文件使用ActionScript 3,只能播放和采集,不能按帧定位."));
    d.OnOK();
    // Waits for a number of captures instead of the end of the movie, so OnDone is called without
    // a stop first. More captures may arrive meanwhile, hence "at least" 5 + 1 = 6 frames below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.m_frames.GetCount() >= 5; }, 5000));
    d.OnDone();
    EXPECT_GE(m_doc->m_frames.GetCount(), 6);
}

TEST_F(FlashDialogTest, TheFlashCommandRunsTheDialogThroughItsSeam)
{
    int runs = 0;
    CurrentSeams().flashCaptureDialog = [&](CQuorvelDoc&) { ++runs; };
    m_doc->OnFlash();
    EXPECT_EQ(runs, 1);
    // With the seam empty the command does nothing, so the count stays at 1.
    CurrentSeams().flashCaptureDialog = nullptr;
    m_doc->OnFlash();
    EXPECT_EQ(runs, 1);
    // The program's runner shows the dialog modally.
    QString shown;
    // The handler stands in for the modal loop and answers at once, so the test doesn't block. The
    // runner makes its own dialog, and metaObject() gives its real class even through a QDialog
    // pointer.
    m_prompter.dialogHandlers.push_back([&](QDialog* dialog) {
        shown = QString::fromLatin1(dialog->metaObject()->className());
        return int(QDialog::Rejected);
    });
    ProgramFlashCaptureDialog()(*m_doc);
    EXPECT_EQ(shown, QStringLiteral("CFlashCaptureDlg"));
}

TEST_F(FlashDialogTest, EnglishTextsComeFromTheLanguageFile)
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    // The language file may lie beside the test program or one folder up; the first one found is
    // copied to where the application looks. If neither exists, the English texts below fail to
    // match.
    for (const QString& candidate : {programDir.filePath("English.ini"), programDir.filePath("../English.ini")})
        if (QFile::exists(candidate)) {
            ASSERT_TRUE(QFile::copy(candidate, AppFile("English.ini")));
            break;
        }
    // Set before the first call of Dialog(), so the dialog is built with the language already
    // chosen.
    theApp.m_language = LangEnglish;
    CFlashCaptureDlg& d = Dialog();
    m_prompter.fileAnswers.push_back(WriteMovie(QStringLiteral("empty.swf"), QByteArray()));
    d.OnOpenMovie();
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("The file is empty: it is not a Flash movie.")});
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::OpenFile)->filter, QStringLiteral("Flash files (*.swf)"));
    EXPECT_EQ(d.m_playButton->text(), QStringLiteral("play"));
}

}  // namespace
