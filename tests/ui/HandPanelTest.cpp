/*
 * Exercises the hand panel against a real document: its block region, its action buttons, its mode
 * and mix selections, its focus handling and its texts. The fixture attaches a counting view to
 * the document, and MakePanel puts the panel beside a plain widget that stands for the grid view.
 * The panel registers itself in theApp, and the tests change theApp's grid size, frames and
 * palette and read back what the panel did to them. Values the panel reads while it is built, such
 * as the grid size and the language, must be set before MakePanel.
 */
#include "document/DocView.h"
#include "effects/ColorMix.h"
#include "effects/PaletteCycle.h"
#include "effects/hand/HandActionHost.h"
#include "support/AppFixture.h"
#include "support/CaseNames.h"
#include "support/RecordingLinks.h"
#include "ui/widgets/ButtonPictures.h"
#include "ui/panels/HandPanel.h"
#include "ui/widgets/ImageButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Counts the document's update calls, so a test can tell whether an action told the views to
// redraw.
class CountingView : public CDocView
{
public:
    void OnDocumentUpdate() override { ++updates; }
    int updates = 0;
};

// A panel whose block-move dialog answers as told.
class MovablePanel : public CHandPanel
{
public:
    using CHandPanel::CHandPanel;
    // Replaces the modal dialog, which would otherwise wait for a user. runs shows that it was
    // asked for, and answer decides whether the move counts as confirmed.
    bool RunBlockMoveDialog() override
    {
        ++runs;
        return answer;
    }
    bool answer = false;
    int runs = 0;
};

class HandPanelTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The base comes first and the document is made after it; the view is attached before any
        // panel exists, so it hears updates from the panel's construction too.
        MakeDocument().AddView(&view);
    }
    void TearDown() override
    {
        // The order matters: the focus link is cleared before host deletes the widget it points
        // to, and the view leaves the document while m_doc is still there, before the base cleans
        // up.
        SetMainFocusWidget(nullptr);
        host.reset();
        m_doc->RemoveView(&view);
        AppFixture::TearDown();
    }

    // The panel beside a stand-in for the grid view, in an active window.
    template <class Panel = CHandPanel>
    Panel* MakePanel()
    {
        // On a second call this deletes the earlier host with its panel before the new panel is
        // made, so the old panel's cleanup cannot erase the links the new one sets.
        host = std::make_unique<QWidget>();
        auto* row = new QHBoxLayout(host.get());
        auto* p = new Panel(host.get());
        gridView = new QWidget(host.get());
        // A plain QWidget takes no focus by default; without this policy the panel would have
        // nowhere to hand the focus back to.
        gridView->setFocusPolicy(Qt::StrongFocus);
        gridView->setMinimumSize(100, 100);
        row->addWidget(p);
        row->addWidget(gridView);
        SetMainFocusWidget(gridView);
        panel = p;
        return p;
    }
    void ShowActive()
    {
        // A widget reports hasFocus only in the active window, so tests that check the focus call
        // this first.
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }

    // Three frames of 3 x 4 cells; the second is current.
    void MakeFrames()
    {
        theApp.m_rows = 3;
        theApp.m_cols = 4;
        // Each frame repeats its number in every colour byte, so a pixel tells which frame it came
        // from.
        for (COLORREF c : {0x010101u, 0x020202u, 0x030303u})
            m_doc->m_frames.AddTail(FilledFrame(3, 4, c));
        // The position and the frame pointer describe the same frame and have to be set together.
        theApp.m_curFramePos = m_doc->m_frames.FindIndex(1);
        theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
    }

    static QStringList Items(const QComboBox* combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    static QImage Keyed(int pictureId)
    {
        // Loads the expected picture through the same button class and key colour as the panel, so
        // both images have gone through the same processing.
        CImageButton b;
        b.SetBitmaps(pictureId, kButtonKeyColor);
        return b.m_imageIn.pixmap.toImage();
    }

    CountingView view;
    // Owns the panel and the grid view as child widgets; the two raw pointers below dangle once it
    // is reset.
    std::unique_ptr<QWidget> host;
    QWidget* gridView = nullptr;
    CHandPanel* panel = nullptr;
};

