/*
 * Tests the notes page, which generates frames of moving bars in the palette's colours. The page
 * is used without being opened: SetUp() seeds the random generator, fills the palette and calls
 * OnInitDialog(), then Generate() sets the controls and calls OnOK(). The outcome is read back as
 * the frame count, the recorded messages and the text pictures from GeneratedRun(). The bars
 * depend on the random sequence, so the fixed seed is what makes a run repeatable.
 */
#include "PatternFixture.h"
#include "app/ClassicRand.h"
#include "app/MemoryCheck.h"
#include "support/CaseNames.h"
#include "ui/dialogs/NotesPage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class NotesPageTest : public PatternFixture
{
protected:
    void SetUp() override
    {
        PatternFixture::SetUp();
        SeedClassicRand(1);
        // Palette: red, green, blue; the table beyond holds white.
        theApp.m_paletteColors.fill(RGB(255, 255, 255));
        theApp.m_paletteColors[0] = RGB(255, 0, 0);
        theApp.m_paletteColors[1] = RGB(0, 255, 0);
        theApp.m_paletteColors[2] = RGB(0, 0, 255);
        // Only the first three entries count as the palette; a bar that reaches further shows the
        // white behind them.
        theApp.m_paletteCount = 3;
        page = std::make_unique<CNotesPage>(nullptr);
        page->OnInitDialog();
    }
    void TearDown() override
    {
        // The page goes first, while what the base fixture set up still exists.
        page.reset();
        SeedClassicRand(1);
        PatternFixture::TearDown();
    }
    void Generate(bool vertical, int range, const QString& count)
    {
        (vertical ? page->m_verticalRadio : page->m_horizontalRadio)->setChecked(true);
        page->m_rangeCombo->setCurrentIndex(range);
        page->m_countEdit->setText(count);
        page->OnOK();
    }

    std::unique_ptr<CNotesPage> page;
};

TEST_F(NotesPageTest, StartsVerticalOverAllColumnsWithNoCount)
{
    EXPECT_TRUE(page->m_verticalRadio->isChecked());
    EXPECT_FALSE(page->m_horizontalRadio->isChecked());
    EXPECT_EQ(page->m_rangeCombo->currentText(), QStringLiteral("所有列(行)"));
    EXPECT_EQ(page->m_rangeCombo->count(), 3);
    EXPECT_TRUE(page->m_countEdit->text().isEmpty());
    EXPECT_EQ(page->m_countLabel->text(), QStringLiteral("自动生成帧数："));
    EXPECT_EQ(page->m_directionGroup->title(), QStringLiteral("方向"));
}

TEST_F(NotesPageTest, EnglishTextsComeFromTheLanguageFile)
{
    WriteAppFile(QStringLiteral("English.ini"),
                 "[AutoLabel]\nDirection=Direction\nLabelAutoGenerateFrames=Frames:\n[AutoComboBox]\n"
                 "ComboBoxNoteItem2=Even\n[AutoRadioGroup]\nRadioGroupDirectionItem0=Vertical\n"
                 "RadioGroupDirectionItem1=Horizontal\n[Message]\nPaletteIsEmpty=No colours.\n");
    theApp.m_language = LangEnglish;
    page->m_rangeCombo->setCurrentIndex(2);
    // OnInitDialog() loads the texts, and SetUp() ran it before the language changed, so it has to
    // run again. Item 2 is picked once more afterwards because the refill may move the selection.
    page->OnInitDialog();
    page->m_rangeCombo->setCurrentIndex(2);
    EXPECT_EQ(page->m_directionGroup->title(), QStringLiteral("Direction"));
    EXPECT_EQ(page->m_countLabel->text(), QStringLiteral("Frames:"));
    EXPECT_EQ(page->m_rangeLabel->text(), QStringLiteral("范围"));  // key missing: the default
    EXPECT_EQ(page->m_rangeCombo->currentText(), QStringLiteral("Even"));
    EXPECT_EQ(page->m_verticalRadio->text(), QStringLiteral("Vertical"));
    EXPECT_EQ(page->m_horizontalRadio->text(), QStringLiteral("Horizontal"));
    EXPECT_EQ(page->m_emptyPaletteText, QStringLiteral("No colours."));
}

TEST_F(NotesPageTest, AnEmptyPaletteIsRefusedWithItsMessage)
{
    // The table still holds its colours, so emptiness is judged by the count, and as it stands
    // when OK is pressed.
    theApp.m_paletteCount = 0;
    Generate(true, 0, QStringLiteral("5"));
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("调色板中颜色为空")});
    EXPECT_EQ(FrameCount(), 3);
}

struct CountCase
{
    const char* name;
    const char* count;
};

// WithParamInterface and not TestWithParam, which would bring in ::testing::Test a second time
// beside the one from NotesPageTest.
class NotesCountTest : public NotesPageTest, public ::testing::WithParamInterface<CountCase>
{
};

TEST_P(NotesCountTest, MakesNoFramesAndNoMessage)
{
    Generate(true, 0, QString::fromLatin1(GetParam().count));
    EXPECT_EQ(FrameCount(), 3);
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Counts, NotesCountTest,
                         ::testing::Values(CountCase{"empty", ""}, CountCase{"zero", "0"}), NameOfCase());

// The fixture grid has 6 rows: from the start state the first column's peaks are
// 41 % 6 = 5, 18467 % 6 = 5, ...; the kept frames show the bars already moving.
TEST_F(NotesPageTest, GeneratesTheCountOfFramesWithBarsFromTheBottom)
{
    Generate(true, 1, QStringLiteral("20"));
    const std::vector<QStringList> run = GeneratedRun();
    ASSERT_EQ(run.size(), 20u);
    for (const QStringList& frame : run) {
        // Peaks are remainders modulo 6, so at most 5, and a bar cannot fill all six rows.
        EXPECT_EQ(frame[0], QStringLiteral("........"));  // never the top row
        for (const QString& row : frame)
            for (int x = 1; x < 8; x += 2)
                EXPECT_EQ(row[x], QLatin1Char('.'));  // only columns 0, 2, 4, 6
    }
    // Somewhere a bar of length at least 4 shows the table beyond the palette (white).
    bool beyond = false;
    // Entries 0 to 2 are red, green and blue, so the fourth cell of a bar takes entry 3, which is
    // white.
    for (const QStringList& frame : run)
        for (const QString& row : frame)
            beyond = beyond || row.contains(QLatin1Char('W'));
    EXPECT_TRUE(beyond);
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

TEST_F(NotesPageTest, HorizontalBarsOnOneColumnEndWithBlackFrames)
{
    theApp.m_cols = 1;
    // The frames are made again after the width changes, so that they are one column wide too.
    MakeFrames();
    Generate(false, 0, QStringLiteral("4"));
    const std::vector<QStringList> run = GeneratedRun();
    ASSERT_EQ(run.size(), 4u);
    // A remainder modulo 1 is 0, so with one column the bars have no length and all six rows stay
    // dark.
    for (const QStringList& frame : run)
        EXPECT_EQ(frame, QStringList(6, QStringLiteral(".")));
}

TEST_F(NotesPageTest, AHugeCountIsRefusedByTheMemoryCheck)
{
    // The budget has room for 100 frames, yet the message reports 0: an oversized request is
    // refused as a whole instead of being filled up to the limit.
    SetMemoryBudgetForTests(FrameBytes(kRows, kCols) * 100);
    Generate(true, 0, QStringLiteral("99999999999"));
    EXPECT_EQ(FrameCount(), 3);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("内存不足，只生成了 0 帧。")});
}

}  // namespace
