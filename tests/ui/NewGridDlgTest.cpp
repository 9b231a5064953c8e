/*
 * Drives the new-grid dialog through CQuorvelDoc::OnNewDocument() and checks what OK, Cancel and
 * refused input do to the document, the settings in theApp and the controller page. A test queues
 * a handler in m_prompter.dialogHandlers and then calls OnNewDocument(), which opens the dialog
 * and runs the handler in place of a user. The handler works on the dialog's controls and returns
 * the dialog result. SetUp() uses up the first OnNewDocument() call, which shows no dialog, so the
 * later calls are the ones that ask. The last test builds the dialog directly to compare its texts
 * by language.
 */
#include "support/AppFixture.h"
#include "ui/dialogs/NewGridDlg.h"
#include "controller/ControllerSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <algorithm>
#include <optional>

namespace {

// What the user types and picks in the dialog; unset fields stay as shown.
struct Entry
{
    // Unset and empty differ: {.rows = QString()} clears the edit, while leaving rows out keeps
    // the number shown. Designated initialisers must follow this declaration order.
    std::optional<QString> rows = {};
    std::optional<QString> cols = {};
    std::optional<QString> cellWidth = {};
    std::optional<QString> cellHeight = {};
    std::optional<int> scanModeItem = {};
    std::optional<int> baseColorItem = {};
};

// What the dialog showed when it opened.
struct Shown
{
    QString rows, cols, cellWidth, cellHeight;
    int scanModeItem = -1, baseColorItem = -1;
};

Shown ShownBy(const CNewGridDlg& d)
{
    // Filled by position, so the order must follow the fields of Shown; two swapped strings would
    // still compile.
    return {d.m_rowsEdit->text(),   d.m_colsEdit->text(),
            d.m_cellWidthEdit->text(), d.m_cellHeightEdit->text(),
            d.m_scanModeCombo->currentIndex(), d.m_baseColorCombo->currentIndex()};
}

// Stands for the controller page: records the base colour count of each rebuild.
class RecordingControllerPage : public ControllerPanelLink
{
public:
    explicit RecordingControllerPage(std::vector<int>& log) : m_log(log) {}
    ControllerSettings ReadSettings() override { return ControllerSettings::Defaults(theApp.m_baseColorNum); }
    // Logs the count in force at the moment of the call, so the log also reveals whether the
    // setting was stored before the rebuild.
    void RebuildRgbOrderList() override { m_log.push_back(theApp.m_baseColorNum); }

private:
    std::vector<int>& m_log;
};

class NewGridDlgTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Puts the program's own dialog behind the seam, so the handlers receive a CNewGridDlg and
        // their qobject_casts succeed.
        CurrentSeams().newGridDialog = ProgramNewGridDialog();
        theApp.m_pControllerPanelLink = &controllerPage;
        doc = &MakeDocument();
        doc->OnNewDocument();  // the silent start-up document
        ASSERT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 0);
    }

    // The next dialog: records what it shows, takes the entry and presses OK; when
    // the dialog stays open after that, the user cancels it.
    void AnswerWith(const Entry& e)
    {
        // The entry is captured by copy because the handler runs later, inside OnNewDocument(),
        // when the temporary passed to AnswerWith() is gone.
        m_prompter.dialogHandlers.push_back([this, e](QDialog* d) {
            auto* dlg = qobject_cast<CNewGridDlg*>(d);
            EXPECT_NE(dlg, nullptr);
            // The lambda returns int, so an ASSERT macro, which returns void on failure, cannot
            // stop it here; this return avoids the null dereference.
            if (!dlg)
                return int(QDialog::Rejected);
            shown = ShownBy(*dlg);
            if (e.rows) dlg->m_rowsEdit->setText(*e.rows);
            if (e.cols) dlg->m_colsEdit->setText(*e.cols);
            if (e.cellWidth) dlg->m_cellWidthEdit->setText(*e.cellWidth);
            if (e.cellHeight) dlg->m_cellHeightEdit->setText(*e.cellHeight);
            if (e.scanModeItem) dlg->m_scanModeCombo->setCurrentIndex(*e.scanModeItem);
            if (e.baseColorItem) dlg->m_baseColorCombo->setCurrentIndex(*e.baseColorItem);
            dlg->OnOK();
            // A refused entry leaves the dialog unaccepted, so result() gives OnNewDocument() the
            // same answer as Cancel would.
            return dlg->result();
        });
    }

    void AnswerCancel()
    {
        m_prompter.dialogHandlers.push_back([](QDialog*) { return int(QDialog::Rejected); });
    }

    // A document with two frames of the current grid, a wiring overlay and three
    // wiring records, saved under a path and not modified.
    void PrepareDocument(bool withOverlay)
    {
        doc->m_frames.AddTail(FilledFrame(theApp.m_rows, theApp.m_cols, 0x112233));
        doc->m_frames.AddTail(FilledFrame(theApp.m_rows, theApp.m_cols, 0x445566));
        theApp.m_curFramePos = doc->m_frames.GetHeadPosition();
        theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
        // Without the flag an existing overlay stays in place, so a caller that wants none must
        // reset it first.
        if (withOverlay)
            doc->m_pWiringOverlay = FilledFrame(theApp.m_rows, theApp.m_cols, 0x0000FF);
        for (int i = 0; i < 3; ++i) {
            auto p = std::make_unique<LinePoint>();
            p->m_col = int16_t(i);
            p->m_index = i;
            doc->m_wiringList.AddTail(std::move(p));
        }
        doc->SetPathName(AppFile("kept.kov"), false);
        doc->SetModifiedFlag(false);
    }

    // Also true for a frame without pixels, as all_of is on an empty range, so check the size too
    // where that could happen.
    static bool AllCells(const Frame& f, COLORREF value)
    {
        return std::all_of(f.m_pixels.begin(), f.m_pixels.end(), [value](COLORREF c) { return c == value; });
    }

    CQuorvelDoc* doc = nullptr;
    // Declared before controllerPage, which keeps a reference to it: members are destroyed in
    // reverse order, so the log outlives the page.
    std::vector<int> rebuiltFor;
    RecordingControllerPage controllerPage{rebuiltFor};
    Shown shown;
};

