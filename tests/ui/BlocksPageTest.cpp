/*
 * Runs the blocks page on the fixture's document and checks the frames in which bricks enter from
 * one side and pile up at the other. Generate fills the controls and calls OnOK, which reads them
 * and stores the frames by the program's insert mode. The block is different: the page takes it in
 * OnInitDialog, so a test that changes it must call that again. A foreground can also be a flow,
 * which colours the bricks from the program's shared palette and moves the palette index on.
 */
#include "PatternFixture.h"
#include "app/MemoryCheck.h"
#include "ui/dialogs/BlocksPage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class BlocksPageTest : public PatternFixture
{
protected:
    void SetUp() override
    {
        PatternFixture::SetUp();
        // The base SetUp comes first, since the page needs the document and takes its block as
        // early as OnInitDialog.
        page = std::make_unique<CBlocksPage>(nullptr);
        page->OnInitDialog();
    }
    void TearDown() override
    {
        page.reset();
        PatternFixture::TearDown();
    }
    // Red (or a flow) over white.
    void Generate(int foreground, int direction, const QString& height, const QString& width, const QString& frequency)
    {
        // Indices 0 to 7 are plain colours and 8 to 17 are flows; the background list has only the
        // 8 plain ones.
        page->m_colors.foreground->setCurrentIndex(foreground);
        page->m_colors.background->setCurrentIndex(6);
        page->m_modeCombo->setCurrentIndex(direction);
        page->m_heightEdit->setText(height);
        page->m_widthEdit->setText(width);
        page->m_frequencyEdit->setText(frequency);
        page->OnOK();
    }

    std::unique_ptr<CBlocksPage> page;
};

TEST_F(BlocksPageTest, StartsWithItsDefaultsAndTexts)
{
    // 8 colours and 10 flows.
    ASSERT_EQ(page->m_colors.foreground->count(), 18);
    EXPECT_EQ(page->m_colors.foreground->currentText(), QStringLiteral("红"));
    EXPECT_EQ(page->m_colors.foreground->itemText(8), QStringLiteral("向上"));
    EXPECT_EQ(page->m_colors.foreground->itemText(17), QStringLiteral("波下"));
    EXPECT_EQ(page->m_colors.background->count(), 8);
    EXPECT_EQ(page->m_colors.background->currentText(), QStringLiteral("黑"));
    EXPECT_EQ(page->m_heightEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(page->m_widthEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(page->m_frequencyEdit->text(), QStringLiteral("4"));
    EXPECT_EQ(page->m_sizeLabel->text(), QStringLiteral("积木大小："));
    EXPECT_EQ(page->m_frequencyLabel->text(), QStringLiteral("频率："));
    EXPECT_EQ(page->m_modeCombo->currentText(), QStringLiteral("从左到右"));
}

TEST_F(BlocksPageTest, EnglishShowsTheFixedFlowNamesAndKeepsTheChoice)
{
    WriteAppFile(QStringLiteral("English.ini"), "[AutoLabel]\nFrequency=Frequency:\n[AutoComboBox]\nGroupBoxColorItem7=Black\n");
    theApp.m_language = LangEnglish;
    page->m_colors.foreground->setCurrentIndex(11);
    page->OnInitDialog();
    page->m_colors.foreground->setCurrentIndex(11);
    ASSERT_EQ(page->m_colors.foreground->count(), 18);
    // The tab character belongs to the expected name.
    EXPECT_EQ(page->m_colors.foreground->itemText(8), QStringLiteral("Up\t"));
    EXPECT_EQ(page->m_colors.foreground->currentText(), QStringLiteral("right"));
    EXPECT_EQ(page->m_colors.background->currentText(), QStringLiteral("Black"));
    EXPECT_EQ(page->m_frequencyLabel->text(), QStringLiteral("Frequency:"));
    EXPECT_EQ(page->m_sizeLabel->text(), QStringLiteral("每次几个"));  // key missing: the default
}

TEST_F(BlocksPageTest, TraditionalChineseConvertsTheFlowNames)
{
    theApp.m_language = LangTraditionalChinese;
    page->OnInitDialog();
    EXPECT_EQ(page->m_colors.foreground->itemText(9), QStringLiteral("向下"));
    EXPECT_EQ(page->m_colors.foreground->itemText(16), QStringLiteral("波上"));
    EXPECT_EQ(page->m_frequencyLabel->text(), QStringLiteral("頻率"));
}

TEST_F(BlocksPageTest, TheSameColourTwiceIsRefusedWithItsMessage)
{
    // The foreground is red by default, index 0, so the background now equals it and the page
    // refuses before adding a frame.
    page->m_colors.background->setCurrentIndex(0);
    page->OnOK();
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("前景色和背景色相同")});
    EXPECT_EQ(FrameCount(), 3);
}

