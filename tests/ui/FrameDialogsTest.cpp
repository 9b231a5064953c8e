// The frame dialogs as the user meets them: what they show when they open, the
// messages that keep them open, and what OK does to the frames.
#include "FrameDialogsFixture.h"

#include "app/MemoryCheck.h"
#include "document/ColorReplace.h"
#include "document/FrameClipboard.h"
#include "support/CaseName.h"
#include "ui/dialogs/BrightnessDlg.h"
#include "ui/dialogs/ColorReplaceDlg.h"
#include "ui/dialogs/FrameDialogs.h"
#include "ui/dialogs/FrameRangeDlg.h"
#include "ui/dialogs/FrameRepeatDlg.h"
#include "ui/dialogs/PasteDlg.h"
#include "ui/widgets/BrightnessPlot.h"
#include "ui/widgets/TextCellLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The built-in simplified Chinese text, expected from the frame-range dialog and the brightness
// dialog alike.
const QString kRangeError = QStringLiteral("输入错误！开始帧或结束帧超出范围。");

class FrameRangeDlgTest : public FrameDialogsFixture
{
};

// The handler is queued before the dialog is run, because the runner returns after the dialog has
// ended; the lambda plays the user in between.
TEST_F(FrameRangeDlgTest, OpensAtTheShownFrameAndDeletesIt)
{
    // The title key ends in the number of the mode, 6 for deleting frames. The other modes are
    // left out on purpose for the second half of the test.
    WriteAppFile(QStringLiteral("Chinese.ini"), QByteArray("[CopyTitle]\nTitle6=删除帧\n"));
    OnDialog<CFrameRangeDlg>([](CFrameRangeDlg& d) {
        // The strip counts from 0 and shows index 2, which the user reads as frame 3.
        EXPECT_EQ(d.m_range.startEdit->text(), QStringLiteral("3"));
        EXPECT_EQ(d.m_range.endEdit->text(), QStringLiteral("3"));
        // The title comes from the language file also in simplified Chinese.
        EXPECT_EQ(d.windowTitle(), QStringLiteral("删除帧"));
        EXPECT_EQ(d.m_range.startLabel->text(), QStringLiteral("开始帧："));
        d.m_okButton->click();
    });
    EXPECT_TRUE(RunFrameRangeDialog(FrameRangeOp::FrameDelete));
    // Frame 3 goes, and the frame that moves into its place at index 2, the one holding 4, becomes
    // current. The strip therefore still shows 2 while its count drops to 3.
    EXPECT_EQ(FirstCells(), (std::vector<COLORREF>{1, 2, 4}));
    EXPECT_EQ(theApp.m_pCurFrame->m_pixels[0], 4u);
    EXPECT_FALSE(main.playing);
    EXPECT_EQ(strip.count, 3);
    EXPECT_EQ(strip.shown, 2);

    // Another mode without a title in the file has the built-in one.
    OnDialog<CFrameRangeDlg>([](CFrameRangeDlg& d) { EXPECT_EQ(d.windowTitle(), QStringLiteral("剪切复制删除")); });
    // The handler looks at the title and presses nothing, so the dialog is not accepted and the
    // answer is false.
    EXPECT_FALSE(RunFrameRangeDialog(FrameRangeOp::FrameCopy));
}

TEST_F(FrameRangeDlgTest, TheFirstAndLastButtonsThenACopyOfEveryFrame)
{
    OnDialog<CFrameRangeDlg>([](CFrameRangeDlg& d) {
        // The edits open with 3 and 3; the two buttons must overwrite them with the ends of the
        // four-frame list.
        d.m_range.firstButton->click();
        d.m_range.lastButton->click();
        EXPECT_EQ(d.m_range.startEdit->text(), QStringLiteral("1"));
        EXPECT_EQ(d.m_range.endEdit->text(), QStringLiteral("4"));
        d.m_okButton->click();
    });
    EXPECT_TRUE(RunFrameRangeDialog(FrameRangeOp::FrameCopy));
    EXPECT_EQ(TheFrameClipboard().frames.GetCount(), 4);
    // Playback goes on here, unlike after the delete above.
    EXPECT_TRUE(main.playing) << "a copy changes no frame";
}

// The limits are kept as typed text and not as numbers, so that an empty edit and a number too
// long for an int can be rows as well.
struct BadRange
{
    const char* name;
    const char* start;
    const char* end;
};

