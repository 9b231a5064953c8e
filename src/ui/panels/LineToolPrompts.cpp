/*
 * Turns the engine's requests for messages, decisions and file names into prompts and hands the
 * answers back. Problems are translated to a text first, questions are reduced to yes or no, and
 * file names are returned just as the prompter gives them. The class keeps no state of its own.
 */
#include "ui/panels/LineToolPrompts.h"

#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "controller/LinePanelTexts.h"

namespace {

const QString kLineFileFilter = QStringLiteral("Line file(*.line)");

QString ProblemText(LineToolProblem problem)
{
    // Without a default label, compilers can warn when a new problem is missing here. A value that
    // matches no case gives an empty text.
    switch (problem) {
    case LineToolProblem::PortNotSet: return LinePanelText::PortError();
    case LineToolProblem::SeveralPorts: return LinePanelText::SeveralPorts();
    case LineToolProblem::PasteOccupied: return LinePanelText::PasteOccupied();
    case LineToolProblem::ClipboardEmpty: return LinePanelText::ClipboardEmpty();
    case LineToolProblem::NeonCopy: return LinePanelText::NeonCopy();
    case LineToolProblem::NothingToUndo: return LinePanelText::NothingToUndo();
    case LineToolProblem::NoLineData: return LinePanelText::NoLineData();
    case LineToolProblem::SaveFailed: return LinePanelText::SaveFileFail();
    case LineToolProblem::NoWiringList: return LinePanelText::NoWiringList();
    case LineToolProblem::OpenFailed: return LinePanelText::OpenFileFail();
    case LineToolProblem::FileMismatch: return LinePanelText::Mismatch();
    }
    return QString();
}

}  // namespace

void LineToolPrompts::ReportProblem(LineToolProblem problem)
{
    // An empty undo is told only in simplified Chinese.
    if (problem == LineToolProblem::NothingToUndo && theApp.m_language != LangSimplifiedChinese)
        return;
    MessageBox(ProblemText(problem));
}

bool LineToolPrompts::ConfirmDelete(const CellRect& cells)
{
    // Cells count from 0 but are shown from 1: left 0, top 2, right 4, bottom 5 is asked about as
    // 1, 3, 5, 6.
    const QString text = LinePanelText::DeleteQuestion(cells.left + 1, cells.top + 1, cells.right + 1, cells.bottom + 1);
    return MessageBox(text, QString(), PromptButtons::OkCancel, PromptIcon::Question) == PromptAnswer::Ok;
}

bool LineToolPrompts::ConfirmReplaceWiring()
{
    // Only an explicit Yes allows the replacement; any other answer counts as a refusal.
    return MessageBox(LinePanelText::ReplaceQuestion(), QString(), PromptButtons::YesNo, PromptIcon::Question) ==
           PromptAnswer::Yes;
}

bool LineToolPrompts::ConfirmReset()
{
    return MessageBox(LinePanelText::ResetQuestion(), QString(), PromptButtons::YesNo, PromptIcon::Question) ==
           PromptAnswer::Yes;
}

QString LineToolPrompts::LineFileToSave()
{
    // The name is neither checked nor given a suffix here.
    return CurrentPrompter().SaveFileName(nullptr, QString(), QString(), kLineFileFilter);
}

QString LineToolPrompts::LineFileToOpen()
{
    return CurrentPrompter().OpenFileName(nullptr, QString(), QString(), kLineFileFilter);
}
