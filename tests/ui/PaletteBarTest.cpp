/*
 * Exercises the colour bar below the grid: its swatches, the radio buttons for the cycle mode and
 * the strip of palette entries that the bar paints itself. The state lives in theApp, so a test
 * sets palette, index or language there, makes the bar, acts on it by mouse, key or call, and then
 * reads theApp and the swatches back. Some tests need no bar and call the free functions for
 * selecting and stepping, and one builds the whole main window. Palette, pen and swatch colours
 * are COLORREF values with red in the low byte, so grabbed pixels pass through FromQRgb before
 * they are compared with them.
 */
#include "effects/PaletteCycle.h"
#include "support/AppFixture.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/panels/HandPanel.h"
#include "ui/main/MainFrame.h"
#include "ui/panels/PaletteBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

namespace {

class PaletteBarTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        theApp.m_paletteCount = 3;
        // Dark red, dark green and dark blue, since a COLORREF is laid out as 0x00BBGGRR.
        theApp.m_paletteColors[0] = 0x000080;
        theApp.m_paletteColors[1] = 0x008000;
        theApp.m_paletteColors[2] = 0x800000;
    }
    void TearDown() override
    {
        // Cleared first because it points to gridView, which is destroyed together with host.
        SetMainFocusWidget(nullptr);
        host.reset();
        AppFixture::TearDown();
    }
    void MakeBar()
    {
        // The host owns the layout, gridView and bar through Qt's parent links, so the two raw
        // pointers are good only until host is reset.
        host = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(host.get());
        column->setContentsMargins(0, 0, 0, 0);
        gridView = new QWidget(host.get());
        // Lets the widget take the keyboard focus, which the focus test expects to come back to
        // it.
        gridView->setFocusPolicy(Qt::StrongFocus);
        gridView->setMinimumSize(100, 60);
        bar = new CPaletteBar(host.get());
        column->addWidget(gridView);
        column->addWidget(bar);
        SetMainFocusWidget(gridView);
        host->resize(1000, 120);
        host->show();
        host->activateWindow();
        // hasFocus is true only in the active window. A failure here returns from MakeBar alone;
        // the calling test still goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }
    // A point in the strip at a fraction of its width, in its middle row.
    QPoint StripAt(double fraction) const
    {
        // The fraction must stay below 1: at 1.0 the point would be one pixel past the strip's
        // right edge. With three entries, 0.9 falls in the last cell and 0.5 in the middle one.
        const QRect s = bar->m_stripRect;
        return QPoint(s.left() + int(fraction * s.width()), s.center().y());
    }
    QImage Look() const { return bar->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<QWidget> host;
    QWidget* gridView = nullptr;
    CPaletteBar* bar = nullptr;
};

TEST_F(PaletteBarTest, StartsInModeSingleWithTheRedPen)
{
    // Set to another mode beforehand, to show that making the bar is what switches to Single.
    theApp.m_paletteCycleMode = PaletteCycleNone;
    MakeBar();
    EXPECT_EQ(theApp.m_paletteCycleMode, PaletteCycleSingle);
    EXPECT_TRUE(bar->m_cycleButtons->button(1030)->isChecked());
    EXPECT_EQ(bar->m_penSwatch->Color(), 0x0000FFu);
    EXPECT_EQ(bar->m_baseSwatches[1]->Color(), 0x00FF00u);
    // Red and green composed, which is yellow as a COLORREF.
    EXPECT_EQ(bar->m_composeSwatches[4]->Color(), 0x00FFFFu);
    EXPECT_EQ(bar->m_composeSwatches[7]->Color(), 0x000000u);
    EXPECT_TRUE(bar->rect().contains(bar->m_stripRect));
    EXPECT_GT(bar->m_stripRect.width(), 100);
}

TEST_F(PaletteBarTest, AClickInTheStripPicksThatEntryAsThePenColour)
{
    MakeBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, StripAt(0.9));
    EXPECT_EQ(theApp.m_paletteIndex, 2);
    EXPECT_EQ(theApp.m_penColor, 0x800000u);
    EXPECT_EQ(bar->m_penSwatch->Color(), 0x800000u);
    QTest::mouseClick(bar, Qt::LeftButton, {}, StripAt(0.0));
    EXPECT_EQ(theApp.m_paletteIndex, 0);
    EXPECT_EQ(theApp.m_penColor, 0x000080u);
    // Outside the strip nothing is picked.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->m_stripRect.right() + 5, bar->m_stripRect.center().y()));
    EXPECT_EQ(theApp.m_paletteIndex, 0);
}

