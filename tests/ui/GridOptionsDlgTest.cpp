/*
 * Checks that the grid options dialog shows the current settings, changes nothing until OK is
 * accepted, and then stores all of them. The background colour and cell size live in theApp, while
 * the line colour and cell shape belong to the caller and pass through RunGridOptionsDialog. Tests
 * of that path queue a handler with OnDialog and then call Run, which opens the dialog and lets
 * the handler act as the user. The other tests build the dialog themselves and call OnInitDialog
 * and OnOK directly.
 */
#include "support/AppFixture.h"
#include "ui/widgets/ColorButton.h"
#include "ui/dialogs/GridOptionsDlg.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Plays the part of the grid view: it holds the line colour and shape, and counts how often an
// accepted dialog would make the view update.
class GridOptionsDlgTest : public AppFixture
{
protected:
    // The grid view's options go in and, on OK, come back changed.
    bool Run()
    {
        // Both options are changed in place, so after Cancel they must still hold their old
        // values.
        const bool ok = RunGridOptionsDialog(gridLineColor, roundCells);
        viewUpdates += ok;
        return ok;
    }

    // The next dialog run: act works on it like the user, then the dialog's result
    // (OK pressed and accepted, or cancelled) is the answer.
    void OnDialog(std::function<void(CGridOptionsDlg&)> act)
    {
        // The handler is queued now and runs later, inside Run, so it keeps its own copy of act.
        // It must be queued before Run is called.
        m_prompter.dialogHandlers.push_back([act](QDialog* d) {
            auto* dlg = qobject_cast<CGridOptionsDlg*>(d);
            EXPECT_NE(dlg, nullptr);
            // The failed expectation does not end the handler, so it leaves here before using a
            // null pointer, and Run sees a cancelled dialog.
            if (!dlg)
                return int(QDialog::Rejected);
            act(*dlg);
            return dlg->result();
        });
    }

    // The user picks a colour in the button's popup; the notification arrives later.
    static void Pick(CColorButton* button, COLORREF color)
    {
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(button->ShowPalette());
        button->OnPaletteLButtonUp(color);
        // Delivers the queued notification. Without it the dialog's own colour field would still
        // hold the old value when the test reads it.
        QCoreApplication::processEvents();
    }

    COLORREF gridLineColor = 0x646464;
    BYTE roundCells = 0;
    int viewUpdates = 0;
};

TEST_F(GridOptionsDlgTest, TheBackgroundIsStoredOnlyOnOkAndNewFramesTakeItsLowByte)
{
    theApp.m_backgroundFill = 0x00000000;
    // Cancel comes first, so the OK round also starts from 0 and proves that the cancelled pick
    // left nothing behind.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        OnDialog([ok](CGridOptionsDlg& d) {
            EXPECT_EQ(d.m_backgroundButton->GetColor(), 0u);
            Pick(d.m_backgroundButton, 0x00336699);
            EXPECT_EQ(d.m_backgroundColor, 0x00336699u) << "the button told the dialog";
            EXPECT_EQ(theApp.m_backgroundFill, 0u) << "not yet stored";
            if (ok)
                d.OnOK();
            else
                d.reject();
        });
        EXPECT_EQ(Run(), ok);
        EXPECT_EQ(theApp.m_backgroundFill, ok ? 0x00336699u : 0u);
    }
    // A blank frame starts with the red byte in every byte; the full colour stays for clearing.
    const Frame blank(2, 3);
    // 0x00336699 has 0x99 in its low byte, and that byte fills all four bytes of the pixel, the
    // top one included: 0x99999999.
    EXPECT_TRUE(std::all_of(blank.m_pixels.begin(), blank.m_pixels.end(),
                            [](COLORREF c) { return c == 0x99999999u; }));
}