TEST_F(HandPanelTest, StartsWithTheDefaultRectangleAndFirstItems)
{
    // The default rectangle is the middle half of the grid, so the size must be known first: 40 /
    // 4 = 10 and 10 + 20 - 1 = 29 for the columns, 6 and 17 for the rows.
    theApp.m_rows = 24;
    theApp.m_cols = 40;
    MakePanel();
    EXPECT_EQ(theApp.m_pHandPanel, panel);
    EXPECT_EQ(theApp.m_pHandPanelLink, panel);
    // The link points into the panel itself, so it is valid only as long as the panel lives.
    EXPECT_EQ(theApp.m_pBlockRegion, &panel->m_region);
    // Columns 10 to 29 and rows 6 to 17, not yet in use.
    EXPECT_FALSE(panel->m_region.m_defined);
    EXPECT_EQ(panel->m_region.Cells(), QRect(QPoint(10, 6), QPoint(29, 17)));
    // The rectangle already has coordinates, but without the defined flag it does not count as a
    // region.
    EXPECT_FALSE(UsableBlockRegion().has_value());
    for (const QComboBox* c : {panel->m_actionTypeCombo, panel->m_mixCombo, panel->m_fillModeCombo, panel->m_insertModeCombo})
        EXPECT_EQ(c->currentIndex(), 0);
    EXPECT_EQ(panel->m_repeatEdit->text(), "1");
    EXPECT_EQ(panel->RepeatCount(), 1);
    EXPECT_EQ(panel->m_workFrame, nullptr);
    EXPECT_FALSE(panel->UsbDevicePresent());
    EXPECT_FALSE(panel->UsbSync());
    EXPECT_EQ(panel->m_usbCombo->count(), 0);
    EXPECT_EQ(panel->m_buttons[CHandPanel::ButtonPen]->text(), "PEN");
    EXPECT_EQ(panel->m_buttons[CHandPanel::ButtonPen]->m_imageIn.pixmap.toImage(), Keyed(kPenPicture));
}

TEST_F(HandPanelTest, TheLinksGoWithThePanelWhateverClearedThemFirst)
{
    MakePanel();
    // With this link already null, the panel's destructor must still clear the other two, or they
    // would point to freed memory.
    theApp.m_pHandPanel = nullptr;  // as the main window does when it goes first
    host.reset();
    EXPECT_EQ(theApp.m_pHandPanelLink, nullptr);
    EXPECT_EQ(theApp.m_pBlockRegion, nullptr);
}

TEST_F(HandPanelTest, ActionTypeChoosesTheButtonPicturesAndHandsTheFocusBack)
{
    MakePanel();
    ShowActive();
    // Puts the focus somewhere other than the grid view, so the check at the end proves that it
    // moved.
    panel->m_mixCombo->setFocus();
    // The three arrays run in parallel: entry i of the picture lists belongs to button order[i].
    const int order[6] = {CHandPanel::ButtonA, CHandPanel::ButtonD, CHandPanel::ButtonW,
                          CHandPanel::ButtonS, CHandPanel::ButtonB, CHandPanel::ButtonF};
    const int move[6] = {213, 214, 216, 215, 191, 192};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(panel->m_buttons[size_t(order[i])]->m_imageIn.pixmap.toImage(), Keyed(move[i])) << i;

    panel->m_actionTypeCombo->setCurrentIndex(6);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // signal is sent by hand.
    emit panel->m_actionTypeCombo->activated(6);
    const int rotate[6] = {195, 197, 200, 199, 196, 198};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(panel->m_buttons[size_t(order[i])]->m_imageIn.pixmap.toImage(), Keyed(rotate[i])) << i;
    EXPECT_TRUE(gridView->hasFocus());
    EXPECT_EQ(panel->ActionType(), 6);
}