TEST_F(PaletteBarTest, TheStripShowsTheEntriesAndMarksTheSelectedOne)
{
    // Chosen before the bar is made, so the mark is already on the third cell at the first
    // painting.
    theApp.m_paletteIndex = 2;
    MakeBar();
    const QImage look = Look();
    const QRect s = bar->m_stripRect;
    const int third = s.width() / 3;
    EXPECT_EQ(FromQRgb(look.pixel(s.left() + third / 2, s.top() + 1)), 0x000080u);
    EXPECT_EQ(FromQRgb(look.pixel(s.left() + third + third / 2, s.top() + 1)), 0x008000u);
    // The selected cell is sampled in its bottom right corner, away from the "1" drawn in it.
    EXPECT_EQ(FromQRgb(look.pixel(s.right() - 1, s.bottom() - 1)), 0x800000u);
    // The framed strip on the bar's background.
    EXPECT_EQ(FromQRgb(look.pixel(s.left() - 1, s.center().y())), 0x000000u);
    EXPECT_EQ(FromQRgb(look.pixel(s.left() - 4, s.center().y())), 0xD8E9ECu);
    // The white "1" lies in the selected cell only.
    auto whiteIn = [&](int from, int to) {
        // Counts white pixels over the strip's full height for x from the first bound up to, but
        // not including, the second; each true comparison adds 1.
        int n = 0;
        for (int y = s.top(); y <= s.bottom(); ++y)
            for (int x = from; x < to; ++x)
                n += look.pixel(x, y) == qRgb(255, 255, 255);
        return n;
    };
    EXPECT_GT(whiteIn(s.left() + 2 * third, s.right()), 0);
    EXPECT_EQ(whiteIn(s.left(), s.left() + 2 * third), 0);
}

TEST_F(PaletteBarTest, AnEmptyPaletteDrawsNoCellsAndIgnoresClicks)
{
    theApp.m_paletteCount = 0;
    MakeBar();
    // A colour that is not in the palette, so a write to the pen by the click would show.
    theApp.m_penColor = 0x123456;
    QTest::mouseClick(bar, Qt::LeftButton, {}, StripAt(0.5));
    EXPECT_EQ(theApp.m_paletteIndex, 0);
    EXPECT_EQ(theApp.m_penColor, 0x123456u);
    const QImage look = Look();
    const QPoint mid = StripAt(0.5);
    // The colour array still holds its entries; the count of 0 alone must keep them from being
    // drawn.
    EXPECT_NE(FromQRgb(look.pixel(mid)), 0x000080u);
    // Selecting the entry of an empty palette leaves the pen as it is.
    bar->SelectPaletteColor();
    EXPECT_EQ(theApp.m_penColor, 0x123456u);
}

TEST_F(PaletteBarTest, SelectPaletteColorMakesTheIndexedEntryThePen)
{
    MakeBar();
    theApp.m_paletteIndex = 1;
    // Takes the index from theApp and updates both the pen and its swatch.
    bar->SelectPaletteColor();
    EXPECT_EQ(theApp.m_penColor, 0x008000u);
    EXPECT_EQ(bar->m_penSwatch->Color(), 0x008000u);
    // With three entries the valid indexes are 0 to 2, so this call must leave the pen alone.
    theApp.m_paletteIndex = 7;  // names no entry
    bar->SelectPaletteColor();
    EXPECT_EQ(theApp.m_penColor, 0x008000u);
}

TEST_F(PaletteBarTest, WithoutAColourBarThePenIsSetDirectly)
{
    theApp.m_paletteIndex = 2;
    // No bar has been made in this test, so the call has to reach the pen without one.
    SelectCurrentPaletteColor();
    EXPECT_EQ(theApp.m_penColor, 0x800000u);
}

TEST_F(PaletteBarTest, ThePenWalksThePaletteOnlyInModeSingle)
{
    theApp.m_paletteCycleMode = PaletteCycleSingle;
    theApp.m_paletteIndex = 1;
    // A step advances the index first and then takes that entry as the pen: 1 becomes 2, and the
    // next step wraps from 2 to 0.
    PenPaletteStep();
    EXPECT_EQ(theApp.m_paletteIndex, 2);
    EXPECT_EQ(theApp.m_penColor, 0x800000u);
    PenPaletteStep();
    EXPECT_EQ(theApp.m_paletteIndex, 0);
    EXPECT_EQ(theApp.m_penColor, 0x000080u);
    // In the other modes a step may change neither the index nor the pen; the mode is printed on
    // failure.
    for (int mode : {PaletteCycleNone, PaletteCycleSmall, PaletteCycleLarge, PaletteCycleHuge, PaletteCyclePenOnly}) {
        theApp.m_paletteCycleMode = BYTE(mode);
        theApp.m_penColor = 0x123456;
        PenPaletteStep();
        EXPECT_EQ(theApp.m_paletteIndex, 0) << mode;
        EXPECT_EQ(theApp.m_penColor, 0x123456u) << mode;
    }
}

