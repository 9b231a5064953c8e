/*
 * Fills in a dialog page for a curtain effect and checks the frames it stores in the document,
 * cell by cell as letters. The fixture builds the page and calls OnInitDialog by hand; Generate
 * sets the controls and ends with OnOK, which either stores a run or shows a message through the
 * prompter. A test starts with three frames, the first of them current. Other tests cover the
 * texts in three languages, the insert modes, the progress reports and the memory limit.
 */
#include "PatternFixture.h"
#include "app/MemoryCheck.h"
#include "support/CaseNames.h"
#include "ui/dialogs/CurtainPage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class CurtainPageTest : public PatternFixture
{
protected:
    void SetUp() override
    {
        PatternFixture::SetUp();
        page = std::make_unique<CCurtainPage>(nullptr);
        page->OnInitDialog();
    }
    void TearDown() override
    {
        page.reset();
        PatternFixture::TearDown();
    }
    // Red over white, so the background differs from the black outside the region.
    void Generate(int direction, const QString& step)
    {
        page->m_colors.foreground->setCurrentIndex(0);
        page->m_colors.background->setCurrentIndex(6);
        page->m_modeCombo->setCurrentIndex(direction);
        page->m_stepEdit->setText(step);
        page->OnOK();
    }

    std::unique_ptr<CCurtainPage> page;
};

TEST_F(CurtainPageTest, StartsRedOverBlackOneCellLeftToRight)
{
    EXPECT_EQ(page->m_colors.foreground->currentText(), QStringLiteral("红"));
    EXPECT_EQ(page->m_colors.background->currentText(), QStringLiteral("黑"));
    EXPECT_EQ(page->m_colors.foreground->count(), 8);
    EXPECT_EQ(page->m_stepEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(page->m_modeCombo->currentText(), QStringLiteral("从左到右"));
    EXPECT_EQ(page->m_colors.foregroundLabel->text(), QStringLiteral("前景色："));
    EXPECT_EQ(page->m_okButton->text(), QStringLiteral("确定"));
}

TEST_F(CurtainPageTest, EnglishTextsComeFromTheLanguageFileAndListsKeepTheirChoice)
{
    WriteAppFile(QStringLiteral("English.ini"),
                 "[AutoLabel]\nLabelForColor=Foreground:\n[AutoComboBox]\nGroupBoxColorItem7=Black\n"
                 "ComboBoxModeItem0=Left to right\n[Message]\nForColorSameAsGrdColor=Same colours.\n");
    theApp.m_language = LangEnglish;
    // A second OnInitDialog reads the texts again in the new language. The file holds just a few
    // keys, so the mode label falls back to its default, and the selections stay on entries 7 and
    // 0 while their texts change.
    page->OnInitDialog();
    EXPECT_EQ(page->m_colors.foregroundLabel->text(), QStringLiteral("Foreground:"));
    EXPECT_EQ(page->m_modeLabel->text(), QStringLiteral("方式"));  // key missing: the default
    EXPECT_EQ(page->m_colors.background->currentText(), QStringLiteral("Black"));
    EXPECT_EQ(page->m_modeCombo->currentText(), QStringLiteral("Left to right"));
    EXPECT_EQ(page->m_sameColorText, QStringLiteral("Same colours."));
}

TEST_F(CurtainPageTest, TraditionalChineseShowsTheDefaultsConverted)
{
    theApp.m_language = LangTraditionalChinese;
    page->OnInitDialog();
    EXPECT_EQ(page->m_colors.foreground->currentText(), QStringLiteral("紅"));
    EXPECT_EQ(page->m_modeCombo->currentText(), QStringLiteral("從左到右"));
    EXPECT_EQ(page->m_colors.group->title(), QStringLiteral("顏色"));
    EXPECT_EQ(page->m_sameColorText, QStringLiteral("前景色和背景色相同"));
}

TEST_F(CurtainPageTest, TheSameColourTwiceIsRefusedWithItsMessage)
{
    // Entry 0 is red, the foreground's default, so both lists now name the same colour.
    page->m_colors.background->setCurrentIndex(0);
    page->OnOK();
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("前景色和背景色相同")});
    EXPECT_EQ(FrameCount(), 3);
}

struct CurtainCase
{
    const char* name;
    int direction;
    const char* step;
    std::optional<QRect> block;  // inclusive cells as (x0, y0)-(x1, y1)
    std::vector<QStringList> frames;
};

