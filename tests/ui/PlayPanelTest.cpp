/*
 * Checks that the play strip's edit, slider and spin buttons agree with each other and with the
 * document's current frame. Input by the user moves the document, while SetFrameCount and
 * ShowCurrentFrame change only what the strip displays. The fixture builds a small document, makes
 * one frame current and then tells the strip the count and the index, in that order. The strip
 * shows numbers from 1, whereas positions in the document count from 0, so the expected values
 * often differ by one. Further tests cover the play speed with its timer, the texts in each
 * language, and the keyboard focus.
 */
#include "app/PanelLinks.h"
#include "document/DocView.h"
#include "support/AppFixture.h"
#include "support/CaseNames.h"
#include "support/RecordingLinks.h"
#include "ui/main/MainFrame.h"
#include "ui/panels/PlayPanel.h"
#include "ui/widgets/UpDownControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

namespace {

// The main window as the strip sees it: playing or not, and the timer it re-arms.
using FakeMainFrameLink = RecordingMainFrame;

// Counts the notifications, so that a test can tell a change of the display from a change of the
// document.
class CountingView : public CDocView
{
public:
    void OnDocumentUpdate() override { ++updates; }
    void ShowTotalFrames() override { ++totals; }
    int updates = 0;
    int totals = 0;
};

class PlayPanelTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The grid has the same 2 by 2 size as the frames Document() builds.
        theApp.m_rows = 2;
        theApp.m_cols = 2;
        m_panel = std::make_unique<CPlayPanel>();
    }
    void TearDown() override
    {
        // Destroyed before the base fixture takes down the application state the panel works on.
        m_panel.reset();
        AppFixture::TearDown();
    }

    // A document of n frames (first cell 0..n-1), frame `current` current, and the
    // strip told about it as the document's owners do.
    CQuorvelDoc& Document(int n, int current)
    {
        CQuorvelDoc& doc = MakeDocument();
        doc.AddView(&view);
        // The colour equals the index, which makes each frame distinguishable by its cells.
        for (int i = 0; i < n; ++i)
            doc.m_frames.AddTail(FilledFrame(2, 2, COLORREF(i)));
        // An empty document has no frame to make current, so position and frame stay as
        // MakeDocument left them.
        if (n > 0) {
            theApp.m_curFramePos = doc.m_frames.FindIndex(current);
            theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
        }
        // The count comes first so that the slider's range already includes the number shown next.
        // ShowCurrentFrame takes an index from 0 and displays it plus one.
        Panel().SetFrameCount(n, false);
        Panel().ShowCurrentFrame(current);
        return doc;
    }

    // Index from 0 of the document's current position, or -1 when there is none. It does not
    // consult the strip, so it reveals whether the document really moved.
    int CurrentIndex() const { return theApp.m_curFramePos ? m_doc->m_frames.IndexOf(theApp.m_curFramePos) : -1; }

    // Inserting over a full selection replaces the number in one change, so the strip does not see
    // an empty text in between, which it would take as frame 1.
    void Type(const QString& text)
    {
        Panel().m_frameEdit->selectAll();
        Panel().m_frameEdit->insert(text);
    }

    CountingView view;
    CPlayPanel& Panel() { return *m_panel; }
    std::unique_ptr<CPlayPanel> m_panel;
};

TEST_F(PlayPanelTest, StartsAtSpeedTwentyWithOneFrame)
{
    EXPECT_EQ(theApp.m_playFps, 20);
    EXPECT_EQ(Panel().m_speedSlider->minimum(), 10);
    EXPECT_EQ(Panel().m_speedSlider->maximum(), 80);
    EXPECT_EQ(Panel().m_speedSlider->value(), 20);
    EXPECT_EQ(Panel().m_frameSlider->minimum(), 1);
    EXPECT_EQ(Panel().m_frameSlider->maximum(), 1);
    // The count is 0 although the slider spans 1 to 1: a slider range cannot express that there
    // are no frames.
    EXPECT_EQ(Panel().m_frameCount, 0);
    EXPECT_EQ(Panel().m_syncState, CPlayPanel::SyncIdle);
    EXPECT_EQ(Panel().m_speedLabel->text(), QString::fromUtf8("播放速度:"));
    EXPECT_EQ(Panel().m_frameLabel->text(), QString::fromUtf8("当前帧:"));
    EXPECT_EQ(Panel().m_speedSlider->toolTip(), QString::fromUtf8("播放速度:20帧每秒"));
}