TEST_F(PaletteBarTest, TheMainWindowsBarShowsTheSelectedEntryAndThePanelsGoWithTheWindow)
{
    theApp.m_language = LangEnglish;
    auto frame = std::make_unique<CMainFrame>();
    ASSERT_NE(frame->m_paletteBar, nullptr);
    EXPECT_EQ(theApp.m_pHandPanel, frame->m_handPanel);
    EXPECT_EQ(theApp.m_pBlockRegion, &frame->m_handPanel->m_region);
    theApp.m_paletteIndex = 2;
    SelectCurrentPaletteColor();
    EXPECT_EQ(frame->m_paletteBar->m_penSwatch->Color(), 0x800000u);
    theApp.m_paletteCycleMode = PaletteCycleSingle;
    // From index 2 the step wraps to entry 0, and the window's swatch must follow.
    PenPaletteStep();
    EXPECT_EQ(frame->m_paletteBar->m_penSwatch->Color(), 0x000080u);
    // theApp outlives the window, so the pointers to the hand panel and its region must be null
    // afterwards or they would dangle.
    frame.reset();
    EXPECT_EQ(theApp.m_pHandPanel, nullptr);
    EXPECT_EQ(theApp.m_pHandPanelLink, nullptr);
    EXPECT_EQ(theApp.m_pBlockRegion, nullptr);
}

TEST_F(PaletteBarTest, ComposeSwatchesSetThePenAndKeepTheIndex)
{
    MakeBar();
    theApp.m_paletteIndex = 1;
    QTest::mouseClick(bar->m_composeSwatches[4], Qt::LeftButton);
    EXPECT_EQ(theApp.m_penColor, 0x00FFFFu);
    EXPECT_EQ(bar->m_penSwatch->Color(), 0x00FFFFu);
    // The composed colour is not a palette entry, so the index keeps naming entry 1.
    EXPECT_EQ(theApp.m_paletteIndex, 1);
    // The basic colours are only shown.
    QTest::mouseClick(bar->m_baseSwatches[2], Qt::LeftButton);
    EXPECT_EQ(theApp.m_penColor, 0x00FFFFu);
}

TEST_F(PaletteBarTest, TheRadioButtonsChooseTheCycleMode)
{
    MakeBar();
    // Button 1002 stands for two modes, told apart by m_penOn at the time of the click. It comes
    // twice in a row, so the second click, on a button already checked, must set the mode anew as
    // well.
    const struct { int id; int penOn; int mode; } cases[] = {
        {1031, 0, PaletteCycleSmall}, {1032, 0, PaletteCycleLarge}, {1033, 0, PaletteCycleHuge},
        {1030, 0, PaletteCycleSingle}, {1002, 1, PaletteCyclePenOnly}, {1002, 0, PaletteCycleNone},
    };
    for (const auto& c : cases) {
        theApp.m_penOn = BYTE(c.penOn);
        bar->m_cycleButtons->button(c.id)->click();
        EXPECT_EQ(theApp.m_paletteCycleMode, c.mode) << c.id;
    }
    EXPECT_EQ(bar->m_cycleButtons->button(1002)->text(), "None");
}

TEST_F(PaletteBarTest, ARightClickInTheStripEndsOnTheFirstEntry)
{
    MakeBar();
    theApp.m_paletteIndex = 2;
    theApp.m_penColor = 0x777777;
    // The click lands on the middle entry, yet both index and pen end on entry 0.
    QTest::mouseClick(bar, Qt::RightButton, {}, StripAt(0.5));
    EXPECT_EQ(theApp.m_paletteIndex, 0);
    EXPECT_EQ(theApp.m_penColor, 0x000080u);
    // Outside the strip it does nothing.
    theApp.m_paletteIndex = 2;
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(theApp.m_paletteIndex, 2);
}

