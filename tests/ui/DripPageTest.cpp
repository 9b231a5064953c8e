/*
 * Runs a dialog page for a dripping-water effect and checks the frames that OnOK inserts into a
 * document of three frames. Drops fall down a column and spread out over one row after another
 * from the bottom until the grid is red. Generate picks the colours and one of two patterns before
 * it calls OnOK; a run that is refused leaves a message with the prompter and the document as it
 * was.
 */
#include "PatternFixture.h"
#include "app/MemoryCheck.h"
#include "ui/dialogs/DripPage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

class DripPageTest : public PatternFixture
{
protected:
    void SetUp() override
    {
        PatternFixture::SetUp();
        page = std::make_unique<CDripPage>(nullptr);
        page->OnInitDialog();
    }
    void TearDown() override
    {
        page.reset();
        PatternFixture::TearDown();
    }
    // Red drops into white.
    void Generate(int pattern)
    {
        page->m_colors.foreground->setCurrentIndex(0);
        page->m_colors.background->setCurrentIndex(6);
        page->m_patternCombo->setCurrentIndex(pattern);
        page->OnOK();
    }

    std::unique_ptr<CDripPage> page;
};

TEST_F(DripPageTest, StartsWithItsDefaultsAndTexts)
{
    EXPECT_EQ(page->m_colors.foreground->currentText(), QStringLiteral("红"));
    EXPECT_EQ(page->m_colors.background->currentText(), QStringLiteral("黑"));
    EXPECT_EQ(page->m_colors.group->title(), QStringLiteral("颜色"));
    EXPECT_EQ(page->m_patternLabel->text(), QStringLiteral("方式:"));
    EXPECT_EQ(page->m_patternCombo->count(), 2);
    EXPECT_EQ(page->m_patternCombo->currentText(), QStringLiteral("普通滴水花样"));
    EXPECT_EQ(page->windowTitle(), QStringLiteral("滴水"));
}

TEST_F(DripPageTest, EnglishTextsComeFromTheLanguageFile)
{
    WriteAppFile(QStringLiteral("English.ini"),
                 "[AutoComboBox]\nComboBoxWaterDripItem1=Inverted V drip\nGroupBoxColorItem0=Red\n"
                 "[AutoPageControl]\nTabSheet4=Water drip\n[AutoLabel]\nLabelMode=Pattern:\n");
    theApp.m_language = LangEnglish;
    page->m_patternCombo->setCurrentIndex(1);
    page->OnInitDialog();
    // Chosen again after the second OnInitDialog, so the check reads entry 1 whether or not the
    // reload kept the selection.
    page->m_patternCombo->setCurrentIndex(1);
    EXPECT_EQ(page->m_patternCombo->currentText(), QStringLiteral("Inverted V drip"));
    EXPECT_EQ(page->m_colors.foreground->currentText(), QStringLiteral("Red"));
    EXPECT_EQ(page->m_patternLabel->text(), QStringLiteral("Pattern:"));
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Water drip"));
    EXPECT_EQ(page->m_sameColorText, QStringLiteral("前景色和背景色相同"));  // key missing: the default
}

TEST_F(DripPageTest, TheSameColourTwiceIsRefusedWithItsMessage)
{
    page->m_colors.foreground->setCurrentIndex(3);
    page->m_colors.background->setCurrentIndex(3);
    page->OnOK();
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("前景色和背景色相同")});
    EXPECT_EQ(FrameCount(), 3);
}

// 6 x 8: 21 fall frames and 6 x 4 spread frames; the block region is not used, and
// both patterns make the same frames.
TEST_F(DripPageTest, FillsTheWholeGridWhateverThePatternOrBlock)
{
    // A small block is set to show that the run ignores it.
    SetBlock(1, 1, 2, 2);
    Generate(0);
    const std::vector<QStringList> plain = GeneratedRun();
    // The first drop falls through 6 rows, the next through 5, down to 1, which makes 21 frames.
    // Each row then takes 4 frames to fill, 24 in all. ASSERT keeps the indexes below within the
    // list.
    ASSERT_EQ(plain.size(), 45u);
    EXPECT_EQ(plain.front(), (QStringList{"WWWWRWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW"}));
    // The first row's spreads, in row 5: columns 3..5, 2..6, 1..7, then all.
    EXPECT_EQ(plain[6][5], QStringLiteral("WWWRRRWW"));
    // Indexes 0 to 5 are the first fall, so 6 to 9 are the spread in the bottom row.
    EXPECT_EQ(plain[9][5], QStringLiteral("RRRRRRRR"));
    EXPECT_EQ(plain.back(), QStringList(6, QStringLiteral("RRRRRRRR")));
    EXPECT_TRUE(m_prompter.prompts.isEmpty());

    // Starts over from three fresh frames, so that the two runs can be compared whole.
    MakeFrames();
    Generate(1);
    EXPECT_EQ(GeneratedRun(), plain);
}

TEST_F(DripPageTest, EveryInsertModeInsertsAfterTheCurrentFrame)
{
    // An overwrite mode is set, yet the count grows by all 45 frames.
    theApp.m_insertMode = OverwriteCurrent;
    Generate(0);
    EXPECT_EQ(FrameCount(), 3 + 45);
    // The second original frame, marked 1 in its corner cell, moves from index 1 to 1 + 45 = 46.
    EXPECT_EQ(FramesFrom(46)[0]->At(0, 0), 1u);
}

TEST_F(DripPageTest, ARunLargerThanTheMemoryStoresNothingAndSaysSo)
{
    // Room for 10 of the 45 frames; none is kept, so the run is not stored in part.
    SetMemoryBudgetForTests(FrameBytes(kRows, kCols) * 10);
    Generate(0);
    EXPECT_EQ(FrameCount(), 3);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("内存不足，只生成了 0 帧。")});
}

}  // namespace
