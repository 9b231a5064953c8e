// The text object: opening the edit box, committing the typed lines, the block's
// size, selecting and reopening from its frame, moving the box, fonts.
#include "CanvasDriver.h"
#include "canvas/TextObject.h"

#include <gtest/gtest.h>

namespace {

// Rows of the picture that hold a pixel of the colour.
std::vector<int> RowsWith(const QImage& image, COLORREF colour)
{
    // Rows are pushed from the top down and the break stops at the first match, so each appears
    // once and front() and back() are the highest and lowest inked rows. The mask leaves alpha out
    // of the comparison.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (ToQRgb(colour) & 0xFFFFFF)) {
                rows.push_back(y);
                break;
            }
    return rows;
}

class TextObjectTest : public ::testing::Test
{
protected:
    // Opens a text at (30, 40) and types into its box.
    CText& Open(const QString& typed)
    {
        d.ChooseTool(ToolText);
        d.Press({30, 40});
        CText& text = static_cast<CText&>(*d.Current());
        text.EditBox().SetWindowText(typed);
        return text;
    }
    // Measures with the font the text holds now, so call it after changing m_pFont, or the
    // expected rows belong to the old font.
    int LineHeight(CText& text)
    {
        CCanvasDC& dc = d.dc;
        ScopedDCState keep(dc);
        dc.SelectFont(*text.m_pFont);
        const TextMetrics tm = dc.GetTextMetrics();
        return tm.tmHeight + tm.tmExternalLeading;
    }

    CanvasDriver d{400, 300};
};

TEST_F(TextObjectTest, FirstClickOpensTheBoxAtTheClickWithTheToolbarFont)
{
    CText& text = Open(QString());
    CTextEditBox& box = text.EditBox();
    EXPECT_TRUE(box.IsVisible());
    // The box is 190 on each side: 30 + 190 = 220 and 40 + 190 = 230.
    EXPECT_EQ(box.WindowRect(), (CRect{30, 40, 220, 230}));
    EXPECT_EQ(text.m_origin, QPoint(30, 40));
    EXPECT_EQ(text.m_width, 190);
    EXPECT_EQ(d.view.toolBarShown, (std::vector<bool>{true}));
    EXPECT_EQ(*text.m_pFont, d.view.toolBarFont);
    EXPECT_EQ(box.TextFont(), d.view.toolBarFont);
    EXPECT_FALSE(text.m_loaded);
}

TEST_F(TextObjectTest, CommitDrawsEachLineOnItsOwnRowAndSizesTheBlock)
{
    CText& text = Open(QStringLiteral("a\r\nbb\r\nccc"));
    text.m_pFont->lfHeight = -40;  // taller than the box is wide, so the size shows
    const int lh = LineHeight(text);
    // A press outside the box ends the editing: the click count returns to 0 and a single undo
    // step is taken.
    d.Press({5, 5});
    EXPECT_TRUE(text.m_loaded);
    EXPECT_EQ(text.m_text, QStringLiteral("a\r\nbb\r\nccc"));
    EXPECT_FALSE(text.EditBox().IsVisible());
    EXPECT_EQ(d.view.m_clicks, 0);
    EXPECT_EQ(d.view.undoSteps, 1);
    EXPECT_EQ(d.view.toolBarShown.back(), false);
    // Three lines reserve four line heights, but the block is never lower than the 190 of the box.
    EXPECT_EQ(text.m_height, std::max(lh * 4, 190)) << "one line more than the text has";
    const std::vector<int> rows = RowsWith(d.picture, d.style.penColor);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), 40);
    EXPECT_LT(rows.back(), 40 + 3 * lh);
    // Each line must leave ink in its own band, closed at the top and open at the bottom, so two
    // lines drawn over each other would leave a band empty.
    for (int line = 0; line < 3; ++line)
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](int y) { return y >= 40 + line * lh && y < 40 + (line + 1) * lh; }))
            << "line " << line;
}

TEST_F(TextObjectTest, EmptyBoxCommitsOneLineAndTakesTheBoxSize)
{
    CText& text = Open(QString());
    d.Press({5, 5});
    EXPECT_EQ(text.m_width, 190);
    // No text still counts as one line, and the extra one makes two line heights, again with 190
    // as the least.
    EXPECT_EQ(text.m_height, std::max(2 * LineHeight(text), 190));
    EXPECT_TRUE(RowsWith(d.picture, d.style.penColor).empty());
}

TEST_F(TextObjectTest, FrameBandSelectsAndOnlyTheFrameReopensIt)
{
    CText& text = Open(QStringLiteral("hello"));
    d.Press({5, 5});
    // Sets a known frame, x from 30 to 130 and y from 40 to 100, so the probes below can be
    // counted from its left edge at 30.
    text.m_width = 100;
    text.m_height = 60;
    EXPECT_EQ(text.HitTest(26, 40), 1) << "4 outside the frame";
    EXPECT_EQ(text.HitTest(24, 40), 0);
    EXPECT_EQ(text.HitTest(39, 60), 1) << "9 inside";
    EXPECT_EQ(text.HitTest(40, 60), 0) << "10 inside";
    // The handle test reaches less far inward than HitTest: 2 inside hits and 3 does not, against
    // 9 and 10.
    EXPECT_EQ(text.HitTestHandle(32, 60), 1);
    EXPECT_EQ(text.HitTestHandle(33, 60), 0);
    d.ChooseSelect();
    // x = 36 is 6 inside the edge, within HitTest's band but beyond the handle's, so this press
    // selects instead of grabbing the frame.
    d.Press({36, 60});
    EXPECT_TRUE(text.m_selected);
    d.Press({36, 60});
    EXPECT_FALSE(text.m_selected) << "inside the band but off the frame: the selection flips";
    // Selects it again first, because the press on the frame at x = 30 is meant to act on a
    // selected text.
    d.Press({36, 60});
    d.Press({30, 60});
    EXPECT_EQ(text.m_state, 5);
    EXPECT_FALSE(text.m_loaded);
    EXPECT_TRUE(text.EditBox().IsVisible());
    EXPECT_EQ(d.view.m_op, OpDraw) << "the view's second call turns the grab into editing";
    EXPECT_EQ(d.view.m_clicks, 1);
    EXPECT_EQ(text.m_width, 190) << "grown to the box";
    text.EditBox().SetWindowText(QStringLiteral("again"));
    // Committing a reopened text goes back to selecting, with the new text in place of the old.
    d.Press({300, 280});
    EXPECT_EQ(text.m_state, 1);
    EXPECT_EQ(d.view.m_op, OpSelect);
    EXPECT_EQ(text.m_text, QStringLiteral("again"));
}