TEST_F(GridOptionsDlgTest, OkTakesAColourWhoseNotificationHasNotArrivedYet)
{
    OnDialog([](CGridOptionsDlg& d) {
        // No events are processed between SetColor and OnOK, so the dialog's colour fields may be
        // out of date. OnOK has to take the colours from the buttons themselves.
        d.m_backgroundButton->SetColor(0x00ABCDEF);
        d.m_gridLineButton->SetColor(0x00010203);
        d.OnOK();
    });
    EXPECT_TRUE(Run());
    EXPECT_EQ(theApp.m_backgroundFill, 0x00ABCDEFu);
    EXPECT_EQ(gridLineColor, 0x00010203u);
}

TEST_F(GridOptionsDlgTest, TheGridViewsShapeAndLineColourGoInAndComeBackOnlyOnOk)
{
    // Values other than the fixture's defaults, so the checks in the handler show that the dialog
    // received them and did not start from its own grey and square.
    gridLineColor = 0x00123456;
    roundCells = 1;
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        OnDialog([ok](CGridOptionsDlg& d) {
            EXPECT_EQ(d.m_gridLineButton->GetColor(), 0x00123456u);
            EXPECT_EQ(d.m_gridLineColor, 0x00123456u);
            EXPECT_TRUE(d.m_roundRadio->isChecked());
            EXPECT_FALSE(d.m_squareRadio->isChecked());
            Pick(d.m_gridLineButton, 0x00FF0000);
            EXPECT_EQ(d.m_gridLineColor, 0x00FF0000u);
            // The radio buttons exclude each other, so checking this one unchecks the round one.
            d.m_squareRadio->setChecked(true);
            if (ok)
                d.OnOK();
            else
                d.reject();
        });
        Run();
        // The count is not reset between the rounds: Cancel leaves it at 0 and the single OK
        // brings it to 1.
        EXPECT_EQ(viewUpdates, ok ? 1 : 0);
        if (!ok) {
            EXPECT_EQ(gridLineColor, 0x00123456u);
            EXPECT_TRUE(roundCells);
        }
    }
    EXPECT_EQ(gridLineColor, 0x00FF0000u);
    EXPECT_FALSE(roundCells);
}

TEST_F(GridOptionsDlgTest, WithoutAViewTheDialogStartsGreyAndSquare)
{
    CGridOptionsDlg d;
    d.OnInitDialog();
    EXPECT_EQ(d.m_gridLineColor, 0x646464u);
    EXPECT_EQ(d.m_gridLineButton->GetColor(), 0x646464u);
    EXPECT_EQ(d.m_shape, 0);
    EXPECT_TRUE(d.m_squareRadio->isChecked());
    // m_shape is compared again only after OnOK, which turns the checked button into the shape
    // number.
    d.m_roundRadio->setChecked(true);
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_shape, 1);
}

TEST_F(GridOptionsDlgTest, CellSizeIsShownAndStoredOnOkAndOutOfRangeSizesAreRefused)
{
    theApp.m_cellWidth = 12;
    theApp.m_cellHeight = 34;
    // Empty optionals mean the input must be refused. 1 and 1000 are accepted while 0 and 1001 are
    // not; an empty text and a number too large for an int are refused as well. One bad side is
    // enough to refuse both.
    struct Case { const char* width; const char* height; std::optional<int> w, h; } cases[] = {
        {"5", "1000", 5, 1000},
        {"1", "1", 1, 1},
        {"0", "20", {}, {}},
        {"20", "0", {}, {}},
        {"", "20", {}, {}},
        {"1001", "20", {}, {}},
        {"20", "99999999999999999999", {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.width) + " x " + k.height);
        // Read anew in each round, because an accepted size stays in theApp: the second case opens
        // showing 5 x 1000, and the refused ones show 1 x 1.
        const int oldW = theApp.m_cellWidth, oldH = theApp.m_cellHeight;
        theApp.m_backgroundFill = 0;
        // Emptied so that the message counts below belong to this case alone.
        m_prompter.prompts.clear();
        CGridOptionsDlg d;
        d.OnInitDialog();
        EXPECT_EQ(d.m_cellWidthEdit->text(), QString::number(oldW));
        EXPECT_EQ(d.m_cellHeightEdit->text(), QString::number(oldH));
        // A valid change made beside the sizes. If a size is refused, this colour must not be
        // stored either, so OnOK may not save some settings and reject others.
        d.m_backgroundButton->SetColor(0x00FFFFFF);
        d.m_cellWidthEdit->setText(QString::fromLatin1(k.width));
        d.m_cellHeightEdit->setText(QString::fromLatin1(k.height));
        d.OnOK();
        if (k.w) {
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_EQ(theApp.m_cellWidth, *k.w);
            EXPECT_EQ(theApp.m_cellHeight, *k.h);
            EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 0);
        } else {
            EXPECT_NE(d.result(), QDialog::Accepted) << "stays open";
            EXPECT_EQ(theApp.m_cellWidth, oldW);
            EXPECT_EQ(theApp.m_cellHeight, oldH);
            EXPECT_EQ(theApp.m_backgroundFill, 0u) << "nothing stored";
            // Must stop the test on failure, since the next lines dereference the last recorded
            // message.
            ASSERT_EQ(m_prompter.Count(RecordedPrompt::Message), 1);
            EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->text, QString::fromUtf8("参数设置错误！"));
            EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->icon, PromptIcon::Error);
        }
    }
}

