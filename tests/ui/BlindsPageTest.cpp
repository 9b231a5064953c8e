/*
 * Runs the blinds page without its surrounding dialog and compares the frames it adds, cell by
 * cell, with patterns written as letters. SetUp builds the page on the fixture's document;
 * Generate fills its controls and calls OnOK, which reads them and inserts the frames. Runs are
 * listed in a table and played by one parameterized test. Other tests cover the texts by language
 * and the two refusals, equal colours and too little memory, after which the document still has
 * its three frames.
 */
#include "PatternFixture.h"
#include "app/MemoryCheck.h"
#include "support/CaseNames.h"
#include "ui/dialogs/BlindsPage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class BlindsPageTest : public PatternFixture
{
protected:
    void SetUp() override
    {
        PatternFixture::SetUp();
        // Built after the base SetUp, which prepares the document that the page works on.
        page = std::make_unique<CBlindsPage>(nullptr);
        page->OnInitDialog();
    }
    void TearDown() override
    {
        // The page goes first, while the fixture it was built on still stands.
        page.reset();
        PatternFixture::TearDown();
    }
    // Red over white, so the background differs from the black outside the region.
    void Generate(int direction, const QString& step, const QString& slats, const QString& repeats)
    {
        page->m_colors.foreground->setCurrentIndex(0);
        page->m_colors.background->setCurrentIndex(6);
        page->m_modeCombo->setCurrentIndex(direction);
        page->m_stepEdit->setText(step);
        page->m_slatEdit->setText(slats);
        page->m_repeatEdit->setText(repeats);
        // The handler is called directly, so a run needs neither a visible window nor a click.
        page->OnOK();
    }

    std::unique_ptr<CBlindsPage> page;
};