TEST_F(TextObjectTest, SelectionFrameDrawnTwiceLeavesThePicture)
{
    CText& text = Open(QStringLiteral("x"));
    d.Press({5, 5});
    const QImage before = d.picture;
    text.DrawHandles(d.dc);
    EXPECT_NE(d.picture, before);
    EXPECT_EQ(d.picture.pixel(30, 40) & 0xFFFFFF, 0x0000FFu);
    // The second drawing has to cancel the first pixel for pixel, since that is how the frame is
    // taken away without repainting the picture.
    text.DrawHandles(d.dc);
    EXPECT_EQ(d.picture, before);
}

TEST_F(TextObjectTest, MovedBoxFollowsTheMouseAndIsDroppedWithTheTextStillOpen)
{
    CText& text = Open(QStringLiteral("moving"));
    text.EditBox().m_moveMode = true;
    d.Move({60, 70});
    d.Move({80, 90});
    d.Move({100, 110});
    EXPECT_EQ(text.m_origin, QPoint(100, 110));
    // While the box is being moved, a press puts it down instead of committing, so the text stays
    // unloaded and the click count stays at 1.
    d.Press({100, 110});
    EXPECT_FALSE(text.EditBox().m_moveMode);
    EXPECT_EQ(d.view.m_clicks, 1) << "still editing";
    EXPECT_EQ(text.EditBox().WindowRect(), (CRect{100, 110, 290, 300}));
    EXPECT_FALSE(text.m_loaded);
    // The rectangles that followed the mouse are gone; the first move's erase of a
    // rectangle never drawn leaves one at the box's old place.
    QImage expected = d.WhitePicture();
    CCanvasDC dc(expected);
    // This is the old box, 30, 40, 220, 230, drawn in by one on each side.
    dc.DrawFocusRect(CRect{31, 41, 219, 229});
    EXPECT_EQ(DifferentPixels(d.picture, expected), 0);
}

TEST_F(TextObjectTest, LoadedTextRecreatesItsHiddenBoxOnTheFirstDrawing)
{
    CText text;
    // Puts the object in the state of a text that was read back: committed content but no edit
    // window yet.
    text.m_loaded = true;
    text.m_text = QStringLiteral("one\ntwo");
    text.m_origin = {10, 10};
    text.m_width = 80;
    text.m_height = 50;
    EXPECT_FALSE(text.EditBox().HasWindow());
    text.Draw(d.dc);
    EXPECT_TRUE(text.m_editCreated);
    EXPECT_TRUE(text.EditBox().HasWindow());
    EXPECT_FALSE(text.EditBox().IsVisible());
    EXPECT_EQ(text.EditBox().GetLineCount(), 2);
    EXPECT_EQ(text.EditBox().GetLine(1), QStringLiteral("two"));
}

TEST_F(TextObjectTest, StepsAfterTheFirstNeedTheBoxWindow)
{
    CText text;
    d.view.m_op = OpDraw;
    // A count of 2 says the first click is past, yet this text never opened its box, so the click
    // must neither commit nor add an undo step.
    d.view.m_clicks = 2;
    text.OnClick(d.dc, d.view, 10, 10);
    EXPECT_FALSE(text.m_loaded);
    EXPECT_EQ(d.view.undoSteps, 0);
}

TEST_F(TextObjectTest, FaceNamesKeepThirtyOneCharacters)
{
    CText text;
    LogFont lf = PointFont(100, QByteArray(40, 'F'));
    // 31 characters and a terminator fill the 32 places of a Windows LOGFONT face name.
    lf.lfFaceName = QByteArray(40, 'F');
    text.SetFont(lf);
    EXPECT_EQ(text.m_pFont->lfFaceName.size(), 31);
    EXPECT_EQ(text.EditBox().TextFont().lfFaceName.size(), 31);
    // Whole characters are kept, so the name still reads back from a record.
    lf.lfFaceName = QStringLiteral("字体名字体名字体名字体名字体名字体名字体名字体名字体名字体名字体名").toUtf8();
    // Each of these characters takes three bytes in UTF-8, so a cut at 31 bytes would split the
    // eleventh; the limit has to count characters, here 93 bytes.
    text.SetFont(lf);
    EXPECT_EQ(QString::fromUtf8(text.m_pFont->lfFaceName).size(), 31);
    CCanvasModel model;
    model.Add(std::make_unique<CText>());
    static_cast<CText&>(*model.m_texts.front()).SetFont(lf);
    CCanvasModel read;
    // Saving and loading the long name shows that the shortened form is one the reader accepts.
    EXPECT_EQ(read.Load(model.Save()), ArchiveStatus::Ok);
}

}  // namespace
