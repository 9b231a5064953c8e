// The property sheet: its pages give new objects and a grabbed object their pen,
// brush, background and colours; bad widths are refused with a message; the colour
// targets; the roll-up; the previews.
#include "CanvasWindowsFixture.h"
#include "canvas/Unit.h"
#include "ui/dialogs/DLineDlg1.h"
#include "ui/dialogs/DLineDlg2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

using PropertySheetTest = CanvasWindowsTest;

// Drives the page through its widgets. Neither setCurrentIndex() nor setText() sends the signals
// Qt sends for user input, so activated() and editingFinished() are emitted by hand.
// ExpectChosen() holds the matching values and has to change with this function.
void ChooseStyle(CDLineDlg1& page)
{
    page.m_penGroup->button(PS_DASH)->click();
    page.m_brushGroup->button(BS_HATCHED)->click();
    // The id is a position in the page's own order: position 3 gives HS_CROSS, whose GDI value is
    // 4.
    page.m_hatchGroup->button(3)->click();  // "CROSS"
    page.m_bkModeCombo->setCurrentIndex(1);
    emit page.m_bkModeCombo->activated(1);
    page.m_widthEdit->setText(QStringLiteral("12"));
    emit page.m_widthEdit->editingFinished();
}

// A checked target follows the current colour, so the pen is unchecked before green is set; left
// checked, it would turn green too. Checking the brush copies red into it until the last call
// replaces that. Colours are COLORREF, 0x00BBGGRR, so 0x0000FF is red.
void ChooseColors(CDLineDlg2& page)
{
    page.m_targets[CDLineDlg2::TargetPen]->click();
    page.SetCurrentColor(0x0000FF);
    page.m_targets[CDLineDlg2::TargetPen]->click();  // unchecked again
    page.m_targets[CDLineDlg2::TargetBrush]->click();
    page.SetCurrentColor(0x00FF00);
}

void ExpectChosen(const CUnit& object)
{
    EXPECT_EQ(object.m_penStyle, PS_DASH);
    EXPECT_EQ(object.m_penWidth, 12);
    EXPECT_EQ(object.m_brushStyle, BS_HATCHED);
    EXPECT_EQ(object.m_hatch, HS_CROSS);
    EXPECT_EQ(object.m_bkMode, TRANSPARENT);
    EXPECT_EQ(object.m_penColor, 0x0000FFu);
    EXPECT_EQ(object.m_brushColor, 0x00FF00u);
    EXPECT_EQ(object.m_bkColor, 0xFFFFFFu);
}

TEST_F(PropertySheetTest, PagesStartWithTheDefaults)
{
    const CanvasSheetValues v = Sheet().Values();
    const CanvasSheetValues defaults;
    EXPECT_EQ(v.penStyle, defaults.penStyle);
    // Literals instead of fields of defaults, so a changed default fails here even when page and
    // struct agree.
    EXPECT_EQ(v.penWidth, 1);
    EXPECT_EQ(v.hatch, HS_BDIAGONAL);
    EXPECT_EQ(v.brushStyle, BS_HOLLOW);
    EXPECT_EQ(v.bkMode, OPAQUE);
    EXPECT_EQ(v.brushColor, 0xFFFFFFu);
    EXPECT_EQ(Sheet().m_pStylePage->m_bkModeCombo->currentIndex(), 0);
    EXPECT_EQ(Sheet().m_pStylePage->m_widthSpin->maximum(), 1000);
}

TEST_F(PropertySheetTest, NewObjectsTakeThePages)
{
    ChooseStyle(*Sheet().m_pStylePage);
    ChooseColors(*Sheet().m_pColorPage);
    view->OnCommand(CmdCanvasToolRectangle);
    Click(W(10, 10));
    Click(W(60, 50));
    ASSERT_EQ(Model().m_rectangles.size(), 1u);
    ExpectChosen(*Model().m_rectangles[0]);
}

// The line is drawn before the pages change, so it starts with the defaults. The first click with
// the select tool only selects it and leaves the width at 1; the second, on its end point, grabs
// it, and then the pages' values reach it.
TEST_F(PropertySheetTest, AGrabbedObjectTakesThePages)
{
    view->OnCommand(CmdCanvasToolLine);
    Click(W(-50, 0));
    Click(W(50, 0));
    ChooseStyle(*Sheet().m_pStylePage);
    ChooseColors(*Sheet().m_pColorPage);
    view->OnCommand(CmdCanvasToolSelect);
    Click(W(20, 0));
    CUnit& line = *Model().m_lines.at(0);
    ASSERT_TRUE(line.m_selected);
    EXPECT_EQ(line.m_penWidth, 1);
    Click(W(-50, 0));
    ExpectChosen(line);
}

