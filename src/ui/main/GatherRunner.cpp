#include "ui/main/GatherRunner.h"

#include "app/QuorvelApp.h"
#include "app/Seams.h"
#include "ui/dialogs/GatherDlg.h"
#include "ui/main/MainFrame.h"
#include "app/Prompt.h"

AutoCaptureDialogRunner ProgramAutoCaptureDialog()
{
    return [](CQuorvelDoc&) {
        // The main window gets out of the way of the screen being sampled. The dialog
        // has no parent, so that it stays when the main window is minimised.
        CMainFrame* main = theApp.m_pMainFrame;
        if (main)
            main->showMinimized();
        {
            CGatherDlg dialog;
            dialog.OnInitDialog();
            RunModal(&dialog);
        }
        if (main)
            main->showMaximized();
    };
}
