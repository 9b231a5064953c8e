// The colour panel as the user drives it: clicks on the gradient, the list, the
// palette files, OK and the texts of each language; and the colour bar opening it.
#include "effects/PaletteFile.h"
#include "support/AppFixture.h"
#include "ui/dialogs/ColorPanelAreas.h"
#include "ui/dialogs/ColorPanelDlg.h"
#include "ui/panels/PaletteBar.h"
#include "ui/widgets/ColorButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

// Starts each test with two palette colours in the application. The dialog copies them into its
// own list when opened, so they must be set before Open, and tests count from two.
class ColorPanelDlgTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        theApp.m_paletteCount = 2;
        theApp.m_paletteColors[0] = RGB(10, 20, 30);
        theApp.m_paletteColors[1] = RGB(40, 50, 60);
        // Mode 1 gives the full gradient table. With 0 the table has a single column and both
        // combo boxes are disabled.
        theApp.m_scanMode = 1;
        theApp.m_baseColorNum = 3;
    }
    // Replaces any earlier dialog with a fresh one that reads the application's state again.
    // Waiting for exposure makes sure the gradient area has its final size before CellPoint
    // measures it.
    void Open()
    {
        dlg = std::make_unique<CColorPanelDlg>();
        dlg->OnInitDialog();
        dlg->resize(700, 420);
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
    // The middle of a cell of the gradient area, in its own coordinates.
    QPoint CellPoint(int row, int col) const
    {
        // Uses the same edge function and table size as the dialog, so the points follow when the
        // number of levels or segments changes. Levels divide the width and segments the height.
        const GradientTable& t = dlg->Model().Table();
        const QSize s = dlg->m_gradientArea->size();
        return QPoint((GradientCellEdge(s.width(), t.levels, col) + GradientCellEdge(s.width(), t.levels, col + 1)) / 2,
                      (GradientCellEdge(s.height(), t.segments, row) +
                       GradientCellEdge(s.height(), t.segments, row + 1)) / 2);
    }
    void Click(int row, int col, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(dlg->m_gradientArea, button, mods, CellPoint(row, col));
    }
    // Copies the English texts from beside the test program, or from the folder above, to where
    // the application looks for its files. The last check stops with a clear failure if neither
    // place has them.
    void UseProgramEnglishFile()
    {
        const QDir programDir(QCoreApplication::applicationDirPath());
        for (const QString& candidate : {programDir.filePath("English.ini"), programDir.filePath("../English.ini")}) {
            if (QFile::exists(candidate)) {
                ASSERT_TRUE(QFile::copy(candidate, AppFile("English.ini")));
            }
        }
        ASSERT_TRUE(QFile::exists(AppFile("English.ini")));
    }
    std::unique_ptr<CColorPanelDlg> dlg;
};

TEST_F(ColorPanelDlgTest, AClickAppendsTheCellAndTheSlidersShowIt)
{
    // One slider unit is 17 of a channel, so 0 to 15 covers 0 to 255. Yellow at column 3 is 255 -
    // 3 * 17 = 204, shown as 204 / 17 = 12.
    Open();
    EXPECT_EQ(dlg->Model().Count(), 2);
    Click(1, 3);  // yellow faded by 3 steps of 17
    ASSERT_EQ(dlg->Model().Count(), 3);
    EXPECT_EQ(dlg->Model().Colors()[2], RGB(204, 204, 0));
    EXPECT_EQ(dlg->m_sliderRed->value(), 12);
    EXPECT_EQ(dlg->m_sliderGreen->value(), 12);
    EXPECT_EQ(dlg->m_sliderBlue->value(), 0);
    EXPECT_EQ(dlg->m_editRed->text(), "12");

    // Moving a slider recolours the selected cell, and its edit follows.
    dlg->m_sliderBlue->setValue(5);
    EXPECT_EQ(dlg->m_editBlue->text(), "5");
    // The slider at 5 gives blue 5 * 17 = 85, written into the table cell itself.
    EXPECT_EQ(dlg->Model().Table().At(1, 3), RGB(204, 204, 85));
    // Typing into an edit moves its slider, which keeps to its range.
    dlg->m_editGreen->setText(QStringLiteral("99"));
    // 99 is cut to the slider's top value of 15, so green becomes 15 * 17 = 255.
    EXPECT_EQ(dlg->m_sliderGreen->value(), 15);
    EXPECT_EQ(dlg->Model().Table().At(1, 3), RGB(204, 255, 85));

    // The painted table shows the recoloured cell.
    const QImage look = dlg->m_gradientArea->Render();
    EXPECT_EQ(FromQRgb(look.pixel(CellPoint(1, 3) + QPoint(4, 0))), RGB(204, 255, 85));
}

