#include "ui/dialogs/AreaDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <limits>

namespace {

QSpinBox* NumberEdit(QWidget* parent, int minimum)
{
    auto* edit = new QSpinBox(parent);
    edit->setRange(minimum, std::numeric_limits<int>::max());
    return edit;
}

}  // namespace

CAreaDlg::CAreaDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("area"));
    auto* form = new QFormLayout(this);
    m_widthEdit = NumberEdit(this, 0);
    m_heightEdit = NumberEdit(this, 0);
    m_xEdit = NumberEdit(this, std::numeric_limits<int>::min());
    m_yEdit = NumberEdit(this, std::numeric_limits<int>::min());
    form->addRow(QStringLiteral("宽"), m_widthEdit);
    form->addRow(QStringLiteral("高"), m_heightEdit);
    form->addRow(QStringLiteral("X"), m_xEdit);
    form->addRow(QStringLiteral("Y"), m_yEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAreaDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CAreaDlg::OnInitDialog()
{
    m_widthEdit->setValue(m_width);
    m_heightEdit->setValue(m_height);
    m_xEdit->setValue(m_x);
    m_yEdit->setValue(m_y);
    m_xEdit->setEnabled(m_originEditable);
    m_yEdit->setEnabled(m_originEditable);
}

void CAreaDlg::OnOK()
{
    m_width = m_widthEdit->value();
    m_height = m_heightEdit->value();
    m_x = m_xEdit->value();
    m_y = m_yEdit->value();
    accept();
}