TEST_F(HandPanelTest, SaveInsertsACopyAfterTheCurrentFrameWhateverTheInsertMode)
{
    MakeFrames();
    MakePanel();
    // A mode that would replace the current frame; saving must insert a new one all the same.
    theApp.m_insertMode = OverwriteCurrent;
    Frame* before = theApp.m_pCurFrame;
    panel->OnSaveFrame();
    ASSERT_EQ(m_doc->m_frames.GetCount(), 4);
    EXPECT_NE(theApp.m_pCurFrame, before);
    // The copy of frame 1 lands at index 2 and becomes current. The frame it came from stays in
    // the list, so before can still be read.
    EXPECT_EQ(m_doc->m_frames.IndexOf(theApp.m_curFramePos), 2);
    EXPECT_EQ(theApp.m_pCurFrame->m_pixels, before->m_pixels);
    EXPECT_EQ(theApp.m_pCurFrame->m_rows, 3);

    // Without a current frame nothing happens.
    theApp.m_pCurFrame = nullptr;
    theApp.m_curFramePos = nullptr;
    panel->OnSaveFrame();
    EXPECT_EQ(m_doc->m_frames.GetCount(), 4);
}

// One row of the table: the region as the panel holds it, the size of the current frame, and how
// many of its cells must end up in the pen colour.
struct AllLightCase
{
    const char* name;
    bool defined;
    QRect region;            // x0, y0, x1, y1 as a rectangle of cells
    int frameRows, frameCols; // the current frame's own size (the grid is 3 x 4)
    int litCells;
};

class AllLightTest : public HandPanelTest, public ::testing::WithParamInterface<AllLightCase> {};

TEST_P(AllLightTest, FillsTheUsableRegionOrTheWholeFrameInPlace)
{
    const AllLightCase& c = GetParam();
    theApp.m_rows = 3;
    theApp.m_cols = 4;
    // The only frame in the list, so the count at the end shows that the fill changed it in place
    // and added none.
    m_doc->m_frames.AddTail(FilledFrame(c.frameRows, c.frameCols, 0x000001));
    theApp.m_curFramePos = m_doc->m_frames.GetHeadPosition();
    theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
    MakePanel();
    // Written after MakePanel, which would otherwise overwrite it with the default rectangle. The
    // corners are inclusive, and QRect built from two points gives back exactly those cells
    // through right() and bottom().
    panel->m_region.m_defined = c.defined;
    panel->m_region.x0 = c.region.left();
    panel->m_region.y0 = c.region.top();
    panel->m_region.x1 = c.region.right();
    panel->m_region.y1 = c.region.bottom();
    theApp.m_penColor = 0x00ABCDEF;
    // Taken just before the action, since making the document and the panel may already have
    // caused updates.
    const int updatesBefore = view.updates;

    panel->OnAllLight();

    const Frame& f = *theApp.m_pCurFrame;
    ASSERT_EQ(f.m_pixels.size(), size_t(c.frameRows * c.frameCols));
    int lit = 0;
    // Each pixel must be either lit or untouched, so a wrong colour fails here even if the count
    // happens to agree.
    for (COLORREF v : f.m_pixels) {
        if (v == 0x00ABCDEF)
            ++lit;
        else
            EXPECT_EQ(v, 0x000001u);
    }
    EXPECT_EQ(lit, c.litCells);
    EXPECT_EQ(m_doc->m_frames.GetCount(), 1);
    EXPECT_GT(view.updates, updatesBefore);
}

// In the last case the region covers columns 1 to 3 and rows 1 to 2, but the frame is 2 x 2, so
// only cell (1, 1) is lit. A reversed region is not put in order; it counts as none and all 12
// cells are lit.
INSTANTIATE_TEST_SUITE_P(
    Regions, AllLightTest,
    ::testing::Values(
        AllLightCase{"TwoCellsOfARegion", true, QRect(QPoint(2, 1), QPoint(3, 1)), 3, 4, 2},
        AllLightCase{"NoRegion", false, QRect(QPoint(2, 1), QPoint(3, 1)), 3, 4, 12},
        // A region being drawn counts as none.
        AllLightCase{"RegionBeingDrawn", true, QRect(QPoint(-1, 0), QPoint(1, 1)), 3, 4, 12},
        // A region left from a larger grid lies off this one: the whole frame.
        AllLightCase{"RegionOffTheGrid", true, QRect(QPoint(10, 6), QPoint(29, 17)), 3, 4, 12},
        AllLightCase{"RegionReversed", true, QRect(QPoint(3, 1), QPoint(2, 1)), 3, 4, 12},
        // A current frame smaller than the grid: only its own cells.
        AllLightCase{"FrameSmallerThanTheGrid", false, QRect(), 2, 2, 4},
        AllLightCase{"RegionBeyondASmallFrame", true, QRect(QPoint(1, 1), QPoint(3, 2)), 2, 2, 1}),
    NameOfCase());

