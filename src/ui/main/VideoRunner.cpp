/*
 * Gives a fresh converter dialog the main window as parent, initialises it and runs it modally,
 * whatever the document.
 */
#include "ui/main/VideoRunner.h"

#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "ui/dialogs/VideoConverterDlg.h"
#include "ui/main/MainFrame.h"

VideoDialogRunner ProgramVideoDialog()
{
    return [](CQuorvelDoc&) {
        CVideoConverterDlg dialog(CVideoGraph::Clock(), theApp.m_pMainFrame);
        dialog.OnInitDialog();
        RunModal(&dialog);
    };
}
