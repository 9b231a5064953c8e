// Sampling the screen into captures, with a screen the test paints: the timer
// period, the count and the stop, appending, browsing, playback, deleting, the size
// question and the region edits, and what happens when the screen cannot be read.
#include "GatherTestSupport.h"

#include "app/IniFile.h"
#include "app/MemoryCheck.h"
#include "media/FrameFitting.h"
#include "ui/dialogs/GatherWindowDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <cstring>

namespace {

using SamplingTest = GatherFixture;

TEST_F(SamplingTest, OpensWithTheDefaultsAndTheStoredSize)
{
    // The size is read when the dialog opens, so the file has to be there first.
    WriteAppFile("Quorvel.ini", "[Gather]\nm_wid=64\nm_hei=48\n");
    CGatherDlg& d = OpenDialog();
    EXPECT_EQ(d.m_x, 250);
    EXPECT_EQ(d.m_y, 120);
    EXPECT_EQ(d.m_width, 64);
    EXPECT_EQ(d.m_height, 48);
    EXPECT_EQ(d.m_xEdit->text(), "250");
    EXPECT_EQ(d.m_widthEdit->text(), "64");
    EXPECT_EQ(d.m_fpsEdit->text(), "20");
    EXPECT_EQ(d.m_countEdit->text(), "100");
    EXPECT_EQ(d.m_deleteCountEdit->text(), "1");
    EXPECT_EQ(d.m_displayMode, DisplayStretch);
    // The combo index and the display mode share one numbering: 0 is centre and 2 is stretch.
    // Reordering the items would change what a selected mode does.
    EXPECT_EQ(d.m_displayModeCombo->currentIndex(), 2);
    EXPECT_TRUE(d.m_vectorZoomCheck->isChecked());
    EXPECT_EQ(d.m_sampleButton->toolTip(), "Ctrl+Alt+F5");
    EXPECT_EQ(d.m_stopButton->toolTip(), "Ctrl+Alt+F7");
    // The marker's inner area is the sampled rectangle.
    ASSERT_NE(d.Marker(), nullptr);
    EXPECT_EQ(CGatherWindowDlg::Instance(), d.Marker());
    // The marker window is larger than this by kFrameWidth on each side; only its inner area
    // counts.
    EXPECT_EQ(d.Marker()->ClientRectOnScreen(), QRect(250, 120, 64, 48));
    EXPECT_EQ(d.m_border, CGatherWindowDlg::kFrameWidth);
}

TEST_F(SamplingTest, StoredSizesAreBroughtIntoTheLimits)
{
    // Each side is first brought into 1 to 32767. Then the area is limited to 4194304 pixels by
    // cutting the height and keeping the width: 4096 x 4096 becomes 4096 x 1024.
    struct Case { const char* ini; QSize size; };
    const Case cases[] = {
        {"", QSize(150, 100)},
        {"[Gather]\nm_wid=0\nm_hei=-5\n", QSize(1, 1)},
        {"[Gather]\nm_wid=99999\nm_hei=2\n", QSize(32767, 2)},
        {"[Gather]\nm_wid=4096\nm_hei=4096\n", QSize(4096, 1024)},
    };
    for (const Case& c : cases) {
        WriteAppFile("Quorvel.ini", c.ini);
        EXPECT_EQ(ReadGatherSize(), c.size) << c.ini;
    }
}

TEST_F(SamplingTest, TimerPeriodFollowsTheSpeed)
{
    CGatherDlg& d = OpenDialog();
    struct Case { const char* fps; int period; };
    // The period is 1000 divided by the speed in whole milliseconds, so 3 gives 333. Empty, zero
    // and negative speeds count as 1, and 500 gives 10 rather than 2.
    const Case cases[] = {{"0", 1000}, {"1", 1000}, {"2", 500}, {"3", 333}, {"20", 50}, {"", 1000},
                          {"-4", 1000}, {"500", 10}};
    for (const Case& c : cases) {
        d.m_fpsEdit->setText(QString::fromLatin1(c.fps));
        EXPECT_EQ(d.TimerPeriod(), c.period) << c.fps;
    }
    d.m_fpsEdit->setText("3");
    d.OnSample();
    EXPECT_TRUE(d.IsTimerRunning(CGatherDlg::SampleTimer));
    d.OnStop();
    EXPECT_FALSE(d.IsTimerRunning(CGatherDlg::SampleTimer));
}

TEST_F(SamplingTest, SamplesTheSetCountThenStopsOnTheNextTick)
{
    CGatherDlg& d = OpenDialog();
    d.m_countEdit->setText("100");
    d.OnSample();
    EXPECT_EQ(d.m_state, CGatherDlg::StateSampling);
    EXPECT_FALSE(d.m_playButton->isEnabled());
    EXPECT_EQ(d.Marker()->m_capturing, 1);
    // The slider gets its full range at the start, before any capture is there.
    EXPECT_EQ(d.m_slider->maximum(), 100);
    Tick(100);
    EXPECT_EQ(d.m_frames.GetCount(), 100);
    // All 100 captures are stored, yet the run is not over: reaching the count is noticed only by
    // the following tick.
    EXPECT_EQ(d.m_state, CGatherDlg::StateSampling);
    EXPECT_EQ(d.m_slider->value(), 100);
    Tick(1);  // the 101st
    EXPECT_EQ(d.m_state, CGatherDlg::StateIdle);
    EXPECT_EQ(d.m_frames.GetCount(), 100);
    EXPECT_FALSE(d.IsTimerRunning(CGatherDlg::SampleTimer));
    EXPECT_TRUE(d.m_playButton->isEnabled());
    EXPECT_EQ(d.Marker()->m_capturing, 0);
    EXPECT_EQ(d.m_target, 100);
    EXPECT_EQ(d.m_slider->minimum(), 1);
    EXPECT_EQ(d.m_slider->maximum(), 100);
    // The tick that ended the run took no picture, so there are as many grabs as captures.
    EXPECT_EQ(Screen().m_grabs, 100);
    EXPECT_EQ(Screen().m_lastRect, QRect(250, 120, 150, 100));
}

TEST_F(SamplingTest, ASecondRunAppends)
{
    CGatherDlg& d = OpenDialog();
    SampleFrames(3);
    ASSERT_EQ(d.m_frames.GetCount(), 3);
    // Moving the region keeps the captures and asks nothing; only a change of size endangers them.
    d.m_xEdit->setText("10");
    SampleFrames(4);
    EXPECT_EQ(d.m_frames.GetCount(), 7);
    EXPECT_EQ(d.m_slider->maximum(), 7);
    // The new captures come from the new place.
    const CapturedFrame* last = CapturedFrameList::At(d.m_frames.GetTailPosition());
    // PatternPixel takes screen coordinates, so pixel (0, 0) of a capture tells where the region
    // stood when it was taken.
    EXPECT_EQ(last->At(0, 0), PatternPixel(10, 120));
    const CapturedFrame* first = CapturedFrameList::At(d.m_frames.GetHeadPosition());
    EXPECT_EQ(first->At(0, 0), PatternPixel(250, 120));
}

TEST_F(SamplingTest, CapturesHoldBlueGreenRedAndAZeroByte)
{
    CGatherDlg& d = OpenDialog();
    Screen().m_screen.setPixel(250, 120, qRgb(0x11, 0x22, 0x33));
    // The alpha of 0x80 must not reach the capture, whose fourth byte is 0.
    Screen().m_screen.setPixel(251, 120, qRgba(0xAA, 0xBB, 0xCC, 0x80));
    SampleFrames(1);
    ASSERT_EQ(d.m_frames.GetCount(), 1);
    const CapturedFrame* f = CapturedFrameList::At(d.m_frames.GetHeadPosition());
    ASSERT_EQ(f->m_width, 150);
    ASSERT_EQ(f->m_height, 100);
    unsigned char bytes[8];
    // The pixels are compared as bytes in memory, not as numbers: on a little-endian machine
    // 0x00112233 lies there as 33 22 11 00.
    std::memcpy(bytes, f->m_pixels.data(), 8);
    const unsigned char want[8] = {0x33, 0x22, 0x11, 0x00, 0xCC, 0xBB, 0xAA, 0x00};
    EXPECT_EQ(0, std::memcmp(bytes, want, 8));
    // Rows from the top: the second row holds screen row 121.
    EXPECT_EQ(f->At(5, 1), PatternPixel(255, 121));
}

TEST_F(SamplingTest, PartsOffTheScreenAreBlack)
{
    CGatherDlg& d = OpenDialog();
    // A negative position is accepted as it is. With x at -10, capture columns 0 to 9 lie left of
    // the screen and column 10 is screen column 0.
    d.m_xEdit->setText("-10");
    EXPECT_EQ(d.m_x, -10);
    SampleFrames(1);
    const CapturedFrame* f = CapturedFrameList::At(d.m_frames.GetHeadPosition());
    EXPECT_EQ(f->At(0, 0), 0u);
    EXPECT_EQ(f->At(10, 0), PatternPixel(0, 120));
}

TEST_F(SamplingTest, WithoutAReadableScreenSamplingSaysSo)
{
    CGatherDlg& d = OpenDialog();
    Screen().m_canRead = false;
    d.OnSample();
    EXPECT_EQ(d.m_state, CGatherDlg::StateIdle);
    EXPECT_FALSE(d.IsTimerRunning(CGatherDlg::SampleTimer));
    EXPECT_TRUE(d.m_frames.IsEmpty());
    // The screen is asked whether it can be read before anything starts, so a refusal leaves no
    // state, timer or grab behind.
    EXPECT_EQ(Screen().m_grabs, 0);
    ASSERT_EQ(m_prompter.Count(RecordedPrompt::Message), 1);
    EXPECT_TRUE(m_prompter.MessageTexts().first().contains("X11"));
    // In English the language file's text.
    m_prompter.prompts.clear();
    theApp.m_language = LangEnglish;
    WriteAppFile("English.ini", "[Gather]\nScreenUnavailable=The screen cannot be read here.\n");
    // The dialog is not opened again after the language switch, so the message text has to be
    // looked up at the moment it is shown.
    d.OnSample();
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"The screen cannot be read here."});
}