TEST_F(ColorPanelDlgTest, CtrlRangesAndAFullListSayWhy)
{
    Open();
    Click(0, 3);
    // Ctrl takes all cells in reading order from the last click to this one. With 16 columns these
    // are cells 3 to 33, which makes 31, so the first clicked cell is added a second time.
    Click(2, 1, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(dlg->Model().Count(), 3 + 31);

    // Fills the list exactly to its limit, so a single further colour has to be refused with a
    // message and leave the count alone.
    std::vector<COLORREF> full(CColorPanelModel::kMaxColors, 0);
    dlg->Model().SetColors(full.data(), int(full.size()));
    Click(4, 4, Qt::RightButton);
    ASSERT_EQ(m_prompter.Count(RecordedPrompt::Message), 1);
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->text, QStringLiteral("调色板中颜色数量最多1024种."));
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->icon, PromptIcon::Error);
    EXPECT_EQ(dlg->Model().Count(), CColorPanelModel::kMaxColors);
}

TEST_F(ColorPanelDlgTest, TheCustomRampFollowsTheColourButtons)
{
    Open();
    EXPECT_FALSE(dlg->m_startButton->isEnabled());
    dlg->m_modeCombo->setCurrentIndex(GradientCustom);
    // The handler is called directly after the index is set, so the test does not depend on how
    // the combo box signals a change.
    dlg->OnModeChanged();
    EXPECT_TRUE(dlg->m_startButton->isEnabled());
    EXPECT_EQ(dlg->Model().Table().At(0, 0), RGB(255, 17, 0));
    dlg->m_startButton->SetColor(RGB(0, 0, 0));
    dlg->m_endButton->SetColor(RGB(0, 0, 255));
    // SetColor only posts its notice and no events are processed here, so this call is what
    // rebuilds the ramp from both buttons.
    dlg->OnCustomColorsPicked();
    // The first cell is already one step of 17 past the start colour, while the last cell is
    // exactly the end colour. Cell (3, 3) below lies outside the ramp and is black.
    EXPECT_EQ(dlg->Model().Table().At(0, 0), RGB(0, 0, 17));
    EXPECT_EQ(dlg->Model().Table().At(0, 15), RGB(0, 0, 255));
    EXPECT_EQ(dlg->Model().Table().At(3, 3), 0u);
}

// The list goes to the application only on OK. The second dialog starts from the three accepted
// colours, and OK on an emptied list ends as a rejection that leaves those three in place.
TEST_F(ColorPanelDlgTest, OkHandsTheListToTheApplicationAndAnEmptyListChangesNothing)
{
    Open();
    Click(0, 0);
    dlg->OnOK();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(theApp.m_paletteCount, 3);
    EXPECT_EQ(theApp.m_paletteColors[2], RGB(255, 0, 0));

    Open();
    dlg->OnClear();
    dlg->OnOK();
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(theApp.m_paletteCount, 3);
}

TEST_F(ColorPanelDlgTest, SavedPalettesReopenAndRefusedFilesKeepTheList)
{
    Open();
    // Column 15 of the white row is 255 - 15 * 17 = 0, so the saved third colour is black.
    Click(6, 15);
    const QString path = AppFile(QStringLiteral("mine"));
    // The name is given without an extension, and saving adds .col.
    m_prompter.fileAnswers = {path};
    dlg->OnSavePalette();
    ASSERT_TRUE(QFile::exists(path + ".col"));
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::SaveFile)->filter, QStringLiteral("调色盘文件(*.col)"));

    dlg->OnClear();
    m_prompter.fileAnswers = {path + ".col"};
    dlg->OnOpenPalette();
    ASSERT_EQ(dlg->Model().Count(), 3);
    EXPECT_EQ(dlg->Model().Colors()[2], 0u);  // white faded to black
    EXPECT_EQ(dlg->Model().Colors()[1], RGB(40, 50, 60));

    struct Refused { const char* name; QByteArray bytes; const char* message; PromptIcon icon; };
    // The two refused files are one too short to be a palette and one well formed but marked as a
    // gradient. Both give a message without an icon, unlike a file that can't be opened or saved.
    const COLORREF one[] = {RGB(1, 1, 1)};
    for (const Refused& r : {Refused{"short", QByteArray(10, '\0'), "非法调色盘文件！", PromptIcon::None},
                             Refused{"gradient", SerializePaletteFile(one, 1, true), "调色盘颜色为渐变色不可调用",
                                     PromptIcon::None}}) {
        SCOPED_TRACE(r.name);
        theApp.m_scanMode = 0;
        // A new dialog shows the application's two colours again, since saving and opening so far
        // changed only the dialog's list. The refusal must leave exactly these.
        Open();
        const QString bad = WriteAppFile(QString::fromLatin1(r.name) + ".col", r.bytes);
        m_prompter.fileAnswers = {bad};
        dlg->OnOpenPalette();
        EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->text, QString::fromUtf8(r.message));
        EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->icon, r.icon);
        EXPECT_EQ(dlg->Model().Count(), 2);
        EXPECT_EQ(dlg->Model().Colors()[0], RGB(10, 20, 30));
    }
    m_prompter.fileAnswers = {AppFile(QStringLiteral("missing.col"))};
    dlg->OnOpenPalette();
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->text, QStringLiteral("打开文件失败！"));
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->icon, PromptIcon::Error);
    // The folder does not exist, so the file can't be created and saving has to report it.
    m_prompter.fileAnswers = {AppFile(QStringLiteral("no/folder/x.col"))};
    dlg->OnSavePalette();
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->text, QStringLiteral("保存文件失败！"));
}