TEST_F(PlayPanelTest, WithoutFramesNothingLoopsAndTheStripStaysAtOne)
{
    CQuorvelDoc& doc = Document(0, 0);
    EXPECT_EQ(Panel().m_frameSlider->minimum(), 1);
    EXPECT_EQ(Panel().m_frameSlider->maximum(), 1);
    EXPECT_EQ(Panel().m_frameEdit->text(), "1");
    // The result is 0 even without frames, so it does not prove that a frame exists.
    EXPECT_EQ(Panel().GetCurrentFrameIndex(), 0);
    Type("7");
    EXPECT_EQ(Panel().m_frameEdit->text(), "1");
    Panel().OnDeltaPosSpin(-1);
    EXPECT_EQ(Panel().m_frameEdit->text(), "1");
    EXPECT_EQ(doc.m_frames.GetCount(), 0);
    EXPECT_EQ(theApp.m_pCurFrame, nullptr);
    EXPECT_EQ(Panel().m_syncState, CPlayPanel::SyncIdle);
}

TEST_F(PlayPanelTest, OneFrame)
{
    Document(1, 0);
    EXPECT_EQ(Panel().m_frameSlider->maximum(), 1);
    EXPECT_EQ(Panel().m_frameEdit->text(), "1");
    // A number past the end falls back to the last frame, which here is also the first.
    Type("3");
    EXPECT_EQ(Panel().m_frameEdit->text(), "1");
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_EQ(Panel().GetCurrentFrameIndex(), 0);
}

TEST_F(PlayPanelTest, SetFrameCountSpansTheSliderAndShowsTheTotal)
{
    Document(12, 0);
    // Document() has already set the count once, so the counter is cleared to measure a single
    // call.
    view.totals = 0;
    Panel().SetFrameCount(12, false);
    EXPECT_EQ(Panel().m_frameCount, 12);
    EXPECT_EQ(Panel().m_frameSlider->maximum(), 12);
    EXPECT_EQ(view.totals, 1);
    EXPECT_EQ(Panel().m_syncState, CPlayPanel::SyncIdle);
}

// One typed text with the number the strip then shows, counted from 1, and the document's index,
// counted from 0.
struct TypedCase
{
    const char* typed;
    const char* shown;
    int current;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TypedCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << "typed '" << c.typed << "'";
}

class PlayPanelTypingTest : public PlayPanelTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(PlayPanelTypingTest, TypingMovesTheDocumentWithinTheRange)
{
    // Starting at number 3 of 8 makes a result at either end a real move.
    Document(8, 2);
    Type(QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(Panel().m_frameEdit->text(), QString::fromLatin1(GetParam().shown));
    EXPECT_EQ(Panel().m_frameSlider->value(), Panel().m_frameEdit->text().toInt());
    EXPECT_EQ(CurrentIndex(), GetParam().current);
    EXPECT_EQ(Panel().m_syncState, CPlayPanel::SyncIdle);
}

// Eight frames allow 1 to 8, so 0 becomes 1 and 9 becomes 8. The eleven-digit number does not fit
// an int and ends at 1, like the empty text, and not at the last frame.
INSTANTIATE_TEST_SUITE_P(Numbers, PlayPanelTypingTest,
                         ::testing::Values(TypedCase{"5", "5", 4}, TypedCase{"0", "1", 0},
                                           TypedCase{"", "1", 0}, TypedCase{"9", "8", 7},
                                           TypedCase{"99999999999", "1", 0}, TypedCase{"8", "8", 7}),
                         // What was typed, e.g. "Typed_99999999999".
                         [](const ::testing::TestParamInfo<TypedCase>& p) {
                             // An empty text would leave nothing to tell the case by, so it is
                             // spelled out as a word.
                             return CaseName(std::string("Typed ") + (*p.param.typed ? p.param.typed : "nothing"));
                         });

TEST_F(PlayPanelTest, TheEditTakesDigitsOnly)
{
    Document(8, 2);
    Panel().m_frameEdit->setFocus();
    // The letter is sent as a real key event, because the edit's own key handling has to refuse
    // it. The 3 expected below is index 2 as displayed.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(Panel().m_frameEdit, &key);
    EXPECT_EQ(Panel().m_frameEdit->text(), "3");
}

TEST_F(PlayPanelTest, SlidingMovesTheDocument)
{
    Document(8, 0);
    // Makes the slider step itself, as an arrow key would, from 1 to 2.
    Panel().m_frameSlider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Panel().m_frameEdit->text(), "2");
    EXPECT_EQ(CurrentIndex(), 1);
    Panel().m_frameSlider->setSliderPosition(6);
    EXPECT_EQ(Panel().m_frameEdit->text(), "6");
    EXPECT_EQ(CurrentIndex(), 5);
    EXPECT_EQ(Panel().m_syncState, CPlayPanel::SyncIdle);
}