TEST_F(SamplingTest, AFailedCopyStopsTheTimerAndKeepsTheState)
{
    CGatherDlg& d = OpenDialog();
    SampleFrames(2);
    d.m_countEdit->setText("5");
    d.OnSample();
    // The failure is switched on after OnSample, so it strikes in the tick and not at the start.
    Screen().m_fail = true;
    Tick(1);
    EXPECT_EQ(d.m_frames.GetCount(), 2);
    EXPECT_FALSE(d.IsTimerRunning(CGatherDlg::SampleTimer));
    // Only the timer is stopped by the failure. The dialog stays in the sampling state, with its
    // earlier captures, until OnStop brings it back to idle.
    EXPECT_EQ(d.m_state, CGatherDlg::StateSampling);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"显存不足,请保存后清空数据再试."});
    d.OnStop();
    EXPECT_EQ(d.m_state, CGatherDlg::StateIdle);
}

TEST_F(SamplingTest, MemoryIsCheckedBeforeEachCapture)
{
    CGatherDlg& d = OpenDialog();
    SampleFrames(2);
    d.OnSample();
    // One capture needs 150 x 100 x 4 = 60000 bytes.
    SetMemoryBudgetForTests(1000);  // less than one capture of 150 x 100
    Tick(1);
    EXPECT_EQ(d.m_frames.GetCount(), 2);
    EXPECT_FALSE(d.IsTimerRunning(CGatherDlg::SampleTimer));
    EXPECT_EQ(d.m_state, CGatherDlg::StateSampling);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"内存已满,请保存后清空数据再试."});
    // Both grabs belong to the first run: the memory check comes before the screen is copied, so
    // the refused tick took nothing.
    EXPECT_EQ(Screen().m_grabs, 2);
}

