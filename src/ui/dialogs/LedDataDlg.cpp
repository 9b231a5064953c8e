/*
 * Runs a modal dialog that turns a frame range and a play speed into controller data files.
 * RunLedDataDialog lends the document's wiring and frames to the dialog, then calls OnInitDialog,
 * which needs them to propose the last frame. While the user types, OnChangeSpeed keeps the speed
 * within limits. OnOK checks the numbers, stores them in the members, has a job without a path
 * validated, asks for the path and writes. MakeJob is the one place where members, editor state
 * and controller settings are combined, so validation and writing work from the same sources.
 */
#include "ui/dialogs/LedDataDlg.h"

#include "app/LanguageText.h"
#include "app/PanelLinks.h"
#include "app/QuorvelApp.h"
#include "controller/ControllerSettings.h"
#include "controller/LedDataWriter.h"
#include "document/QuorvelDoc.h"
#include "ui/widgets/EditNumbers.h"
#include "ui/widgets/MainWindowHost.h"
#include "app/Prompt.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CLedDataDlg::CLedDataDlg(QWidget* parent) : QDialog(parent)
{
    // The controller parameters are a snapshot from the moment of construction. MakeJob passes
    // this copy on but reads the gray levels and the RGB order afresh.
    const ControllerSettings settings = CurrentControllerSettings();
    m_params = settings.m_params;
    m_nullCount = settings.m_nullCount;

    setWindowTitle(QStringLiteral("led数据生成"));
    m_paramGroup = new QGroupBox(QStringLiteral("参数"), this);
    m_fromLabel = new QLabel(QStringLiteral("从"), m_paramGroup);
    m_startEdit = new QLineEdit(m_paramGroup);
    m_frameLabel1 = new QLabel(QStringLiteral("帧"), m_paramGroup);
    m_toLabel = new QLabel(QStringLiteral("到"), m_paramGroup);
    m_endEdit = new QLineEdit(m_paramGroup);
    m_frameLabel2 = new QLabel(QStringLiteral("帧"), m_paramGroup);
    m_speedLabel = new QLabel(QStringLiteral("速度"), m_paramGroup);
    m_fpsEdit = new QLineEdit(m_paramGroup);
    m_fpsLabel = new QLabel(QStringLiteral("帧/秒"), m_paramGroup);
    for (QLineEdit* e : {m_startEdit, m_endEdit, m_fpsEdit})
        e->setMaximumWidth(70);

    auto* grid = new QGridLayout(m_paramGroup);
    grid->addWidget(m_fromLabel, 0, 0);
    grid->addWidget(m_startEdit, 0, 1);
    grid->addWidget(m_frameLabel1, 0, 2);
    grid->addWidget(m_toLabel, 0, 3);
    grid->addWidget(m_endEdit, 0, 4);
    grid->addWidget(m_frameLabel2, 0, 5);
    grid->addWidget(m_speedLabel, 1, 0);
    grid->addWidget(m_fpsEdit, 1, 1);
    grid->addWidget(m_fpsLabel, 1, 2, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    m_okButton = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    m_cancelButton = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    // Enter in one of the edits presses OK.
    m_okButton->setDefault(true);
    // The clicked signals are connected directly, and the box's own accepted signal is left
    // unconnected. Pressing OK therefore does not close the dialog by itself; OnOK calls accept()
    // once the files are written.
    connect(m_okButton, &QPushButton::clicked, this, &CLedDataDlg::OnOK);
    connect(m_cancelButton, &QPushButton::clicked, this, &CLedDataDlg::OnCancel);
    connect(m_fpsEdit, &QLineEdit::textChanged, this, &CLedDataDlg::OnChangeSpeed);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_paramGroup);
    layout->addWidget(buttons);
}

CLedDataDlg::~CLedDataDlg() = default;

void CLedDataDlg::ShowMembers()
{
    // setText emits textChanged, which would run OnChangeSpeed on a value that comes from m_fps in
    // the first place.
    const QSignalBlocker block(m_fpsEdit);
    m_startEdit->setText(QString::number(m_start));
    m_endEdit->setText(QString::number(m_end));
    m_fpsEdit->setText(QString::number(m_fps));
}

