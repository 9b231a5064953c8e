/*
 * Sends a chosen program file to the controller over the serial port picked earlier.
 * RunProgramUpdateDialog calls OnInitDialog before the modal loop, so the texts are set and m_line
 * is opened before the user can press anything. OnBrowse only records a path in m_path, and
 * OnUpdate hands that path and the open line to RunProgramUpdate and shows the outcome. While
 * m_busy is set, browsing, a second update and closing are refused.
 */
#include "ui/dialogs/ProgramUpdateDlg.h"

#include "app/Prompt.h"
#include "controller/ProgramUpdate.h"
#include "controller/SerialTexts.h"
#include "ui/widgets/MainWindowHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CProgramUpdateDlg::CProgramUpdateDlg(QWidget* parent) : SerialTransferDialog(parent)
{
    m_fileLabel = new QLabel(QStringLiteral("程序文件:"), this);
    m_pathEdit = new QLineEdit(this);
    m_pathEdit->setReadOnly(true);
    m_pathEdit->setMinimumWidth(260);
    m_browseButton = new QPushButton(QStringLiteral("浏览"), this);
    m_updateButton = new QPushButton(QStringLiteral("更新"), this);
    m_exitButton = new QPushButton(QStringLiteral("退出"), this);
    connect(m_browseButton, &QPushButton::clicked, this, &CProgramUpdateDlg::OnBrowse);
    connect(m_updateButton, &QPushButton::clicked, this, &CProgramUpdateDlg::OnUpdate);
    connect(m_exitButton, &QPushButton::clicked, this, &CProgramUpdateDlg::OnExit);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_fileLabel, 0, 0);
    layout->addWidget(m_pathEdit, 0, 1);
    layout->addWidget(m_browseButton, 0, 2);
    layout->addWidget(m_updateButton, 1, 1, Qt::AlignRight);
    layout->addWidget(m_exitButton, 1, 2);
}

CProgramUpdateDlg::~CProgramUpdateDlg() = default;

bool CProgramUpdateDlg::OnInitDialog()
{
    ApplyLanguageTexts();
    // The port is opened once per dialog, and every update started here reuses m_line.
    OpenChosenSerialPort(m_line, this);
    return true;
}

void CProgramUpdateDlg::OnBrowse()
{
    if (m_busy)
        return;
    const QString path = CurrentPrompter().OpenFileName(this, QString(), QString(),
                                                        QStringLiteral("程序文件(*.bin);;所有文件(*.*)"));
    // An empty path means the prompt gave no file; the earlier choice then stays in m_path and in
    // the edit.
    if (path.isEmpty())
        return;
    m_path = path;
    m_pathEdit->setText(path);
}

void CProgramUpdateDlg::OnUpdate()
{
    if (m_path.isEmpty()) {
        MessageBox(SerialMessageText("SelectProgramFile", QStringLiteral("请先选择程序文件!")), QString(),
                   PromptButtons::Ok, PromptIcon::None, this);
        return;
    }
    if (m_busy)
        return;
    // The scope object lives until the function returns, so m_busy also covers the result message
    // below, and the dialog cannot close underneath it.
    const SerialBusyScope busy(m_busy);
    SerialExchange exchange(m_line, Host(), m_timing);
    const ProgramUpdateStatus status = RunProgramUpdate(m_path, exchange, Host());
    const QString openFailed = SerialMessageText("OpenFileFailure", QStringLiteral("打开文件失败!"));
    MessageBox(ProgramUpdateMessage(status, openFailed), QString(), PromptButtons::Ok, PromptIcon::None, this);
}

void CProgramUpdateDlg::OnExit()
{
    // This reaches the override in SerialTransferDialog, which does nothing while IsBusy() returns
    // m_busy as true.
    reject();
}

void CProgramUpdateDlg::ApplyLanguageTexts()
{
    m_fileLabel->setText(SerialText("UPFLable", "Label1", QStringLiteral("程序文件:")));
    m_browseButton->setText(SerialText("UPFButton", "Button_Browse", QStringLiteral("浏览")));
    m_updateButton->setText(SerialText("UPFButton", "Button_Update", QStringLiteral("更新")));
    m_exitButton->setText(SerialText("UPFButton", "Button_Exit", QStringLiteral("退出")));
}

int RunProgramUpdateDialog()
{
    CProgramUpdateDlg dlg(MainWindowWidget());
    dlg.OnInitDialog();
    return RunModal(&dlg);
}