TEST_F(SamplingTest, PlaybackShowsEveryCaptureThenStops)
{
    CGatherDlg& d = OpenDialog();
    for (quint32 c : {0x00FF0000u, 0x0000FF00u, 0x000000FFu})
        d.m_frames.AddTail(SolidCapture(150, 100, c));
    // Captures added straight to the list do not touch the slider, so its range is set by hand.
    d.m_slider->setRange(1, 3);
    d.m_fpsEdit->setText("4");
    d.OnPlay();
    EXPECT_EQ(d.m_state, CGatherDlg::StatePlaying);
    EXPECT_FALSE(d.m_sampleButton->isEnabled());
    EXPECT_EQ(d.TimerPeriod(), 250);
    EXPECT_TRUE(d.IsTimerRunning(CGatherDlg::PlayTimer));
    // Each tick shows one capture and moves the slider to its number, which counts from 1: the
    // first tick shows index 0 and sets 1.
    for (int i = 0; i < 3; ++i) {
        Tick(1, CGatherDlg::PlayTimer);
        EXPECT_EQ(d.m_previewBitmap.pixel(0, 0) & 0xFFFFFF,
                  CapturedFrameList::At(d.m_frames.FindIndex(i))->At(0, 0));
        EXPECT_EQ(d.m_slider->value(), i + 1);
    }
    // As with sampling, the end is found one tick late: the fourth tick has no capture left to
    // show and returns the dialog to idle.
    Tick(1, CGatherDlg::PlayTimer);
    EXPECT_EQ(d.m_state, CGatherDlg::StateIdle);
    EXPECT_FALSE(d.IsTimerRunning(CGatherDlg::PlayTimer));
    EXPECT_TRUE(d.m_sampleButton->isEnabled());
}