TEST_F(NewGridDlgTest, TheDialogShowsTheCurrentSettings)
{
    theApp.m_rows = 12;
    theApp.m_cols = 345;
    theApp.m_cellWidth = 7;
    theApp.m_cellHeight = 9;
    theApp.m_scanMode = 0;
    theApp.m_baseColorNum = 2;
    m_prompter.dialogHandlers.push_back([this](QDialog* d) {
        auto* dlg = qobject_cast<CNewGridDlg*>(d);
        shown = ShownBy(*dlg);
        for (QLineEdit* edit : {dlg->m_rowsEdit, dlg->m_colsEdit, dlg->m_cellWidthEdit, dlg->m_cellHeightEdit}) {
            EXPECT_EQ(edit->alignment(), Qt::AlignCenter);
            // validate() takes non-const references, hence the named variables. Invalid, unlike
            // Intermediate, means the text cannot become acceptable by further typing.
            QString typed = QStringLiteral("-1");
            int pos = 0;
            EXPECT_EQ(edit->validator()->validate(typed, pos), QValidator::Invalid) << "digits only";
        }
        return int(QDialog::Rejected);
    });
    doc->OnNewDocument();
    EXPECT_EQ(shown.rows, "12");
    EXPECT_EQ(shown.cols, "345");
    EXPECT_EQ(shown.cellWidth, "7");
    EXPECT_EQ(shown.cellHeight, "9");
    EXPECT_EQ(shown.scanModeItem, 0);
    // Items count from 0 and colours from 1, so a count of 2 selects item 1.
    EXPECT_EQ(shown.baseColorItem, 1);
}

TEST_F(NewGridDlgTest, CancelLeavesTheDocumentAndTheSettingsAsTheyWere)
{
    PrepareDocument(true);
    // Kept to compare addresses: even an equal copy put in its place would fail the check below.
    const Frame* overlay = doc->m_pWiringOverlay.get();
    AnswerCancel();
    doc->OnNewDocument();
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 1);
    EXPECT_EQ(doc->m_frames.GetCount(), 2);
    EXPECT_EQ(doc->m_wiringList.GetCount(), 3);
    EXPECT_EQ(doc->m_pWiringOverlay.get(), overlay);
    EXPECT_EQ(theApp.m_rows, 24);
    EXPECT_EQ(theApp.m_cols, 40);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), "kept.kov");
    EXPECT_TRUE(rebuiltFor.empty());
}