// The order is fixed and shared with the expected lists below; index 5, for example, is the title
// of the shape group.
QStringList DialogTexts(const CGridOptionsDlg& d)
{
    return {d.windowTitle(),           d.m_cellWidthLabel->text(), d.m_cellHeightLabel->text(),
            d.m_gridLineLabel->text(), d.m_backgroundLabel->text(), d.m_shapeGroup->title(),
            d.m_squareRadio->text(),   d.m_roundRadio->text(),      d.m_okButton->text(),
            d.m_cancelButton->text()};
}

QStringList Utf8List(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

TEST_F(GridOptionsDlgTest, TextsInTheThreeLanguages)
{
    // Label4 and RadioGroup1Item1 are missing: English falls back to the built-in default.
    WriteAppFile("English.ini",
                 "[OPTitle]\nTitle=Options\n"
                 "[OPLabel]\nLabel1=Width\nLabel2=Height\nLabel3=Lines\n"
                 "[OPRadioGroup]\nRadioGroup1=Shape\nRadioGroup1Item0=Square\n"
                 "[AutoButton]\nButtonConfirm=OK\nButtonCancel=Cancel\n");
    // A decoy: this title appears in none of the expected lists, so the test fails if the dialog
    // takes its Chinese title from the file.
    WriteAppFile("Chinese.ini", "[OPTitle]\nTitle=never read\n");
    // The defaults have no colons, unlike the Simplified Chinese labels expected below. English
    // falls back to these, which is why its fourth label is expected without a colon.
    const QStringList defaults = Utf8List(
        {"网格选项", "网格宽", "网格高", "网格线颜色", "背景颜色", "网格形状", "方形", "圆形", "确定", "取消"});
    // Set before BuiltinText is called, so the list is built under the language it is meant for.
    theApp.m_language = LangTraditionalChinese;
    QStringList traditional;
    for (const QString& t : defaults)
        traditional << BuiltinText(t);
    // Pins one converted text by hand. Otherwise the test would also pass if BuiltinText returned
    // its input unchanged, since the dialog would show the same.
    EXPECT_EQ(traditional[5], QString::fromUtf8("網格形狀"));
    struct Case { BYTE lang; QStringList texts; } cases[] = {
        {LangSimplifiedChinese, Utf8List({"网格选项", "网格宽：", "网格高：", "网格线颜色:", "背景颜色:",
                                          "网格形状", "方形", "圆形", "确定", "取消"})},
        {LangEnglish, Utf8List({"Options", "Width", "Height", "Lines", "背景颜色", "Shape", "Square", "圆形",
                                "OK", "Cancel"})},
        {LangTraditionalChinese, traditional},
    };
    for (const Case& k : cases) {
        theApp.m_language = k.lang;
        CGridOptionsDlg d;
        d.OnInitDialog();
        EXPECT_EQ(DialogTexts(d), k.texts) << int(k.lang);
    }
}

}  // namespace
