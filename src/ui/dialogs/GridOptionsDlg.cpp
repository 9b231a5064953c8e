/*
 * Lets the user edit the cell size, cell shape, grid line colour and background colour.
 * RunGridOptionsDialog drives it: it sets the line colour and shape on the dialog, calls
 * OnInitDialog to load the controls, runs it modally and copies those two back on acceptance. The
 * cell size and background take another way, read from theApp in OnInitDialog and written there by
 * OnOK. Until OnOK has passed its range check, choices live only in the controls and the dialog's
 * own fields, so cancelling leaves the settings as they were.
 */
#include "ui/dialogs/GridOptionsDlg.h"

#include "app/LanguageText.h"
#include "app/QuorvelApp.h"
#include "ui/widgets/ColorButton.h"
#include "ui/dialogs/GridDialogCommon.h"
#include "ui/widgets/MainWindowHost.h"
#include "app/Prompt.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Builds the controls with the simplified Chinese texts and no values; OnInitDialog has to run
// before the dialog is shown.
CGridOptionsDlg::CGridOptionsDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("网格选项"));

    m_gridLineButton = new CColorButton(this);
    m_backgroundButton = new CColorButton(this);
    connect(m_gridLineButton, &CColorButton::colorSet, this, &CGridOptionsDlg::OnGridLineColor);
    connect(m_backgroundButton, &CColorButton::colorSet, this, &CGridOptionsDlg::OnBackgroundColor);

    m_cellWidthLabel = new QLabel(QStringLiteral("网格宽："), this);
    m_cellHeightLabel = new QLabel(QStringLiteral("网格高："), this);
    m_gridLineLabel = new QLabel(QStringLiteral("网格线颜色:"), this);
    m_backgroundLabel = new QLabel(QStringLiteral("背景颜色:"), this);
    m_cellWidthEdit = MakeNumberEdit(this);
    m_cellHeightEdit = MakeNumberEdit(this);

    m_shapeGroup = new QGroupBox(QStringLiteral("网格形状"), this);
    m_squareRadio = new QRadioButton(QStringLiteral("方形"), m_shapeGroup);
    m_roundRadio = new QRadioButton(QStringLiteral("圆形"), m_shapeGroup);
    m_shapeButtons = new QButtonGroup(this);
    // The ids are the values of m_shape: 0 for square cells, 1 for round ones. OnInitDialog and
    // OnOK both rely on this.
    m_shapeButtons->addButton(m_squareRadio, 0);
    m_shapeButtons->addButton(m_roundRadio, 1);
    auto* shapeLayout = new QVBoxLayout(m_shapeGroup);
    shapeLayout->addWidget(m_squareRadio);
    shapeLayout->addWidget(m_roundRadio);
    shapeLayout->addStretch(1);

    MakeOkCancel(this, m_okButton, m_cancelButton);
    // OK goes to OnOK rather than straight to accept, so a bad cell size can keep the dialog open.
    connect(m_okButton, &QPushButton::clicked, this, &CGridOptionsDlg::OnOK);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    AddLabelledRows(form, {
        {m_cellWidthLabel, m_cellWidthEdit},
        {m_cellHeightLabel, m_cellHeightEdit},
        {m_gridLineLabel, m_gridLineButton},
        {m_backgroundLabel, m_backgroundButton},
    });

    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addSpacing(14);
    top->addWidget(m_shapeGroup, 0, Qt::AlignTop);
    LayOutWithOkCancel(this, top, m_okButton, m_cancelButton);
}

CGridOptionsDlg::~CGridOptionsDlg() = default;

