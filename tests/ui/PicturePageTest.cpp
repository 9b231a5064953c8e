/*
 * Drives the picture page from its inputs to the frames it generates: a picture comes from the
 * current frame or a file, counts and an effect are set in the widgets, and OnOK turns them into a
 * run in the document. SetUp paints a two-colour frame before it builds the page, so a test that
 * takes the current frame can recognise the picture by its letters. File answers are queued in the
 * prompter before the load that uses them, and its recorded messages are checked afterwards. Two
 * parameterised suites run one body each over a table of counts and of unusable files.
 */
#include "PatternFixture.h"
#include "app/MemoryCheck.h"
#include "support/BmpBuilder.h"
#include "support/CaseNames.h"
#include "ui/dialogs/PicturePage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

namespace {

// The current frame's picture: a red left half and a blue right half.
const QStringList kHalves(6, QStringLiteral("RRRRBBBB"));
// Six rows of eight black cells, the same shape as kHalves.
const QStringList kBlack(6, QStringLiteral("........"));

class PicturePageTest : public PatternFixture
{
protected:
    // The base fixture has to run first, because the loop below writes through theApp.m_pCurFrame.
    void SetUp() override
    {
        PatternFixture::SetUp();
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kCols; ++x)
                theApp.m_pCurFrame->At(x, y) = x < kCols / 2 ? RGB(255, 0, 0) : RGB(0, 0, 255);
        page = std::make_unique<CPicturePage>(nullptr);
        // Called by hand, since the page is never run as a dialog here.
        page->OnInitDialog();
    }
    void TearDown() override
    {
        // The page goes first, while the application state set up by the base fixture still
        // exists.
        page.reset();
        PatternFixture::TearDown();
    }
    // Takes texts instead of numbers so that tests can enter empty and oversized counts.
    void SetCounts(const QString& entrance, const QString& waiting, const QString& exit)
    {
        page->m_entranceEdit->setText(entrance);
        page->m_waitEdit->setText(waiting);
        page->m_exitEdit->setText(exit);
    }
    // Writes a 24-bit bitmap of one colour and returns what WriteAppFile gives, ready to be queued
    // as a file answer.
    QString SolidBmp(const QString& name, int width, int height, QRgb color) const
    {
        BmpSpec spec;
        spec.width = width;
        spec.height = height;
        spec.pixels = ColorRows(24, width, std::vector<std::vector<QRgb>>(size_t(height), std::vector<QRgb>(size_t(width), color)));
        return WriteAppFile(name, MakeBmp(spec));
    }

    std::unique_ptr<CPicturePage> page;
};

TEST_F(PicturePageTest, StartsWithTwentyTenAndZeroFramesAndTheFirstEffect)
{
    EXPECT_EQ(page->m_entranceEdit->text(), QStringLiteral("20"));
    EXPECT_EQ(page->m_waitEdit->text(), QStringLiteral("10"));
    EXPECT_EQ(page->m_exitEdit->text(), QStringLiteral("0"));
    // Indexes 0 to 52 are the effects proper, and the last, 53, is the random choice.
    ASSERT_EQ(page->m_effectCombo->count(), 54);
    EXPECT_EQ(page->m_effectCombo->currentText(), QStringLiteral("左移"));
    EXPECT_EQ(page->m_effectCombo->itemText(53), QStringLiteral("随机"));
    EXPECT_EQ(page->m_entranceLabel->text(), QStringLiteral("入场："));
}

TEST_F(PicturePageTest, EnglishFillsTheEffectListFromItsSection)
{
    // Item i reads key Stunt(i + 2): item 0 is Stunt2 and item 53 is Stunt55. The waiting label
    // has no key here, so it keeps its built-in text, unlike the effect items.
    WriteAppFile(QStringLiteral("English.ini"),
                 "[Stunts]\nStunt2=Move left\nStunt55=Random\n[AutoLabel]\nEntrance=Entrance:\n"
                 "[AutoButton]\nBtnLoad=Load picture\n");
    theApp.m_language = LangEnglish;
    // The list was already filled in SetUp. A count that is still 54 shows that a second call
    // replaces the items and does not append to them.
    page->OnInitDialog();
    ASSERT_EQ(page->m_effectCombo->count(), 54);
    EXPECT_EQ(page->m_effectCombo->itemText(0), QStringLiteral("Move left"));
    EXPECT_EQ(page->m_effectCombo->itemText(1), QString());  // missing keys are empty
    EXPECT_EQ(page->m_effectCombo->itemText(53), QStringLiteral("Random"));
    EXPECT_EQ(page->m_entranceLabel->text(), QStringLiteral("Entrance:"));
    EXPECT_EQ(page->m_waitLabel->text(), QStringLiteral("等待"));
    EXPECT_EQ(page->m_loadButton->text(), QStringLiteral("Load picture"));
}