// Here the values flow the other way, from the grabbed object to the page. The line is drawn
// dashed and the page then set to dotted, so the dash found at the end must come from the line.
TEST_F(PropertySheetTest, CopyStyleShowsTheGrabbedObjectsValues)
{
    ChooseStyle(*Sheet().m_pStylePage);
    view->OnCommand(CmdCanvasToolLine);
    Click(W(-50, 0));
    Click(W(50, 0));
    Sheet().m_pStylePage->m_penGroup->button(PS_DOT)->click();
    view->OnCommand(CmdCanvasCopyStyle);
    view->OnCommand(CmdCanvasToolSelect);
    Click(W(20, 0));
    Click(W(-50, 0));
    EXPECT_EQ(Sheet().m_pStylePage->m_penStyle, PS_DASH);
    EXPECT_TRUE(Sheet().m_pStylePage->m_penGroup->button(PS_DASH)->isChecked());
}

// One rejected input. GoogleTest appends name to the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct BadWidth
{
    const char* name;
    const char* typed;
};

class PropertySheetWidthTest : public CanvasWindowsTest, public ::testing::WithParamInterface<BadWidth>
{
};

// Enters a good width first, so that the refusal goes back to something other than the default 1.
// ReadWidth() must restore both field and text, and a message count of 1 also shows that the valid
// 7 raised none.
TEST_P(PropertySheetWidthTest, BadWidthIsRefusedWithAMessage)
{
    CDLineDlg1& page = *Sheet().m_pStylePage;
    page.m_widthEdit->setText(QStringLiteral("7"));
    ASSERT_TRUE(page.ReadWidth());
    page.m_widthEdit->setText(QString::fromLatin1(GetParam().typed));
    EXPECT_FALSE(page.ReadWidth());
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 1);
    EXPECT_EQ(page.m_penWidth, 7);
    EXPECT_EQ(page.m_widthEdit->text(), QStringLiteral("7"));
}

// 10001 is one past the largest accepted width. The 20-digit number overflows even 64 bits and
// must be refused, not wrapped into range.
INSTANTIATE_TEST_SUITE_P(Widths, PropertySheetWidthTest,
                         ::testing::Values(BadWidth{"Zero", "0"}, BadWidth{"AboveTenThousand", "10001"},
                                           BadWidth{"Negative", "-3"}, BadWidth{"NotANumber", "wide"},
                                           BadWidth{"Empty", ""}, BadWidth{"Huge", "99999999999999999999"}),
                         [](const ::testing::TestParamInfo<BadWidth>& param) { return std::string(param.param.name); });