TEST_F(NewGridDlgTest, SameSizeKeepsTheWiringAndStartsOneBlankFrame)
{
    // Both passes share one document, so its frames, wiring list and overlay are emptied by hand
    // before it is prepared again.
    for (bool withOverlay : {true, false}) {
        SCOPED_TRACE(withOverlay ? "with an overlay" : "without an overlay");
        doc->DeleteAllFrames();
        doc->m_wiringList.DeleteAll();
        doc->m_pWiringOverlay.reset();
        PrepareDocument(withOverlay);
        const Frame* overlay = doc->m_pWiringOverlay.get();
        rebuiltFor.clear();
        // Rows and columns are left out, so the dialog hands back the 24 and 40 it showed and the
        // size counts as unchanged.
        AnswerWith({.cellWidth = QStringLiteral("15"), .cellHeight = QStringLiteral("16")});
        doc->OnNewDocument();

        EXPECT_EQ(doc->m_wiringList.GetCount(), 3);
        ASSERT_NE(doc->m_pWiringOverlay, nullptr);
        if (withOverlay) {
            EXPECT_EQ(doc->m_pWiringOverlay.get(), overlay);
            EXPECT_TRUE(AllCells(*doc->m_pWiringOverlay, 0x0000FF)) << "the overlay is kept";
        } else {
            EXPECT_EQ(doc->m_pWiringOverlay->m_rows, 24);
            EXPECT_EQ(doc->m_pWiringOverlay->m_cols, 40);
            // A new overlay shows the lamps the list keeps: port 1's colour on them.
            const Frame& o = *doc->m_pWiringOverlay;
            // The three records have columns 0 to 2, which are cells 0 to 2 of the 24 x 40 = 960;
            // the other 957 must be black. A COLORREF keeps red in its low byte, so 0x0000FF is
            // red.
            for (int i = 0; i < o.CellCount(); ++i)
                EXPECT_EQ(o.m_pixels[size_t(i)], i < 3 ? 0x0000FFu : 0u) << i;
        }
        EXPECT_EQ(theApp.m_cellWidth, 15);
        EXPECT_EQ(theApp.m_cellHeight, 16);
        EXPECT_EQ(doc->m_frames.GetCount(), 1);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->GetTitle(), CQuorvelDoc::DefaultTitle());
        EXPECT_EQ(rebuiltFor, std::vector<int>{3});
    }
}

TEST_F(NewGridDlgTest, OtherSizeEmptiesTheWiringListAndMakesABlankOverlayOfTheNewSize)
{
    // The first two cases change one dimension each, so either alone must count as another size.
    // The third uses 32767, the largest signed 16-bit value, which is still accepted.
    struct Case { const char* rows; const char* cols; int r; int c; } cases[] = {
        {"30", "40", 30, 40},   // rows only
        {"24", "8", 24, 8},     // columns only
        {"1", "32767", 1, 32767},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.rows) + "x" + k.cols);
        // The pass before left its own size in theApp; without this reset PrepareDocument() would
        // build frames of that size instead of 24 x 40.
        theApp.m_rows = 24;
        theApp.m_cols = 40;
        doc->DeleteAllFrames();
        doc->m_wiringList.DeleteAll();
        PrepareDocument(true);
        AnswerWith({.rows = QString::fromLatin1(k.rows), .cols = QString::fromLatin1(k.cols)});
        doc->OnNewDocument();

        EXPECT_EQ(theApp.m_rows, k.r);
        EXPECT_EQ(theApp.m_cols, k.c);
        EXPECT_EQ(doc->m_wiringList.GetCount(), 0);
        ASSERT_NE(doc->m_pWiringOverlay, nullptr);
        EXPECT_EQ(doc->m_pWiringOverlay->m_rows, k.r);
        EXPECT_EQ(doc->m_pWiringOverlay->m_cols, k.c);
        EXPECT_TRUE(AllCells(*doc->m_pWiringOverlay, 0));
        ASSERT_EQ(doc->m_frames.GetCount(), 1);
        const Frame* frame = FrameList::At(doc->m_frames.GetHeadPosition());
        EXPECT_EQ(frame->m_rows, k.r);
        EXPECT_EQ(frame->m_cols, k.c);
    }
}

