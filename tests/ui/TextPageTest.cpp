/*
 * Tests the page that turns typed text into frames, and the font dialog it opens. Most tests set
 * the page's widgets, call a handler such as OnOK, OnFont or OnLoadText directly, and then look at
 * the frame count, the recorded prompts or the page's fields. Answers for message boxes, file
 * choices and dialogs are queued in m_prompter before the call that needs them. The pattern starts
 * with three frames, so a count of 3 means that nothing was generated. A change of language shows
 * once OnInitDialog runs again.
 */
#include "PatternFixture.h"
#include "effects/text/TextGenerator.h"
#include "effects/text/TextLayout.h"
#include "ui/dialogs/FontDialogEx.h"
#include "ui/dialogs/TextPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>

namespace {

// The CJK font the setup installs.
const QString kFont = QString::fromLatin1(kTextBoxFamily);

class TextPageTest : public PatternFixture
{
protected:
    void SetUp() override
    {
        PatternFixture::SetUp();
        page = std::make_unique<CTextPage>(nullptr);
        page->OnInitDialog();
    }
    // The page is destroyed before the base fixture is taken down; left to the member's own
    // destructor, it would outlive that step.
    void TearDown() override
    {
        page.reset();
        PatternFixture::TearDown();
    }
    // Replaces the whole content of the box rather than adding to it.
    void Type(const QString& text) { page->m_textEdit->setPlainText(text); }

    std::unique_ptr<CTextPage> page;
};

}  // namespace

TEST_F(TextPageTest, StartsEmptyScrollingUpWithoutPaletteFlow)
{
    EXPECT_EQ(page->m_textEdit->document()->defaultFont().family(), kFont);
    EXPECT_TRUE(page->m_textEdit->toPlainText().isEmpty());
    EXPECT_EQ(page->m_inputLabel->text(), QStringLiteral("请输入文字："));
    EXPECT_EQ(page->m_stepEdit->text(), QStringLiteral("2"));
    // The slider's value is the text width: the tooltip shows it and the box wraps at it.
    EXPECT_EQ(page->m_slider->value(), kCols);
    EXPECT_EQ(page->m_slider->toolTip(), QString::number(kCols));
    EXPECT_EQ(page->m_textEdit->lineWrapColumnOrWidth(), kCols);
    ASSERT_EQ(page->m_appearanceCombo->count(), 56);
    EXPECT_EQ(page->m_appearanceCombo->itemText(0), QStringLiteral("上滚"));
    EXPECT_EQ(page->m_appearanceCombo->itemText(55), QStringLiteral("随机"));
    ASSERT_EQ(page->m_flowCombo->count(), 11);
    EXPECT_EQ(page->m_flowCombo->currentText(), QStringLiteral("不使用"));
    EXPECT_TRUE(page->m_flowCombo->isEnabled());
    // Palette flow can be chosen for the scrolling appearances but not for the stunts, and the
    // list must be enabled again on the way back.
    page->m_appearanceCombo->setCurrentIndex(kTextFirstStunt);
    EXPECT_FALSE(page->m_flowCombo->isEnabled());
    page->m_appearanceCombo->setCurrentIndex(kTextScrollLeft);
    EXPECT_TRUE(page->m_flowCombo->isEnabled());
}

TEST_F(TextPageTest, EnglishTextsAndListsComeFromTheLanguageFile)
{
    WriteAppFile(QStringLiteral("English.ini"),
                 "[AutoLabel]\nLabelInputText=Text:\n[AutoGroupBox]\nGroupBoxFont=Font\n"
                 "[Stunts]\nStunt0=Up\nStunt2=Move left\nStunt55=Random\n");
    theApp.m_language = LangEnglish;
    // SetUp has already filled the page in the default language. Finding "Up" at index 0 after
    // this second call shows that the list is rebuilt, not appended to.
    page->OnInitDialog();
    EXPECT_EQ(page->m_inputLabel->text(), QStringLiteral("Text:"));
    EXPECT_EQ(page->m_fontButton->text(), QStringLiteral("Font"));
    EXPECT_EQ(page->m_stepLabel->text(), QStringLiteral("字体间距"));  // key missing: the default
    EXPECT_EQ(page->m_appearanceCombo->itemText(0), QStringLiteral("Up"));
    EXPECT_EQ(page->m_appearanceCombo->itemText(2), QStringLiteral("Move left"));
    EXPECT_EQ(page->m_appearanceCombo->itemText(55), QStringLiteral("Random"));
    // Neither the tab nor "NoUse" stands in the file written above, so the flow list does not
    // simply copy the [Stunts] texts.
    EXPECT_EQ(page->m_flowCombo->itemText(0), QStringLiteral("Up\t"));
    EXPECT_EQ(page->m_flowCombo->itemText(10), QStringLiteral("NoUse"));
    EXPECT_EQ(page->m_flowCombo->currentIndex(), 10);
}

