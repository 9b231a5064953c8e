#include "ui/main/ControllerDataRunner.h"

#include "ui/dialogs/LedDataDlg.h"
#include "document/DocumentDialogs.h"

void InstallControllerDataDialogRunner()
{
    SetControllerDataDialogRunner([](CQuorvelDoc& doc, WiringMode mode) { RunLedDataDialog(doc, mode); });
}
