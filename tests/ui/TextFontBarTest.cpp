// The text toolbar: the size list sets the current text's font whether its box is
// open or not, the switches reach only an open box and change only their own field,
// and without a face or a canvas nothing is applied.
#include "CanvasWindowsFixture.h"
#include "canvas/Unit.h"

#include <QComboBox>

namespace {

class TextFontBarTest : public CanvasWindowsTest
{
protected:
    void SetUp() override
    {
        CanvasWindowsTest::SetUp();
        bar = &host->textBar;
        if (bar->m_fontNameCombo->count() == 0)
            GTEST_SKIP() << "no scalable font faces";
        if (bar->m_fontNameCombo->currentIndex() < 0)
            bar->m_fontNameCombo->setCurrentIndex(0);
    }
    // Opens a text box at (0, 0); the text is the view's current object.
    CUnit& OpenText()
    {
        view->OnCommand(CmdCanvasToolText);
        Click(W(0, 0));
        EXPECT_EQ(view->Engine().m_clicks, 1);
        return *view->Engine().m_pCurrent;
    }
    void ChooseSize(int index)
    {
        bar->m_fontSizeCombo->setCurrentIndex(index);
        emit bar->m_fontSizeCombo->activated(index);
    }
    CTextFontBar* bar = nullptr;
};

TEST_F(TextFontBarTest, StartsAtSizeThreeAndTheTextToolShowsIt)
{
    EXPECT_EQ(bar->m_fontSizeCombo->count(), 24);
    EXPECT_EQ(bar->m_fontSizeCombo->currentText(), QStringLiteral("3"));
    EXPECT_EQ(bar->FontRecord()->lfHeight, 15);
    EXPECT_EQ(bar->Canvas(), &view->Engine());
    EXPECT_FALSE(bar->isVisible());
    OpenText();
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(TextFontBarTest, SizeAndSwitchesReachTheOpenText)
{
    CUnit& text = OpenText();
    ChooseSize(11);  // 12
    EXPECT_EQ(text.m_pFont->lfHeight, 60);
    bar->m_boldAction->trigger();
    EXPECT_EQ(text.m_pFont->lfWeight, 700);
    EXPECT_EQ(text.m_pFont->lfItalic, 0);
    EXPECT_EQ(text.m_pFont->lfUnderline, 0);
    bar->m_italicAction->trigger();
    EXPECT_EQ(text.m_pFont->lfItalic, 1);
    EXPECT_EQ(text.m_pFont->lfWeight, 700);
    bar->m_boldAction->trigger();
    EXPECT_EQ(text.m_pFont->lfWeight, 400);
    EXPECT_EQ(text.m_pFont->lfItalic, 1);
    EXPECT_EQ(text.m_pFont->lfFaceName, bar->m_fontNameCombo->currentText().toUtf8().left(kFaceNameChars));
}

TEST_F(TextFontBarTest, SwitchesWithoutAnOpenBoxChangeOnlyTheBar)
{
    CUnit& text = OpenText();
    view->Engine().m_clicks = 0;
    const LogFont before = *text.m_pFont;
    bar->m_underlineAction->trigger();
    EXPECT_EQ(*text.m_pFont, before);
    EXPECT_FALSE(bar->m_underlineOff);
    // The size list applies whatever the clicks.
    ChooseSize(23);
    EXPECT_EQ(text.m_pFont->lfHeight, 360);
    EXPECT_EQ(text.m_pFont->lfUnderline, 1);
}

TEST_F(TextFontBarTest, NoFaceOrNoCanvasAppliesNothing)
{
    CUnit& text = OpenText();
    const LogFont before = *text.m_pFont;
    bar->m_fontNameCombo->setCurrentIndex(-1);
    EXPECT_FALSE(bar->FontRecord().has_value());
    ChooseSize(5);
    bar->m_boldAction->trigger();
    EXPECT_EQ(*text.m_pFont, before);
    bar->m_fontNameCombo->setCurrentIndex(0);
    bar->SetCanvas(nullptr);
    ChooseSize(5);
    EXPECT_EQ(*text.m_pFont, before);
}

}  // namespace