TEST_F(NewGridDlgTest, ValuesOutsideTheGridLimitsGiveTheParameterErrorAndChangeNothing)
{
    // 32768 is one past the signed 16-bit maximum, and 40000 would wrap to 40000 - 65536 = -25536.
    // In the 3000 x 3000 case each side fits, but the product of 9,000,000 cells is refused. The
    // last height is too large even for 64 bits.
    struct Case { const char* what; Entry entry; } cases[] = {
        {"zero rows", {.rows = QStringLiteral("0")}},
        {"zero columns", {.cols = QStringLiteral("0")}},
        {"zero cell width", {.cellWidth = QStringLiteral("0")}},
        {"zero cell height", {.cellHeight = QStringLiteral("0")}},
        {"empty rows", {.rows = QString()}},
        {"rows past 16 bits", {.rows = QStringLiteral("32768")}},
        {"rows that wrap to negative", {.rows = QStringLiteral("40000")}},
        {"too many cells", {.rows = QStringLiteral("3000"), .cols = QStringLiteral("3000")}},
        {"cell width past 1000", {.cellWidth = QStringLiteral("1001")}},
        {"no number at all", {.cellHeight = QStringLiteral("99999999999999999999999")}},
    };
    // Prepared once for all cases: a refused entry must leave the document intact, so damage done
    // by one case would also show in the next.
    PrepareDocument(true);
    const Frame* overlay = doc->m_pWiringOverlay.get();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        m_prompter.prompts.clear();
        AnswerWith(k.entry);
        doc->OnNewDocument();

        ASSERT_EQ(m_prompter.Count(RecordedPrompt::Message), 1);
        const RecordedPrompt* msg = m_prompter.Last(RecordedPrompt::Message);
        EXPECT_EQ(msg->text, QString::fromUtf8("参数设置错误！"));
        EXPECT_EQ(msg->icon, PromptIcon::Error);
        EXPECT_EQ(msg->buttons, PromptButtons::Ok);
        EXPECT_EQ(theApp.m_rows, 24);
        EXPECT_EQ(theApp.m_cols, 40);
        EXPECT_EQ(theApp.m_cellWidth, 20);
        EXPECT_EQ(theApp.m_cellHeight, 20);
        EXPECT_EQ(doc->m_wiringList.GetCount(), 3);
        EXPECT_EQ(doc->m_pWiringOverlay.get(), overlay);
        EXPECT_EQ(doc->m_frames.GetCount(), 2);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_TRUE(rebuiltFor.empty());
    }
}

TEST_F(NewGridDlgTest, TheDialogStaysOpenAfterTheErrorSoTheUserCanCorrectIt)
{
    m_prompter.dialogHandlers.push_back([](QDialog* d) {
        auto* dlg = qobject_cast<CNewGridDlg*>(d);
        dlg->m_rowsEdit->setText(QStringLiteral("0"));
        dlg->OnOK();
        // Checked between the two presses: had the 0 been accepted, the second OnOK() would run on
        // a dialog already finished.
        EXPECT_NE(dlg->result(), QDialog::Accepted);
        dlg->m_rowsEdit->setText(QStringLiteral("5"));
        dlg->OnOK();
        return dlg->result();
    });
    doc->OnNewDocument();
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 1);
    EXPECT_EQ(theApp.m_rows, 5);
    EXPECT_EQ(doc->m_frames.GetCount(), 1);
    EXPECT_EQ(rebuiltFor.size(), 1u);
}

TEST_F(NewGridDlgTest, ProgramModeAndBaseColourItemsAndTheRgbOrderListOnEveryOk)
{
    // The program mode equals its item index, while the base colour count is the index plus 1, so
    // item 2 gives 3.
    struct Case { int scanItem; int baseItem; int scanMode; int baseColors; } cases[] = {
        {0, 0, 0, 1},  // "普通程序", "单色"
        {1, 2, 1, 3},  // "渐变程序", "三色"
        {1, 1, 1, 2},  // "双色"
        {0, 2, 0, 3},
    };
    std::vector<int> expected;
    for (const Case& k : cases) {
        AnswerWith({.scanModeItem = k.scanItem, .baseColorItem = k.baseItem});
        doc->OnNewDocument();
        EXPECT_EQ(theApp.m_scanMode, k.scanMode) << k.scanItem;
        EXPECT_EQ(theApp.m_baseColorNum, k.baseColors) << k.baseItem;
        expected.push_back(k.baseColors);
    }
    // The count starts at 3 and the cases store 1, 3, 2, 3. A rebuild that ran before the store
    // would log the old values 3, 1, 3, 2 instead.
    EXPECT_EQ(rebuiltFor, expected) << "rebuilt after the base colours were stored, on every OK";
    AnswerCancel();
    doc->OnNewDocument();
    EXPECT_EQ(rebuiltFor.size(), expected.size()) << "not on Cancel";
}