TEST_F(HandPanelTest, AllLightWithoutACurrentFrameDoesNothing)
{
    MakePanel();
    // MakePanel adds no frames, so m_pCurFrame has nothing to point to; the fill must neither use
    // it nor create a frame.
    panel->OnAllLight();
    EXPECT_EQ(m_doc->m_frames.GetCount(), 0);
}

TEST_F(HandPanelTest, RegionDefineCancelAndMove)
{
    theApp.m_rows = 24;
    theApp.m_cols = 40;
    auto* p = MakePanel<MovablePanel>();
    const int updates = view.updates;
    p->OnRegionDefine();
    EXPECT_TRUE(p->m_region.m_defined);
    // A defined region with x0 at -1 is one still being drawn. Code that needs a finished
    // rectangle has to go through UsableBlockRegion, which refuses this state.
    EXPECT_EQ(p->m_region.x0, -1);
    EXPECT_GT(view.updates, updates);
    // While it is being drawn nobody uses it.
    EXPECT_FALSE(UsableBlockRegion().has_value());
    EXPECT_EQ(BlockOrWholeGrid(), QRect(0, 0, 40, 24));

    // The grid view stores the drawn rectangle.
    p->m_region.x0 = 2;
    p->m_region.y0 = 3;
    p->m_region.x1 = 5;
    p->m_region.y1 = 4;
    ASSERT_TRUE(UsableBlockRegion().has_value());

    // Cancel keeps the rectangle for the block-move dialog.
    p->OnRegionCancel();
    EXPECT_FALSE(p->m_region.m_defined);
    EXPECT_EQ(p->m_region.Cells(), QRect(QPoint(2, 3), QPoint(5, 4)));

    // With answer still false the dialog runs but is cancelled, so the views must not be told to
    // redraw.
    int before = view.updates;
    p->OnRegionMove();
    EXPECT_EQ(p->runs, 1);
    EXPECT_EQ(view.updates, before);
    p->answer = true;
    p->OnRegionMove();
    EXPECT_EQ(p->runs, 2);
    EXPECT_GT(view.updates, before);

    // The buttons run the same handlers.
    p->m_regionDefineButton->click();
    EXPECT_EQ(p->m_region.x0, -1);
    p->m_regionCancelButton->click();
    EXPECT_FALSE(p->m_region.m_defined);
    p->m_regionMoveButton->click();
    EXPECT_EQ(p->runs, 3);
}

TEST_F(HandPanelTest, ResetForgetsTheCachesAndCancelsTheRegionKeepingTheRectangle)
{
    MakePanel();
    MakeFrames();
    // A Rotate press with A builds the spiral sector table.
    panel->m_actionTypeCombo->setCurrentIndex(HandActionRotate);
    panel->m_buttons[CHandPanel::ButtonA]->click();
    EXPECT_FALSE(panel->ActionEngine().SpiralSectors().empty());
    // The values are the defined flag, then x0, y0, x1 and y1.
    panel->m_region = BlockRegion{true, 1, 2, 3, 4};
    // Called through the link in theApp, the way code that does not know the panel's class reaches
    // it.
    theApp.m_pHandPanelLink->Reset();
    EXPECT_FALSE(panel->m_region.m_defined);
    EXPECT_EQ(panel->m_region.Cells(), QRect(QPoint(1, 2), QPoint(3, 4)));
    EXPECT_TRUE(panel->ActionEngine().SpiralSectors().empty());
}