class FrameRangeRefusalTest : public FrameDialogsFixture, public ::testing::WithParamInterface<BadRange>
{
};

TEST_P(FrameRangeRefusalTest, TheMessageKeepsTheDialogOpenAndNothingChanges)
{
    // Both languages run over the same document, which works because a refused range must leave it
    // as it was.
    for (const BYTE language : {LangSimplifiedChinese, LangEnglish}) {
        theApp.m_language = language;
        UseProgramEnglishFile();
        // Without this the second language would find the message of the first and the count of
        // one would fail.
        m_prompter.prompts.clear();
        OnDialog<CFrameRangeDlg>([](CFrameRangeDlg& d) {
            d.m_range.startEdit->setText(QString::fromLatin1(GetParam().start));
            d.m_range.endEdit->setText(QString::fromLatin1(GetParam().end));
            d.m_okButton->click();
        });
        // OK was pressed but refused, so the dialog is still open when the handler ends and its
        // result is not Accepted.
        EXPECT_FALSE(RunFrameRangeDialog(FrameRangeOp::FrameDelete));
        ASSERT_EQ(m_prompter.MessageTexts().size(), 1);
        // One message serves every bad row. In English it comes from English.ini and speaks of the
        // order of the frames, even where the end is past the last frame or an edit is empty.
        EXPECT_EQ(m_prompter.MessageTexts()[0],
                  language == LangEnglish
                      ? QStringLiteral("The start frame must come before the end frame. Please choose again!")
                      : kRangeError);
        EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->icon, PromptIcon::Error);
        EXPECT_EQ(FirstCells(), (std::vector<COLORREF>{1, 2, 3, 4}));
        // The range has to be checked before playback is stopped, or a refused OK would halt it.
        EXPECT_TRUE(main.playing);
    }
}

// With four frames the valid numbers are 1 to 4, so 0 and 5 are the nearest ones outside. Start 3
// with end 2 has both numbers in range but in the wrong order.
INSTANTIATE_TEST_SUITE_P(Ranges, FrameRangeRefusalTest,
                         ::testing::Values(BadRange{"StartZero", "0", "2"}, BadRange{"StartAfterEnd", "3", "2"},
                                           BadRange{"EndPastTheLast", "2", "5"}, BadRange{"Empty", "", ""},
                                           BadRange{"Huge", "99999999999999999999", "3"}),
                         CaseName());

class PasteDlgTest : public FrameDialogsFixture
{
protected:
    // Pixel values start at 0x100, so pasted frames stand out from the document's own 1 to 4.
    void FillClipboard(int rows, int cols, int frames)
    {
        FrameClipboard& clip = TheFrameClipboard();
        clip.Clear();
        for (int k = 0; k < frames; ++k)
            clip.frames.AddTail(FilledFrame(rows, cols, COLORREF(0x100 + k)));
        // The clipboard holds its size apart from its frames, so a test that fills it by hand must
        // set both; the size is what the mismatch message quotes.
        clip.rows = rows;
        clip.cols = cols;
    }
};

TEST_F(PasteDlgTest, OpensAsFramePasteAfterTheShownFrameAndInserts)
{
    FillClipboard(2, 3, 2);
    OnDialog<CPasteDlg>([](CPasteDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("帧粘贴"));
        EXPECT_EQ(d.m_startEdit->text(), QStringLiteral("3"));
        EXPECT_EQ(d.m_repeatEdit->text(), QStringLiteral("1"));
        EXPECT_EQ(d.m_modeCombo->currentText(), QStringLiteral("插入模式"));
        EXPECT_EQ(d.m_mirrorCombo->itemText(2), QStringLiteral("垂直镜像"));
        d.m_repeatEdit->setText(QStringLiteral("2"));
        d.m_okButton->click();
    });
    PasteFramesOrReportEmpty();
    // The two clipboard frames go in after frame 3, and the repeat of 2 puts in the pair twice in
    // a row, not each frame twice.
    EXPECT_EQ(FirstCells(), (std::vector<COLORREF>{1, 2, 3, 0x100, 0x101, 0x100, 0x101, 4}));
    // The last pasted frame becomes current: three frames before it and four pasted give index 3 +
    // 4 - 1 = 6.
    EXPECT_EQ(theApp.m_pCurFrame, FrameList::At(m_doc->m_frames.FindIndex(6)));
    EXPECT_EQ(strip.count, 8);
    EXPECT_EQ(strip.shown, 6);
    EXPECT_FALSE(main.playing);
}

