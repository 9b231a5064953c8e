/*
 * Collects a frame range, a screen type and lamp settings and sends the matching frames to the
 * controller. A send runs from the edits through ReadMembers into the members, from there through
 * Request and Source into RunSerialSend, and its status comes back as a message from Tell. The raw
 * export takes the same path but ends in a file, while the program update uses only the port. Both
 * serial transfers are guarded by the global g_serialBusy, which also keeps the dialog open. The
 * frame and wiring pointers must be set before OnInitDialog, which reads the frame count.
 */
#include "ui/dialogs/SerialSendDlg.h"

#include "app/PanelLinks.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "controller/ProgramUpdate.h"
#include "controller/SerialTexts.h"
#include "document/QuorvelDoc.h"
#include "ui/widgets/EditNumbers.h"
#include "ui/widgets/MainWindowHost.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The order is fixed by use: entries 0 to 3 surround the range edits, 4 and 5 name the lamp
// fields, and entry i is translated under the key Label(i+1).
const char* const kLabelTexts[6] = {"从", "帧", "到", "帧", "灯管型号:", "灯管数量:"};
const char* const kLampModels[4] = {"T5", "大功率", "8段", "16段"};

}  // namespace

CSerialSendDlg::CSerialSendDlg(QWidget* parent) : SerialTransferDialog(parent)
{
    m_paramGroup = new QGroupBox(QStringLiteral("参数"), this);
    m_screenGroup = new QGroupBox(QStringLiteral("屏幕类型"), this);
    m_ledGroup = new QGroupBox(QStringLiteral("LED选项"), this);
    for (int i = 0; i < 6; ++i)
        m_labels[i] = new QLabel(QString::fromUtf8(kLabelTexts[i]), i < 4 ? m_paramGroup : m_ledGroup);
    m_startEdit = new QLineEdit(m_paramGroup);
    m_endEdit = new QLineEdit(m_paramGroup);
    m_lampCountEdit = new QLineEdit(m_ledGroup);
    m_lampModelCombo = new QComboBox(m_ledGroup);
    for (const char* model : kLampModels)
        m_lampModelCombo->addItem(QString::fromUtf8(model));
    m_rectangular = new QRadioButton(QStringLiteral("矩形"), m_screenGroup);
    m_irregular = new QRadioButton(QStringLiteral("异形"), m_screenGroup);
    m_screenButtons = new QButtonGroup(this);
    m_screenButtons->addButton(m_rectangular, int(SerialScreenType::Rectangular));
    m_screenButtons->addButton(m_irregular, int(SerialScreenType::Irregular));

    auto* params = new QHBoxLayout(m_paramGroup);
    params->addWidget(m_labels[0]);
    params->addWidget(m_startEdit);
    params->addWidget(m_labels[1]);
    params->addWidget(m_labels[2]);
    params->addWidget(m_endEdit);
    params->addWidget(m_labels[3]);
    auto* screen = new QHBoxLayout(m_screenGroup);
    screen->addWidget(m_rectangular);
    screen->addWidget(m_irregular);
    auto* led = new QGridLayout(m_ledGroup);
    led->addWidget(m_labels[4], 0, 0);
    led->addWidget(m_lampModelCombo, 0, 1);
    led->addWidget(m_labels[5], 1, 0);
    led->addWidget(m_lampCountEdit, 1, 1);

    m_sendButton = new QPushButton(QStringLiteral("发送"), this);
    m_cancelButton = new QPushButton(QStringLiteral("取消"), this);
    m_fileButton = new QPushButton(QStringLiteral("文件"), this);
    m_updateButton = new QPushButton(QStringLiteral("更新程序"), this);
    // The hidden buttons are still connected and placed in the layout, so showing them is enough
    // to make them usable.
    m_fileButton->hide();
    m_updateButton->hide();
    m_sendButton->setDefault(true);
    connect(m_sendButton, &QPushButton::clicked, this, &CSerialSendDlg::OnSend);
    connect(m_cancelButton, &QPushButton::clicked, this, &CSerialSendDlg::OnCancelButton);
    connect(m_fileButton, &QPushButton::clicked, this, &CSerialSendDlg::OnExportRaw);
    connect(m_updateButton, &QPushButton::clicked, this, &CSerialSendDlg::OnProgramUpdate);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_fileButton, m_updateButton, m_sendButton, m_cancelButton})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_paramGroup);
    layout->addWidget(m_screenGroup);
    layout->addWidget(m_ledGroup);
    layout->addLayout(buttons);
}