TEST_F(HandPanelTest, TheActionButtonsRunTheActionsWithThePanelsSelections)
{
    MakePanel();
    MakeFrames();
    theApp.m_paletteCount = 2;
    theApp.m_paletteColors[0] = 0x0000FF;
    theApp.m_paletteColors[1] = 0x00FF00;
    theApp.m_paletteCycleMode = PaletteCycleSingle;
    // One cell that differs from the rest of the frame, so the result shows both the old content
    // and what was moved onto it.
    theApp.m_pCurFrame->At(1, 0) = 0x000044;
    panel->m_repeatEdit->setText(QStringLiteral("2"));
    panel->m_mixCombo->setCurrentIndex(MixOr);
    panel->m_buttons[CHandPanel::ButtonA]->click();
    // Move left by two, mixed by Or; the new frame follows the second one.
    ASSERT_EQ(m_doc->m_frames.GetCount(), 4);
    EXPECT_EQ(m_doc->m_frames.IndexOf(theApp.m_curFramePos), 2);
    const Frame& f = *theApp.m_pCurFrame;
    EXPECT_EQ(f.At(1, 0), 0x020246u);  // 0x44 or the colour two cells on
    EXPECT_EQ(f.At(3, 0), 0x0202FFu);
    // The work frame is the one the action started from, index 1, not the new one at index 2.
    EXPECT_EQ(panel->m_workFrame, FrameList::At(m_doc->m_frames.FindIndex(1)));
    // The action used palette colour 0, so the cycle has moved on to colour 1 and the pen has
    // taken it.
    EXPECT_EQ(theApp.m_paletteIndex, 1);
    EXPECT_EQ(theApp.m_penColor, 0x00FF00u);

    // B and F with Rotate store nothing.
    panel->m_actionTypeCombo->setCurrentIndex(HandActionRotate);
    panel->m_buttons[CHandPanel::ButtonB]->click();
    panel->m_buttons[CHandPanel::ButtonF]->click();
    EXPECT_EQ(m_doc->m_frames.GetCount(), 4);
}

TEST_F(HandPanelTest, AnActionButtonStopsPlaybackFirst)
{
    RecordingMainFrame mainFrame;
    mainFrame.playing = true;
    // The panel reaches playback through this link, so it must be set before the button is
    // pressed.
    theApp.m_pMainFrameLink = &mainFrame;
    MakePanel();
    MakeFrames();
    panel->m_buttons[CHandPanel::ButtonW]->click();
    EXPECT_FALSE(mainFrame.playing);
    EXPECT_EQ(mainFrame.calls, QStringList({"stop"}));
    // Stopping playback does not use up the click: the action still runs and adds its frame to the
    // three.
    EXPECT_EQ(m_doc->m_frames.GetCount(), 4);
    // The main frame is a local object, so the link is cleared before it goes out of scope.
    theApp.m_pMainFrameLink = nullptr;
}

TEST_F(HandPanelTest, TheModeCombosSetTheApplicationsModes)
{
    MakePanel();
    // Counts down because the combos start at 0: each step is then a real change of the index, and
    // both modes end at 0.
    for (int i : {2, 1, 0}) {
        panel->m_insertModeCombo->setCurrentIndex(i);
        emit panel->m_insertModeCombo->activated(i);
        EXPECT_EQ(theApp.m_insertMode, i);
        panel->m_fillModeCombo->setCurrentIndex(i);
        emit panel->m_fillModeCombo->activated(i);
        EXPECT_EQ(theApp.m_penFillMode, i);
    }
    // Keys on the focused combo choose too.
    MakePanel();
    ShowActive();
    panel->m_insertModeCombo->setFocus();
    QTest::keyClick(panel->m_insertModeCombo, Qt::Key_Down);
    EXPECT_EQ(theApp.m_insertMode, OverwriteAndAdvance);
    // Refilling the lists for a language change leaves the modes alone.
    theApp.m_language = LangEnglish;
    // Refilling a combo changes its index on the way; that must not reach the modes in theApp.
    panel->ReloadTexts();
    EXPECT_EQ(theApp.m_insertMode, OverwriteAndAdvance);
    EXPECT_EQ(panel->m_insertModeCombo->currentIndex(), 1);
}

// The palette cycle mode before the pen is switched on, after it is on, and after it is off again.
struct PenCase
{
    int modeBefore;
    int modeAfterOn;
    int modeAfterOff;
};

class PenToggleTest : public HandPanelTest, public ::testing::WithParamInterface<PenCase> {};