// Fixture grid: 6 rows of 8 columns.
const QStringList kAllRed(6, QStringLiteral("RRRRRRRR"));
// R is red, W white and a dot black. A step of 3 over 8 columns takes three frames, covering 3, 6
// and then all 8, as the last step is cut at the edge. The last row's block reaches column 8, one
// past the end, and is ignored as a whole, not clipped. kAllRed has to stay above the table,
// because objects in one file are initialised in order and the rows copy it.
const CurtainCase kCurtainCases[] = {
    {"three columns a frame, left to right", 0, "3", std::nullopt,
     {QStringList(6, "RRRWWWWW"), QStringList(6, "RRRRRRWW"), kAllRed}},
    {"four columns a frame, right to left", 1, "4", std::nullopt, {QStringList(6, "WWWWRRRR"), kAllRed}},
    {"a step of zero counts as one, top to bottom", 2, "0", QRect(QPoint(0, 0), QPoint(7, 1)),
     {{"RRRRRRRR", "WWWWWWWW", "........", "........", "........", "........"},
      {"RRRRRRRR", "RRRRRRRR", "........", "........", "........", "........"}}},
    {"the whole height at once, bottom to top", 3, "6", std::nullopt, {kAllRed}},
    {"a step beyond any number covers at once", 0, "99999999999", std::nullopt, {kAllRed}},
    {"inside the block only, black around it", 3, "1", QRect(QPoint(2, 1), QPoint(4, 2)),
     {{"........", "..WWW...", "..RRR...", "........", "........", "........"},
      {"........", "..RRR...", "..RRR...", "........", "........", "........"}}},
    {"a block off the grid is the whole grid", 1, "8", QRect(QPoint(2, 1), QPoint(8, 2)), {kAllRed}},
};

// WithParamInterface is added because the fixture already derives from GoogleTest's Test;
// TestWithParam would bring in a second copy of it.
class CurtainRunTest : public CurtainPageTest, public ::testing::WithParamInterface<CurtainCase>
{
};

TEST_P(CurtainRunTest, GeneratesExactlyTheseFramesAfterTheCurrentOne)
{
    const CurtainCase& c = GetParam();
    if (c.block)
        SetBlock(c.block->left(), c.block->top(), c.block->right(), c.block->bottom());
    Generate(c.direction, QString::fromLatin1(c.step));
    EXPECT_EQ(GeneratedRun(), c.frames);
    EXPECT_EQ(FrameCount(), 3 + int(c.frames.size()));
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Runs, CurtainRunTest, ::testing::ValuesIn(kCurtainCases), NameOfCase());

TEST_F(CurtainPageTest, TwoRunsInARowFollowEachOtherFromTheCurrentFrame)
{
    Generate(0, QStringLiteral("4"));
    Generate(0, QStringLiteral("8"));
    // 0, the first run (2 frames), the second (1 frame, now current), then 1 and 2.
    EXPECT_EQ(FrameLayout(*m_doc), QStringLiteral("0 255 255 [255] 1 2"));
    // Frame 1 still comes from the first run, so the second was placed after it and not at the old
    // position.
    EXPECT_EQ(Letters(*FramesFrom(1)[0])[0], QStringLiteral("RRRRWWWW"));
}

TEST_F(CurtainPageTest, OverwriteModesOverwriteFromTheCurrentFrameAndAdvance)
{
    for (BYTE mode : {BYTE(OverwriteAndAdvance), BYTE(OverwriteCurrent)}) {
        SCOPED_TRACE(int(mode));
        // The frames are made anew for each mode. A step of 4 yields two frames, which take the
        // places of 0 and 1 and leave frame 2 current.
        MakeFrames();
        theApp.m_insertMode = mode;
        Generate(0, QStringLiteral("4"));
        EXPECT_EQ(FrameLayout(*m_doc), QStringLiteral("255 255 [2]"));
    }
}

TEST_F(CurtainPageTest, PlaybackStopsFirstAndTheProgressEndsAtZero)
{
    mainFrame.playing = true;
    Generate(0, QStringLiteral("3"));
    EXPECT_FALSE(mainFrame.playing);
    EXPECT_EQ(mainFrame.calls.first(), QStringLiteral("stop"));
    // The three frames report 100 / 6, 200 / 6 and 300 / 6 rounded down, and a closing 0 resets
    // the display.
    EXPECT_EQ(mainFrame.progress, QList<int>({16, 33, 50, 0}));
}

TEST_F(CurtainPageTest, ARunLargerThanTheMemoryStoresNothingAndSaysSo)
{
    // The budget covers three frames but eight are needed. The run is refused as a whole before
    // the first frame, which is why no progress arrives either.
    SetMemoryBudgetForTests(FrameBytes(kRows, kCols) * 3);
    Generate(0, QStringLiteral("1"));  // 8 frames
    EXPECT_EQ(FrameCount(), 3);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("内存不足，只生成了 0 帧。")});
    EXPECT_TRUE(mainFrame.progress.isEmpty());
}

}  // namespace