TEST_F(TextPageTest, TraditionalChineseConvertsTheBuiltInTexts)
{
    theApp.m_language = LangTraditionalChinese;
    // No language file is written here: the built-in simplified texts are converted, for example 滚
    // to 滾. Texts alike in both scripts, such as 不使用, come out unchanged.
    page->OnInitDialog();
    EXPECT_EQ(page->m_stepLabel->text(), QStringLiteral("字體間距"));
    EXPECT_EQ(page->m_flowCombo->itemText(10), QStringLiteral("不使用"));
    EXPECT_EQ(page->m_flowCombo->itemText(8), QStringLiteral("波上"));
    EXPECT_EQ(page->m_appearanceCombo->itemText(0), QStringLiteral("上滾"));
    EXPECT_EQ(page->m_appearanceCombo->itemText(55), QStringLiteral("隨機"));
    EXPECT_EQ(page->m_lineTooLongText, QStringLiteral("一行文字太多，最後的字可能顯示不完整。\n是否繼續？"));
}

TEST_F(TextPageTest, EmptyTextGeneratesNothingAndAsksNothing)
{
    page->OnOK();
    EXPECT_EQ(FrameCount(), 3);
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

TEST_F(TextPageTest, ALineTooLongAsksAndNoGeneratesNothing)
{
    Type(QStringLiteral("中文 and English"));
    page->m_slider->setValue(400);
    // No must leave the three frames alone, while Yes further down goes on to generate in spite of
    // the warning.
    m_prompter.messageAnswers = {PromptAnswer::No};
    page->OnOK();
    ASSERT_EQ(m_prompter.MessageTexts().size(), 1);
    EXPECT_EQ(m_prompter.MessageTexts()[0], QStringLiteral("一行文字太多，最后的字可能显示不完整。\n是否继续？"));
    EXPECT_EQ(FrameCount(), 3);
    m_prompter.messageAnswers = {PromptAnswer::Yes};
    page->OnOK();
    EXPECT_GT(FrameCount(), 3);
}

TEST_F(TextPageTest, AStuntRunOfMixedTextInsertsItsFrames)
{
    Type(QStringLiteral("中文\nAB"));
    page->m_appearanceCombo->setCurrentIndex(kTextFirstStunt);
    page->m_stepEdit->setText(QStringLiteral("3"));
    // The expected run is built from the same document, width and parameters before OnOK is
    // called, so its step count tells how many frames must be added: 12 steps would give 15
    // frames.
    const TextGenerator expected(*LayoutCopy(*page->m_textEdit->document(), page->m_slider->value()), page->Params());
    // With no steps the frame count would match even if OnOK did nothing.
    ASSERT_GT(expected.StepCount(), 0);
    page->OnOK();
    EXPECT_EQ(FrameCount(), 3 + expected.StepCount());
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

TEST_F(TextPageTest, TheFontDialogFormatsTheSelectionAndSetsCustomCells)
{
    Type(QStringLiteral("AB"));
    // The chosen format goes to the selected text, so the letters are selected before the dialog
    // opens.
    page->m_textEdit->selectAll();
    m_prompter.dialogHandlers.push_back([](QDialog* dialog) {
        auto* fonts = static_cast<CFontDialogEx*>(dialog);
        EXPECT_FALSE(fonts->m_customBox->isChecked());
        EXPECT_EQ(fonts->m_widthEdit->text(), QStringLiteral("16"));
        fonts->m_styleCombo->setCurrentIndex(2);  // bold
        // The cell sizes are taken over only while this box is ticked, so it has to be set before
        // accept().
        fonts->m_customBox->setChecked(true);
        fonts->m_widthEdit->setText(QStringLiteral("10"));
        fonts->m_heightEdit->setText(QStringLiteral("14"));
        // accept() moves the edits into the dialog's fields; the value returned below only tells
        // the caller how the dialog ended.
        fonts->accept();
        return int(QDialog::Accepted);
    });
    page->OnFont();
    EXPECT_TRUE(page->m_custom);
    EXPECT_EQ(page->m_customWidth, 10);
    EXPECT_EQ(page->m_customHeight, 14);
    const QTextCharFormat format = page->m_textEdit->currentCharFormat();
    EXPECT_EQ(format.fontPointSize(), 14);  // the custom height becomes the size
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
}

TEST_F(TextPageTest, ACustomWidthThatIsNoNumberCountsAsOne)
{
    page->m_custom = true;
    // Zero can really occur: the font dialog stores 0 when the width field holds text such as
    // "wide". The negative height covers the other side of the range.
    page->m_customWidth = 0;
    page->m_customHeight = -5;
    Type(QStringLiteral("AB"));
    page->m_appearanceCombo->setCurrentIndex(kTextScrollLeft);
    page->OnOK();  // no division by zero
    EXPECT_GT(FrameCount(), 3);
}

TEST_F(TextPageTest, AFileThatIsNotRichTextLeavesTheBoxAlone)
{
    Type(QStringLiteral("kept"));
    // The answers are used up in order: the first load gets the plain file, the second the one
    // with markup.
    m_prompter.fileAnswers = {WriteAppFile(QStringLiteral("plain.txt"), "no markup here"),
                              WriteAppFile(QStringLiteral("text.html"), "<p><b>中文</b> loaded</p>")};
    page->OnLoadText();
    EXPECT_EQ(page->m_textEdit->toPlainText(), QStringLiteral("kept"));
    ASSERT_EQ(m_prompter.MessageTexts().size(), 1);
    EXPECT_EQ(m_prompter.MessageTexts()[0], QStringLiteral("文件不是网页格式的文字。"));
    // The refusal must not block a later load; this one replaces "kept", and the tags do not show
    // in the plain text.
    page->OnLoadText();
    EXPECT_EQ(page->m_textEdit->toPlainText(), QStringLiteral("中文 loaded"));
}

TEST(FontDialogEx, CellSizesAreReadOnlyWhileTheBoxIsTicked)
{
    CFontDialogEx dialog(QFont(kFont), 0x0000FF, nullptr);
    // The sizes are set before OnInitDialog because that call copies them into the edit fields.
    dialog.m_cellWidth = 20;
    dialog.m_cellHeight = 30;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_heightEdit->text(), QStringLiteral("30"));
    dialog.m_widthEdit->setText(QStringLiteral("99"));
    // With the box not ticked, the 99 typed above is ignored and the width stays 20.
    dialog.accept();
    EXPECT_FALSE(dialog.m_custom);
    EXPECT_EQ(dialog.m_cellWidth, 20);
    dialog.m_customBox->setChecked(true);
    dialog.m_widthEdit->setText(QStringLiteral("wide"));
    // Now both fields are read: "wide" is no number and gives 0, while the height field still
    // holds 30.
    dialog.accept();
    EXPECT_TRUE(dialog.m_custom);
    EXPECT_EQ(dialog.m_cellWidth, 0);
    EXPECT_EQ(dialog.m_cellHeight, 30);
}

TEST(FontDialogEx, AnUnknownFaceFallsBackToAKnownOne)
{
    QFont missing(QStringLiteral("No Such Font Family"));
    missing.setPointSize(12);
    CFontDialogEx dialog(missing, 0, nullptr);
    dialog.OnInitDialog();
    // Which face is picked depends on the fonts installed, so the test asks only that there is one
    // and that the size of 12 survives the change.
    EXPECT_FALSE(dialog.SelectedFont().family().isEmpty());
    EXPECT_EQ(dialog.SelectedFont().pointSize(), 12);
}