// Qt does not call this itself. Whoever creates the dialog calls it after setting m_pFrames and
// m_mode, since both are read here.
bool CLedDataDlg::OnInitDialog()
{
    m_rangeMessage = QStringLiteral("起始帧小于结束帧,请重新选择!");
    m_successMessage = QStringLiteral("数据生成成功!");
    m_paramMessage = QStringLiteral("err 参数");
    // Frames are numbered from 1, so the count is also the last frame: with 12 frames the proposed
    // range is 1 to 12. Without a frame list the end shows 0, which OnOK rejects.
    m_end = m_pFrames ? m_pFrames->GetCount() : 0;
    ShowMembers();
    if (theApp.m_language != LangSimplifiedChinese)
        ApplyLanguageTexts();
    // Neon mode gets a window of half the height. This comes after the language texts because
    // adjustSize measures the labels as they finally read; halving before it would be undone.
    if (m_mode == WiringNeon) {
        adjustSize();
        resize(width(), height() / 2);
    }
    return true;
}

// Clamps while typing: 0 becomes 1, 45 becomes 40, and a negative number such as -3 also becomes
// 40, not 1.
void CLedDataDlg::OnChangeSpeed()
{
    const std::optional<int> typed = IntFrom(m_fpsEdit);
    if (!typed)
        return;  // an edit being typed into may hold no number yet
    int fps = *typed;
    if (fps == 0)
        fps = 1;
    else if (fps > 40 || fps < 0)
        fps = 40;
    m_fps = fps;
    // The edit is rewritten only when its text differs from the accepted number, because setText
    // moves the cursor to the end and would disturb normal typing. The blocker keeps the rewrite
    // from calling this slot again.
    if (m_fpsEdit->text() != QString::number(fps)) {
        const QSignalBlocker block(m_fpsEdit);
        m_fpsEdit->setText(QString::number(fps));
    }
}

// Each failed check shows a message and returns with the dialog still open. The three edits are
// tested in order, and the first bad one receives the focus.
void CLedDataDlg::OnOK()
{
    const QString positive = LookupText(TextRule::ByLanguage, QStringLiteral("Message"),
                                        QStringLiteral("IntGreaterThan0"), QStringLiteral("请输入一个大于0的整数!"));
    const std::optional<int> start = IntFrom(m_startEdit);
    const std::optional<int> end = IntFrom(m_endEdit);
    const std::optional<int> fps = IntFrom(m_fpsEdit);
    if (!start || *start < 1) {
        MessageBox(positive, QString(), PromptButtons::Ok, PromptIcon::None, this);
        m_startEdit->setFocus();
        return;
    }
    if (!end || *end < 1) {
        MessageBox(positive, QString(), PromptButtons::Ok, PromptIcon::None, this);
        m_endEdit->setFocus();
        return;
    }
    // OnChangeSpeed leaves an edit without a number alone, so an emptied speed edit can still
    // arrive here.
    if (!fps || *fps < 1 || *fps > 40) {
        MessageBox(positive, QString(), PromptButtons::Ok, PromptIcon::None, this);
        m_fpsEdit->setFocus();
        return;
    }
    // The members are set before the remaining checks because MakeJob builds the job from them,
    // not from the edits.
    m_start = *start;
    m_end = *end;
    m_fps = *fps;
    // A range that starts after the last frame would write files without frames.
    const int frames = m_pFrames ? m_pFrames->GetCount() : 0;
    // With 10 frames, 11 to 12 is refused here, while 5 to 20 passes this test because its start
    // exists. Without a frame list the count is 0 and every start is refused.
    if (m_end < m_start || m_start > frames) {
        MessageBox(m_rangeMessage, QString(), PromptButtons::Ok, PromptIcon::None, this);
        return;
    }
    // Every parameter is checked before the path is asked for.
    if (!LedDataJobIsValid(MakeJob(QString()))) {
        MessageBox(m_paramMessage, QString(), PromptButtons::Ok, PromptIcon::None, this);
        return;
    }

    const bool led = m_mode == WiringLed;
    const QString path = CurrentPrompter().SaveFileName(
        this, QString(), QString(), led ? QStringLiteral("Led file(*.led)") : QStringLiteral("Bin file(*.bin)"));
    // An empty path means that no file was chosen; the dialog stays open with its values kept.
    if (path.isEmpty())
        return;
    // When writing fails the dialog also stays open, so the user can try again or choose another
    // path.
    if (WritePortFiles(path))
        accept();
}