TEST_F(PasteDlgTest, OverwriteMixesByTheInstalledColourMix)
{
    FillClipboard(2, 3, 1);
    // A plain sum makes the mix easy to follow: the first frame holds 1, the clipboard 0x100, so
    // the result must be 0x101. It also shows that the target comes into the result and is not
    // just replaced.
    SetPasteColorMix([](COLORREF target, COLORREF incoming) { return target + incoming; });
    OnDialog<CPasteDlg>([](CPasteDlg& d) {
        // Entry 0 is the insert mode the dialog opens with; entry 1 overwrites, so the number of
        // frames stays four.
        d.m_modeCombo->setCurrentIndex(1);
        d.m_startEdit->setText(QStringLiteral("1"));
        d.m_okButton->click();
    });
    EXPECT_TRUE(RunPasteDialog());
    // The mix is installed outside the fixture's members, so the test takes it out itself before
    // later pastes can meet it.
    SetPasteColorMix(nullptr);
    EXPECT_EQ(FirstCells(), (std::vector<COLORREF>{0x101, 2, 3, 4}));
}

TEST_F(PasteDlgTest, AClipboardOfAnotherSizeNamesBothSizesAndKeepsTheDialogOpen)
{
    FillClipboard(1, 2, 1);
    // Corners 0,0 and 2,1 are both inside the block, which makes it 3 columns by 2 rows against a
    // clipboard of 2 by 1. A defined region also turns the title into the one for block paste.
    region = BlockRegion{true, 0, 0, 2, 1};
    struct Case
    {
        BYTE language;
        QByteArray english;
        QString message;
        QString title;
    };
    // The second row has no title in its file and keeps the built-in Chinese one even in English.
    // In the third row the four sizes 1, 2, 2, 3 fill the first four %d, so the fifth has no
    // number left and stays in the text.
    const Case cases[] = {
        {LangSimplifiedChinese, {}, QStringLiteral("数据不匹配。\n剪贴板:行数1,列数2,粘贴的行数:2,列数3"),
         QStringLiteral("区域粘贴")},
        {LangEnglish, "[Message]\nClipboardMismatch=Clip %d x %d, target %d x %d\n", QStringLiteral("Clip 1 x 2, target 2 x 3"),
         QStringLiteral("区域粘贴")},
        // A text that asks for other conversions shows them as they are.
        {LangEnglish, "[Message]\nClipboardMismatch=%s %n %d/%d %d/%d %d\n[PasteTitle]\nTitle1=Block paste\n",
         QStringLiteral("%s %n 1/2 2/3 %d"), QStringLiteral("Block paste")},
    };
    for (const Case& c : cases) {
        theApp.m_language = c.language;
        WriteAppFile(QStringLiteral("English.ini"), c.english);
        m_prompter.prompts.clear();
        OnDialog<CPasteDlg>([&c](CPasteDlg& d) {
            EXPECT_EQ(d.windowTitle(), c.title);
            d.m_okButton->click();
        });
        EXPECT_FALSE(RunPasteDialog());
        EXPECT_EQ(m_prompter.MessageTexts(), QStringList{c.message});
        EXPECT_EQ(FirstCells(), (std::vector<COLORREF>{1, 2, 3, 4}));
    }
}

class FrameRepeatDlgTest : public FrameDialogsFixture
{
};

TEST_F(FrameRepeatDlgTest, RepeatsTheRangeAndShowsTheRealCurrentFrame)
{
    OnDialog<CFrameRepeatDlg>([](CFrameRepeatDlg& d) {
        EXPECT_EQ(d.m_range.startEdit->text(), QStringLiteral("3"));
        EXPECT_EQ(d.m_copiesEdit->text(), QStringLiteral("1"));
        // The end stays at the 3 the dialog opened with, so the range is frames 2 and 3.
        d.m_range.startEdit->setText(QStringLiteral("2"));
        d.m_copiesEdit->setText(QStringLiteral("2"));
        d.m_okButton->click();
    });
    EXPECT_TRUE(RunFrameRepeatDialog());
    // Two copies are added to each original and stand right behind it: three of 2, then three of
    // 3.
    EXPECT_EQ(FirstCells(), (std::vector<COLORREF>{1, 2, 2, 2, 3, 3, 3, 4}));
    // The current frame was the one holding 3. Its last copy is at 1 + 2 * 3 - 1 = 6, and strip
    // and theApp must agree on that.
    EXPECT_EQ(strip.shown, 6);
    EXPECT_EQ(theApp.m_pCurFrame, FrameList::At(m_doc->m_frames.FindIndex(6)));
}

