// The document's commands: controller data output, the entry commands of the
// dialogs that other parts of the editor provide, and the command table.
#include "app/CommandIds.h"
#include "app/LanguageText.h"
#include "app/QuorvelApp.h"
#include "document/DocumentDialogs.h"
#include "document/QuorvelDoc.h"
#include "ui/Prompt.h"

namespace {

QString MessageText(const char* key, const QString& builtin)
{
    return LookupText(TextRule::ByLanguage, QStringLiteral("Message"), QString::fromLatin1(key), builtin);
}

}  // namespace

void CQuorvelDoc::RunDataOutput(WiringMode mode)
{
    if (m_wiringList.IsEmpty() || m_wiringMode != mode) {
        MessageBox(MessageText("DefineLineFirst", QStringLiteral("请先进行线路定义。")), QString(),
                   PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    const qint64 cells = qint64(theApp.m_rows) * theApp.m_cols;
    const qint64 wired = m_wiringList.GetCount();
    if (wired < cells) {
        const QString builtin = QStringLiteral("还有%d点没有进行线路定义，是否生成数据文件?");
        const QString text = LookupFormat(TextRule::ByLanguage, QStringLiteral("Message"),
                                          QStringLiteral("NotDefineAllPoint"), builtin, {cells - wired});
        const QString caption = MessageText("DataOutCaption", QStringLiteral("数据输出"));
        if (MessageBox(text, caption, PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
            return;
    }
    if (const ControllerDataDialogRunner& runDialog = CurrentControllerDataDialogRunner())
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

// The dialogs behind these commands are built with their own parts of the editor.
void CQuorvelDoc::OnAutoPattern() {}
void CQuorvelDoc::OnAutoCapture() {}
void CQuorvelDoc::OnVideo() {}
void CQuorvelDoc::OnFlash() {}
void CQuorvelDoc::OnCheckWiring() {}
void CQuorvelDoc::OnSerialPort() {}
void CQuorvelDoc::OnSerialSend() {}
void CQuorvelDoc::OnProgramUpdate() {}

bool CQuorvelDoc::OnCommand(int id)
{
    switch (id) {
    case CmdFileNew: OnFileNew(); return true;
    case CmdFileOpen: OnFileOpen(); return true;
    case CmdFileSave: OnFileSave(); return true;
    case CmdFileSaveAs: OnFileSaveAs(); return true;
    case CmdFileRecent1:
    case CmdFileRecent2:
    case CmdFileRecent3:
    case CmdFileRecent4: OnOpenRecentFile(id - CmdFileRecent1); return true;
    case CmdRotate90: OnRotate90(); return true;
    case CmdOddRows: OnOddRows(); return true;
    case CmdEvenRows: OnEvenRows(); return true;
    case CmdAddRow: OnAddRow(); return true;
    case CmdDeleteRow: OnDeleteRow(); return true;
    case CmdAddColumn: OnAddColumn(); return true;
    case CmdDeleteColumn: OnDeleteColumn(); return true;
    case CmdLedDataOutput: OnLedDataOutput(); return true;
    case CmdNeonDataOutput: OnNeonDataOutput(); return true;
    case CmdAutoPattern:
        if (CanAutoPattern())
            OnAutoPattern();
        return true;
    case CmdAutoCapture: OnAutoCapture(); return true;
    case CmdVideo: OnVideo(); return true;
    case CmdFlash: OnFlash(); return true;
    case CmdCheckWiring: OnCheckWiring(); return true;
    case CmdSerialPort: OnSerialPort(); return true;
    case CmdSerialSend: OnSerialSend(); return true;
    case CmdProgramUpdate: OnProgramUpdate(); return true;
    default: return false;
    }
}

std::optional<bool> CQuorvelDoc::IsCommandEnabled(int id) const
{
    switch (id) {
    case CmdAutoPattern:
        return CanAutoPattern();
    case CmdFileRecent1:
    case CmdFileRecent2:
    case CmdFileRecent3:
    case CmdFileRecent4:
        return id - CmdFileRecent1 < theApp.m_recentFiles.Files().size();
    case CmdFileNew: case CmdFileOpen: case CmdFileSave: case CmdFileSaveAs:
    case CmdRotate90: case CmdOddRows: case CmdEvenRows: case CmdAddRow: case CmdDeleteRow:
    case CmdAddColumn: case CmdDeleteColumn: case CmdLedDataOutput: case CmdNeonDataOutput:
    case CmdAutoCapture: case CmdVideo: case CmdFlash: case CmdCheckWiring: case CmdSerialPort:
    case CmdSerialSend: case CmdProgramUpdate:
        return true;
    default:
        return std::nullopt;
    }
}