CSerialSendDlg::~CSerialSendDlg() = default;

// The counterpart of ReadMembers: it writes the members into the controls. Any screen type other
// than Irregular is shown as rectangular.
void CSerialSendDlg::ShowMembers()
{
    m_startEdit->setText(QString::number(m_start));
    m_endEdit->setText(QString::number(m_end));
    m_lampCountEdit->setText(QString::number(m_lampCount));
    (m_screenType == int(SerialScreenType::Irregular) ? m_irregular : m_rectangular)->setChecked(true);
    m_lampModelCombo->setCurrentIndex(m_lampModel);
}

// Must run before Request, which copies the members and not the edits. Text without a number
// becomes 0, and a combo without a selection (index -1) becomes lamp model 0.
void CSerialSendDlg::ReadMembers()
{
    m_start = IntFrom(m_startEdit).value_or(0);
    m_end = IntFrom(m_endEdit).value_or(0);
    m_lampCount = IntFrom(m_lampCountEdit).value_or(0);
    m_screenType = m_irregular->isChecked() ? int(SerialScreenType::Irregular) : int(SerialScreenType::Rectangular);
    m_lampModel = std::max(0, m_lampModelCombo->currentIndex());
}

SerialSendRequest CSerialSendDlg::Request() const
{
    SerialSendRequest r;
    r.start = m_start;
    r.end = m_end;
    r.screenType = SerialScreenType(m_screenType);
    r.lampModel = m_lampModel;
    r.lampCount = m_lampCount;
    return r;
}

// Passes on the document's own frame and wiring lists by pointer, and takes the grid size from
// theApp at the moment of the call.
SerialSendSource CSerialSendDlg::Source() const
{
    return SerialSendSource{m_pFrames, m_pWiringList, theApp.m_rows, theApp.m_cols};
}

void CSerialSendDlg::Tell(const QString& text)
{
    MessageBox(text, QString(), PromptButtons::Ok, PromptIcon::None, this);
}

bool CSerialSendDlg::OnInitDialog()
{
    // Together with the initial m_start of 1 this preselects the whole document: 12 frames give
    // the range 1 to 12. Without a frame list the end is 0.
    m_end = m_pFrames ? m_pFrames->GetCount() : 0;
    ShowMembers();
    // The flag is global and outlives the dialog. If it were still set here, sending would be
    // refused and the dialog could not be closed.
    g_serialBusy = false;
    ApplyLanguageTexts();
    OpenChosenSerialPort(m_line, this);
    return true;
}

void CSerialSendDlg::OnSend()
{
    // The test has to come before the scope object: leaving early with a second scope would clear
    // the flag of the transfer that is still running.
    if (g_serialBusy)
        return;
    const SerialBusyScope busy(g_serialBusy);
    ReadMembers();
    SerialExchange exchange(m_line, Host(), m_timing);
    const SerialSendStatus status = RunSerialSend(Request(), Source(), exchange, Host());
    Tell(SerialSendMessage(status));
    // The focus moves only after the message has been closed, and goes to the edit whose number
    // was refused.
    if (status == SerialSendStatus::StartNotPositive)
        m_startEdit->setFocus();
    else if (status == SerialSendStatus::EndNotPositive)
        m_endEdit->setFocus();
    else if (status == SerialSendStatus::LampCountNotPositive)
        m_lampCountEdit->setFocus();
}

void CSerialSendDlg::OnCancelButton()
{
    reject();
}