TEST_F(FrameRepeatDlgTest, OutOfMemoryGivesTheMessageAndKeepsWhatWasStored)
{
    // Room for three more frames of this size, far below what the copies typed in next would need.
    SetMemoryBudgetForTests(FrameBytes(2, 3) * 3);
    OnDialog<CFrameRepeatDlg>([](CFrameRepeatDlg& d) {
        d.m_range.startEdit->setText(QStringLiteral("1"));
        d.m_copiesEdit->setText(QStringLiteral("99999999"));
        d.m_okButton->click();
    });
    // Running out of memory still counts as a finished dialog: OK is accepted and the frames made
    // so far stay.
    EXPECT_TRUE(RunFrameRepeatDialog());
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("内存不足！只保存了已经完成的帧。")});
    // The three frames the budget allows all go to copies of frame 1, so it stands there four
    // times and frames 2 and 3 get none.
    EXPECT_EQ(FirstCells(), (std::vector<COLORREF>{1, 1, 1, 1, 2, 3, 4}));
}

class ColorReplaceDlgTest : public FrameDialogsFixture
{
protected:
    // The click goes to the dialog at the label's place, not to the label itself. geometry() is in
    // the parent's coordinates, so this fits labels that sit directly on the dialog.
    static void Click(CColorReplaceDlg& d, QWidget* label)
    {
        QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, label->geometry().center());
    }
};

TEST_F(ColorReplaceDlgTest, ClassLabelsChooseAndOkReplacesByClass)
{
    // A COLORREF has red in its lowest byte, so 0x000080 is a red of half strength. It goes into
    // the frame at index 2, the one the range opens at.
    m_doc->m_frames.Replace(m_doc->m_frames.FindIndex(2), FilledFrame(2, 3, 0x000080));
    OnDialog<CColorReplaceDlg>([](CColorReplaceDlg& d) {
        d.show();
        // The window must be on screen with its layout done before the labels' places can be used
        // for clicks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        Click(d, d.m_oldClassLabels[ClassRed]);
        Click(d, d.m_newClassLabels[ClassBlue]);
        EXPECT_EQ(d.m_oldClass, int(ClassRed));
        EXPECT_EQ(d.m_newClass, int(ClassBlue));
        EXPECT_EQ(d.m_oldSwatch->TextBackground(), QColor(255, 0, 0));
        EXPECT_EQ(d.m_newSwatch->TextBackground(), QColor(0, 0, 255));
        d.m_okButton->click();
    });
    EXPECT_TRUE(RunColorReplaceDialog());
    // Red 0x80 has become blue 0x80: replacing by class changes the hue but keeps the strength,
    // where the swatch shows the full 255.
    EXPECT_EQ(FrameList::At(m_doc->m_frames.FindIndex(2))->m_pixels, std::vector<COLORREF>(6, 0x800000));
}

