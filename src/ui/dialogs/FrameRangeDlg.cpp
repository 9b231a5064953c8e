/*
 * Asks for a frame range and runs one frame-range operation on the document with it.
 * RunFrameRangeDlg builds the dialog, sets m_mode, fills the controls and runs it modally, in that
 * order. OnOK closes it once the operation returns anything but an out-of-memory status.
 */
#include "ui/dialogs/FrameRangeDlg.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "document/FrameOps.h"
#include "document/QuorvelDoc.h"
#include "ui/dialogs/GridDialogCommon.h"
#include "ui/widgets/MainWindowHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CFrameRangeDlg::CFrameRangeDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("复制和剪切"));
    m_range.Create(this, true);
    MakeOkCancel(this, m_okButton, m_cancelButton);
    connect(m_okButton, &QPushButton::clicked, this, &CFrameRangeDlg::OnOK);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    m_range.AddTo(grid, 0);
    LayOutWithOkCancel(this, grid, m_okButton, m_cancelButton);
}

// m_mode must be set before this call, as its number picks the title: mode 3 reads the key
// "Title3".
void CFrameRangeDlg::OnInitDialog()
{
    m_range.ShowCurrentFrame();
    m_errorText = FrameRangeErrorText();
    // The title comes from the language file in every language.
    setWindowTitle(LookupText(TextRule::ByLanguage, QStringLiteral("CopyTitle"),
                              QStringLiteral("Title%1").arg(int(m_mode)), QStringLiteral("剪切复制删除")));
    m_range.SetCopyTexts();
    SetOkCancelTexts(m_okButton, m_cancelButton);
}

void CFrameRangeDlg::OnOK()
{
    // Check has already told the user about a bad range; without a document the click does
    // nothing.
    if (!m_range.Check(this, m_errorText) || !theApp.m_pDoc)
        return;
    const FrameOpResult r = RunFrameRangeOp(*theApp.m_pDoc, m_mode, m_range.Start(), m_range.End());
    if (r.status == FrameOpStatus::OutOfMemory) {
        // Nothing was copied: a shorter range may fit.
        ShowFrameDialogError(this, FramesOutOfMemoryText());
        return;
    }
    // Any status other than OutOfMemory ends here and makes RunFrameRangeDlg return true.
    accept();
}

bool RunFrameRangeDlg(FrameRangeOp op)
{
    CFrameRangeDlg dialog(MainWindowWidget());
    dialog.m_mode = op;
    dialog.OnInitDialog();
    return RunModal(&dialog) == QDialog::Accepted;
}
