/*
 * Returns a callable that builds a fresh Flash dialog per call and initialises it before the modal
 * loop.
 */
#include "ui/main/FlashRunner.h"

#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "ui/dialogs/FlashCaptureDlg.h"
#include "ui/main/MainFrame.h"

FlashCaptureDialogRunner ProgramFlashCaptureDialog()
{
    return [](CQuorvelDoc&) {
        CFlashCaptureDlg dialog(theApp.m_pMainFrame);
        dialog.OnInitDialog();
        RunModal(&dialog);
    };
}
