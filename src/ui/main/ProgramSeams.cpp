#include "ui/main/ProgramSeams.h"

#include "app/Seams.h"
#include "ui/dialogs/NewGridDlg.h"
#include "ui/main/ControllerDataRunner.h"
#include "ui/main/FlashRunner.h"
#include "ui/main/GatherRunner.h"
#include "ui/main/QtPrompter.h"
#include "ui/widgets/LinkStatic.h"
#include "ui/widgets/PopupMenu.h"

namespace {

template <typename T>
void FillUnset(T& member, T value)
{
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
    FillUnset(s.flashCaptureDialog, ProgramFlashCaptureDialog());
    FillUnset(s.popupMenu, ProgramPopupMenu());
    FillUnset(s.openLink, CLinkStatic::ProgramOpener());
    // The frame-operation dialogs set their runners here as they are built.
}