TEST_F(ColorReplaceDlgTest, TheColourDialogAndTheSameChoice)
{
    // The first frame gets exactly the old colour the dialog opens with; red 0xFF, green 0x64 and
    // blue 0 are the same colour as the QColor in the second answer below.
    m_doc->m_frames.Replace(m_doc->m_frames.FindIndex(0), FilledFrame(2, 3, 0x0064FF));
    // The answers are used in order: the first stands for a cancelled colour dialog, which must
    // keep the new colour, the second picks the old colour.
    m_prompter.colorAnswers = {std::nullopt, QColor(0xFF, 0x64, 0)};
    OnDialog<CColorReplaceDlg>([](CColorReplaceDlg& d) {
        EXPECT_EQ(d.m_oldColor, 0x0064FFu);
        EXPECT_EQ(d.m_newColor, 0x64FF00u);
        d.m_newOtherButton->click();  // cancelled
        EXPECT_EQ(d.m_newColor, 0x64FF00u);
        EXPECT_EQ(d.m_newClass, int(NewExactColor));
        d.m_newOtherButton->click();  // the old colour again
        d.m_okButton->click();
    });
    EXPECT_FALSE(RunColorReplaceDialog());
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("替换颜色相同!")});

    // As it opens, OK replaces exact 0x0064FF by 0x64FF00 over the range.
    m_prompter.prompts.clear();
    // A new dialog starts from the default colours again, not from the choice made in the one
    // before.
    OnDialog<CColorReplaceDlg>([](CColorReplaceDlg& d) {
        d.m_range.startEdit->setText(QStringLiteral("1"));
        d.m_okButton->click();
    });
    EXPECT_TRUE(RunColorReplaceDialog());
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
    // The range is 1 to 3, but the match is exact, so frames 2 and 3 keep their values.
    EXPECT_EQ(FirstCells(), (std::vector<COLORREF>{0x64FF00, 2, 3, 4}));
}

class BrightnessDlgTest : public FrameDialogsFixture
{
};

TEST_F(BrightnessDlgTest, DraggingTypingAndOkLeaveTheFrames)
{
    OnDialog<CBrightnessDlg>([](CBrightnessDlg& d) {
        EXPECT_EQ(d.m_x1Edit->text(), QStringLiteral("50"));
        EXPECT_EQ(d.m_y2Edit->text(), QStringLiteral("200"));
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // Point 1 dragged past point 2 stops one unit short of it.
        QTest::mousePress(d.m_plot, Qt::LeftButton, Qt::NoModifier, CBrightnessPlot::PlaceOf(50, 50));
        EXPECT_EQ(d.m_plot->DragPoint(), 1);
        // The target lies past point 2 at 200,200 in both directions, so both coordinates stop at
        // 199.
        QTest::mouseMove(d.m_plot, CBrightnessPlot::PlaceOf(240, 220));
        QTest::mouseRelease(d.m_plot, Qt::LeftButton, Qt::NoModifier, CBrightnessPlot::PlaceOf(240, 220));
        EXPECT_EQ(d.m_x1Edit->text(), QStringLiteral("199"));
        EXPECT_EQ(d.m_y1Edit->text(), QStringLiteral("199"));
        // Typing X 220 for point 1 and leaving the edit swaps the points.
        d.m_x1Edit->setText(QStringLiteral("220"));
        // Called directly in place of a real loss of focus, so the test does not depend on the
        // window being active.
        d.OnKillFocusX();
        EXPECT_EQ(d.m_x1Edit->text(), QStringLiteral("200"));
        EXPECT_EQ(d.m_x2Edit->text(), QStringLiteral("220"));
        // Point 1 was 220,199 and point 2 is 200,200. Ordered by X, whole points change places, so
        // the Y of 199 moves along with X 220.
        EXPECT_EQ(d.m_y2Edit->text(), QStringLiteral("199"));
        d.m_okButton->click();
    });
    EXPECT_TRUE(RunBrightnessDialog(QPoint(50, 50), QPoint(200, 200)));
    // The dialog was accepted, and still the frames are expected to hold their old values.
    EXPECT_EQ(FirstCells(), (std::vector<COLORREF>{1, 2, 3, 4}));
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
}

TEST_F(BrightnessDlgTest, ACoordinateOutOfRangeOrABadRangeKeepsItOpen)
{
    OnDialog<CBrightnessDlg>([](CBrightnessDlg& d) {
        d.m_y1Edit->setText(QStringLiteral("300"));
        // Leaving another edit meanwhile asks nothing; OK does.
        d.m_x1Edit->setText(QStringLiteral("60"));
        d.OnKillFocusX();
        // The 60 is valid by itself, but with Y at 300 the edits are not taken over, so the curve
        // keeps its old X of 50.
        EXPECT_EQ(d.m_curve.x1, 50);
        // The first OK stops at the coordinate. With Y mended and the end set to 9 of four frames,
        // the second stops at the range, which gives the two messages in this order.
        d.m_okButton->click();
        d.m_y1Edit->setText(QStringLiteral("30"));
        d.m_range.endEdit->setText(QStringLiteral("9"));
        d.m_okButton->click();
    });
    EXPECT_FALSE(RunBrightnessDialog(QPoint(50, 50), QPoint(200, 200)));
    EXPECT_EQ(m_prompter.MessageTexts(),
              QStringList({QStringLiteral("请输入一个介于 0 和 255 之间的整数。"), kRangeError}));
}

