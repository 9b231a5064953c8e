/*
 * Runs the palette fill page without showing it: a test picks a row of the mode list, calls the OK
 * handler and looks at the document's frames. The fixture supplies three frames with the first one
 * current, and a palette of red, green and blue with green selected. Depending on the mode, a run
 * recolours the current frame or inserts new ones behind it; refusals are read from the recorded
 * messages.
 */
#include "PatternFixture.h"
#include "app/MemoryCheck.h"
#include "ui/dialogs/PaletteFillPage.h"

#include <QListWidget>
#include <QPushButton>

namespace {

class PaletteFillPageTest : public PatternFixture
{
protected:
    void SetUp() override
    {
        PatternFixture::SetUp();
        theApp.m_paletteColors[0] = RGB(255, 0, 0);
        theApp.m_paletteColors[1] = RGB(0, 255, 0);
        theApp.m_paletteColors[2] = RGB(0, 0, 255);
        theApp.m_paletteCount = 3;
        theApp.m_paletteIndex = 1;
        page = std::make_unique<CPaletteFillPage>(nullptr);
        // Called by hand because the page is never shown; it fills the mode list. Calling it again
        // reads the texts anew for the current language.
        page->OnInitDialog();
    }
    void TearDown() override
    {
        // The page goes before the document and the links that the base fixture takes down.
        page.reset();
        PatternFixture::TearDown();
    }
    void Run(int mode)
    {
        page->m_modeList->setCurrentRow(mode);
        page->OnOK();
    }

    std::unique_ptr<CPaletteFillPage> page;
};

TEST_F(PaletteFillPageTest, ListsSixteenModesWithTheFirstSelected)
{
    ASSERT_EQ(page->m_modeList->count(), 16);
    EXPECT_EQ(page->m_modeList->currentRow(), 0);
    EXPECT_EQ(page->m_modeList->item(0)->text(), QStringLiteral("调色板覆盖填充(生成多帧)"));
    EXPECT_EQ(page->m_modeList->item(15)->text(), QStringLiteral("调色板逆时针圆形旋转方式4(内切圆,帧不继承)"));
    EXPECT_EQ(page->m_okButton->text(), QStringLiteral("确定"));
}

TEST_F(PaletteFillPageTest, TextsComeFromTheLanguageFileOfEachLanguage)
{
    WriteAppFile(QStringLiteral("Chinese.ini"), "[AutoComboBox]\nComboBoxPaletteFillItem1=透明\n");
    WriteAppFile(QStringLiteral("English.ini"),
                 "[AutoComboBox]\nComboBoxPaletteFillItem1=Wash\n[Message]\nPaletteIsEmpty=No colours.\n");
    page->OnInitDialog();
    EXPECT_EQ(page->m_modeList->item(1)->text(), QStringLiteral("透明"));
    theApp.m_language = LangEnglish;
    page->OnInitDialog();
    EXPECT_EQ(page->m_modeList->item(1)->text(), QStringLiteral("Wash"));
    EXPECT_EQ(page->m_emptyPaletteText, QStringLiteral("No colours."));
    theApp.m_language = LangTraditionalChinese;
    page->OnInitDialog();
    EXPECT_EQ(page->m_modeList->item(0)->text(), QStringLiteral("調色板覆蓋填充(生成多幀)"));
}

TEST_F(PaletteFillPageTest, AnEmptyPaletteIsRefusedWithItsMessage)
{
    // Emptied after the page was set up, so the check has to happen on OK.
    theApp.m_paletteCount = 0;
    Run(10);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("调色板中颜色为空")});
    EXPECT_EQ(FrameCount(), 3);
}

// From index 1 of three colours: two frames, and the palette's index stays.
TEST_F(PaletteFillPageTest, AWashMakesAFramePerColourFromTheIndexOn)
{
    // Index 1 gives green, index 2 gives blue, and the run does not wrap round to red. Each frame
    // is 6 rows of 8 cells.
    Run(0);
    EXPECT_EQ(GeneratedRun(), (std::vector<QStringList>{QStringList(6, "GGGGGGGG"), QStringList(6, "BBBBBBBB")}));
    EXPECT_EQ(theApp.m_paletteIndex, 1);
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

TEST_F(PaletteFillPageTest, ASweepRecoloursTheCurrentFrameAndMakesNoFrame)
{
    // Only these two cells are recoloured, each by its place: the upper left one takes green, the
    // other one blue. The black cells stay black.
    theApp.m_pCurFrame->At(2, 0) = RGB(255, 255, 255);
    theApp.m_pCurFrame->At(5, 3) = RGB(255, 255, 255);
    Run(2);
    EXPECT_EQ(FrameCount(), 3);
    EXPECT_EQ(Letters(*theApp.m_pCurFrame),
              (QStringList{"..G.....", "........", "........", ".....B..", "........", "........"}));
    EXPECT_EQ(theApp.m_paletteIndex, 1);
}

TEST_F(PaletteFillPageTest, WedgesAndRingsInsertAfterTheCurrentFrame)
{
    // Even in overwrite mode the three old frames must remain and the new ones are added.
    theApp.m_insertMode = OverwriteCurrent;
    Run(10);
    EXPECT_EQ(FrameCount(), 3 + 24);
    // Back to three frames, so that the second count does not include the first run.
    MakeFrames();
    Run(6);  // min(6, 8) x 0.707 + 1: 5 rings
    EXPECT_EQ(FrameCount(), 3 + 5);
}

TEST_F(PaletteFillPageTest, ARunLargerThanTheMemoryStoresNothingAndSaysSo)
{
    // Room for ten frames only. A run that does not fit is dropped as a whole, not stored in part.
    SetMemoryBudgetForTests(FrameBytes(kRows, kCols) * 10);
    Run(14);
    EXPECT_EQ(FrameCount(), 3);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("内存不足，只生成了 0 帧。")});
}

}  // namespace
