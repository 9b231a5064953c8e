// The document's commands: controller data output, the entry commands of the
// dialogs that other parts of the editor provide, and the command table.
#include "app/CommandIds.h"
#include "app/LanguageText.h"
#include "app/PanelLinks.h"
#include "app/QuorvelApp.h"
#include "document/WiringChecker.h"
#include "document/WiringModel.h"
#include "app/Seams.h"
#include "document/QuorvelDoc.h"
#include "app/Prompt.h"

namespace {

// Looks the key up in the "Message" section by language; builtin is the text handed along for the
// lookup to fall back on.
QString MessageText(const char* key, const QString& builtin)
{
    return LookupText(TextRule::ByLanguage, QStringLiteral("Message"), QString::fromLatin1(key), builtin);
}

// The main window, when there is one, owns the document's questions.
QWidget* MessageParent()
{
    return theApp.m_pMainFrameLink ? theApp.m_pMainFrameLink->DialogParent() : nullptr;
}

}  // namespace

// Shared by the LED and neon commands. It refuses without wiring of the requested mode, asks
// before going on with unwired cells, and only then opens the controller data dialog.
void CQuorvelDoc::RunDataOutput(WiringMode mode)
{
    // A wiring list made for the other mode counts as no wiring, so LED output is refused while
    // the document holds neon wiring.
    if (m_wiringList.IsEmpty() || m_wiringMode != mode) {
        MessageBox(MessageText("DefineLineFirst", QStringLiteral("请先进行线路定义。")), QString(),
                   PromptButtons::Ok, PromptIcon::Warning, MessageParent());
        return;
    }
    // Widened before multiplying, so that a large grid cannot overflow int.
    const qint64 cells = qint64(theApp.m_rows) * theApp.m_cols;
    // Cells of the grid that carry a lamp: records off the grid or on a cell that
    // another record wires already leave a cell unwired.
    const qint64 wired = CellOccupancy(m_wiringList, theApp.m_rows, theApp.m_cols).TakenCount();
    // On a 16 x 32 grid with 500 wired cells, 512 - 500 = 12 is the number put into the question.
    if (wired < cells) {
        const QString builtin = QStringLiteral("还有%d点没有进行线路定义，是否生成数据文件?");
        const QString text = LookupFormat(TextRule::ByLanguage, QStringLiteral("Message"),
                                          QStringLiteral("NotDefineAllPoint"), builtin, {cells - wired});
        const QString caption = MessageText("DataOutCaption", QStringLiteral("数据输出"));
        // Any answer other than Yes, closing the prompt included, ends the command without output.
        if (MessageBox(text, caption, PromptButtons::YesNo, PromptIcon::Question, MessageParent()) != PromptAnswer::Yes)
            return;
    }
    // The dialogs are reached through runners in CurrentSeams(). An unset runner tests false and
    // the command does nothing; the other entry commands here follow the same pattern.
    if (const ControllerDataDialogRunner& runDialog = CurrentSeams().controllerDataDialog)
        runDialog(*this, mode);
}

void CQuorvelDoc::OnLedDataOutput()
{
    RunDataOutput(WiringLed);
}

void CQuorvelDoc::OnNeonDataOutput()
{
    RunDataOutput(WiringNeon);
}

void CQuorvelDoc::OnAutoCapture()
{
    if (const AutoCaptureDialogRunner& runDialog = CurrentSeams().autoCaptureDialog)
        runDialog(*this);
}

void CQuorvelDoc::OnAutoPattern()
{
    if (const AutoPatternDialogRunner& runDialog = CurrentSeams().autoPatternDialog)
        runDialog(*this);
}

void CQuorvelDoc::OnVideo()
{
    if (const VideoDialogRunner& runDialog = CurrentSeams().videoDialog)
        runDialog(*this);
}

void CQuorvelDoc::OnFlash()
{
    if (const FlashCaptureDialogRunner& runDialog = CurrentSeams().flashCaptureDialog)
        runDialog(*this);
}