TEST_F(PlayPanelTest, ShowCurrentFrameMovesTheDisplayOnly)
{
    Document(10, 0);
    // Clears what building the document may have counted, so that only ShowCurrentFrame is
    // measured.
    view.updates = 0;
    Panel().ShowCurrentFrame(4);
    EXPECT_EQ(Panel().m_frameEdit->text(), "5");
    EXPECT_EQ(Panel().m_frameSlider->value(), 5);
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_EQ(view.updates, 0);
    // Showing the same number again leaves the strip ready for the user.
    Panel().ShowCurrentFrame(4);
    EXPECT_EQ(Panel().m_syncState, CPlayPanel::SyncIdle);
    // If the repeated call had left the strip waiting for a change that never comes, this input
    // would be swallowed and the document would stay at index 0.
    Type("7");
    EXPECT_EQ(CurrentIndex(), 6);
}

TEST_F(PlayPanelTest, InsertingBehindFrameThreeShowsFour)
{
    CQuorvelDoc& doc = Document(9, 2);
    // From here on the document's own notifications reach the strip; the test does not set the
    // count itself after the insertion.
    Panel().ListenTo(doc);
    // The new frame goes behind index 2 and becomes current at index 3, shown as 4, while the
    // count rises from 9 to 10.
    doc.InsertFrameAfterCurrent(FilledFrame(2, 2, 100));
    EXPECT_EQ(Panel().m_frameCount, 10);
    EXPECT_EQ(Panel().m_frameEdit->text(), "4");
    EXPECT_EQ(Panel().m_frameSlider->value(), 4);
    EXPECT_EQ(CurrentIndex(), 3);
    EXPECT_EQ(theApp.m_pCurFrame->m_pixels[0], 100u);

    // Advancing the number never moves the document.
    theApp.m_curFramePos = doc.m_frames.FindIndex(7);
    theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
    // With true the strip adds one to the number it shows, 4, and gets 5. It does not read the
    // document, which was just put at index 7 and has to stay there.
    Panel().SetFrameCount(10, true);
    EXPECT_EQ(Panel().m_frameEdit->text(), "5");
    EXPECT_EQ(CurrentIndex(), 7);
    EXPECT_EQ(Panel().m_syncState, CPlayPanel::SyncIdle);
}

TEST_F(PlayPanelTest, FewerFramesShowTheLastNumberWithoutMovingTheDocument)
{
    Document(10, 9);
    theApp.m_curFramePos = m_doc->m_frames.FindIndex(2);
    theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
    // The strip showed 10 and is cut to 6. Shrinking the range changes the slider's value, and
    // that change must not be taken for a move by the user.
    Panel().SetFrameCount(6, false);
    EXPECT_EQ(Panel().m_frameEdit->text(), "6");
    EXPECT_EQ(Panel().m_frameSlider->value(), 6);
    EXPECT_EQ(CurrentIndex(), 2);
}

