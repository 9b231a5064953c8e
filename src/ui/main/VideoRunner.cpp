#include "ui/main/VideoRunner.h"

#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "document/DocumentDialogs.h"
#include "ui/dialogs/VideoConverterDlg.h"
#include "ui/main/MainFrame.h"

void InstallVideoDialogRunner()
{
    SetVideoDialogRunner([](CQuorvelDoc&) {
        CVideoConverterDlg dialog(CVideoGraph::Clock(), theApp.m_pMainFrame);
        dialog.OnInitDialog();
        RunModal(&dialog);
    });
}
