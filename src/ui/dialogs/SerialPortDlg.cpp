/*
 * Lets the user pick or type a serial port name and keeps it in theApp.m_serialPort.
 * RunSerialPortDialog calls OnInitDialog first, which lists the ports and already stores a name,
 * and OnOK later overwrites it with the final text. Cancel goes straight to QDialog::reject and
 * restores nothing.
 */
#include "ui/dialogs/SerialPortDlg.h"

#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "controller/SerialLine.h"
#include "controller/SerialTexts.h"
#include "ui/widgets/MainWindowHost.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPortNameLength = 10;

}  // namespace

CSerialPortDlg::CSerialPortDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("串口设置"));
    m_group = new QGroupBox(QStringLiteral("选择串口"), this);
    m_portCombo = new QComboBox(m_group);
    m_portCombo->setEditable(true);
    m_portCombo->lineEdit()->setMaxLength(kPortNameLength);
    auto* groupLayout = new QVBoxLayout(m_group);
    groupLayout->addWidget(m_portCombo);

    auto* buttons = new QDialogButtonBox(this);
    m_okButton = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    m_cancelButton = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &CSerialPortDlg::OnOK);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_group);
    layout->addWidget(buttons);
}

bool CSerialPortDlg::OnInitDialog()
{
    // The built-in text must be set before ApplyLanguageTexts, which replaces it, and both must
    // come before the empty-list check that shows it.
    m_message = QStringLiteral("没有可用的串口!");
    if (theApp.m_language != LangSimplifiedChinese)
        ApplyLanguageTexts();
    m_portCombo->clear();
    m_portCombo->addItems(AvailableSerialPorts());
    if (m_portCombo->count() > 0)
        m_portCombo->setCurrentIndex(0);
    else
        MessageBox(m_message, QString(), PromptButtons::Ok, PromptIcon::None, this);
    // With no port found the combo text is empty, so an earlier name in theApp.m_serialPort is
    // replaced by an empty one.
    m_portName = m_portCombo->currentText();
    theApp.m_serialPort = m_portName;
    return true;
}

void CSerialPortDlg::OnOK()
{
    // Surrounding spaces are dropped, so " COM3 " is stored as "COM3". The name is not compared
    // with the list, so a port that was not listed can be typed in.
    m_portName = m_portCombo->currentText().trimmed().left(kPortNameLength);
    theApp.m_serialPort = m_portName;
    accept();
}

void CSerialPortDlg::ApplyLanguageTexts()
{
    setWindowTitle(SerialText("ComTitle", "Title", QStringLiteral("串口设置")));
    m_group->setTitle(SerialText("ComGroupBox", "ComGroupBox1", QStringLiteral("选择串口")));
    m_okButton->setText(SerialText("ComButton", "Button_OK", QStringLiteral("确定")));
    m_cancelButton->setText(SerialText("ComButton", "Button_Cancel", QStringLiteral("取消")));
    m_message = SerialText("Message", "NoAvailableCom", QStringLiteral("没有可用的串口!"));
}

int RunSerialPortDialog()
{
    CSerialPortDlg dlg(MainWindowWidget());
    dlg.OnInitDialog();
    return RunModal(&dlg);
}