TEST_F(PlayPanelTest, GetCurrentFrameIndexClampsAndMovesTheDocument)
{
    Document(5, 3);
    EXPECT_EQ(Panel().GetCurrentFrameIndex(), 3);
    // A number beyond the count (left by a shorter count told without a display).
    m_doc->m_frames.RemoveAt(m_doc->m_frames.GetTailPosition()).reset();
    // Set directly, so neither the slider nor the edit is adjusted. Number 4 then lies beyond a
    // count of 3, and reading the index corrects the strip to 3 and moves the document to index 2.
    Panel().m_frameCount = 3;
    Panel().ShowCurrentFrame(3);
    EXPECT_EQ(Panel().GetCurrentFrameIndex(), 2);
    EXPECT_EQ(Panel().m_frameEdit->text(), "3");
    EXPECT_EQ(CurrentIndex(), 2);
}

TEST_F(PlayPanelTest, SpinStepsTheNumberAndStopsAtOne)
{
    Document(4, 0);
    Panel().m_spin->UpButton()->click();
    EXPECT_EQ(Panel().m_frameEdit->text(), "2");
    EXPECT_EQ(CurrentIndex(), 1);
    // Three more clicks from 2 give 3, 4 and 4 again: the last one has no frame to go to. The five
    // clicks down then reach 1 after three and stay there.
    Panel().m_spin->UpButton()->click();
    Panel().m_spin->UpButton()->click();
    Panel().m_spin->UpButton()->click();
    EXPECT_EQ(Panel().m_frameEdit->text(), "4");
    EXPECT_EQ(CurrentIndex(), 3);
    for (int i = 0; i < 5; ++i)
        Panel().m_spin->DownButton()->click();
    EXPECT_EQ(Panel().m_frameEdit->text(), "1");
    EXPECT_EQ(CurrentIndex(), 0);

    // The arrow keys in the edit do the same.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(Panel().m_frameEdit, &up);
    EXPECT_EQ(Panel().m_frameEdit->text(), "2");
    EXPECT_EQ(CurrentIndex(), 1);
}

TEST_F(PlayPanelTest, SpeedSetsThePlayRateAndRestartsThePlayTimerDuringPlayback)
{
    FakeMainFrameLink frame;
    theApp.m_pMainFrameLink = &frame;
    // Playback is off, so only the rate and the tip change and no timer period is recorded.
    Panel().m_speedSlider->setValue(80);
    EXPECT_EQ(theApp.m_playFps, 80);
    EXPECT_TRUE(frame.periods.empty());
    EXPECT_EQ(Panel().m_speedSlider->toolTip(), QString::fromUtf8("播放速度:80帧每秒"));

    frame.playing = true;
    // The slider already stands at 80 and a QSlider signals only real changes, so it has to leave
    // 80 before it can be set to it again.
    Panel().m_speedSlider->setValue(79);
    Panel().m_speedSlider->setValue(80);
    Panel().m_speedSlider->setValue(10);
    Panel().m_speedSlider->setValue(20);
    // The period is 1000 divided by the rate in whole milliseconds: 79 and 80 both give 12, then
    // 10 gives 100 and 20 gives 50.
    EXPECT_EQ(frame.periods, (std::vector<int>{12, 12, 100, 50}));
    EXPECT_EQ(theApp.m_playFps, 20);
}

TEST_F(PlayPanelTest, EnglishTextsComeFromTheLanguageFile)
{
    WriteAppFile("English.ini", "[Panel]\nPanelRate=Speed:\nPanelFrame=Frame:\nsPlayRate=Speed %d fps\n");
    theApp.m_language = LangEnglish;
    // A second panel is needed, because the fixture's one was built before the language changed.
    CPlayPanel english;
    EXPECT_EQ(english.m_speedLabel->text(), "Speed:");
    EXPECT_EQ(english.m_frameLabel->text(), "Frame:");
    EXPECT_EQ(english.m_speedSlider->toolTip(), "Speed 20 fps");
}

