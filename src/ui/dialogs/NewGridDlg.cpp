/*
 * Lets the user enter the size, cell size, program mode and base colour count of a new grid. The
 * constructor builds the controls with Chinese texts, OnInitDialog then translates them and fills
 * in the current settings, and OnOK passes the checked values to the document in one
 * NewGridSettings. ProgramNewGridDialog wraps these steps in a callable, so its user needs no
 * knowledge of the dialog class. OnInitDialog must run before the dialog is shown, since it also
 * supplies the error text.
 */
#include "ui/dialogs/NewGridDlg.h"

#include "controller/ControllerSettings.h"

#include "app/GridLimits.h"
#include "app/LanguageText.h"
#include "app/QuorvelApp.h"
#include "app/Seams.h"
#include "document/QuorvelDoc.h"
#include "ui/dialogs/GridDialogCommon.h"
#include "ui/widgets/MainWindowHost.h"
#include "app/Prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The position in these lists is the stored value: the scan mode is the index itself, the base
// colour count is the index plus one. Reordering the items would change the meaning of saved
// choices.
const QStringList kScanModeItems = {QStringLiteral("普通程序"), QStringLiteral("渐变程序")};
const QStringList kBaseColorItems = {QStringLiteral("单色"), QStringLiteral("双色"), QStringLiteral("三色")};

// Clearing first lets the same combo be refilled with translated items. It also loses the
// selection, so a selection has to be made after the last fill.
void FillCombo(QComboBox* combo, const QStringList& items)
{
    combo->clear();
    combo->addItems(items);
}

}  // namespace

CNewGridDlg::CNewGridDlg(CQuorvelDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("新建网格"));

    m_rowsLabel = new QLabel(QStringLiteral("行数："), this);
    m_colsLabel = new QLabel(QStringLiteral("列数："), this);
    m_cellWidthLabel = new QLabel(QStringLiteral("网格宽："), this);
    m_cellHeightLabel = new QLabel(QStringLiteral("网格高："), this);
    m_scanModeLabel = new QLabel(QStringLiteral("程序模式："), this);
    m_baseColorLabel = new QLabel(QStringLiteral("基色数："), this);
    m_rowsEdit = MakeNumberEdit(this);
    m_colsEdit = MakeNumberEdit(this);
    m_cellWidthEdit = MakeNumberEdit(this);
    m_cellHeightEdit = MakeNumberEdit(this);
    m_scanModeCombo = new QComboBox(this);
    FillCombo(m_scanModeCombo, kScanModeItems);
    m_baseColorCombo = new QComboBox(this);
    FillCombo(m_baseColorCombo, kBaseColorItems);
    // Creates both buttons and stores them in the members, so it has to come before the connect
    // below.
    MakeOkCancel(this, m_okButton, m_cancelButton);
    connect(m_okButton, &QPushButton::clicked, this, &CNewGridDlg::OnOK);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    AddLabelledRows(form, {
        {m_rowsLabel, m_rowsEdit},         {m_colsLabel, m_colsEdit},
        {m_cellWidthLabel, m_cellWidthEdit}, {m_cellHeightLabel, m_cellHeightEdit},
        {m_scanModeLabel, m_scanModeCombo}, {m_baseColorLabel, m_baseColorCombo},
    });
    form->setColumnStretch(1, 1);
    LayOutWithOkCancel(this, form, m_okButton, m_cancelButton);
}