// 6 x 8, bricks of 6 x 4 from the left, one at a time: four steps, then the second brick.
TEST_F(BlocksPageTest, BricksEnterAndPileUpAfterTheCurrentFrame)
{
    // A brick of 4 columns enters on columns 0 to 3 and has to reach 4 to 7. Four frames show it
    // at offsets 0 to 3; in the fifth it rests and the second brick already stands in its own
    // place, so the run ends there.
    Generate(0, 0, QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("0"));
    EXPECT_EQ(GeneratedRun(), (std::vector<QStringList>{QStringList(6, "RRRRWWWW"), QStringList(6, "WRRRRWWW"),
                                                        QStringList(6, "WWRRRRWW"), QStringList(6, "WWWRRRRW"),
                                                        QStringList(6, "RRRRRRRR")}));
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

TEST_F(BlocksPageTest, TheBlockIsTakenWhenThePageIsBuilt)
{
    // Set after SetUp has built the page, so the first run does not see it yet.
    SetBlock(1, 1, 2, 2);
    Generate(0, 2, QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("4"));
    // The bricks enter at frames 0, 4 and 8, and the third is at rest as soon as it enters, which
    // makes 9 frames.
    EXPECT_EQ(FrameCount(), 3 + 9);  // the whole grid: 3 layers of 1 lane, a brick every 4 frames
    MakeFrames();
    // Picks up the block for the second run; without this call the page would go on using the
    // whole grid.
    page->OnInitDialog();
    // The block: 1 layer of 3 lanes (only lane 0 on it), so 9 frames, all alike.
    Generate(0, 2, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("4"));
    const QStringList inBlock{"........", ".RR.....", ".RR.....", "........", "........", "........"};
    // Again three bricks enter at frames 0, 4 and 8. The first fills the block at once and the
    // other two lanes lie outside it, so the picture never changes.
    EXPECT_EQ(GeneratedRun(), std::vector<QStringList>(9, inBlock));
}

// Five frames from frame 0 of three: inserted, overwritten onwards, or all in frame 0.
TEST_F(BlocksPageTest, FramesAreStoredByTheInsertMode)
{
    // Inserting gives 3 + 5 = 8 frames, while overwriting the current frame leaves the count at 3.
    for (const auto& [mode, count] : {std::pair{BYTE(InsertAfter), 8}, std::pair{BYTE(OverwriteAndAdvance), 6},
                                      std::pair{BYTE(OverwriteCurrent), 3}}) {
        SCOPED_TRACE(int(mode));
        // Each mode starts from three new frames, because the run before has changed the document.
        MakeFrames();
        theApp.m_insertMode = mode;
        Generate(0, 0, QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("0"));
        EXPECT_EQ(FrameCount(), count);
    }
}

TEST_F(BlocksPageTest, AFlowRecoloursTheBricksAndMovesThePaletteOn)
{
    theApp.m_paletteColors[0] = RGB(0, 255, 0);
    theApp.m_paletteColors[1] = RGB(0, 0, 255);
    theApp.m_paletteCount = 2;
    // The flow starts at palette entry 1, which is blue; entry 0 is green.
    theApp.m_paletteIndex = 1;
    Generate(8, 0, QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("0"));  // "向上"
    const std::vector<QStringList> run = GeneratedRun();
    // Stops the test here when frames are missing, since the lines below index into the run.
    ASSERT_EQ(run.size(), 5u);
    // The entry is the start index plus the row plus the frame, wrapped at 2: row 0 of frame 0
    // gives 1, blue; row 1 gives 2, so 0, green; row 0 of frame 1 gives green as well.
    EXPECT_EQ(run[0][0], QStringLiteral("BBBBWWWW"));
    EXPECT_EQ(run[0][1], QStringLiteral("GGGGWWWW"));
    EXPECT_EQ(run[1][0], QStringLiteral("WGGGGWWW"));
    // The index moves on by one for each of the 5 frames: (1 + 5) % 2 = 0.
    EXPECT_EQ(theApp.m_paletteIndex, (1 + 5) % 2);
}

TEST_F(BlocksPageTest, AHugeFrequencyIsRefusedByTheMemoryCheck)
{
    SetMemoryBudgetForTests(FrameBytes(kRows, kCols) * 100);
    // Bricks of one cell need 48 to fill the grid, and with such a wait between them the run goes
    // far beyond the 100 frames allowed. It is refused before the first frame is stored.
    Generate(0, 0, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("99999999999"));
    EXPECT_EQ(FrameCount(), 3);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("内存不足，只生成了 0 帧。")});
}

}  // namespace