TEST_F(PlayPanelTest, ReloadTextsInEachLanguage)
{
    WriteAppFile("English.ini", "[Panel]\nPanelRate=Speed:\nPanelFrame=Frame:\nsPlayRate=Speed %d fps\n");

    theApp.m_language = LangTraditionalChinese;
    Panel().ReloadTexts();
    EXPECT_EQ(Panel().m_speedLabel->text(), QString::fromUtf8("播放速度"));
    EXPECT_EQ(Panel().m_frameLabel->text(), QString::fromUtf8("當前幀"));
    // The labels are built in for this language, but the tip still comes from English.ini.
    EXPECT_EQ(Panel().m_speedSlider->toolTip(), "Speed 20 fps");

    // Simplified Chinese without Chinese.ini: built-in labels, the English default tip.
    theApp.m_language = LangSimplifiedChinese;
    Panel().ReloadTexts();
    EXPECT_EQ(Panel().m_speedLabel->text(), QString::fromUtf8("播放速度"));
    EXPECT_EQ(Panel().m_frameLabel->text(), QString::fromUtf8("当前帧"));
    EXPECT_EQ(Panel().m_speedSlider->toolTip(), "Play speed:20fps");

    WriteAppFile("Chinese.ini", QString::fromUtf8("[Panel]\nsPlayRate=速度%d\n").toUtf8());
    // The language is unchanged and only the file is new, so each reload has to look at the file
    // again.
    Panel().ReloadTexts();
    EXPECT_EQ(Panel().m_speedSlider->toolTip(), QString::fromUtf8("速度20"));
}

TEST_F(PlayPanelTest, ATipFormatWithWrongPlaceholdersIsShownSafely)
{
    WriteAppFile("English.ini", "[Panel]\nsPlayRate=%s at %d %n%x %d%%\n");
    theApp.m_language = LangEnglish;
    Panel().ReloadTexts();
    // The first %d takes the number and %% becomes a single percent sign. Everything else,
    // including the second %d, stays as literal text and asks for no argument.
    EXPECT_EQ(Panel().m_speedSlider->toolTip(), "%s at 20 %n%x %d%");
    // The new number goes into the original format, not into the tip already filled with 20.
    Panel().m_speedSlider->setValue(40);
    EXPECT_EQ(Panel().m_speedSlider->toolTip(), "%s at 40 %n%x %d%");
}

TEST_F(PlayPanelTest, EnterGivesTheFocusToTheMainWindowAndEscapeDoesNothing)
{
    // The window owns both the central edit and the strip as children, so they need no delete of
    // their own.
    auto* frame = new CMainFrame;
    auto* central = new QLineEdit(frame);
    frame->setCentralWidget(central);
    auto* hosted = new CPlayPanel(frame);
    frame->show();
    frame->activateWindow();
    // A widget reports focus only in the active window, so the window is activated and the pending
    // events are processed before the check.
    QApplication::setActiveWindow(frame);
    hosted->m_frameEdit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(hosted->m_frameEdit->hasFocus());

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(hosted->m_frameEdit, &escape);
    EXPECT_TRUE(hosted->isVisible());
    EXPECT_TRUE(hosted->m_frameEdit->hasFocus());

    // The mouse over the strip leaves the focus where the user put it.
    QEvent enterEvent(QEvent::Enter);
    QApplication::sendEvent(hosted->m_frameEdit, &enterEvent);
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(hosted->m_frameEdit, &move);
    EXPECT_TRUE(hosted->m_frameEdit->hasFocus());

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(hosted->m_frameEdit, &enter);
    EXPECT_TRUE(hosted->isVisible());
    EXPECT_TRUE(central->hasFocus());
    // Takes the hosted strip and the central edit with it. Afterwards theApp.m_pMainFrame is null,
    // which the last step relies on.
    delete frame;

    // Without a main window Enter does nothing at all.
    EXPECT_EQ(theApp.m_pMainFrame, nullptr);
    // Uses the fixture's own panel, which has no window behind it, so the handler must cope with
    // the null pointer.
    Panel().OnOK();
}

}  // namespace