// The cycle mode before, e.g. "FromCycleLarge".
std::string PenCaseName(const ::testing::TestParamInfo<PenCase>& info)
{
    // Indexed by the mode's numeric value, so the order must follow the mode constants. Googletest
    // needs names that are unique and made of letters, digits or underscores.
    static const char* const kModes[] = {"None", "Single", "Small", "Large", "Huge"};
    return std::string("FromCycle") + kModes[info.param.modeBefore];
}

TEST_P(PenToggleTest, ThePenSwitchMovesTheCycleModeBetweenNoneAndPenOnly)
{
    MakePanel();
    theApp.m_paletteCycleMode = BYTE(GetParam().modeBefore);
    // Switches on through the button and off through the handler, so both ways are covered. The
    // switch turns None into PenOnly and back; the other modes tested stay as they are.
    panel->m_buttons[CHandPanel::ButtonPen]->click();
    EXPECT_EQ(theApp.m_penOn, 1);
    EXPECT_EQ(theApp.m_paletteCycleMode, GetParam().modeAfterOn);
    panel->OnPenToggle();
    EXPECT_EQ(theApp.m_penOn, 0);
    EXPECT_EQ(theApp.m_paletteCycleMode, GetParam().modeAfterOff);
}

INSTANTIATE_TEST_SUITE_P(Modes, PenToggleTest,
                         ::testing::Values(PenCase{PaletteCycleNone, PaletteCyclePenOnly, PaletteCycleNone},
                                           PenCase{PaletteCycleLarge, PaletteCycleLarge, PaletteCycleLarge},
                                           PenCase{PaletteCycleSingle, PaletteCycleSingle, PaletteCycleSingle}),
                         PenCaseName);

TEST_F(HandPanelTest, MixColorReadsTheSelectedOperation)
{
    // Without a panel the function still works and mixes as Replace. The top byte is dropped:
    // 0xFF000002 becomes 0x000002.
    EXPECT_EQ(MixColorByHandPanel(0x000001, 0xFF000002), 0x000002u);
    MakePanel();
    EXPECT_EQ(panel->MixColor(0x000001, 0x000002), 0x000002u);
    panel->m_mixCombo->setCurrentIndex(MixAdd);
    // Add works on the whole number, not on each channel: 0xFF + 1 carries out of the red byte
    // into green and gives 0x000100.
    EXPECT_EQ(panel->MixColor(0x0000FF, 0x000001), 0x000100u);
    EXPECT_EQ(MixColorByHandPanel(0x0000FF, 0x000001), 0x000100u);
    panel->m_mixCombo->setCurrentIndex(MixInvert);
    // Invert uses the first colour and ignores the second: the inverse of white is 0, whereas
    // inverting 0x123456 would not be.
    EXPECT_EQ(panel->MixColor(0x00FFFFFF, 0x123456), 0x000000u);
    // No selection mixes as Replace.
    panel->m_mixCombo->setCurrentIndex(-1);
    EXPECT_EQ(panel->MixColor(0x0000FF, 0x12000001), 0x000001u);
}

TEST_F(HandPanelTest, TheRepeatCountTakesUpToFourDigits)
{
    MakePanel();
    ShowActive();
    panel->m_repeatEdit->clear();
    // An empty field counts as 0 repeats, not as the 1 it starts with.
    EXPECT_EQ(panel->RepeatCount(), 0);
    panel->m_repeatEdit->setFocus();
    // The letters and the minus sign are refused one by one, 1 to 4 fill the four places, and 5
    // and 6 no longer fit.
    QTest::keyClicks(panel->m_repeatEdit, "a-1x23456");
    EXPECT_EQ(panel->m_repeatEdit->text(), "1234");
    EXPECT_EQ(panel->RepeatCount(), 1234);
}

TEST_F(HandPanelTest, TheUsbBoxIsMirroredAndNothingIsSentWithoutADevice)
{
    MakePanel();
    panel->m_usbCheck->setChecked(true);
    EXPECT_TRUE(panel->UsbSync());
    // The box is ticked, so it is the lack of a device that makes both calls skip.
    EXPECT_EQ(panel->UsbSendFrame(0), UsbSendSkipped);
    EXPECT_EQ(panel->UsbSendFrame(1), UsbSendSkipped);
    EXPECT_EQ(panel->m_usbCheck->text(), "USB");
}