TEST_F(ColorPanelDlgTest, ANormalProgramShowsOneColumnAndKeepsItsColours)
{
    theApp.m_scanMode = 0;
    Open();
    EXPECT_FALSE(dlg->m_levelsCombo->isEnabled());
    EXPECT_FALSE(dlg->m_modeCombo->isEnabled());
    EXPECT_EQ(dlg->Model().Table().levels, 1);
    // Column 0 is the only one here and holds the pure colour. Clicking it twice adds two equal
    // entries, 2 and 3, so the list keeps duplicates.
    Click(2, 0);
    Click(2, 0);
    EXPECT_EQ(dlg->Model().Colors()[3], RGB(0, 255, 0));
}

TEST_F(ColorPanelDlgTest, TextsOfEachLanguage)
{
    // Must come before the English case opens its dialog, which reads its texts from this file.
    UseProgramEnglishFile();
    struct Case { BYTE language; const char* title; const char* open; const char* red; const char* level0;
                  const char* mode0; const char* tooMany; };
    for (const Case& c : {Case{LangSimplifiedChinese, "颜色面板", "打开色板", "红:", "16级", "纯色",
                               "调色板中颜色数量最多1024种."},
                          Case{LangEnglish, "Colour panel", "Open palette", "Red:", "16 levels", "Single color",
                               "The palette holds at most 1024 colours."},
                          Case{LangTraditionalChinese, "調色板", "打開色板", "紅", "16等級", "純色",
                               "調色板中顏色數量最多512種."}}) {
        // A BYTE would be printed as a character, so it is widened to show the number.
        SCOPED_TRACE(int(c.language));
        // Set before Open, because the dialog picks its texts while it is being set up.
        theApp.m_language = c.language;
        Open();
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(dlg->m_openButton->text(), QString::fromUtf8(c.open));
        EXPECT_EQ(dlg->m_labelRed->text(), QString::fromUtf8(c.red));
        EXPECT_EQ(dlg->m_levelsCombo->itemText(0), QString::fromUtf8(c.level0));
        EXPECT_EQ(dlg->m_modeCombo->itemText(0), QString::fromUtf8(c.mode0));
        EXPECT_EQ(dlg->m_msgTooManyColors, QString::fromUtf8(c.tooMany));
        EXPECT_EQ(dlg->m_levelsCombo->count(), 5);
    }
}

TEST_F(ColorPanelDlgTest, TheColourBarOpensThePanelAndTakesEntryZeroAsThePen)
{
    CPaletteBar bar;
    bar.resize(900, 60);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    // The handler plays the user inside the modal dialog and is queued first, because the right
    // click returns only after the dialog has ended. A dialog of another type is rejected, so the
    // checks below fail instead of the cast result being used.
    m_prompter.dialogHandlers.push_back([](QDialog* d) {
        auto* panel = qobject_cast<CColorPanelDlg*>(d);
        if (!panel)
            return int(QDialog::Rejected);
        panel->OnClear();
        panel->Model().AppendColor(RGB(7, 8, 9));
        panel->OnOK();
        return panel->result();
    });
    QTest::mouseClick(&bar, Qt::RightButton, {}, bar.m_stripRect.center());
    ASSERT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 1);
    // The panel's single colour replaced both starting entries, and the bar then selected entry 0
    // as the pen.
    EXPECT_EQ(theApp.m_paletteCount, 1);
    EXPECT_EQ(theApp.m_penColor, RGB(7, 8, 9));
    EXPECT_EQ(theApp.m_paletteIndex, 0);
}

}  // namespace