// Every dialog in English: no text is left in Chinese but the colour classes, the
// hint and the brightness dialog, which are never translated.
TEST_F(FrameRangeDlgTest, EveryDialogSpeaksEnglishInEnglish)
{
    theApp.m_language = LangEnglish;
    UseProgramEnglishFile();
    // Frames and size match the document, so the paste dialog opens under ordinary conditions.
    TheFrameClipboard().frames.AddTail(FilledFrame(2, 3, 0));
    TheFrameClipboard().rows = 2;
    TheFrameClipboard().cols = 3;
    QStringList seen;
    // Reads the texts and rejects the dialog at once, so no run changes the frames for the next
    // one.
    const auto check = [&seen](QDialog* d) {
        for (const QString& t : TextsOf(d)) {
            EXPECT_FALSE(HasChinese(t)) << d->metaObject()->className() << ": " << t.toStdString();
            seen << t;
        }
        return int(QDialog::Rejected);
    };
    for (int i = 0; i < 4; ++i)
        m_prompter.dialogHandlers.push_back(check);
    for (int mode = 1; mode <= 8; ++mode)
        m_prompter.dialogHandlers.push_back(check);
    RunPasteDialog();
    RunFrameRepeatDialog();
    RunColorReplaceDialog();
    // Modes 1 to 8 cover the block and frame forms of cut, copy, delete and invert, each of which
    // has its own title.
    for (int mode = 1; mode <= 8; ++mode)
        RunFrameRangeDialog(FrameRangeOp(mode));
    // The search for Chinese would also pass on a dialog without texts; these titles prove that
    // the English ones were really read.
    EXPECT_TRUE(seen.contains(QStringLiteral("Paste frames")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Frame repeat")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Colour replace")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Invert frame colours")));
}

}  // namespace

namespace {

// Traditional Chinese: the built-in texts converted, but the frame-range title, which
// comes from the language file, English.ini, in every language but simplified Chinese.
TEST_F(FrameRangeDlgTest, TraditionalChineseConvertsTheBuiltInTexts)
{
    theApp.m_language = LangTraditionalChinese;
    UseProgramEnglishFile();
    const auto converted = [](const char* text) { return theApp.m_textConverter.ToTraditional(QString::fromUtf8(text)); };
    // If the converter left the text unchanged, the comparisons below could not tell converted
    // from unconverted, so the test stops here.
    ASSERT_NE(converted("开始帧:"), QString::fromUtf8("开始帧:"));
    // The source texts are not those of simplified Chinese throughout: this label ends in a plain
    // colon where the other has a full-width one, and the mirror entry below says 竖直 instead of
    // 垂直.
    OnDialog<CFrameRangeDlg>([&](CFrameRangeDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Cut frames"));
        EXPECT_EQ(d.m_range.startLabel->text(), converted("开始帧:"));
        EXPECT_EQ(d.m_range.lastButton->text(), converted("最后一帧"));
        EXPECT_EQ(d.m_errorText, converted("输入错误！"));
    });
    OnDialog<CPasteDlg>([&](CPasteDlg& d) {
        EXPECT_EQ(d.windowTitle(), converted("帧粘贴"));
        EXPECT_EQ(d.m_mirrorCombo->itemText(2), converted("竖直镜像"));
    });
    OnDialog<CColorReplaceDlg>([&](CColorReplaceDlg& d) {
        EXPECT_EQ(d.m_sameColorText, converted("替换颜色相同"));
        EXPECT_EQ(d.m_oldOtherButton->text(), converted("其他..."));
    });
    // The runs must come in the order in which the handlers were queued, as each handler expects
    // its own dialog class.
    RunFrameRangeDialog(FrameRangeOp::FrameCut);
    TheFrameClipboard().frames.AddTail(FilledFrame(2, 3, 0));
    RunPasteDialog();
    RunColorReplaceDialog();
    // The checks sit inside the handlers, so a dialog that did not open would go unnoticed without
    // this count.
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 3);
}

}  // namespace