TEST_F(HandPanelTest, TheMouseOverThePanelSendsTheFocusToTheGridViewButTheRepeatCountKeepsIt)
{
    MakePanel();
    ShowActive();
    panel->m_mixCombo->setFocus();
    ASSERT_TRUE(panel->m_mixCombo->hasFocus());
    QTest::mouseMove(panel->m_saveButton);
    EXPECT_TRUE(gridView->hasFocus());

    panel->m_repeatEdit->setFocus();
    // The enter event is sent directly so that the combo surely receives one, then the mouse moves
    // over a button. Neither may take the focus while a number is being typed.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(panel->m_fillModeCombo, &enter);
    QTest::mouseMove(panel->m_allLightButton);
    EXPECT_TRUE(panel->m_repeatEdit->hasFocus());
}

TEST_F(HandPanelTest, EnterGivesTheFocusBackAndEscapeDoesNothing)
{
    MakePanel();
    ShowActive();
    panel->m_mixCombo->setFocus();
    QTest::keyClick(panel->m_mixCombo, Qt::Key_Escape);
    // The panel must swallow Escape: it neither closes nor gives up the focus, unlike Enter below.
    EXPECT_TRUE(panel->m_mixCombo->hasFocus());
    EXPECT_TRUE(panel->isVisible());
    panel->m_repeatEdit->setFocus();
    QTest::keyClick(panel->m_repeatEdit, Qt::Key_Return);
    EXPECT_TRUE(gridView->hasFocus());
    EXPECT_TRUE(panel->isVisible());
}

class HandPanelTextTest : public HandPanelTest
{
protected:
    void SetUp() override
    {
        // The base fixture runs first; the language files are then in place before a test makes
        // its panel.
        HandPanelTest::SetUp();
        // Holds only some of the keys on purpose: of the three fill modes, for instance, only item
        // 1 has a text, so the tests can see the fallback for items 0 and 2.
        WriteAppFile("English.ini",
                     "[Panel]\nPanelOp=Operation\n"
                     "[ToolBar]\nToolButtonBlockCancel=Cancel area\nToolButtonBlockSet=Define area\n"
                     "ToolButtonBlockMove=Move area\nToolButtonAllLight=All light\nToolButtonSave=Save\n"
                     "[PopupMenu]\nMovePopup=Move\nRotatePopup=Rotate\n"
                     "[ComboBox]\nComboBoxReplaceItem6=Subtract\nComboBoxFillItem1=Whole row\n"
                     "ComboBoxAddModeItem2=Current frame\n");
        WriteAppFile("Chinese.ini", "[ToolBar]\nToolButtonSave=存一帧\n");
    }
    // Reads the captions in a fixed order that the expected lists below follow.
    QStringList Texts() const
    {
        return {panel->m_operationGroup->title(),   panel->m_regionCancelButton->text(),
                panel->m_regionDefineButton->text(), panel->m_regionMoveButton->text(),
                panel->m_allLightButton->text(),     panel->m_saveButton->text()};
    }
};

TEST_F(HandPanelTextTest, EnglishFromTheLanguageFileWithChineseWhereAKeyIsMissing)
{
    // Chosen before MakePanel, because the panel takes its first texts while it is built.
    theApp.m_language = LangEnglish;
    MakePanel();
    EXPECT_EQ(Texts(), QStringList({"Operation", "Cancel area", "Define area", "Move area", "All light", "Save"}));
    EXPECT_EQ(panel->m_actionTypeCombo->itemText(0), "Move");
    EXPECT_EQ(panel->m_actionTypeCombo->itemText(1), QString::fromUtf8("对称"));
    EXPECT_EQ(panel->m_actionTypeCombo->count(), 8);
    EXPECT_EQ(panel->m_mixCombo->itemText(6), "Subtract");
    EXPECT_EQ(panel->m_mixCombo->itemText(9), "NXOR");
    EXPECT_EQ(panel->m_mixCombo->count(), 12);
    // One list can mix languages: item 1 comes from the file, the other two from the built-in
    // Chinese.
    EXPECT_EQ(Items(panel->m_fillModeCombo), QStringList({QString::fromUtf8("正常"), "Whole row", QString::fromUtf8("整列")}));
    EXPECT_EQ(panel->m_insertModeCombo->itemText(2), "Current frame");
    // The captions of the keys are never translated.
    EXPECT_EQ(panel->m_buttons[CHandPanel::ButtonA]->text(), "A");
    EXPECT_EQ(panel->m_buttons[CHandPanel::ButtonF]->text(), "F");
    // The tips start in the language, and a reload keeps them there.
    EXPECT_EQ(panel->m_buttons[CHandPanel::ButtonA]->toolTip(), "Push down keyboard'A'");
    panel->ReloadTexts();
    EXPECT_EQ(panel->m_buttons[CHandPanel::ButtonA]->toolTip(), "Push down keyboard'A'");
    EXPECT_EQ(panel->m_usbCheck->toolTip(), "USB Synchronous Transfer Switch");
}