TEST_F(PaletteBarTest, TheBarNeverKeepsTheFocus)
{
    MakeBar();
    bar->m_cycleButtons->button(1031)->setFocus();
    // Moving the mouse over the bar's label is enough to send the focus back to the widget named
    // in MakeBar.
    QTest::mouseMove(bar->m_composeLabel);
    EXPECT_TRUE(gridView->hasFocus());
    bar->m_cycleButtons->button(1031)->setFocus();
    // The Return key, pressed on the focused radio button, gives it back too.
    QTest::keyClick(bar->m_cycleButtons->button(1031), Qt::Key_Return);
    EXPECT_TRUE(gridView->hasFocus());
}

TEST_F(PaletteBarTest, TextsInTheThreeLanguages)
{
    WriteAppFile("English.ini", "[Label]\nLabelBaseColor=Basic\nLabelComposeColor=Compose\n"
                                "[CheckBox]\nPaletteCheckBox=Palette cycle\n");
    // Holds only the first label, so the other two texts must fall back to the built-in ones.
    WriteAppFile("Chinese.ini", "[Label]\nLabelBaseColor=基础色\n");

    theApp.m_language = LangEnglish;
    MakeBar();
    EXPECT_EQ(bar->m_baseLabel->text(), "Basic");
    EXPECT_EQ(bar->m_composeLabel->text(), "Compose");
    EXPECT_EQ(bar->m_cycleGroup->title(), "Palette cycle");

    theApp.m_language = LangSimplifiedChinese;
    bar->ReloadTexts();
    EXPECT_EQ(bar->m_baseLabel->text(), QString::fromUtf8("基础色"));
    EXPECT_EQ(bar->m_composeLabel->text(), QString::fromUtf8("合成色"));
    EXPECT_EQ(bar->m_cycleGroup->title(), QString::fromUtf8("调色板颜色循环"));

    theApp.m_language = LangTraditionalChinese;
    bar->ReloadTexts();
    // The label from Chinese.ini is not used here; the built-in text is expected, passed through
    // BuiltinText while this language is set.
    EXPECT_EQ(bar->m_baseLabel->text(), BuiltinText(QString::fromUtf8("基本色")));
    EXPECT_EQ(bar->m_cycleGroup->title(), BuiltinText(QString::fromUtf8("调色板颜色循环")));
    // The radio texts stay.
    EXPECT_EQ(bar->m_cycleButtons->button(1033)->text(), "Huge");
}

TEST_F(PaletteBarTest, TheStripFollowsItsPlaceAfterALanguageSwitch)
{
    WriteAppFile("English.ini", "[Label]\nLabelBaseColor=Basic colours of the pen\n"
                                "LabelComposeColor=Composed colours of the pen\n"
                                "[CheckBox]\nPaletteCheckBox=Palette cycle of the pen colour\n");
    theApp.m_language = LangSimplifiedChinese;
    MakeBar();
    const struct { const char* name; int language; } switches[] = {
        {"to longer texts", LangEnglish},
        {"back to shorter texts", LangSimplifiedChinese},
        {"to converted texts", LangTraditionalChinese},
    };
    for (const auto& c : switches) {
        const QRect before = bar->m_stripRect;
        theApp.m_language = BYTE(c.language);
        bar->ReloadTexts();
        // Changed texts make Qt post a layout request. It has to be handled before the geometry is
        // read, or the old places would be compared.
        QCoreApplication::processEvents();
        // The placeholder's rectangle in the bar's own coordinates, the ones in which the strip is
        // painted and clicked.
        const QRect place(bar->m_stripPlace->mapTo(bar, QPoint(0, 0)), bar->m_stripPlace->size());
        EXPECT_EQ(bar->m_stripRect, place) << c.name;
        EXPECT_FALSE(bar->m_stripRect.intersects(bar->m_cycleGroup->geometry())) << c.name;
        // Only the step to the longer English texts is certain to move the strip.
        if (c.language == LangEnglish) {
            EXPECT_NE(bar->m_stripRect, before) << c.name;
        }
        // A click on the place's last cell picks the last entry.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(place.right() - 2, place.center().y()));
        EXPECT_EQ(theApp.m_paletteIndex, 2) << c.name;
        // Reset so that the 2 expected in the next round can only come from that round's click.
        theApp.m_paletteIndex = 0;
    }
}

TEST_F(PaletteBarTest, MadeInChineseItShowsTheTextsItWasBuiltWith)
{
    theApp.m_language = LangSimplifiedChinese;
    MakeBar();
    EXPECT_EQ(bar->m_baseLabel->text(), QString::fromUtf8("基本色"));
    // This title differs from the one ReloadTexts sets for the same language in the test of the
    // three languages, so a new bar and a reloaded one must be checked apart.
    EXPECT_EQ(bar->m_cycleGroup->title(), QString::fromUtf8("调色板循环模式"));
}

}  // namespace
