/*
 * Carries a size and an origin between public members and spin boxes. The caller sets the members
 * and calls OnInitDialog to show them, and OnOK writes the fields back before it accepts. Cancel
 * goes straight to reject, so the members then keep what the caller put in.
 */
#include "ui/dialogs/AreaDlg.h"

#include "app/LanguageText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace {

// The range is set explicitly because a spin box otherwise stops at 99 and would cut larger values
// down to that.
QSpinBox* NumberEdit(QWidget* parent, int minimum)
{
    auto* edit = new QSpinBox(parent);
    edit->setRange(minimum, std::numeric_limits<int>::max());
    return edit;
}

// The dialog's own texts in Chinese; English.ini's in the other languages.
QString AreaText(const char* key, const char* builtin)
{
    return LookupText(TextRule::EnglishUnlessChinese, "AreaDlg", QString::fromLatin1(key),
                      QString::fromUtf8(builtin));
}

}  // namespace

CAreaDlg::CAreaDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(AreaText("Title", "area"));
    auto* layout = new QVBoxLayout(this);
    auto* sizeGroup = new QGroupBox(AreaText("SizeGroup", "size(Pixels)"), this);
    auto* sizeForm = new QFormLayout(sizeGroup);
    m_widthEdit = NumberEdit(sizeGroup, 0);
    m_heightEdit = NumberEdit(sizeGroup, 0);
    sizeForm->addRow(AreaText("Height", "high"), m_heightEdit);
    sizeForm->addRow(AreaText("Width", "width"), m_widthEdit);
    auto* originGroup = new QGroupBox(AreaText("OriginGroup", "coordinate origin"), this);
    auto* originForm = new QFormLayout(originGroup);
    // The origin may be negative, so its fields span the whole int range, while the size fields
    // start at 0.
    m_xEdit = NumberEdit(originGroup, std::numeric_limits<int>::min());
    m_yEdit = NumberEdit(originGroup, std::numeric_limits<int>::min());
    // Locked until OnInitDialog applies m_originEditable.
    m_xEdit->setEnabled(false);
    m_yEdit->setEnabled(false);
    originForm->addRow(QStringLiteral("X"), m_xEdit);
    originForm->addRow(QStringLiteral("Y"), m_yEdit);
    m_sizeGroup = sizeGroup;
    m_originGroup = originGroup;
    layout->addWidget(sizeGroup);
    layout->addWidget(originGroup);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAreaDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CAreaDlg::OnInitDialog()
{
    // setValue clamps to the field's range: a width of -5 shows as 0, and OnOK then stores 0 in
    // m_width.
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
    // Disabled origin fields keep the caller's values.
    if (m_originEditable) {
        m_x = m_xEdit->value();
        m_y = m_yEdit->value();
    }
    // Accepting comes last, so the members are already up to date when the caller sees the dialog
    // accepted.
    accept();
}