TEST_F(BlindsPageTest, StartsWithItsDefaultsAndTexts)
{
    EXPECT_EQ(page->m_colors.foreground->currentText(), QStringLiteral("红"));
    EXPECT_EQ(page->m_colors.background->currentText(), QStringLiteral("黑"));
    EXPECT_EQ(page->m_stepEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(page->m_slatEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(page->m_repeatEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(page->m_modeCombo->currentText(), QStringLiteral("从左到右"));
    EXPECT_EQ(page->m_slatLabel->text(), QStringLiteral("块数："));
    EXPECT_EQ(page->m_repeatLabel->text(), QStringLiteral("重复次数："));
    EXPECT_EQ(page->windowTitle(), QStringLiteral("百叶窗"));
    EXPECT_EQ(page->m_okButton->text(), QStringLiteral("确定"));
}

TEST_F(BlindsPageTest, EnglishTextsComeFromTheLanguageFileAndListsKeepTheirChoice)
{
    WriteAppFile(QStringLiteral("English.ini"),
                 "[AutoLabel]\nLabelBlockNumber=Slats:\nLabelRepeatTime=Repetitions:\n[AutoComboBox]\n"
                 "ComboBoxModeItem2=Top to bottom\n[AutoPageControl]\nTabSheet2=Blinds\n[AutoButton]\n"
                 "ButtonConfirm=OK\n[Message]\nForColorSameAsGrdColor=Same colours.\n");
    // The file and the language are both in place before OnInitDialog runs again, because that
    // call reads the texts anew.
    theApp.m_language = LangEnglish;
    page->m_modeCombo->setCurrentIndex(2);
    page->OnInitDialog();
    page->m_modeCombo->setCurrentIndex(2);
    EXPECT_EQ(page->m_slatLabel->text(), QStringLiteral("Slats:"));
    EXPECT_EQ(page->m_repeatLabel->text(), QStringLiteral("Repetitions:"));
    EXPECT_EQ(page->m_stepLabel->text(), QStringLiteral("每次几个"));  // key missing: the default
    // The list's keys count from 0, so ComboBoxModeItem2 is the entry at index 2, while TabSheet2
    // names the second tab.
    EXPECT_EQ(page->m_modeCombo->currentText(), QStringLiteral("Top to bottom"));
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Blinds"));
    EXPECT_EQ(page->m_okButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(page->m_sameColorText, QStringLiteral("Same colours."));
}

TEST_F(BlindsPageTest, TraditionalChineseShowsTheDefaultsConverted)
{
    theApp.m_language = LangTraditionalChinese;
    page->OnInitDialog();
    EXPECT_EQ(page->m_colors.foreground->currentText(), QStringLiteral("紅"));
    // The converted defaults have no colon, unlike the built-in simplified label, which ends in
    // one.
    EXPECT_EQ(page->m_slatLabel->text(), QStringLiteral("塊數"));
    EXPECT_EQ(page->m_repeatLabel->text(), QStringLiteral("重複次數"));
    EXPECT_EQ(page->windowTitle(), QStringLiteral("百葉窗"));
}

TEST_F(BlindsPageTest, TheSameColourTwiceIsRefusedWithItsMessage)
{
    // Index 0 is red, which the foreground already shows by default, so both colours are now the
    // same.
    page->m_colors.background->setCurrentIndex(0);
    page->OnOK();
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("前景色和背景色相同")});
    EXPECT_EQ(FrameCount(), 3);
}

// One run of the page and the frames it must give. The numbers are kept as text, so that a case
// can hold an empty edit or a value too large for an int. A frame is a list of rows, one letter a
// cell, with a dot for a cell outside the block.
struct BlindsCase
{
    const char* name;
    int direction;
    const char* step;
    const char* slats;
    const char* repeats;
    // Without a value no block is set and the blinds cover the whole grid.
    std::optional<QRect> block;  // inclusive cells as (x0, y0)-(x1, y1)
    std::vector<QStringList> frames;
};

// Fixture grid: 6 rows of 8 columns.
const QStringList kAllRed(6, QStringLiteral("RRRRRRRR"));
const QStringList kAllWhite(6, QStringLiteral("WWWWWWWW"));
// In the first case 8 columns in 2 slats make slats of 4; steps of 2 fill them in two frames with
// red and in two more with white. In the second, slats of 2 fill in one step, so two repetitions
// give 2 x 2 = 4 frames. In the third, 6 rows in 3 slats make slats of 2 rows, the lower row
// first. The last block ends at column 8, past the last column 7, so the whole grid is used.
const BlindsCase kBlindsCases[] = {
    {"two slats of four in steps of two", 0, "2", "2", "1", std::nullopt,
     {QStringList(6, "RRWWRRWW"), kAllRed, QStringList(6, "WWRRWWRR"), kAllWhite}},
    {"four slats from the right, twice", 1, "2", "4", "2", std::nullopt,
     {kAllRed, kAllWhite, kAllRed, kAllWhite}},
    {"three slats of two rows from the bottom", 3, "1", "3", "1", std::nullopt,
     {{"WWWWWWWW", "RRRRRRRR", "WWWWWWWW", "RRRRRRRR", "WWWWWWWW", "RRRRRRRR"}, kAllRed,
      {"RRRRRRRR", "WWWWWWWW", "RRRRRRRR", "WWWWWWWW", "RRRRRRRR", "WWWWWWWW"}, kAllWhite}},
    {"empty and zero edits count as one", 2, "", "0", "0", QRect(QPoint(1, 1), QPoint(3, 1)),
     {{"........", ".RRR....", "........", "........", "........", "........"},
      {"........", ".WWW....", "........", "........", "........", "........"}}},
    {"huge steps and slats cover at once", 0, "99999999999", "99999999999", "1", std::nullopt,
     {kAllRed, kAllWhite}},
    {"a block off the grid is the whole grid", 0, "4", "2", "1", QRect(QPoint(2, 1), QPoint(8, 2)),
     {kAllRed, kAllWhite}},
};

class BlindsRunTest : public BlindsPageTest, public ::testing::WithParamInterface<BlindsCase>
{
};

TEST_P(BlindsRunTest, GeneratesExactlyTheseFramesAfterTheCurrentOne)
{
    const BlindsCase& c = GetParam();
    // The page was built in SetUp, before this block exists, so the run relies on the block being
    // read at OnOK.
    if (c.block)
        SetBlock(c.block->left(), c.block->top(), c.block->right(), c.block->bottom());
    Generate(c.direction, QString::fromLatin1(c.step), QString::fromLatin1(c.slats), QString::fromLatin1(c.repeats));
    EXPECT_EQ(GeneratedRun(), c.frames);
    EXPECT_EQ(FrameCount(), 3 + int(c.frames.size()));
    // Odd input such as an empty, zero or huge number is put right silently, without a message.
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Runs, BlindsRunTest, ::testing::ValuesIn(kBlindsCases), NameOfCase());

// The overwrite modes do not change where the blinds go: always after the current frame.
TEST_F(BlindsPageTest, EveryInsertModeInsertsAfterTheCurrentFrame)
{
    for (BYTE mode : {BYTE(OverwriteAndAdvance), BYTE(OverwriteCurrent)}) {
        SCOPED_TRACE(int(mode));
        // Each pass starts from three new frames, so the frames of the pass before do not count.
        MakeFrames();
        theApp.m_insertMode = mode;
        Generate(0, QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("1"));
        // A step of 4 fills both slats at once, so the run is one red and one white frame. As
        // colour values these are 255 and 16777215, and they stand between the old frames 0 and 1.
        EXPECT_EQ(FrameLayout(*m_doc), QStringLiteral("0 255 [16777215] 1 2"));
    }
}

TEST_F(BlindsPageTest, HugeRepetitionsAreRefusedByTheMemoryCheck)
{
    // Room for 100 frames. One repetition takes 8, four steps for each colour, so the huge count
    // goes far beyond it.
    SetMemoryBudgetForTests(FrameBytes(kRows, kCols) * 100);
    Generate(0, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("99999999999"));
    EXPECT_EQ(FrameCount(), 3);
    // The run is refused as a whole: the message reports 0 frames and none was added.
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("内存不足，只生成了 0 帧。")});
}

}  // namespace