TEST_F(HandPanelTextTest, ChineseFromTheBuiltInTextsAndChineseIni)
{
    theApp.m_language = LangSimplifiedChinese;
    MakePanel();
    // Made in Chinese, the panel shows the texts it was built with.
    EXPECT_EQ(Texts(), QStringList({QString::fromUtf8("操作"), QString::fromUtf8("区域取消"), QString::fromUtf8("区域定义"),
                                    QString::fromUtf8("区域移动"), QString::fromUtf8("全亮"), QString::fromUtf8("保存")}));
    // The built-in name of item 9 differs from the one a reload sets, so this line shows that no
    // reload has happened yet.
    EXPECT_EQ(panel->m_mixCombo->itemText(9), "XFOFF");
    // Only now is Chinese.ini used: the save button takes its new text, while the region move
    // button, which has no key there, keeps the built-in one.
    panel->ReloadTexts();
    EXPECT_EQ(panel->m_saveButton->text(), QString::fromUtf8("存一帧"));
    EXPECT_EQ(panel->m_mixCombo->itemText(9), "NXOR");
    EXPECT_EQ(panel->m_regionMoveButton->text(), QString::fromUtf8("区域移动"));
    EXPECT_EQ(panel->m_saveButton->toolTip(), QString::fromUtf8("插入当前帧"));
}

TEST_F(HandPanelTextTest, TraditionalChineseConvertsTheBuiltInTexts)
{
    theApp.m_language = LangTraditionalChinese;
    MakePanel();
    // Compares with BuiltinText rather than a fixed string, so it holds whether or not the
    // converter is available.
    EXPECT_EQ(panel->m_regionCancelButton->text(), BuiltinText(QString::fromUtf8("区域取消")));
    EXPECT_EQ(panel->m_saveButton->text(), BuiltinText(QString::fromUtf8("保存")));
    EXPECT_EQ(panel->m_actionTypeCombo->itemText(0), BuiltinText(QString::fromUtf8("移动")));
    panel->ReloadTexts();
    EXPECT_EQ(panel->m_regionDefineButton->toolTip(), BuiltinText(QString::fromUtf8("定义一个花样局部区域")));
    // The literal Traditional Chinese text can be expected only where a converter is available.
    if (theApp.m_textConverter.IsAvailable()) {
        EXPECT_EQ(panel->m_regionCancelButton->text(), QString::fromUtf8("區域取消"));
    }
}

TEST_F(HandPanelTextTest, ALanguageSwitchKeepsTheSelectedItems)
{
    theApp.m_language = LangSimplifiedChinese;
    MakePanel();
    // Selects items whose texts exist in both languages, so the same index can be recognised by
    // name after each switch.
    panel->m_mixCombo->setCurrentIndex(MixSubtract);
    panel->m_actionTypeCombo->setCurrentIndex(6);
    theApp.m_language = LangEnglish;
    panel->ReloadTexts();
    // The index is what survives the refill; the text shown for it changes with the language.
    EXPECT_EQ(panel->m_mixCombo->currentIndex(), MixSubtract);
    EXPECT_EQ(panel->m_mixCombo->currentText(), "Subtract");
    EXPECT_EQ(panel->m_actionTypeCombo->currentText(), "Rotate");
    theApp.m_language = LangSimplifiedChinese;
    panel->ReloadTexts();
    EXPECT_EQ(panel->m_mixCombo->currentText(), QString::fromUtf8("相减"));
}

}  // namespace