void CNewGridDlg::OnInitDialog()
{
    m_errorText = GridParameterErrorText();
    // Simplified Chinese keeps the dialog's own texts; English reads English.ini,
    // traditional Chinese converts the defaults.
    if (theApp.m_language != LangSimplifiedChinese) {
        // These are the section names under which the labels and the combo items are looked up.
        const QString labels = QStringLiteral("NFLabel");
        const QString combos = QStringLiteral("NFComboBox");
        setWindowTitle(GridDialogText(QStringLiteral("NFTitle"), QStringLiteral("Title"), QStringLiteral("新建网格文件")));
        m_rowsLabel->setText(GridDialogText(labels, QStringLiteral("Label1"), QStringLiteral("行数")));
        m_colsLabel->setText(GridDialogText(labels, QStringLiteral("Label2"), QStringLiteral("列数")));
        m_cellWidthLabel->setText(GridDialogText(labels, QStringLiteral("Label3"), QStringLiteral("网格宽")));
        m_cellHeightLabel->setText(GridDialogText(labels, QStringLiteral("Label4"), QStringLiteral("网格高")));
        m_scanModeLabel->setText(GridDialogText(labels, QStringLiteral("Label5"), QStringLiteral("模式")));
        m_baseColorLabel->setText(GridDialogText(labels, QStringLiteral("Label6"), QStringLiteral("基色数")));
        QStringList scanItems, baseItems;
        // The keys count from 0 like the lists: the first scan mode is ComboBox1Item0. Translated
        // items keep the built-in order, which OnOK relies on.
        for (int i = 0; i < kScanModeItems.size(); ++i)
            scanItems << GridDialogText(combos, QStringLiteral("ComboBox1Item%1").arg(i), kScanModeItems[i]);
        for (int i = 0; i < kBaseColorItems.size(); ++i)
            baseItems << GridDialogText(combos, QStringLiteral("ComboBox2Item%1").arg(i), kBaseColorItems[i]);
        FillCombo(m_scanModeCombo, scanItems);
        FillCombo(m_baseColorCombo, baseItems);
        SetOkCancelTexts(m_okButton, m_cancelButton);
    }

    m_rowsEdit->setText(QString::number(theApp.m_rows));
    m_colsEdit->setText(QString::number(theApp.m_cols));
    m_cellWidthEdit->setText(QString::number(theApp.m_cellWidth));
    m_cellHeightEdit->setText(QString::number(theApp.m_cellHeight));
    // Done after the refills above, which would otherwise reset the choice.
    m_scanModeCombo->setCurrentIndex(theApp.m_scanMode);
    // Reverses the plus one of OnOK: three base colours select index 2.
    m_baseColorCombo->setCurrentIndex(theApp.m_baseColorNum - 1);
}

void CNewGridDlg::OnOK()
{
    // The numbers stay in long long until their range is checked, so a value too large for int is
    // refused instead of being cut down to one that looks valid.
    const long long rows = ReadNumberEdit(m_rowsEdit);
    const long long cols = ReadNumberEdit(m_colsEdit);
    const long long cellWidth = ReadNumberEdit(m_cellWidthEdit);
    const long long cellHeight = ReadNumberEdit(m_cellHeightEdit);
    const int scanMode = m_scanModeCombo->currentIndex();
    // With nothing selected currentIndex is -1, which gives 0 here and fails the check for at
    // least 1.
    const int baseColorNum = m_baseColorCombo->currentIndex() + 1;

    // Below 1, beyond the grid limits or with no item chosen: nothing changes.
    const auto inRange = [](long long v, long long hi) { return v >= 1 && v <= hi; };
    // The order of the tests matters. && stops at the first failure, so the casts to int for
    // IsValidGridSize happen only when both sides are already within kMaxGridSide. That function
    // then judges the two sides together.
    const bool valid = inRange(rows, kMaxGridSide) && inRange(cols, kMaxGridSide)
                       && IsValidGridSize(int(rows), int(cols)) && inRange(cellWidth, kMaxCellSize)
                       && inRange(cellHeight, kMaxCellSize) && scanMode >= 0 && baseColorNum >= 1;
    NewGridSettings s;
    if (valid) {
        s.rows = int(rows);
        s.cols = int(cols);
        s.cellWidth = int(cellWidth);
        s.cellHeight = int(cellHeight);
        s.scanMode = scanMode;
        s.baseColorNum = baseColorNum;
    }
    // Invalid input stops before the document is called. The document can also refuse the
    // settings, and both cases show the same message and leave the dialog open.
    if (!valid || !m_doc.ApplyNewGridSettings(s)) {
        MessageBox(m_errorText, QString(), PromptButtons::Ok, PromptIcon::Error, this);
        return;
    }
    // Reached only after the document has accepted the settings, so a refused or cancelled dialog
    // leaves the RGB order list alone.
    RebuildRgbOrderList();
    accept();
}

NewGridDialogRunner ProgramNewGridDialog()
{
    // The lambda captures nothing and creates a new dialog for each run, so edits from a cancelled
    // run do not reappear. It returns true only when OnOK accepted.
    return [](CQuorvelDoc& doc) {
        CNewGridDlg dialog(doc, MainWindowWidget());
        dialog.OnInitDialog();
        return RunModal(&dialog) == QDialog::Accepted;
    };
}