TEST_F(NewGridDlgTest, TheErrorTextByLanguageWithEnglishBuiltIn)
{
    // The key in the file is a decoy: the English text must come from the program even when the
    // language file offers one.
    WriteAppFile("English.ini", "[Message]\nParameterError=not this one\n");
    struct Case { BYTE lang; QString text; } cases[] = {
        {LangSimplifiedChinese, QString::fromUtf8("参数设置错误！")},
        {LangEnglish, QStringLiteral("Parameter set error!")},
        {LangTraditionalChinese, QString::fromUtf8("參數設置錯誤！")},
    };
    for (const Case& k : cases) {
        theApp.m_language = k.lang;
        m_prompter.prompts.clear();
        AnswerWith({.cols = QStringLiteral("0")});
        doc->OnNewDocument();
        ASSERT_EQ(m_prompter.Count(RecordedPrompt::Message), 1) << int(k.lang);
        EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->text, k.text) << int(k.lang);
    }
}

// The dialog's texts: what a dialog shows, read back from its controls.
QStringList DialogTexts(const CNewGridDlg& d)
{
    // The expected lists rely on this order: title, six labels, two mode items, three colour
    // items, OK and Cancel, 14 texts in all. A combo box filled twice would show up as extra
    // items.
    QStringList t = {d.windowTitle(),          d.m_rowsLabel->text(),      d.m_colsLabel->text(),
                     d.m_cellWidthLabel->text(), d.m_cellHeightLabel->text(), d.m_scanModeLabel->text(),
                     d.m_baseColorLabel->text()};
    for (QComboBox* c : {d.m_scanModeCombo, d.m_baseColorCombo})
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
    t << d.m_okButton->text() << d.m_cancelButton->text();
    return t;
}

QStringList Utf8List(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

TEST_F(NewGridDlgTest, TextsInTheThreeLanguages)
{
    // Label5 and ComboBox2Item2 are missing: English falls back to the built-in default.
    WriteAppFile("English.ini",
                 "[NFTitle]\nTitle=New grid\n"
                 "[NFLabel]\nLabel1=Rows\nLabel2=Columns\nLabel3=Width\nLabel4=Height\nLabel6=Colours\n"
                 "[NFComboBox]\nComboBox1Item0=Normal\nComboBox1Item1=Gradient\n"
                 "ComboBox2Item0=One\nComboBox2Item1=Two\n"
                 "[AutoButton]\nButtonConfirm=OK\nButtonCancel=Cancel\n");
    WriteAppFile("Chinese.ini", "[NFTitle]\nTitle=never read\n");
    // These defaults differ from the Simplified Chinese texts, for example in the title and the
    // label colons, so a text from the wrong source is caught. English shows two of them, for the
    // keys its file lacks.
    const QStringList defaults = Utf8List({"新建网格文件", "行数", "列数", "网格宽", "网格高", "模式", "基色数",
                                           "普通程序", "渐变程序", "单色", "双色", "三色", "确定", "取消"});
    QStringList traditional;
    for (const QString& t : defaults) {
        theApp.m_language = LangTraditionalChinese;
        traditional << BuiltinText(t);
    }
    struct Case { BYTE lang; QStringList texts; } cases[] = {
        {LangSimplifiedChinese,
         Utf8List({"新建网格", "行数：", "列数：", "网格宽：", "网格高：", "程序模式：", "基色数：", "普通程序",
                   "渐变程序", "单色", "双色", "三色", "确定", "取消"})},
        {LangEnglish, Utf8List({"New grid", "Rows", "Columns", "Width", "Height", "模式", "Colours", "Normal",
                                "Gradient", "One", "Two", "三色", "OK", "Cancel"})},
        {LangTraditionalChinese, traditional},
    };
    // The traditional texts are computed with the program's own BuiltinText(), so this literal is
    // needed to prove that it converts at all; returning its input unchanged would fail here.
    EXPECT_EQ(traditional[0], QString::fromUtf8("新建網格文件"));
    for (const Case& k : cases) {
        theApp.m_language = k.lang;
        // A fresh dialog for each language, filled by calling OnInitDialog() directly, so nothing
        // opens and no handler is needed.
        CNewGridDlg dlg(*doc);
        dlg.OnInitDialog();
        EXPECT_EQ(DialogTexts(dlg), k.texts) << int(k.lang);
        // Refilling a combo box can lose its selection, so the indexes are checked as well as the
        // texts.
        EXPECT_EQ(dlg.m_scanModeCombo->currentIndex(), theApp.m_scanMode) << "the lists were refilled";
        EXPECT_EQ(dlg.m_baseColorCombo->currentIndex(), theApp.m_baseColorNum - 1);
    }
}

}  // namespace