void CQuorvelDoc::OnCheckWiring()
{
    // The check handles LED wiring only; in another mode the user is told so and the wiring list
    // stays untouched.
    if (m_wiringMode != WiringLed) {
        MessageBox(theApp.m_language == LangSimplifiedChinese ? QStringLiteral("目前只检查Led灯线路定义.")
                                                               : QStringLiteral("Check LED circuitry Only"));
        return;
    }
    // The outcome tells two things apart: removed means records were deleted, which listeners must
    // hear of, while either flag is reason enough to repaint.
    const WiringCheckOutcome outcome = CheckLedWiring(m_wiringList, m_pWiringOverlay.get(), theApp.m_rows, theApp.m_cols);
    // Copied lamps, a pick and undo steps may name the deleted records.
    if (outcome.removed)
        emit wiringReplaced();
    // Comes after the signal, so directly connected listeners have let go of deleted records
    // before the views update.
    if (outcome.changed || outcome.removed)
        UpdateAllViews();
}

void CQuorvelDoc::OnSerialPort()
{
    if (const auto& runDialog = CurrentSeams().serialPortDialog)
        runDialog();
}

void CQuorvelDoc::OnSerialSend()
{
    if (const auto& runDialog = CurrentSeams().serialSendDialog)
        runDialog(*this);
}

void CQuorvelDoc::OnProgramUpdate()
{
    if (const auto& runDialog = CurrentSeams().programUpdateDialog)
        runDialog();
}

// Fills the command table that OnCommand and IsCommandEnabled consult. The handlers capture this,
// so the table must not outlive the document; it is a member of it. A command without an update
// handler counts as enabled.
void CQuorvelDoc::RegisterCommands()
{
    CommandMap& c = m_commands;
    c.On(CmdFileNew, [this] { OnFileNew(); });
    c.On(CmdFileOpen, [this] { OnFileOpen(); });
    c.On(CmdFileSave, [this] { OnFileSave(); });
    c.On(CmdFileSaveAs, [this] { OnFileSaveAs(); });
    // The recent-file ids must be consecutive, because the distance from CmdFileRecent1 is the
    // index into the list.
    c.OnRange(CmdFileRecent1, CmdFileRecent4, [this](int id) { OnOpenRecentFile(id - CmdFileRecent1); });
    c.OnUpdateRange(CmdFileRecent1, CmdFileRecent4, [](int id, CommandState& s) {
        // With two recent files, indexes 0 and 1 are enabled and 2 and 3 are disabled.
        s.enabled = id - CmdFileRecent1 < theApp.m_recentFiles.Files().size();
    });
    c.On(CmdRotate90, [this] { OnRotate90(); });
    c.On(CmdOddRows, [this] { OnOddRows(); });
    c.On(CmdEvenRows, [this] { OnEvenRows(); });
    c.On(CmdAddRow, [this] { OnAddRow(); });
    c.On(CmdDeleteRow, [this] { OnDeleteRow(); });
    c.On(CmdAddColumn, [this] { OnAddColumn(); });
    c.On(CmdDeleteColumn, [this] { OnDeleteColumn(); });
    c.On(CmdLedDataOutput, [this] { OnLedDataOutput(); });
    c.On(CmdNeonDataOutput, [this] { OnNeonDataOutput(); });
    c.On(CmdAutoPattern, [this] { OnAutoPattern(); });
    c.OnUpdate(CmdAutoPattern, [this](CommandState& s) { s.enabled = CanAutoPattern(); });
    c.On(CmdAutoCapture, [this] { OnAutoCapture(); });
    c.On(CmdVideo, [this] { OnVideo(); });
    c.On(CmdFlash, [this] { OnFlash(); });
    c.On(CmdCheckWiring, [this] { OnCheckWiring(); });
    c.On(CmdSerialPort, [this] { OnSerialPort(); });
    c.On(CmdSerialSend, [this] { OnSerialSend(); });
    c.On(CmdProgramUpdate, [this] { OnProgramUpdate(); });
}

// The enabled state is asked again at the moment of running, so a disabled command does not run
// even if a caller skipped the check. Unknown and disabled ids both give false.
bool CQuorvelDoc::OnCommand(int id)
{
    const auto enabled = IsCommandEnabled(id);
    return enabled && *enabled && m_commands.Run(id);
}

// Three answers are possible: true or false for a command in the table, and nothing for an id the
// document does not handle, which lets a caller tell a disabled command from a foreign one.
std::optional<bool> CQuorvelDoc::IsCommandEnabled(int id) const
{
    CommandState state;
    // The update handler goes first, since its answer must win over the plain true given for
    // handled ids below.
    if (m_commands.Update(id, state))
        return state.enabled;
    if (m_commands.Handles(id))
        return true;
    return std::nullopt;
}