TEST_F(SamplingTest, TheSampleHotKeyWorksInEveryStateAndStopEndsSampling)
{
    CGatherDlg& d = OpenDialog();
    d.m_frames.AddTail(SolidCapture(150, 100, 1));
    d.OnPlay();
    // The sample button is disabled during playback, but the hot key does not depend on it and
    // switches straight to sampling. The play timer keeps running beside the sample timer.
    d.OnHotKey(CGatherDlg::HotKeySample);
    EXPECT_EQ(d.m_state, CGatherDlg::StateSampling);
    EXPECT_TRUE(d.IsTimerRunning(CGatherDlg::SampleTimer));
    EXPECT_TRUE(d.IsTimerRunning(CGatherDlg::PlayTimer));
    d.OnHotKey(CGatherDlg::HotKeyStop);
    EXPECT_EQ(d.m_state, CGatherDlg::StateIdle);
    EXPECT_FALSE(d.IsTimerRunning(CGatherDlg::SampleTimer));
    // The first stop ended the sampling; after this second one the play timer is off too.
    d.OnHotKey(CGatherDlg::HotKeyStop);
    EXPECT_FALSE(d.IsTimerRunning(CGatherDlg::PlayTimer));
    // The offscreen platform has no X11 screen to grab keys on; the buttons remain.
    EXPECT_FALSE(d.HotKeysRegistered());
}

// Fixture for browsing and deleting. Each capture is filled with its own slider number, so a
// single pixel tells which capture is shown or still in the list.
class BrowseDeleteTest : public GatherFixture
{
protected:
    // Four captures, capture i filled with i + 1.
    CGatherDlg& DialogWithFour()
    {
        CGatherDlg& d = OpenDialog();
        for (quint32 i = 1; i <= 4; ++i)
            d.m_frames.AddTail(SolidCapture(150, 100, i));
        // The captures skip the sampling code, so the target and the slider range it would have
        // set are filled in here.
        d.m_target = 4;
        d.m_slider->setRange(1, 4);
        return d;
    }
    // The top byte of a QImage pixel is alpha and is masked off. The preview must not be null when
    // this is called.
    static quint32 Shown(const CGatherDlg& d) { return d.m_previewBitmap.pixel(0, 0) & 0xFFFFFF; }
    static std::vector<quint32> Left(const CGatherDlg& d)
    {
        std::vector<quint32> out;
        for (const CapturedFrame* f : d.m_frames)
            out.push_back(f->At(0, 0));
        return out;
    }
};

TEST_F(BrowseDeleteTest, TheSliderShowsTheCaptureAtItsPosition)
{
    CGatherDlg& d = DialogWithFour();
    d.m_slider->setValue(1);
    EXPECT_EQ(Shown(d), 1u);
    d.m_slider->setValue(3);
    EXPECT_EQ(Shown(d), 3u);
    // Slider positions count from 1 and list indexes from 0, so position 3 is index 2.
    EXPECT_EQ(d.m_playPos, d.m_frames.FindIndex(2));
    EXPECT_EQ(d.m_slider->toolTip(), "第3帧,共4帧");
    theApp.m_language = LangEnglish;
    // The dialog loads its texts in OnInitDialog, which is run again to bring in the English ones.
    d.OnInitDialog();
    d.m_slider->setRange(1, 4);
    d.m_slider->setValue(2);
    EXPECT_EQ(d.m_slider->toolTip(), "2Th,4 in total");
}

TEST_F(BrowseDeleteTest, BrowsingOnlyMovesThePictureWhileIdle)
{
    CGatherDlg& d = DialogWithFour();
    d.m_slider->setValue(2);
    d.OnPlay();
    d.m_slider->setValue(4);
    // Moving the slider during playback changes only its tooltip. The picture is still capture 2,
    // since no play tick has come yet.
    EXPECT_EQ(Shown(d), 2u);
    EXPECT_EQ(d.m_slider->toolTip(), "第4帧,共4帧");
}

