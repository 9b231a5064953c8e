/*
 * Registers a callback through which document code can open RunLedDataDialog without depending on
 * it.
 */
#include "ui/ControllerDataRunner.h"

#include "controller/LedDataDlg.h"
#include "document/DocumentDialogs.h"

void InstallControllerDataDialogRunner()
{
    SetControllerDataDialogRunner([](CQuorvelDoc& doc, WiringMode mode) { RunLedDataDialog(doc, mode); });
}