TEST_F(PropertySheetTest, WidthAboveTenIsPreviewedAtTenAndUsedInFull)
{
    CDLineDlg1& page = *Sheet().m_pStylePage;
    page.m_widthEdit->setText(QStringLiteral("10000"));
    ASSERT_TRUE(page.ReadWidth());
    EXPECT_EQ(Sheet().Values().penWidth, 10000);
    page.DrawPenPreview();
    const QImage& preview = page.PenPreview();
    // A 10-pixel line around the middle row, white above and below it.
    const int middle = preview.height() / 2;
    // The mask drops the alpha byte. A pen of 10 reaches about 5 rows from the middle, so rows 8
    // away stay white; one drawn at 10000 would blacken them.
    EXPECT_EQ(preview.pixel(preview.width() / 2, middle) & 0xFFFFFF, 0u);
    EXPECT_EQ(preview.pixel(preview.width() / 2, middle - 8) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(preview.pixel(preview.width() / 2, middle + 8) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(PropertySheetTest, HatchRadiosFollowBrushStyleAndBackgroundMode)
{
    CDLineDlg1& page = *Sheet().m_pStylePage;
    EXPECT_FALSE(page.m_hatchGroup->button(0)->isEnabled());
    page.m_brushGroup->button(BS_HATCHED)->click();
    EXPECT_TRUE(page.m_hatchGroup->button(0)->isEnabled());
    page.m_brushGroup->button(BS_SOLID)->click();
    EXPECT_FALSE(page.m_hatchGroup->button(0)->isEnabled());
    // "clarity" enables them whatever the brush.
    emit page.m_bkModeCombo->activated(1);
    EXPECT_TRUE(page.m_hatchGroup->button(0)->isEnabled());
    // Only the signal was sent and the combo's index was not set, so the mode comes from the
    // signal's argument.
    EXPECT_EQ(page.m_bkMode, TRANSPARENT);
    for (int i = 0; i < 6; ++i) {
        page.m_hatchGroup->button(i)->click();
        EXPECT_EQ(page.m_hatchStyle, CDLineDlg1::HatchStyleOfIndex(i));
    }
    EXPECT_EQ(CDLineDlg1::HatchStyleOfIndex(0), HS_BDIAGONAL);
    EXPECT_EQ(CDLineDlg1::HatchStyleOfIndex(5), HS_VERTICAL);
}

TEST_F(PropertySheetTest, ColourTargets)
{
    CDLineDlg2& page = *Sheet().m_pColorPage;
    // No target: only the current colour changes.
    page.SetCurrentColor(0x123456);
    EXPECT_EQ(page.m_curColor, 0x123456u);
    EXPECT_EQ(page.m_penColor, 0u);
    EXPECT_EQ(page.m_brushColor, 0xFFFFFFu);
    EXPECT_EQ(page.m_red, 0x56);
    EXPECT_EQ(page.m_blue, 0x12);
    // Checking and unchecking both copy the current colour.
    page.m_targets[CDLineDlg2::TargetPen]->click();
    EXPECT_EQ(page.m_penColor, 0x123456u);
    page.SetCurrentColor(0x00FF00);
    EXPECT_EQ(page.m_penColor, 0x00FF00u);
    page.SetCurrentColor(0x0000AA);
    page.m_targets[CDLineDlg2::TargetPen]->click();
    EXPECT_FALSE(page.m_targets[CDLineDlg2::TargetPen]->isChecked());
    EXPECT_EQ(page.m_penColor, 0x0000AAu);
    page.SetCurrentColor(0x00AA00);
    EXPECT_EQ(page.m_penColor, 0x0000AAu);
    // Restores red 0xAA and green 0, the two components the slider check below expects to survive.
    page.SetCurrentColor(0x0000AA);
    // A slider move builds the colour from the three components.
    page.OnSlider(CDLineDlg2::Blue, 0x80);
    EXPECT_EQ(page.m_curColor, RGB(0xAA, 0x00, 0x80));
    // The palette dialog, cancelled and chosen.
    m_prompter.colorAnswers.push_back(std::nullopt);
    page.m_paletteButton->click();
    EXPECT_EQ(page.m_curColor, RGB(0xAA, 0x00, 0x80));
    m_prompter.colorAnswers.push_back(QColor(1, 2, 3));
    page.m_paletteButton->click();
    EXPECT_EQ(page.m_curColor, RGB(1, 2, 3));
    EXPECT_EQ(CDLineDlg2::Presets()[1], 0xFF0000u);
}

// The default pen is black, so the rectangle's corner gives a black pixel to pick. Grey is set
// first, so the 0 read afterwards must come from that pixel. Picking lasts for one click: the mode
// goes from 4 back to 0.
TEST_F(PropertySheetTest, EyedropperSetsTheCurrentColour)
{
    view->OnCommand(CmdCanvasToolRectangle);
    Click(W(10, 10));
    Click(W(60, 50));
    Sheet().m_pColorPage->m_pickButton->click();
    EXPECT_EQ(Sheet().Values().pickMode, 4);
    Sheet().m_pColorPage->SetCurrentColor(0x777777);
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, W(10, 10));
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, W(10, 10));
    EXPECT_EQ(Sheet().m_pColorPage->m_curColor, 0u);
    EXPECT_EQ(Sheet().m_pColorPage->m_pickMode, 0);
}

TEST_F(PropertySheetTest, RollsUpToAThirteenthAndBack)
{
    Sheet().show();
    Sheet().resize(300, 300);
    ASSERT_EQ(Sheet().height(), 300);
    ASSERT_TRUE(g_propertySheetExpanded);
    Sheet().ToggleRolledUp();
    // 300 / 13 is 23 in whole numbers, and the rolled-up height is one more. Unrolling gives 23 *
    // 13 = 299, a pixel less than before.
    EXPECT_EQ(Sheet().height(), 24);
    EXPECT_FALSE(g_propertySheetExpanded);
    Sheet().ToggleRolledUp();
    EXPECT_EQ(Sheet().height(), 299);
    EXPECT_TRUE(g_propertySheetExpanded);
}

}  // namespace