TEST_F(BrowseDeleteTest, DeletesFromTheSliderPosition)
{
    // Position is the slider's number, count the text typed, left the captures that remain and
    // shown the one displayed afterwards. A count past the end stops there: 5 from position 2
    // removes captures 2 to 4. The capture that moves into the position is shown, or the new last
    // one if there is none. A count of 0 still asks but removes nothing.
    struct Case { int position; const char* count; std::vector<quint32> left; quint32 shown; };
    const Case cases[] = {
        {2, "1", {1, 3, 4}, 3},
        {2, "5", {1}, 1},
        {4, "1", {1, 2, 3}, 3},
        {1, "4", {}, 0},
        {3, "0", {1, 2, 3, 4}, 3},
    };
    for (const Case& c : cases) {
        m_prompter.prompts.clear();
        CGatherDlg& d = DialogWithFour();
        d.m_slider->setValue(c.position);
        d.m_deleteCountEdit->setText(QString::fromLatin1(c.count));
        // The answer is queued first because OnDelete asks and goes on within the same call.
        m_prompter.messageAnswers = {PromptAnswer::Yes};
        d.OnDelete();
        EXPECT_EQ(Left(d), c.left) << c.position << " " << c.count;
        EXPECT_EQ(m_prompter.MessageTexts(),
                  QStringList{QString("确实要从第%1帧开始,删除%2帧吗?").arg(c.position).arg(c.count)});
        // With no capture left the preview is null and has no pixel to read, so the shown value of
        // that case is not used.
        if (c.left.empty()) {
            EXPECT_TRUE(d.m_previewBitmap.isNull());
        } else {
            EXPECT_EQ(Shown(d), c.shown);
            EXPECT_EQ(d.m_slider->maximum(), int(c.left.size()));
        }
    }
}

TEST_F(BrowseDeleteTest, NoKeepsEveryCapture)
{
    CGatherDlg& d = DialogWithFour();
    d.m_slider->setValue(2);
    m_prompter.messageAnswers = {PromptAnswer::No};
    d.OnDelete();
    EXPECT_EQ(Left(d), (std::vector<quint32>{1, 2, 3, 4}));
    ASSERT_NE(m_prompter.Last(RecordedPrompt::Message), nullptr);
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->buttons, PromptButtons::YesNo);
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->icon, PromptIcon::Question);
}

TEST_F(BrowseDeleteTest, ClearFramesEmptiesEverything)
{
    CGatherDlg& d = DialogWithFour();
    d.m_slider->setValue(2);
    d.OnPlay();
    // Clearing during playback has to end it as well: the timer is stopped and the play position
    // reset, so that nothing refers to a removed capture.
    d.ClearFrames();
    EXPECT_TRUE(d.m_frames.IsEmpty());
    EXPECT_EQ(d.m_state, CGatherDlg::StateIdle);
    EXPECT_FALSE(d.IsTimerRunning(CGatherDlg::PlayTimer));
    EXPECT_TRUE(d.m_previewBitmap.isNull());
    EXPECT_EQ(d.m_playPos, nullptr);
}

class RegionEditTest : public GatherFixture
{
};

TEST_F(RegionEditTest, PositionEditsMoveTheMarkerAndOffScreenValuesBecomeZero)
{
    CGatherDlg& d = OpenDialog();
    d.m_xEdit->setText("300");
    d.m_yEdit->setText("200");
    EXPECT_EQ(d.Marker()->ClientRectOnScreen().topLeft(), QPoint(300, 200));
    // A position at or beyond the right edge is replaced by 0, in the edit as well as in the
    // member; the last usable column is 799.
    d.m_xEdit->setText("800");  // the screen is 800 wide
    EXPECT_EQ(d.m_xEdit->text(), "0");
    EXPECT_EQ(d.m_x, 0);
    d.m_yEdit->setText("650");
    EXPECT_EQ(d.m_yEdit->text(), "0");
    EXPECT_EQ(d.Marker()->ClientRectOnScreen().topLeft(), QPoint(0, 0));
}