// Expects m_gridLineColor and m_shape to be set by the caller already, as it copies them into the
// controls.
void CGridOptionsDlg::OnInitDialog()
{
    m_gridLineButton->SetColor(m_gridLineColor);
    m_backgroundButton->SetColor(theApp.m_backgroundFill);
    // The field starts equal to the button's colour, so it holds a valid choice even if the user
    // never touches the button.
    m_backgroundColor = theApp.m_backgroundFill;
    // button() returns null for an id that is not in the group; then no radio button is checked,
    // and OnOK would read that as square.
    if (QAbstractButton* shape = m_shapeButtons->button(m_shape))
        shape->setChecked(true);

    // Simplified Chinese keeps the dialog's own texts; English reads English.ini,
    // traditional Chinese converts the defaults.
    if (theApp.m_language != LangSimplifiedChinese) {
        const QString labels = QStringLiteral("OPLabel");
        const QString radios = QStringLiteral("OPRadioGroup");
        setWindowTitle(GridDialogText(QStringLiteral("OPTitle"), QStringLiteral("Title"), QStringLiteral("网格选项")));
        m_cellWidthLabel->setText(GridDialogText(labels, QStringLiteral("Label1"), QStringLiteral("网格宽")));
        m_cellHeightLabel->setText(GridDialogText(labels, QStringLiteral("Label2"), QStringLiteral("网格高")));
        m_gridLineLabel->setText(GridDialogText(labels, QStringLiteral("Label3"), QStringLiteral("网格线颜色")));
        m_backgroundLabel->setText(GridDialogText(labels, QStringLiteral("Label4"), QStringLiteral("背景颜色")));
        m_shapeGroup->setTitle(GridDialogText(radios, QStringLiteral("RadioGroup1"), QStringLiteral("网格形状")));
        m_squareRadio->setText(GridDialogText(radios, QStringLiteral("RadioGroup1Item0"), QStringLiteral("方形")));
        m_roundRadio->setText(GridDialogText(radios, QStringLiteral("RadioGroup1Item1"), QStringLiteral("圆形")));
        SetOkCancelTexts(m_okButton, m_cancelButton);
    }

    // The stored cell size is shown as it is; the limits are applied only in OnOK.
    m_cellWidthEdit->setText(QString::number(theApp.m_cellWidth));
    m_cellHeightEdit->setText(QString::number(theApp.m_cellHeight));
}

void CGridOptionsDlg::OnGridLineColor()
{
    m_gridLineColor = m_gridLineButton->GetColor();
}

void CGridOptionsDlg::OnBackgroundColor()
{
    m_backgroundColor = m_backgroundButton->GetColor();
}

void CGridOptionsDlg::OnOK()
{
    // An empty or overlong edit reads as 0 and so fails the same range check as a typed 0.
    const long long cellWidth = ReadNumberEdit(m_cellWidthEdit);
    const long long cellHeight = ReadNumberEdit(m_cellHeightEdit);
    // The view divides by the cell size: 0 or an absurd size changes nothing.
    if (cellWidth < 1 || cellWidth > kMaxCellSize || cellHeight < 1 || cellHeight > kMaxCellSize) {
        MessageBox(GridParameterErrorText(), QString(), PromptButtons::Ok, PromptIcon::Error, this);
        // Returns before anything is stored, so the dialog stays open with the user's input for
        // correction.
        return;
    }
    // The buttons tell of a new colour by a queued notification; take their colours
    // now so that OK never depends on whether it has arrived.
    OnGridLineColor();
    OnBackgroundColor();
    // The narrowing is done only after the range check; unchecked, a typed 70000 would end up as
    // 4464 in 16 bits.
    theApp.m_cellWidth = int16_t(cellWidth);
    theApp.m_cellHeight = int16_t(cellHeight);
    // checkedId() is -1 when nothing is checked, which counts as square here.
    m_shape = m_shapeButtons->checkedId() == 1 ? 1 : 0;
    theApp.m_backgroundFill = m_backgroundColor;
    // Ends the modal run with Accepted, the result on which RunGridOptionsDialog copies the line
    // colour and shape back.
    accept();
}

// Returns true only after OK. On false both references keep their values; on true the caller also
// has to reckon with a new cell size and background in theApp.
bool RunGridOptionsDialog(COLORREF& gridLineColor, BYTE& roundCells)
{
    CGridOptionsDlg dialog(MainWindowWidget());
    dialog.m_gridLineColor = gridLineColor;
    // Any nonzero roundCells counts as round and is brought to 1, the id of the round button; on
    // return it is exactly 0 or 1.
    dialog.m_shape = roundCells ? 1 : 0;
    dialog.OnInitDialog();
    if (RunModal(&dialog) != QDialog::Accepted)
        return false;
    gridLineColor = dialog.m_gridLineColor;
    roundCells = BYTE(dialog.m_shape == 1);
    return true;
}
