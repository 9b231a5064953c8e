/*
 * Collects the paste settings, hands them to PasteFrames and turns its status into either a closed
 * dialog or a message. RunPasteDlg drives it in a fixed order: construct, OnInitDialog, then the
 * modal loop, because the constructor leaves both lists and number fields unfilled. The colour mix
 * lives outside the dialog in one shared slot, so it can be installed once and is picked up at
 * each OK.
 */
#include "ui/dialogs/PasteDlg.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"
#include "document/FrameClipboard.h"
#include "document/FrameOps.h"
#include "document/QuorvelDoc.h"
#include "ui/dialogs/FrameDialogCommon.h"
#include "ui/dialogs/GridDialogCommon.h"
#include "ui/widgets/MainWindowHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A function-local static, created on first use, so SetPasteColorMix may be called at any time
// during start-up. It holds an empty function until then.
PasteColorMix& InstalledMix()
{
    static PasteColorMix mix;
    return mix;
}

// The four numbers are clipboard rows and columns, then target rows and columns. OnOK passes its
// arguments in that order, and a translated format has to keep it.
const char* const kMismatchFormat = "数据不匹配。\n剪贴板:行数%d,列数%d,粘贴的行数:%d,列数%d";

// Refills a list with the items of section "PasteComboBox", key prefix + index.
void FillCombo(QComboBox* combo, const char* prefix, std::initializer_list<const char*> builtins,
               std::initializer_list<const char*> chinese)
{
    combo->clear();
    int i = 0;
    // Walks the second list in step with the first, so chinese needs at least as many entries as
    // builtins. Fewer would read past its end.
    auto own = chinese.begin();
    for (const char* builtin : builtins) {
        // With prefix "ComboBox1Item" the keys are ComboBox1Item0 and ComboBox1Item1.
        const QByteArray key = QByteArray(prefix) + QByteArray::number(i++);
        combo->addItem(FrameDialogText("PasteComboBox", key.constData(), QString::fromUtf8(builtin),
                                       QString::fromUtf8(*own++)));
    }
}

}  // namespace

void SetPasteColorMix(PasteColorMix mix)
{
    InstalledMix() = std::move(mix);
}

CPasteDlg::CPasteDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("Dialog"));
    m_modeCombo = new QComboBox(this);
    m_mirrorCombo = new QComboBox(this);
    m_transparentCheck = new QCheckBox(QStringLiteral("透明覆盖"), this);
    m_reverseCheck = new QCheckBox(QStringLiteral("倒序"), this);
    m_startLabel = new QLabel(QStringLiteral("起始帧："), this);
    m_repeatLabel = new QLabel(QStringLiteral("次数："), this);
    m_startEdit = MakeNumberEdit(this);
    m_repeatEdit = MakeNumberEdit(this);
    m_startLabel->setBuddy(m_startEdit);
    m_repeatLabel->setBuddy(m_repeatEdit);
    MakeOkCancel(this, m_okButton, m_cancelButton);
    // OK goes to OnOK rather than directly to accept(), which is what allows the dialog to stay
    // open after a mismatch. The button pointer is set by MakeOkCancel, so the connection has to
    // follow it.
    connect(m_okButton, &QPushButton::clicked, this, &CPasteDlg::OnOK);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(m_modeCombo, 0, 0, 1, 2);
    grid->addWidget(m_mirrorCombo, 0, 2, 1, 2);
    grid->addWidget(m_transparentCheck, 1, 0, 1, 2);
    grid->addWidget(m_reverseCheck, 1, 2, 1, 2);
    grid->addWidget(m_startLabel, 2, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_startEdit, 2, 1);
    grid->addWidget(m_repeatLabel, 2, 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_repeatEdit, 2, 3);
    LayOutWithOkCancel(this, grid, m_okButton, m_cancelButton);
}

