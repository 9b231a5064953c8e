/*
 * Asks for a frame range and a number of copies and passes them to RepeatFrames for the current
 * document. RunFrameRepeatDlg builds the dialog, lets OnInitDialog fill in the defaults and texts,
 * and then runs it modally. A bad range or a missing document keeps it open.
 */
#include "ui/dialogs/FrameRepeatDlg.h"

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

CFrameRepeatDlg::CFrameRepeatDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("帧重复"));
    m_range.Create(this, true);
    m_copiesLabel = new QLabel(QStringLiteral("重复次数："), this);
    m_copiesEdit = MakeNumberEdit(this);
    m_copiesLabel->setBuddy(m_copiesEdit);
    MakeOkCancel(this, m_okButton, m_cancelButton);
    connect(m_okButton, &QPushButton::clicked, this, &CFrameRepeatDlg::OnOK);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    m_range.AddTo(grid, 0);
    // Row 2 is the first free one: the range controls, added from row 0 on, take one row for the
    // start and one for the end.
    grid->addWidget(m_copiesLabel, 2, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_copiesEdit, 2, 1);
    LayOutWithOkCancel(this, grid, m_okButton, m_cancelButton);
}

void CFrameRepeatDlg::OnInitDialog()
{
    m_range.ShowCurrentFrame();
    m_copiesEdit->setText(QStringLiteral("1"));
    m_errorText = FrameRangeErrorText();
    setWindowTitle(FrameDialogText("RepeatTitle", "Title", QStringLiteral("帧重复")));
    m_range.SetCopyTexts();
    m_copiesLabel->setText(FrameDialogText("LFLabel", "Label1", QStringLiteral("重复次数"), QStringLiteral("重复次数：")));
    SetOkCancelTexts(m_okButton, m_cancelButton);
}

void CFrameRepeatDlg::OnOK()
{
    if (!m_range.Check(this, m_errorText) || !theApp.m_pDoc)
        return;
    // Check covers the two range edits only; the number of copies is passed on as read.
    const FrameOpResult r = RepeatFrames(*theApp.m_pDoc, m_range.Start(), m_range.End(), ReadNumberEdit(m_copiesEdit));
    if (r.status == FrameOpStatus::OutOfMemory)
        ShowFrameDialogError(this, FramesOutOfMemoryText());
    // The dialog closes after the memory message too. Some copies may have been made by then, and
    // a second OK would repeat frames again.
    accept();
}

bool RunFrameRepeatDlg()
{
    CFrameRepeatDlg dialog(MainWindowWidget());
    dialog.OnInitDialog();
    return RunModal(&dialog) == QDialog::Accepted;
}
