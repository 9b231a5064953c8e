/*
 * Edits a curve with two control points, shown both on a plot and in four number edits. m_curve is
 * the shared state: a drag on the plot is copied to the edits by WriteEdits, and typed values
 * reach the curve through ReadEdits, after which the plot is repainted. RunBrightnessDlg must set
 * the curve before OnInitDialog, which fills the edits from it. OK accepts only after the
 * coordinates and then the frame range have passed.
 */
#include "ui/dialogs/BrightnessDlg.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "ui/dialogs/GridDialogCommon.h"
#include "ui/widgets/BrightnessPlot.h"
#include "ui/widgets/EditNumbers.h"
#include "ui/widgets/MainWindowHost.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* MakeCoordinateEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignCenter);
    // The validator limits typing but still lets an unfinished text such as an empty one stand, so
    // ReadEdits checks the range again.
    edit->setValidator(new QIntValidator(0, 255, edit));
    edit->setMaxLength(3);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    return edit;
}

QString CoordinateErrorText()
{
    if (theApp.m_language == LangEnglish)
        return QStringLiteral("Please enter an integer between 0 and 255.");
    return BuiltinText(QStringLiteral("请输入一个介于 0 和 255 之间的整数。"));
}

}  // namespace

CBrightnessDlg::CBrightnessDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("亮度设定"));
    // The plot is given the dialog's own curve, which is why the handlers below only need to call
    // update after changing it.
    m_plot = new CBrightnessPlot(m_curve, this);
    m_x1Edit = MakeCoordinateEdit(this);
    m_y1Edit = MakeCoordinateEdit(this);
    m_x2Edit = MakeCoordinateEdit(this);
    m_y2Edit = MakeCoordinateEdit(this);
    m_range.Create(this, false);
    m_range.startLabel->setText(QStringLiteral("起始帧"));
    m_range.endLabel->setText(QStringLiteral("结束帧"));
    MakeOkCancel(this, m_okButton, m_cancelButton);
    connect(m_okButton, &QPushButton::clicked, this, &CBrightnessDlg::OnOK);
    connect(m_x1Edit, &QLineEdit::editingFinished, this, &CBrightnessDlg::OnKillFocusX);
    connect(m_x2Edit, &QLineEdit::editingFinished, this, &CBrightnessDlg::OnKillFocusX);
    connect(m_y1Edit, &QLineEdit::editingFinished, this, &CBrightnessDlg::OnKillFocusY);
    connect(m_y2Edit, &QLineEdit::editingFinished, this, &CBrightnessDlg::OnKillFocusY);
    // By the time of this signal the curve holds the dragged points, and only the edits have to
    // catch up.
    connect(m_plot, &CBrightnessPlot::curveDragged, this, &CBrightnessDlg::WriteEdits);

    auto* points = new QGroupBox(QStringLiteral("控制点坐标"), this);
    auto* grid = new QGridLayout(points);
    grid->addWidget(new QLabel(QStringLiteral("X"), points), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Y"), points), 0, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("控制点一"), points), 1, 0);
    grid->addWidget(m_x1Edit, 1, 1);
    grid->addWidget(m_y1Edit, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("控制点二"), points), 2, 0);
    grid->addWidget(m_x2Edit, 2, 1);
    grid->addWidget(m_y2Edit, 2, 2);

    auto* range = new QGridLayout;
    m_range.AddTo(range, 0);
    auto* side = new QVBoxLayout;
    side->addWidget(points);
    side->addSpacing(10);
    side->addLayout(range);
    side->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    side->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_plot, 0, Qt::AlignTop);
    layout->addSpacing(10);
    layout->addLayout(side);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CBrightnessDlg::OnInitDialog()
{
    m_errorText = QStringLiteral("输入错误！开始帧或结束帧超出范围。");
    m_range.ShowCurrentFrame();
    WriteEdits();
}

void CBrightnessDlg::WriteEdits()
{
    // setText does not emit editingFinished, so writing the edits does not call the focus handlers
    // again.
    m_x1Edit->setText(QString::number(m_curve.x1));
    m_y1Edit->setText(QString::number(m_curve.y1));
    m_x2Edit->setText(QString::number(m_curve.x2));
    m_y2Edit->setText(QString::number(m_curve.y2));
}

bool CBrightnessDlg::ReadEdits(bool report)
{
    int values[4] = {};
    QLineEdit* edits[4] = {m_x1Edit, m_y1Edit, m_x2Edit, m_y2Edit};
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> value = IntFrom(edits[i]);
        // A missing number becomes -1 and fails the same range test as a value that is too large.
        values[i] = value.value_or(-1);
        if (values[i] < 0 || values[i] > 255) {
            // The silent mode serves the focus handlers: a message box or setFocus there would
            // cause another change of focus while one is in progress.
            if (!report)
                return false;
            ShowFrameDialogError(this, CoordinateErrorText());
            edits[i]->setFocus();
            edits[i]->selectAll();
            return false;
        }
    }
    // The curve is written only after all four values have passed. With 10, 20, 300 and 40 the
    // third fails, and x1 and y1 keep their old values too.
    m_curve.x1 = values[0];
    m_curve.y1 = values[1];
    m_curve.x2 = values[2];
    m_curve.y2 = values[3];
    return true;
}

void CBrightnessDlg::OnKillFocusY()
{
    // A Y value does not affect the order of the points, so the edits need no rewriting here.
    if (ReadEdits(false))
        m_plot->update();
}

void CBrightnessDlg::OnKillFocusX()
{
    if (!ReadEdits(false))
        return;
    // Ordering can change which values belong in which edits, so they are written back before the
    // plot is repainted.
    m_curve.OrderPoints();
    WriteEdits();
    m_plot->update();
}

void CBrightnessDlg::OnOK()
{
    // Reads the edits once more, since a value that a focus handler silently refused may still be
    // standing in one of them.
    if (!ReadEdits(true))
        return;
    m_curve.OrderPoints();
    WriteEdits();
    // Checked last: if the range is refused, the dialog stays open with the points already in
    // order.
    if (!m_range.Check(this, m_errorText))
        return;
    accept();
}

bool RunBrightnessDlg(QPoint first, QPoint second)
{
    CBrightnessDlg dialog(MainWindowWidget());
    dialog.m_curve = BrightnessCurve{first.x(), first.y(), second.x(), second.y()};
    dialog.OnInitDialog();
    // The caller learns only whether OK was pressed; the edited curve goes away with the dialog.
    return RunModal(&dialog) == QDialog::Accepted;
}