void CPasteDlg::OnInitDialog()
{
    // Only the format is fetched here. The numbers are filled in by OnOK, when the clipboard and
    // target are compared.
    m_errorText = FrameDialogText("Message", "ClipboardMismatch", QString::fromUtf8(kMismatchFormat));
    const bool block = UsableBlockRegion().has_value();
    setWindowTitle(block ? FrameDialogText("PasteTitle", "Title1", QStringLiteral("区域粘贴"))
                         : FrameDialogText("PasteTitle", "Title2", QStringLiteral("帧粘贴")));
    m_startLabel->setText(FrameDialogText("PasteLabel", "Label1", QStringLiteral("起始帧:"), QStringLiteral("起始帧：")));
    m_repeatLabel->setText(FrameDialogText("PasteLabel", "Label2", QStringLiteral("次数:"), QStringLiteral("次数：")));
    m_transparentCheck->setText(FrameDialogText("PasteCheckBox", "CheckBox1", QStringLiteral("透明覆盖")));
    m_reverseCheck->setText(FrameDialogText("PasteCheckBox", "CheckBox2", QStringLiteral("倒序")));
    SetOkCancelTexts(m_okButton, m_cancelButton);
    FillCombo(m_modeCombo, "ComboBox1Item", {"插入模式", "覆盖模式"}, {"插入模式", "覆盖模式"});
    // The two lists differ in the third item, "竖直镜像" against "垂直镜像", which is why both are passed.
    FillCombo(m_mirrorCombo, "ComboBox2Item", {"原来方向", "水平镜像", "竖直镜像", "中心镜像"},
              {"原来方向", "水平镜像", "垂直镜像", "中心镜像"});
    // FillCombo clears the lists, so the selections are set after it.
    m_modeCombo->setCurrentIndex(0);
    m_mirrorCombo->setCurrentIndex(0);
    m_repeatEdit->setText(QStringLiteral("1"));
    m_startEdit->setText(QString::number(CurrentFrameNumber()));
}

void CPasteDlg::OnOK()
{
    // Without a document the dialog stays open and nothing is pasted.
    if (!theApp.m_pDoc)
        return;
    PasteOptions options;
    // Item 0 inserts and any other index overwrites. The mirror index below is passed on as a
    // number, with a missing selection counted as 0, "原来方向".
    options.overwrite = m_modeCombo->currentIndex() != 0;
    options.mirror = qMax(m_mirrorCombo->currentIndex(), 0);
    options.transparent = m_transparentCheck->isChecked();
    options.reverse = m_reverseCheck->isChecked();
    options.start = ReadNumberEdit(m_startEdit);
    options.repeats = ReadNumberEdit(m_repeatEdit);
    options.mix = InstalledMix();
    const FrameOpResult r = PasteFrames(*theApp.m_pDoc, options);
    switch (r.status) {
    case FrameOpStatus::SizeMismatch:
    case FrameOpStatus::EmptyClipboard: {
        const FrameClipboard& clip = TheFrameClipboard();
        // Height is the row count and width the column count. A clipboard of 16 rows by 32 columns
        // and a target 64 wide and 16 high give the numbers 16, 32, 16, 64.
        const QRect target = BlockOrWholeGrid();
        // The built-in format is passed beside the translated one, whose placeholders come from a
        // language file.
        ShowFrameDialogError(this, SafeFormat(m_errorText, QString::fromUtf8(kMismatchFormat),
                                              {qint64(clip.rows), qint64(clip.cols), qint64(target.height()), qint64(target.width())}));
        return;
    }
    case FrameOpStatus::OutOfMemory:
        // Unlike a mismatch, this closes the dialog after its message, since the break leads to
        // accept().
        ShowFrameDialogError(this, FramesOutOfMemoryText());
        break;
    default:
        break;
    }
    accept();
}

bool RunPasteDlg()
{
    CPasteDlg dialog(MainWindowWidget());
    dialog.OnInitDialog();
    // True means the dialog was accepted, which includes the out-of-memory case. It doesn't prove
    // that every frame was pasted.
    return RunModal(&dialog) == QDialog::Accepted;
}