TEST_F(RegionEditTest, SizeEditsResizeTheMarkerWithinTheLimits)
{
    CGatherDlg& d = OpenDialog();
    d.m_widthEdit->setText("40");
    d.m_heightEdit->setText("24");
    EXPECT_EQ(d.m_width, 40);
    EXPECT_EQ(d.m_height, 24);
    EXPECT_EQ(d.Marker()->ClientRectOnScreen().size(), QSize(40, 24));
    // While typing: empty and 0 change nothing.
    d.m_widthEdit->setText("");
    // Neither text is written back or reported at this point, so that a user can clear the field
    // and type a new number.
    d.m_widthEdit->setText("0");
    EXPECT_EQ(d.m_width, 40);
    // Too large is brought to the largest and shown.
    d.m_widthEdit->setText("99999");
    EXPECT_EQ(d.m_width, 32767);
    EXPECT_EQ(d.m_widthEdit->text(), "32767");
    d.m_heightEdit->setText("1000");
    // 32767 x 1000 is over the area limit, so the height is cut to 4194304 / 32767 = 128 in whole
    // numbers. Sizes that are too large are corrected without a message.
    EXPECT_EQ(d.m_height, 4194304 / 32767);
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 0);
}

TEST_F(RegionEditTest, ASizeOfZeroIsRefusedWithTheSizeMessage)
{
    // A bad size is caught at two moments, on leaving the edit and on starting to sample. The
    // width flag picks the edit and byLeaving picks the moment.
    const struct { const char* name; const char* text; bool width; bool byLeaving; } cases[] = {
        {"width 0, left", "0", true, true},
        {"height 0, left", "0", false, true},
        {"empty width, sampled", "", true, false},
        {"height 0, sampled", "0", false, false},
        {"negative width, sampled", "-3", true, false},
    };
    for (const auto& c : cases) {
        // Every case starts with a fresh dialog, so captures of the case before cannot bring up
        // the question about dropping them.
        m_dlg.reset();
        CGatherDlg& d = OpenDialog();
        d.m_widthEdit->setText("40");
        d.m_heightEdit->setText("24");
        QLineEdit* edit = c.width ? d.m_widthEdit : d.m_heightEdit;
        m_prompter.prompts.clear();
        // The bad text alone changes nothing, so 40 x 24 is still in use and can be put back.
        // setText does not emit editingFinished either, which is why leaving the edit is imitated
        // below.
        edit->setText(QString::fromLatin1(c.text));
        if (c.byLeaving)
            emit edit->editingFinished();
        else
            SampleFrames(2);
        EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QString::fromUtf8("采样区域的宽度和高度应为 1 到 32767 之间的数。")})
            << c.name;
        EXPECT_EQ(edit->text(), c.width ? "40" : "24") << c.name;
        EXPECT_EQ(QSize(d.m_width, d.m_height), QSize(40, 24)) << c.name;
        EXPECT_TRUE(d.m_frames.IsEmpty()) << c.name;
        EXPECT_NE(d.m_state, CGatherDlg::StateSampling) << c.name;
        // The size in use samples as before.
        SampleFrames(1);
        EXPECT_EQ(d.m_frames.GetCount(), 1) << c.name;
        EXPECT_EQ(Screen().m_lastRect.size(), QSize(40, 24)) << c.name;
    }
}

TEST_F(RegionEditTest, ChangingTheSizeWithCapturesAsksFirst)
{
    CGatherDlg& d = OpenDialog();
    SampleFrames(2);
    m_prompter.messageAnswers = {PromptAnswer::No};
    d.m_widthEdit->setText("60");
    // No: the old size stays although the edit shows the new number.
    EXPECT_EQ(d.m_width, 150);
    EXPECT_EQ(d.m_widthEdit->text(), "60");
    EXPECT_EQ(d.m_frames.GetCount(), 2);
    EXPECT_EQ(m_prompter.MessageTexts().last(),
              "采样时长宽应保持不变。\n若改变长或宽，前面采集的数据将全部丢弃。\n是否继续？");
    m_prompter.messageAnswers = {PromptAnswer::Yes};
    // The captures survived the No, so this change asks again. Yes drops them and applies the
    // width; the height stays at 100.
    d.m_widthEdit->setText("70");
    EXPECT_EQ(d.m_width, 70);
    EXPECT_TRUE(d.m_frames.IsEmpty());
    EXPECT_EQ(d.Marker()->ClientRectOnScreen().size(), QSize(70, 100));
}