bool CLedDataDlg::WritePortFiles(const QString& path)
{
    LedDataTexts texts;
    texts.m_success = m_successMessage;
    texts.m_paramError = m_paramMessage;
    // The leading :: selects the free function. Without it the name would resolve to this member,
    // which takes a single path.
    return ::WritePortFiles(MakeJob(path), theApp.m_pMainFrameLink, texts);
}

// Called twice for a successful OK: first with an empty path for validation, then with the chosen
// one. Each call refreshes m_gray. The wiring and the frames are handed over as pointers, so the
// document's lists must outlive the job.
LedDataJob CLedDataDlg::MakeJob(const QString& path)
{
    const ControllerSettings settings = CurrentControllerSettings();
    m_gray = settings.m_grayLevels;

    LedDataJob job;
    job.m_path = path;
    job.m_pWiringList = m_pWiringList;
    job.m_pFrames = m_pFrames;
    job.m_rows = theApp.m_rows;
    job.m_cols = theApp.m_cols;
    job.m_baseColors = theApp.m_baseColorNum;
    job.m_start = m_start;
    job.m_end = m_end;
    job.m_fps = m_fps;
    job.m_params = m_params;
    job.m_grayLevels = m_gray;
    job.m_rgbOrder = settings.m_rgbOrder;
    return job;
}

// Works in two passes. The first looks up the texts for any language but simplified Chinese; the
// second replaces the labels, title and buttons for traditional Chinese with converted built-in
// texts. The messages keep what the first pass gave them.
void CLedDataDlg::ApplyLanguageTexts()
{
    if (theApp.m_language == LangSimplifiedChinese)
        return;
    auto english = [](const char* section, const char* key, const QString& builtin) {
        return LookupText(TextRule::EnglishUnlessChinese, QString::fromLatin1(section), QString::fromLatin1(key),
                          builtin);
    };
    setWindowTitle(english("ComFrmTitle", "Title2", QStringLiteral("数据编译输出--------------LED")));
    m_paramGroup->setTitle(english("ComFGroupBox", "GroupBox1", QStringLiteral("参数")));
    m_fpsLabel->setText(QStringLiteral("fps"));
    m_speedLabel->setText(QStringLiteral("speed"));
    m_fromLabel->setText(english("ComFLabel", "Label1", QStringLiteral("从")));
    m_frameLabel1->setText(english("ComFLabel", "Label2", QStringLiteral("帧")));
    m_toLabel->setText(english("ComFLabel", "Label3", QStringLiteral("到")));
    m_frameLabel2->setText(english("ComFLabel", "Label4", QStringLiteral("帧")));
    m_cancelButton->setText(english("AutoButton", "ButtonCancel", QStringLiteral("取消")));
    m_okButton->setText(english("AutoButton", "ButtonConfirm", QStringLiteral("确定")));
    m_rangeMessage = english("Message", "SatrtFrameLessEndFrame", QStringLiteral("起始帧小于结束帧,请重新选择!"));
    m_successMessage = english("Message", "OutputFileSuccess", QStringLiteral("数据生成成功!"));

    if (theApp.m_language == LangTraditionalChinese) {
        setWindowTitle(BuiltinText(QStringLiteral("led数据生成")));
        m_paramGroup->setTitle(BuiltinText(QStringLiteral("参数")));
        m_fpsLabel->setText(BuiltinText(QStringLiteral("帧/秒")));
        m_speedLabel->setText(BuiltinText(QStringLiteral("速度")));
        m_fromLabel->setText(BuiltinText(QStringLiteral("从")));
        m_frameLabel1->setText(BuiltinText(QStringLiteral("帧")));
        m_toLabel->setText(BuiltinText(QStringLiteral("到")));
        m_frameLabel2->setText(BuiltinText(QStringLiteral("帧")));
        m_cancelButton->setText(BuiltinText(QStringLiteral("取消")));
        m_okButton->setText(BuiltinText(QStringLiteral("确定")));
    }
}

int RunLedDataDialog(CQuorvelDoc& doc, WiringMode mode)
{
    // The dialog lives on the stack and borrows pointers into the document, which must stay alive
    // until RunModal returns. The pointers and the mode have to be set before OnInitDialog.
    CLedDataDlg dlg(MainWindowWidget());
    dlg.m_mode = mode;
    dlg.m_pWiringOverlay = doc.m_pWiringOverlay.get();
    dlg.m_pWiringList = &doc.m_wiringList;
    dlg.m_pFrames = &doc.m_frames;
    dlg.OnInitDialog();
    return RunModal(&dlg);
}
