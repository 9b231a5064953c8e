/*
 * Shared parts for dialogs that work on a range of document frames: message texts, the current
 * frame number and a pair of start and end fields. Frame numbers in the fields count from 1, while
 * the document and the play panel use indexes from 0. Create has to run before the other methods
 * of FrameRangeControls, since they use the widgets it makes. Check then reads both fields afresh
 * and tests them against the document's frame count.
 */
#include "ui/dialogs/FrameDialogCommon.h"

#include "app/LanguageText.h"
#include "app/PanelLinks.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "document/FrameOps.h"
#include "document/QuorvelDoc.h"
#include "ui/dialogs/GridDialogCommon.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString FrameDialogText(const char* section, const char* key, const QString& builtin, const QString& chinese)
{
    // The chinese text bypasses the lookup, but only in simplified Chinese and if one was given.
    // Otherwise the EnglishOnly lookup runs with builtin as its own text.
    if (theApp.m_language == LangSimplifiedChinese && !chinese.isEmpty())
        return chinese;
    return LookupText(TextRule::EnglishOnly, QString::fromLatin1(section), QString::fromLatin1(key), builtin);
}

QString FrameRangeErrorText()
{
    if (theApp.m_language == LangSimplifiedChinese)
        return QStringLiteral("输入错误！开始帧或结束帧超出范围。");
    return FrameDialogText("Message", "SatrtFrameLessEndFrame", QStringLiteral("输入错误！"));
}

QString FramesOutOfMemoryText()
{
    return FrameDialogText("Message", "FramesOutOfMemory", QStringLiteral("内存不足！只保存了已经完成的帧。"));
}

void ShowFrameDialogError(QWidget* dialog, const QString& text)
{
    MessageBox(text, QString(), PromptButtons::Ok, PromptIcon::Error, dialog);
}

int DocumentFrameCount()
{
    // Without a document the count is 0, and OnLastFrame then writes 0 into the end field.
    return theApp.m_pDoc ? theApp.m_pDoc->m_frames.GetCount() : 0;
}

void FrameRangeControls::Create(QWidget* parent, bool withButtons)
{
    startLabel = new QLabel(QStringLiteral("开始帧："), parent);
    endLabel = new QLabel(QStringLiteral("结束帧："), parent);
    startEdit = MakeNumberEdit(parent);
    endEdit = MakeNumberEdit(parent);
    startLabel->setBuddy(startEdit);
    endLabel->setBuddy(endEdit);
    if (!withButtons)
        return;
    firstButton = new QPushButton(QStringLiteral("第一帧"), parent);
    lastButton = new QPushButton(QStringLiteral("最后一帧"), parent);
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter could press one of
    // these instead of the dialog's own default button.
    firstButton->setAutoDefault(false);
    lastButton->setAutoDefault(false);
    // The lambdas hold this, so the controls object must not move or die while the buttons can
    // still be clicked. With parent as context, the connection ends when parent is destroyed.
    QObject::connect(firstButton, &QPushButton::clicked, parent, [this] { OnFirstFrame(); });
    QObject::connect(lastButton, &QPushButton::clicked, parent, [this] { OnLastFrame(); });
}

void FrameRangeControls::AddTo(QGridLayout* grid, int row) const
{
    grid->addWidget(startLabel, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(startEdit, row, 1);
    grid->addWidget(endLabel, row + 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(endEdit, row + 1, 1);
    // Create makes both buttons or neither, so testing the first one covers the pair.
    if (firstButton) {
        grid->addWidget(firstButton, row, 2);
        grid->addWidget(lastButton, row + 1, 2);
    }
}

int CurrentFrameNumber()
{
    int index = 0;
    // The play panel's position takes precedence over the document's current frame when both are
    // there.
    if (theApp.m_pPlayPanel)
        index = theApp.m_pPlayPanel->GetCurrentFrameIndex();
    else if (theApp.m_pDoc && theApp.m_curFramePos)
        index = theApp.m_pDoc->m_frames.IndexOf(theApp.m_curFramePos);
    // A negative index, or no document at all, gives frame 1: index 4 becomes 5, and -1 is raised
    // to 0 and becomes 1.
    return qMax(index, 0) + 1;
}

void FrameRangeControls::ShowCurrentFrame() const
{
    const QString number = QString::number(CurrentFrameNumber());
    startEdit->setText(number);
    endEdit->setText(number);
}

// Replaces the texts set by Create, so it has to be called after it.
void FrameRangeControls::SetCopyTexts() const
{
    startLabel->setText(FrameDialogText("CopyLabel", "Label1", QStringLiteral("开始帧:"), QStringLiteral("开始帧：")));
    endLabel->setText(FrameDialogText("CopyLabel", "Label2", QStringLiteral("结束帧:"), QStringLiteral("结束帧：")));
    if (firstButton) {
        firstButton->setText(FrameDialogText("CopyButton", "Button1", QStringLiteral("第一帧")));
        lastButton->setText(FrameDialogText("CopyButton", "Button2", QStringLiteral("最后一帧")));
    }
}

void FrameRangeControls::OnFirstFrame() const
{
    startEdit->setText(QStringLiteral("1"));
}

void FrameRangeControls::OnLastFrame() const
{
    // Sets the end field alone; the start stays as typed, so the two buttons together select the
    // whole document.
    endEdit->setText(QString::number(DocumentFrameCount()));
}

qint64 FrameRangeControls::Start() const
{
    return ReadNumberEdit(startEdit);
}

qint64 FrameRangeControls::End() const
{
    return ReadNumberEdit(endEdit);
}

bool FrameRangeControls::Check(QWidget* dialog, const QString& errorText) const
{
    if (IsValidFrameRange(Start(), End(), DocumentFrameCount()))
        return true;
    ShowFrameDialogError(dialog, errorText);
    // The focus goes to the start field whichever of the two numbers was wrong, after the message
    // has been shown.
    startEdit->setFocus();
    return false;
}