// Uses no busy flag, since nothing goes over the serial line. The edits are read again, so the
// export follows what is shown now and not the last send.
void CSerialSendDlg::OnExportRaw()
{
    ReadMembers();
    SerialSendRequest request = Request();
    // A returned status means refusal, so an unusable range is reported before the user is asked
    // for a file name.
    if (const auto refused = CheckRawExport(request, Source())) {
        Tell(SerialSendMessage(*refused));
        return;
    }
    QString path = CurrentPrompter().SaveFileName(this, QString(), QString(), QStringLiteral("Bin file(*.bin)"));
    if (path.isEmpty())
        return;
    // Only a name without a suffix is extended: "frames" becomes "frames.bin", while "frames.dat"
    // stays as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".bin");
    if (!WriteRawFrames(path, request, Source(), theApp.m_pMainFrameLink)) {
        Tell(QStringLiteral("Write file fail!"));
        return;
    }
    Tell(m_exportSuccess);
}

void CSerialSendDlg::OnProgramUpdate()
{
    if (g_serialBusy)
        return;
    // The flag is taken before the file prompt, so no send can start while the prompt is open; a
    // cancelled prompt releases it on return.
    const SerialBusyScope busy(g_serialBusy);
    const QString path = CurrentPrompter().OpenFileName(this, QString(), QString(),
                                                        QStringLiteral("程序文件(*.bin);;所有文件(*.*)"));
    if (path.isEmpty())
        return;
    SerialExchange exchange(m_line, Host(), m_timing);
    const ProgramUpdateStatus status = RunProgramUpdate(path, exchange, Host());
    Tell(ProgramUpdateMessage(status, QStringLiteral("Open file fail.")));
}

void CSerialSendDlg::ApplyLanguageTexts()
{
    m_paramGroup->setTitle(SerialText("DSFGroupBox", "GroupBox1", QStringLiteral("参数")));
    m_screenGroup->setTitle(SerialText("DSFGroupBox", "GroupBox2", QStringLiteral("屏幕类型")));
    m_ledGroup->setTitle(SerialText("DSFGroupBox", "GroupBox1", QStringLiteral("LED选项")));
    // Label keys count from 1 (Label1 to Label6), while the combo item keys further down count
    // from 0 (ComboBoxItem0 to ComboBoxItem3).
    for (int i = 0; i < 6; ++i)
        m_labels[i]->setText(
            SerialText("DSFLabel", QStringLiteral("Label%1").arg(i + 1), QString::fromUtf8(kLabelTexts[i])));
    m_rectangular->setText(SerialText("DSFRadioGroup", "RadioGroupItem0", QStringLiteral("矩形")));
    m_irregular->setText(SerialText("DSFRadioGroup", "RadioGroupItem1", QStringLiteral("异形")));
    m_sendButton->setText(SerialText("DSFButton", "Button_Send", QStringLiteral("发送")));
    m_cancelButton->setText(SerialText("DSFButton", "Button_Cancel", QStringLiteral("取消")));
    m_fileButton->setText(SerialText("DSFButton", "Button_File", QStringLiteral("文件")));
    // Clearing the combo drops its selection, so the index that ShowMembers set is saved here and
    // restored once the translated items are in.
    const int selected = m_lampModelCombo->currentIndex();
    m_lampModelCombo->clear();
    for (int i = 0; i < 4; ++i)
        m_lampModelCombo->addItem(
            SerialText("DSFComboBox", QStringLiteral("ComboBoxItem%1").arg(i), QString::fromUtf8(kLampModels[i])));
    m_lampModelCombo->setCurrentIndex(selected);
    // The only place that fills m_exportSuccess, so this method must have run before OnExportRaw
    // reports success.
    m_exportSuccess = SerialMessageText("OutputFileSuccess", QStringLiteral("数据生成成功!"));
}

int RunSerialSendDialog(CQuorvelDoc& doc)
{
    CSerialSendDlg dlg(MainWindowWidget());
    // The dialog borrows both lists from the document, which outlives it because RunModal returns
    // before this function does.
    dlg.m_pFrames = &doc.m_frames;
    dlg.m_pWiringList = &doc.m_wiringList;
    dlg.OnInitDialog();
    return RunModal(&dlg);
}
