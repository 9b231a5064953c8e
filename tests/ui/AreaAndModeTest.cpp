// The area dialog (sizes from 0, origin only when editable, texts by language) and
// the drawing-mode page (the modes' descriptions, background mode, the check box);
// pictures of the canvas windows on a display.
#include "CanvasWindowsFixture.h"
#include "app/QuorvelApp.h"
#include "support/AppFixture.h"
#include "ui/dialogs/AreaDlg.h"
#include "ui/dialogs/DLineDlg1.h"
#include "ui/dialogs/DLineDlg2.h"
#include "ui/dialogs/ModePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QButtonGroup>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <limits>

namespace {

using AreaDlgTest = AppFixture;

TEST_F(AreaDlgTest, OriginEditableForTheCanvasOnly)
{
    CAreaDlg canvas;
    // The members are filled before OnInitDialog, which loads the edits from them; OnOK carries
    // the edits back, so the untouched width returns as 640 and the typed origin as -10.
    canvas.m_width = 640;
    canvas.m_height = 480;
    canvas.m_x = -320;
    canvas.m_y = -240;
    canvas.m_originEditable = true;
    canvas.OnInitDialog();
    EXPECT_TRUE(canvas.m_xEdit->isEnabled());
    canvas.m_xEdit->setValue(-10);
    canvas.OnOK();
    EXPECT_EQ(canvas.m_x, -10);
    EXPECT_EQ(canvas.m_width, 640);

    // The origin stays locked unless the caller sets m_originEditable, so both edits are disabled
    // and the origin is handed back as 0.
    CAreaDlg box;
    box.m_width = 100;
    box.m_height = 20;
    box.OnInitDialog();
    EXPECT_FALSE(box.m_xEdit->isEnabled());
    EXPECT_FALSE(box.m_yEdit->isEnabled());
    box.OnOK();
    EXPECT_EQ(box.m_x, 0);
    EXPECT_EQ(box.m_y, 0);
}

TEST_F(AreaDlgTest, TypedSizesAreClampedToTheirRange)
{
    CAreaDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_widthEdit->minimum(), 0);
    EXPECT_EQ(dialog.m_widthEdit->maximum(), std::numeric_limits<int>::max());
    // Typing a sign or letters is refused; 0 is handed on.
    dialog.m_widthEdit->selectAll();
    // The old text is selected, so typing replaces it. The minus sign and the x are refused by the
    // edit's range and number format, which leaves 5.
    QTest::keyClicks(dialog.m_widthEdit, QStringLiteral("-5x"));
    dialog.m_heightEdit->setValue(0);
    dialog.OnOK();
    EXPECT_EQ(dialog.m_width, 5);
    EXPECT_EQ(dialog.m_height, 0);
    // A spin box clamps setValue to its range, so reading the same number back shows that the
    // origin may go down to the smallest int.
    dialog.m_xEdit->setValue(std::numeric_limits<int>::min());
    EXPECT_EQ(dialog.m_xEdit->value(), std::numeric_limits<int>::min());
}

TEST_F(AreaDlgTest, TextsByLanguage)
{
    // The texts are there after construction, without OnInitDialog, so a dialog has to be built
    // after the language is set to show that language.
    CAreaDlg chinese;
    EXPECT_EQ(chinese.windowTitle(), QStringLiteral("area"));
    EXPECT_EQ(chinese.m_sizeGroup->title(), QStringLiteral("size(Pixels)"));
    // The shipped English file, copied beside the program by the build.
    const QDir programDir(QCoreApplication::applicationDirPath());
    // The file may lie beside the test program or one folder up. QFile::copy does not overwrite
    // and returns false when the target exists, so the second check keeps a second candidate from
    // failing the assertion.
    for (const QString& candidate : {programDir.filePath("English.ini"), programDir.filePath("../English.ini")}) {
        if (QFile::exists(candidate) && !QFile::exists(AppFile("English.ini"))) {
            ASSERT_TRUE(QFile::copy(candidate, AppFile("English.ini")));
        }
    }
    theApp.m_language = LangEnglish;
    CAreaDlg english;
    EXPECT_EQ(english.windowTitle(), QStringLiteral("ReginSet"));
    EXPECT_EQ(english.m_sizeGroup->title(), QStringLiteral("Size(Pixel)"));
    EXPECT_EQ(english.m_originGroup->title(), QStringLiteral("coordinates"));
}

using ModePageTest = AppFixture;