TEST_F(RegionEditTest, MovingAndSizingTheMarkerFillsTheEdits)
{
    CGatherDlg& d = OpenDialog();
    const int b = CGatherWindowDlg::kFrameWidth;
    // The frame is added around the wanted inner area, so the dialog must see 80 x 60 at (100, 50)
    // whatever the frame width is.
    d.Marker()->setGeometry(100 - b, 50 - b, 80 + 2 * b, 60 + 2 * b);
    EXPECT_EQ(d.m_x, 100);
    EXPECT_EQ(d.m_y, 50);
    EXPECT_EQ(d.m_xEdit->text(), "100");
    EXPECT_EQ(d.m_width, 80);
    EXPECT_EQ(d.m_heightEdit->text(), "60");

    // With captures the marker asks, always in Chinese; No leaves the dialog's size.
    SampleFrames(1);
    // The language is English from here on, yet the caption and text expected below are Chinese:
    // the marker's question does not follow the setting.
    theApp.m_language = LangEnglish;
    m_prompter.messageAnswers = {PromptAnswer::No};
    d.Marker()->resize(90 + 2 * b, 60 + 2 * b);
    EXPECT_EQ(d.m_width, 80);
    EXPECT_EQ(d.m_frames.GetCount(), 1);
    const RecordedPrompt* asked = m_prompter.Last(RecordedPrompt::Message);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->caption, "数据采集");
    EXPECT_EQ(asked->text, "采样时长宽应保持不变。\n若改变长或宽，前面采集的数据将全部丢弃。\n是否继续？");
    m_prompter.messageAnswers = {PromptAnswer::Yes};
    // 95 differs from both 80 and 90, so the marker really changes size whichever of the two it
    // had after the No.
    d.Marker()->resize(95 + 2 * b, 60 + 2 * b);
    EXPECT_EQ(d.m_width, 95);
    EXPECT_EQ(d.m_widthEdit->text(), "95");
    EXPECT_TRUE(d.m_frames.IsEmpty());
}

TEST_F(RegionEditTest, TheMarkerOpensAHoleWhileSampling)
{
    CGatherDlg& d = OpenDialog();
    CGatherWindowDlg* m = d.Marker();
    EXPECT_TRUE(m->mask().isEmpty());
    // The opacity may be rounded when it is stored, hence the tolerance.
    EXPECT_NEAR(m->windowOpacity(), 90 / 255.0, 0.01);
    d.OnSample();
    const QRect inner = m->rect().adjusted(CGatherWindowDlg::kFrameWidth, CGatherWindowDlg::kFrameWidth,
                                           -CGatherWindowDlg::kFrameWidth, -CGatherWindowDlg::kFrameWidth);
    // The mask leaves out the inner area and keeps the frame, so the marker does not cover the
    // pixels being sampled. Stopping removes the mask again.
    EXPECT_FALSE(m->mask().contains(inner.center()));
    EXPECT_TRUE(m->mask().contains(QPoint(0, 0)));
    EXPECT_DOUBLE_EQ(m->windowOpacity(), 1.0);
    d.OnStop();
    EXPECT_TRUE(m->mask().isEmpty());
}

TEST_F(RegionEditTest, TextsFollowTheLanguage)
{
    theApp.m_language = LangEnglish;
    CGatherDlg& d = OpenDialog();
    EXPECT_EQ(d.windowTitle(), "DataGather");
    EXPECT_EQ(d.m_sampleButton->text(), "Gather");
    EXPECT_EQ(d.m_deleteLabel->text(), "Delete frames form current pos");
    EXPECT_EQ(d.m_displayModeCombo->itemText(0), "Center");
    // The trailing space is part of the text, here and in the traditional Chinese question below.
    EXPECT_TRUE(d.m_sizeQuestion.endsWith("Yes/No? "));
    theApp.m_language = LangSimplifiedChinese;
    // The same dialog is initialised again after each switch, so OnInitDialog must replace texts
    // that are already set.
    d.OnInitDialog();
    EXPECT_EQ(d.windowTitle(), "视频采集");
    EXPECT_EQ(d.m_displayModeCombo->itemText(2), "拉伸");
    theApp.m_language = LangTraditionalChinese;
    d.OnInitDialog();
    EXPECT_EQ(d.windowTitle(), "視頻採集");
    EXPECT_TRUE(d.m_sizeQuestion.endsWith("？ "));
}

}  // namespace
