/*
 * Connects the registry's members to the real user interface. InstallProgramSeams passes each
 * member with its default to FillUnset, which assigns only where the member is still empty, so a
 * second call changes no member that is already filled. Whatever is to be replaced must therefore
 * be set before this runs, or be assigned directly afterwards.
 */
#include "ui/main/ProgramSeams.h"

#include "app/Seams.h"
#include "ui/dialogs/AutoPatternDlg.h"
#include "ui/dialogs/BrightnessDlg.h"
#include "ui/dialogs/ColorReplaceDlg.h"
#include "ui/dialogs/FrameRangeDlg.h"
#include "ui/dialogs/FrameRepeatDlg.h"
#include "ui/dialogs/NewGridDlg.h"
#include "ui/dialogs/PasteDlg.h"
#include "ui/dialogs/ProgramUpdateDlg.h"
#include "ui/dialogs/SerialPortDlg.h"
#include "ui/dialogs/SerialSendDlg.h"
#include "ui/main/ControllerDataRunner.h"
#include "ui/main/FlashRunner.h"
#include "ui/main/GatherRunner.h"
#include "ui/main/QtPrompter.h"
#include "ui/main/VideoRunner.h"
#include "ui/widgets/LinkStatic.h"
#include "ui/widgets/PopupMenu.h"

namespace {

template <typename T>
void FillUnset(T& member, T value)
{
    // An empty std::function and a null pointer both test false, so one check serves callbacks and
    // the prompter.
    if (!member)
        member = std::move(value);
}

}  // namespace

void InstallProgramSeams()
{
    Seams& s = CurrentSeams();
    FillUnset<Prompter*>(s.prompter, &QtPrompterInstance());
    FillUnset(s.newGridDialog, ProgramNewGridDialog());
    FillUnset(s.controllerDataDialog, ProgramControllerDataDialog());
    FillUnset(s.autoCaptureDialog, ProgramAutoCaptureDialog());
    FillUnset(s.autoPatternDialog, ProgramAutoPatternDialog());
    FillUnset(s.videoDialog, ProgramVideoDialog());
    // The type is spelled out because a lambda or function name would make T deduce differently
    // from the member, and the call would not compile.
    FillUnset<std::function<void()>>(s.serialPortDialog, [] { RunSerialPortDialog(); });
    FillUnset<std::function<void(CQuorvelDoc&)>>(s.serialSendDialog, [](CQuorvelDoc& doc) { RunSerialSendDialog(doc); });
    FillUnset<std::function<void()>>(s.programUpdateDialog, [] { RunProgramUpdateDialog(); });
    FillUnset(s.flashCaptureDialog, ProgramFlashCaptureDialog());
    FillUnset(s.popupMenu, ProgramPopupMenu());
    FillUnset(s.openLink, CLinkStatic::ProgramOpener());
    FillUnset<std::function<bool(FrameRangeOp)>>(s.frameRangeDialog, RunFrameRangeDlg);
    FillUnset<std::function<bool()>>(s.pasteDialog, RunPasteDlg);
    FillUnset<std::function<bool()>>(s.colorReplaceDialog, RunColorReplaceDlg);
    FillUnset<std::function<bool()>>(s.frameRepeatDialog, RunFrameRepeatDlg);
    FillUnset<std::function<bool(QPoint, QPoint)>>(s.brightnessDialog, RunBrightnessDlg);
}