TEST_F(ModePageTest, ListsTheModesAndDescribesTheChosenOne)
{
    CMode page;
    // The items run from index 0 to 16; the one at 0 has an empty description, as the end of the
    // test shows.
    ASSERT_EQ(page.m_tree->topLevelItemCount(), 17);
    // The page starts with a mode already chosen and described, before anything is clicked.
    EXPECT_EQ(page.m_tree->currentItem()->text(0), QStringLiteral("R2_BLACK"));
    EXPECT_EQ(page.m_description, QStringLiteral("Pixel is always black."));
    page.m_tree->setCurrentItem(page.m_tree->topLevelItem(16));
    EXPECT_EQ(page.m_descriptionEdit->toPlainText(),
              QStringLiteral("Pixel is the inverse of the R2_XORPEN color (final pixel = NOT(pen XOR screen pixel)). "));
    page.m_tree->setCurrentItem(page.m_tree->topLevelItem(0));
    EXPECT_TRUE(page.m_description.isEmpty());
}

TEST_F(ModePageTest, BackgroundModeAndDrawModeCheck)
{
    CMode page;
    EXPECT_EQ(page.m_bkMode, OPAQUE);
    EXPECT_FALSE(page.m_drawModeCheck->isEnabled());
    // Qt sends activated only when the user picks an item, not when code sets the index, so the
    // test emits it by hand. Index 1 stands for TRANSPARENT and index 0 for OPAQUE.
    emit page.m_bkModeCombo->activated(1);
    EXPECT_EQ(page.m_bkMode, TRANSPARENT);
    emit page.m_bkModeCombo->activated(0);
    EXPECT_EQ(page.m_bkMode, OPAQUE);
    // The check box is disabled, so a click on it would do nothing; the handler is called directly
    // and has to set both the member and the box.
    page.OnDrawModeCheck();
    EXPECT_TRUE(page.m_drawModeOn);
    EXPECT_TRUE(page.m_drawModeCheck->isChecked());
}

}  // namespace

namespace {

// Pictures of the canvas windows in both languages, for looking at on a real
// display: set QUORVEL_CANVAS_SHOTS to a folder.
class CanvasWindowsPictures : public CanvasWindowsTest
{
};

// Writes six pictures for each of the two languages, twelve in all, with the language in the file
// name's ending.
TEST_F(CanvasWindowsPictures, SavesThePicturesOnADisplay)
{
    const QString folder = qEnvironmentVariable("QUORVEL_CANVAS_SHOTS");
    // Without the variable the test counts as skipped, so an ordinary run writes no pictures.
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set QUORVEL_CANVAS_SHOTS to a folder for the pictures";
    }
    const QDir programDir(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {programDir.filePath("English.ini"), programDir.filePath("../English.ini")}) {
        if (QFile::exists(candidate) && !QFile::exists(AppFile("English.ini"))) {
            ASSERT_TRUE(QFile::copy(candidate, AppFile("English.ini")));
        }
    }
    for (BYTE lang : {BYTE(LangSimplifiedChinese), BYTE(LangEnglish)}) {
        // Set before the windows below are built; each pass builds its own set, so that they take
        // up the new language.
        theApp.m_language = lang;
        const QString suffix = lang == LangEnglish ? QStringLiteral("_en.png") : QStringLiteral("_zh.png");
        CDlgHandImg toolboxShown;
        toolboxShown.Button(CmdCanvasToolLine)->click();
        toolboxShown.show();
        CDLineProperty sheet;
        sheet.m_pStylePage->m_brushGroup->button(BS_HATCHED)->click();
        // The pen is made the target first, so that the colour set next has a target to go to.
        sheet.m_pColorPage->m_targets[CDLineDlg2::TargetPen]->click();
        sheet.m_pColorPage->SetCurrentColor(0x0000FF);
        sheet.show();
        CTextFontBar bar;
        bar.show();
        CAreaDlg area;
        area.m_width = 640;
        area.m_height = 480;
        area.m_originEditable = true;
        // Called after the members are set and before the window is shown, so that the picture has
        // the sizes in its edits.
        area.OnInitDialog();
        area.show();
        CMode mode;
        mode.show();
        // Lets the event loop run, so that the windows are laid out and painted before they are
        // grabbed.
        QTest::qWait(200);
        // QPixmap::save does not create folders and returns false on failure, so the folder must
        // exist beforehand.
        EXPECT_TRUE(toolboxShown.grab().save(folder + "/toolbox" + suffix));
        // The sheet shows one tab at a time, so each of its two pictures needs a switch and a
        // short wait for the repaint.
        sheet.findChild<QTabWidget*>()->setCurrentIndex(0);
        QTest::qWait(50);
        EXPECT_TRUE(sheet.grab().save(folder + "/sheet_style" + suffix));
        sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
        QTest::qWait(50);
        EXPECT_TRUE(sheet.grab().save(folder + "/sheet_color" + suffix));
        EXPECT_TRUE(bar.grab().save(folder + "/text_toolbar" + suffix));
        EXPECT_TRUE(area.grab().save(folder + "/area" + suffix));
        EXPECT_TRUE(mode.grab().save(folder + "/mode" + suffix));
    }
}

}  // namespace