TEST_F(PicturePageTest, WithoutAPictureOkDoesNothing)
{
    page->OnOK();
    EXPECT_EQ(FrameCount(), 3);
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

// One run of the page: the three counts as typed, the combo index of the effect, and the expected
// lengths. The total is the sum of the counts with the entrance taken as at least one, so 3, 2 and
// 4 give 9 frames while three empty texts still give 1.
struct RunCase
{
    const char* name;
    const char* entrance;
    const char* waiting;
    const char* exit;
    int effect;
    int frames;
    int entranceFrames;  // frames until the picture stands whole
};

const RunCase kRunCases[] = {
    {"the defaults", "20", "10", "0", 0, 30, 20},
    {"one frame in place", "1", "0", "0", 0, 1, 1},
    {"empty counts read as zero", "", "", "", 20, 1, 1},
    {"entering waiting and leaving", "3", "2", "4", 0, 9, 3},
    {"covering from the top", "4", "1", "2", 22, 7, 4},
    {"fading", "5", "0", "1", 38, 6, 5},
};

class PictureRunCountTest : public PicturePageTest, public ::testing::WithParamInterface<RunCase>
{
};

TEST_P(PictureRunCountTest, EntersStandsAndLeaves)
{
    const RunCase& c = GetParam();
    page->OnTakeCurrentFrame();
    SetCounts(QString::fromLatin1(c.entrance), QString::fromLatin1(c.waiting), QString::fromLatin1(c.exit));
    page->m_effectCombo->setCurrentIndex(c.effect);
    page->OnOK();
    EXPECT_EQ(int(page->m_effect), c.effect);
    const std::vector<QStringList> run = GeneratedRun();
    ASSERT_EQ(int(run.size()), c.frames);
    // With an entrance of one frame the first frame is already the whole picture, so only longer
    // entrances must start with something else.
    if (c.entranceFrames > 1) {
        EXPECT_NE(run.front(), kHalves);
    }
    // Whole at the end of the entrance and while it waits; the current frame (the
    // last one inserted) is the run's last.
    const int standing = c.entranceFrames + std::atoi(c.waiting);
    // For 3, 2 and 4, standing is 5 and indexes 2, 3 and 4 are compared; the four leaving frames,
    // 5 to 8, are not. An empty waiting text adds nothing, because atoi returns 0 for it.
    for (int i = c.entranceFrames - 1; i < standing; ++i)
        EXPECT_EQ(run[size_t(i)], kHalves) << i;
    EXPECT_EQ(theApp.m_pCurFrame, FramesFrom(c.frames)[0]);
}

INSTANTIATE_TEST_SUITE_P(Counts, PictureRunCountTest, ::testing::ValuesIn(kRunCases), NameOfCase());

TEST_F(PicturePageTest, AnExitLeavesTheRectangleBlack)
{
    page->OnTakeCurrentFrame();
    SetCounts(QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("2"));
    // The picture was taken once before the loop. Later passes still use it, although the current
    // frame is black by then.
    for (int effect : {0, 22, 38}) {
        SCOPED_TRACE(effect);
        page->m_effectCombo->setCurrentIndex(effect);
        const int before = FrameCount();
        page->OnOK();
        // Two entering and two leaving frames, with no waiting ones between.
        ASSERT_EQ(FrameCount(), before + 4);
        EXPECT_EQ(Letters(*theApp.m_pCurFrame), kBlack);
    }
}

TEST_F(PicturePageTest, ThePictureIsScaledIntoTheBlockAndTheRestKeepsTheBackground)
{
    page->OnTakeCurrentFrame();
    theApp.m_backgroundFill = 0x11;  // new frames: 0x11 in every byte
    // The corners are inclusive: columns 2 to 3 and rows 1 to 2, so the picture shrinks to one red
    // and one blue column, two rows high.
    SetBlock(2, 1, 3, 2);
    SetCounts(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"));
    page->OnOK();
    EXPECT_EQ(GeneratedRun(), std::vector<QStringList>({{"????????", "??RB????", "??RB????", "????????", "????????",
                                                "????????"}}));
    // The fill reaches the high byte of the cell too, which is why all four bytes are 0x11.
    EXPECT_EQ(theApp.m_pCurFrame->At(0, 0), COLORREF(0x11111111));
    // A block off the grid means the whole grid.
    SetBlock(2, 1, 3, kRows);
    // kRows is one past the last row index, so the block is ignored as a whole and not clipped to
    // the rows that exist.
    page->OnOK();
    EXPECT_EQ(Letters(*theApp.m_pCurFrame), kHalves);
}

TEST_F(PicturePageTest, RandomDrawsOneEffect)
{
    page->OnTakeCurrentFrame();
    page->m_effectCombo->setCurrentIndex(53);
    SetCounts(QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1"));
    page->OnOK();
    // After OnOK m_effect holds the effect that was drawn, no longer the index 53 chosen in the
    // list.
    EXPECT_GE(int(page->m_effect), 0);
    EXPECT_LT(int(page->m_effect), 53);
    // The three frames already there plus two entering and one leaving.
    EXPECT_EQ(FrameCount(), 6);
}

TEST_F(PicturePageTest, APictureFileIsLoadedThroughTheFileDialog)
{
    m_prompter.fileAnswers.push_back(SolidBmp(QStringLiteral("green.bmp"), 3, 2, qRgb(0, 255, 0)));
    // Clicking the button also covers its connection to the load handler, which the later tests
    // call directly.
    page->m_loadButton->click();
    ASSERT_EQ(m_prompter.Count(RecordedPrompt::OpenFile), 1);
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::OpenFile)->filter, QStringLiteral("图片文件(*.bmp *.jpg);;所有文件(*)"));
    ASSERT_TRUE(page->Picture().HasPicture());
    SetCounts(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"));
    page->OnOK();
    // The 3 by 2 picture is stretched over the whole grid of 8 by 6 cells.
    EXPECT_EQ(GeneratedRun(), std::vector<QStringList>{QStringList(6, QStringLiteral("GGGGGGGG"))});
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 0);
}

struct BadPictureCase
{
    const char* name;
    QByteArray bytes;
    qint64 memoryBudget;  // -1: the system's
    const char* message;
};

// The pixel data has its own length, independent of the size in the header, so a file can promise
// more than it holds: 30 bytes for 40 by 40 pixels. The 200 by 200 case is complete, but its
// 120000 bytes exceed the budget of 100000.
QByteArray BmpOfSize(int width, int height, qsizetype pixelBytes)
{
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.pixels = QByteArray(pixelBytes, '\0');
    return MakeBmp(spec);
}

const BadPictureCase kBadPictures[] = {
    {"not a picture", QByteArray("this is text, not a picture"), -1, "无法读取图片文件。"},
    {"a bitmap cut short", BmpOfSize(40, 40, 30), -1,
     "无法读取图片文件。"},
    {"larger than the memory", BmpOfSize(200, 200, 200 * 600),
     100000, "图片太大，内存不足，无法装入。"},
};

class BadPictureTest : public PicturePageTest, public ::testing::WithParamInterface<BadPictureCase>
{
};

TEST_P(BadPictureTest, IsReportedAndThePictureStaysAsItWas)
{
    const BadPictureCase& c = GetParam();
    // A picture is loaded first, so that a failed load has something it could destroy.
    page->OnTakeCurrentFrame();
    const QImage before = page->Picture().Picture();
    SetMemoryBudgetForTests(c.memoryBudget);
    m_prompter.fileAnswers.push_back(WriteAppFile(QStringLiteral("bad.bmp"), c.bytes));
    page->OnLoadPicture();
    // The budget is global, so it is put back before the checks and before any other test runs.
    SetMemoryBudgetForTests(-1);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(page->Picture().Picture(), before);
}

INSTANTIATE_TEST_SUITE_P(Files, BadPictureTest, ::testing::ValuesIn(kBadPictures), NameOfCase());

TEST_F(PicturePageTest, AMissingFileIsUnreadableAndACancelledDialogChangesNothing)
{
    // Only one answer is queued. The second call finds none and counts as cancelled, hence a
    // single message for the two loads.
    m_prompter.fileAnswers.push_back(AppFile(QStringLiteral("missing.jpg")));
    page->OnLoadPicture();
    page->OnLoadPicture();  // the dialog cancelled
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("无法读取图片文件。")});
    EXPECT_FALSE(page->Picture().HasPicture());
}

TEST_F(PicturePageTest, FrameCountsBeyondTheMemoryStoreNothingAndSaySo)
{
    page->OnTakeCurrentFrame();
    // The waiting count does not fit a 32-bit int, so this also covers the handling of very long
    // numbers.
    SetCounts(QStringLiteral("20"), QStringLiteral("99999999999999"), QStringLiteral("5"));
    // Set beforehand to show that OnOK ends playback even when it stores nothing.
    mainFrame.playing = true;
    page->OnOK();
    EXPECT_EQ(FrameCount(), 3);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("内存不足，只生成了 0 帧。")});
    EXPECT_FALSE(mainFrame.playing);
}

}  // namespace
